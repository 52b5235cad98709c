// A check column over a text field with values of its own: the states its texts give, what a
// toggle typed in the cell writes back, and the display strings of the grid's check column.
#include <string>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"
#include "platform/win/Input.h"

namespace {

class DBGridCheckColumnTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(R"(CREATE TABLE F (ID INTEGER PRIMARY KEY, FLAG NVARCHAR(1));
      INSERT INTO F VALUES (1, 'y'), (2, 'x'), (3, 'N');)");
    q = Query("SELECT * FROM F ORDER BY ID");
    q->Open();
    grid = NewBoundGrid(q, {u"ID"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    });
    check = static_cast<TdxDBGridCheckColumn*>(grid->CreateColumnEx(TdxDBGridCheckColumn::StaticClass(), grid->Owner()));
    check->SetValueChecked(u"Y");
    check->SetValueUnchecked(u"N");
    check->SetFieldName(u"FLAG");
    grid->SetFocus();
    Pump();
  }
  void TearDown() override {
    ResetInputState();
    DbGridTest::TearDown();
  }
  std::string Flag(int Id) {
    TADOQuery* c = Query(("SELECT FLAG FROM F WHERE ID = " + std::to_string(Id)).c_str());
    c->Open();
    return c->FieldByName(u"FLAG")->IsNull() ? "<null>" : StringToUtf8(c->FieldByName(u"FLAG")->AsString());
  }

  TADOQuery* q = nullptr;
  TdxDBGrid* grid = nullptr;
  TdxDBGridCheckColumn* check = nullptr;
};

// The checked value is matched in any letter case, the unchecked value exactly.
TEST_F(DBGridCheckColumnTest, TextsGiveTheirStates) {
  EXPECT_EQ(check->StateOfText(u"y"), cbsChecked);
  EXPECT_EQ(check->StateOfText(u"Y"), cbsChecked);
  EXPECT_EQ(check->StateOfText(u"N"), cbsUnchecked);
  EXPECT_EQ(check->StateOfText(u"n"), cbsGrayed);
  EXPECT_EQ(check->StateOfText(u"x"), cbsGrayed);
  EXPECT_EQ(check->StateOfText(u""), cbsGrayed);
}

TEST_F(DBGridCheckColumnTest, SpaceInTheCellTogglesAndWritesTheStatesValue) {
  // Row 1 ("y", checked): the check column focused, Space unchecks it, Down posts.
  SimulateKeyPress(VK_RIGHT);
  Pump();
  ASSERT_EQ(grid->GetFocusedColumnAbsoluteIndex(), check->Index());
  SimulateKeyPress(VK_SPACE);
  Pump();
  SimulateKeyPress(VK_DOWN);
  Pump();
  EXPECT_EQ(Flag(1), "N");
  // Row 3 ("N", unchecked) becomes "Y".
  SimulateKeyPress(VK_DOWN);
  Pump();
  SimulateKeyPress(VK_SPACE);
  Pump();
  SimulateKeyPress(VK_UP);
  Pump();
  EXPECT_EQ(Flag(3), "Y");
}

TEST_F(DBGridCheckColumnTest, DisplayStringsReplaceTheStatesTextsAndAreCopiedAndReset) {
  EXPECT_EQ(StringToUtf8(check->GetDisplayTextOf(u"y")), "y");
  check->SetDisplayChecked(u"Да");
  check->SetDisplayUnChecked(u"Нет");
  check->SetDisplayNull(u"?");
  EXPECT_EQ(StringToUtf8(check->GetDisplayTextOf(u"y")), "Да");
  EXPECT_EQ(StringToUtf8(check->GetDisplayTextOf(u"N")), "Нет");
  EXPECT_EQ(StringToUtf8(check->GetDisplayTextOf(u"x")), "?");
  auto* copy = static_cast<TdxDBGridCheckColumn*>(grid->CreateColumnEx(TdxDBGridCheckColumn::StaticClass(), grid->Owner()));
  copy->Assign(check);
  EXPECT_EQ(StringToUtf8(copy->DisplayChecked()), "Да");
  EXPECT_EQ(StringToUtf8(copy->DisplayUnChecked()), "Нет");
  EXPECT_EQ(StringToUtf8(copy->DisplayNull()), "?");
  EXPECT_EQ(StringToUtf8(copy->ValueChecked()), "Y");
  copy->RestoreDefaults();
  EXPECT_EQ(StringToUtf8(copy->DisplayChecked()), "");
  EXPECT_EQ(StringToUtf8(copy->GetDisplayTextOf(u"True")), "True");
  // Grouped by the check column, the group rows show the display strings.
  grid->AddGroupColumn(0, check);
  Pump();
  std::string rows = Rows(grid, check->Index());
  EXPECT_NE(rows.find("Да"), std::string::npos) << rows;
  EXPECT_NE(rows.find("Нет"), std::string::npos) << rows;
}

}  // namespace
