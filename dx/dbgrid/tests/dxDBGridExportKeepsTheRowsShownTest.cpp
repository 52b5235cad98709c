// An export that walks the dataset itself (dataset-window and partial-load modes) leaves the grid
// as the user left it: the same record at the top of the rows and the same record focused.
#include <gtest/gtest.h>

#include <string>

#include "DbGridTestSupport.h"
#include "XlsCells.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/win/Input.h"

namespace export_keeps_rows {

class ExportKeepsTheRowsShownTest : public DbGridTest {
 protected:
  void TearDown() override {
    ResetInputState();
    DbGridTest::TearDown();
  }
  // The text of a row's ID cell; "none" without a row.
  std::string IdOf(TdxTreeListNode* Row) {
    if (!Row) return "none";
    String text;
    grid->GetNodeString(Row, 0, text);
    return StringToUtf8(text);
  }
  TdxDBGrid* grid = nullptr;
};

TEST_F(ExportKeepsTheRowsShownTest, ExportOfAScrolledGridLeavesTheSameRowsShown) {
  std::string script = "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20));";
  for (int id = 1; id <= 80; ++id)
    script += "INSERT INTO T VALUES (" + std::to_string(id) + ", 'n" + std::to_string(id) + "');";
  OpenDatabase(script.c_str());
  const struct {
    const char* mode;
    TdxDBGridOptionsDB options;
  } modes[] = {{"dataset window", {}}, {"partial load", {edgoPartialLoad}}};
  // Down through a few pages, then back up: the focused row a few rows below the top row, or up
  // past the top so that it is the top row.
  const struct {
    int up;
    const char* focused;
  } places[] = {{5, "36"}, {20, "21"}};
  for (const auto& mode : modes)
    for (const auto& place : places) {
      SCOPED_TRACE(testing::Message() << mode.mode << ", " << place.up << " rows up");
      TADOQuery* records = Query("SELECT * FROM T ORDER BY ID");
      records->Open();
      grid = NewBoundGrid(records, {u"ID", u"NAME"}, [&](TdxDBGrid* g) {
        g->SetKeyField(u"ID");
        g->SetOptionsDB(g->OptionsDB() - TdxDBGridOptionsDB{edgoLoadAllRecords} + mode.options);
      });
      grid->SetFocus();
      Pump();
      for (int i = 0; i < 40; ++i) SimulateKeyPress(VK_DOWN);
      for (int i = 0; i < place.up; ++i) SimulateKeyPress(VK_UP);
      Pump();
      const std::string top = IdOf(grid->TopVisibleNode()), focused = IdOf(grid->FocusedNode());
      ASSERT_EQ(focused, place.focused);

      const String file = folder_.File("rows.xls");
      grid->SaveToExcelFile(file, true);
      Pump();

      EXPECT_EQ(xls_cells::ReadSheet(StringToUtf8(file)).RowCount(), 81);
      EXPECT_EQ(IdOf(grid->TopVisibleNode()), top);
      EXPECT_EQ(IdOf(grid->FocusedNode()), focused);
      EXPECT_EQ(StringToUtf8(records->FieldByName(u"ID")->AsString()), focused);
      EXPECT_TRUE(ScreenIsCurrent(grid));
    }
}

}  // namespace export_keeps_rows
