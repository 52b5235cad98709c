// The keys of a grid showing a window of its dataset: Shift with Page Up and Page Down selects to
// the top or the last row shown, or a page further from that row itself; Insert inserts a record.
#include <cstdlib>
#include <string>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/win/Input.h"

namespace {

class DBGridWindowPageAndInsertKeysTest : public DbGridTest {
 protected:
  void SetUp() override {
    std::string script = "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20));";
    for (int id = 1; id <= 60; ++id)
      script += "INSERT INTO T VALUES (" + std::to_string(id) + ", 'N" + std::to_string(id) + "');";
    OpenDatabase(script.c_str());
    q = Query("SELECT * FROM T ORDER BY ID");
    q->Open();
  }
  void TearDown() override {
    ResetInputState();
    DbGridTest::TearDown();
  }
  // A grid on the dataset's window (no load of all records) without whole-row selection.
  void ShowWindowGrid(const std::function<void(TdxDBGrid*)>& Setup) {
    grid = NewBoundGrid(q, {u"ID", u"NAME"}, [&](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      TdxDBGridOptionsDB db = g->OptionsDB();
      db.Exclude(edgoLoadAllRecords);
      g->SetOptionsDB(db);
      TdxDBGridOptionsView view = g->OptionsView();
      view.Exclude(edgoRowSelect);
      g->SetOptionsView(view);
      Setup(g);
    });
    grid->SetFocus();
    Pump();
  }
  void Press(UINT Key, UINT Modifiers = 0) {
    SimulateKeyPress(Key, Modifiers);
    Pump();
  }
  int Current() { return q->FieldByName(u"ID")->AsInteger(); }
  int ShownRowOfFocus() { return grid->GetAbsoluteIndex(grid->FocusedNode()) - grid->GetTopIndex(); }
  // The ID the grid shows on its row Row (counted from the top row shown).
  int KeyShownAt(int Row) {
    String text;
    grid->GetNodeString(grid->GetAbsoluteNode(grid->GetTopIndex() + Row), 0, text);
    return std::stoi(StringToUtf8(text));
  }

  TADOQuery* q = nullptr;
  TdxDBGrid* grid = nullptr;
};

TEST_F(DBGridWindowPageAndInsertKeysTest, ShiftPageKeysSelectToTheEdgeRowShownOrAPageFurther) {
  ShowWindowGrid([](TdxDBGrid* g) {
    g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect});
  });
  const int lastRow = grid->GetVisibleRowCount() - 1;
  ASSERT_GT(lastRow, 4);
  ASSERT_EQ(Current(), 1);
  const struct {
    UINT Key;
    const char* Name;
  } presses[] = {{VK_NEXT, "Page Down"}, {VK_NEXT, "Page Down"}, {VK_NEXT, "Page Down"},
                 {VK_PRIOR, "Page Up"},  {VK_PRIOR, "Page Up"},  {VK_PRIOR, "Page Up"}};
  for (const auto& press : presses) {
    const int row = ShownRowOfFocus();
    int expected;
    if (press.Key == VK_NEXT)
      expected = row < lastRow ? KeyShownAt(lastRow) : Current() + lastRow;
    else
      expected = row > 0 ? KeyShownAt(0) : Current() - lastRow;
    SCOPED_TRACE(std::string(press.Name) + " from the shown row " + std::to_string(row));
    Press(press.Key, 1);
    EXPECT_EQ(Current(), expected);
    // The anchor stays on the first record: the selection runs from it to the current one.
    EXPECT_EQ(grid->GetSelectedCount(), std::abs(Current() - 1) + 1);
  }
}

TEST_F(DBGridWindowPageAndInsertKeysTest, InsertInsertsARecordWithTheSelectionCleared) {
  const struct {
    const char* Name;
    UINT Modifiers;
    bool CanInsert;
    bool Inserts;
  } cases[] = {{"Insert", 0, true, true}, {"Ctrl+Insert", 2, true, false}, {"without CanInsert", 0, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ShowWindowGrid([&](TdxDBGrid* g) {
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect, edgoEditing});
      TdxDBGridOptionsDB db = g->OptionsDB() + TdxDBGridOptionsDB{edgoCanNavigation};
      if (c.CanInsert) {
        db.Include(edgoCanInsert);
      } else {
        db.Exclude(edgoCanInsert);
      }
      g->SetOptionsDB(db);
    });
    Press(VK_DOWN);
    Press(VK_DOWN, 1);
    ASSERT_EQ(grid->GetSelectedCount(), 2);
    Press(VK_INSERT, c.Modifiers);
    EXPECT_EQ(q->State() == dsInsert, c.Inserts);
    if (c.Inserts) {
      EXPECT_EQ(grid->GetSelectedCount(), 0);
    }
    q->Cancel();
    Pump();
  }
}

}  // namespace
