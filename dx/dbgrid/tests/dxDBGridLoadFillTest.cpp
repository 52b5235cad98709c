// A load-all grid fills its cells by what it worked out per column at the load's start; a field's
// text handler that changes the columns in the middle of a load must not leave it working from
// columns that are gone.
#include <gtest/gtest.h>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/Field.h"
#include "platform/rtl/ScopeExit.h"

namespace {

class DxDBGridLoadFillTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(
        "CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(40), NOTE NVARCHAR(40), N INTEGER);"
        "INSERT INTO PEOPLE VALUES (1, 'Петров', 'a', 10), (2, NULL, 'b', NULL), (3, 'Сидоров', NULL, 30);");
    people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
  }
  // A shown load-all grid of NAME, NOTE and N, keyed by ID, not yet bound.
  TdxDBGrid* NewGrid() {
    auto* grid = new TdxDBGrid(NewShownForm());
    grid->SetParent(static_cast<TWinControl*>(grid->Owner()));
    grid->SetBounds(0, 0, 400, 300);
    grid->SetOptionsDB(grid->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    for (const char16_t* name : {u"NAME", u"NOTE", u"N"})
      grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid)->SetFieldName(name);
    grid->SetKeyField(u"ID");
    return grid;
  }
  // Every row's cells, "|" between cells and "," between rows.
  static std::string Cells(TdxDBGrid* Grid) {
    std::string shown;
    for (int i = 0; i < Grid->GetAbsoluteCount(); ++i) {
      if (i) shown += ",";
      for (int c = 0; c < Grid->GetColumnCount(); ++c)
        shown += (c ? "|" : "") + StringToUtf8(Grid->GetCellText(Grid->GetAbsoluteNode(i), c));
    }
    return shown;
  }
  TADOQuery* people = nullptr;
};

TEST_F(DxDBGridLoadFillTest, CellsOfTextsNumbersAndNullsAreTheRecords) {
  TdxDBGrid* grid = NewGrid();
  grid->SetDataSource(SourceOf(people));
  Pump();
  EXPECT_EQ(Cells(grid), "Петров|a|10,|b|,Сидоров||30");
  // A Null text cell keeps its Null value, as a number's does; a text cell keeps its text alone.
  EXPECT_TRUE(VarIsNull(grid->GetAbsoluteNode(1)->GetValue(0)));
  EXPECT_TRUE(VarIsNull(grid->GetAbsoluteNode(1)->GetValue(2)));
  EXPECT_EQ(VarToStr(grid->GetAbsoluteNode(2)->GetValue(0)), u"Сидоров");
}

TEST_F(DxDBGridLoadFillTest, AColumnFreedByATextHandlerDuringTheLoadIsNotFilledAfterwards) {
  TdxDBGrid* grid = NewGrid();
  TdxDBTreeListColumn* numbers = grid->FindColumnByFieldName(u"N");
  ASSERT_NE(numbers, nullptr);
  people->FieldByName(u"NOTE")->OnGetText = [&numbers](TField* Sender, String& Text, bool) {
    // The first record's note frees the number column, in the middle of filling that record.
    delete numbers;
    numbers = nullptr;
    Text = Sender->AsString() + u"!";
  };
  TScopeExit unhook([&] { people->FieldByName(u"NOTE")->OnGetText = nullptr; });
  grid->SetDataSource(SourceOf(people));
  Pump();
  ASSERT_EQ(grid->GetColumnCount(), 2);
  EXPECT_EQ(Cells(grid), "Петров|a!,|b!,Сидоров|!");
}

}  // namespace
