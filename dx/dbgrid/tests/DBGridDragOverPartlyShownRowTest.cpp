// A node drag resting on the bottom row the grid shows only in part: the row under the pointer is
// the row highlighted, before and after the drag's scrolling moves the list on.
#include <string>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/treelist/dxTLConsts.h"
#include "platform/win/Input.h"

namespace {

// Simulates a mouse drag inside a grid and compares the key of the focused node, which serves as
// the drag's highlight, with the key of the node found under the pointer. SetUp fills and opens
// the query, and the test builds the grid itself. Pointer positions are kept in screen
// coordinates, so the same point can be looked up again after the list has scrolled beneath it.
class DBGridDragOverPartlyShownRowTest : public DbGridTest {
 protected:
  void SetUp() override {
    std::string script = "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20));";
    // Sixty rows make the list longer than the grid, leaving room to scroll.
    for (int id = 1; id <= 60; ++id) script += "INSERT INTO T VALUES (" + std::to_string(id) + ", 'N" + std::to_string(id) + "');";
    OpenDatabase(script.c_str());
    q = Query("SELECT * FROM T ORDER BY ID");
    q->Open();
  }
  void TearDown() override {
    ResetInputState();
    DbGridTest::TearDown();
  }
  // Dy counts down from the cell's top edge; a small value stays within the visible strip of a row
  // that is cut off.
  POINT ScreenPointIn(int Row, int Dy) {
    RECT cell{};
    grid->GetCellRect(grid->GetAbsoluteNode(Row), 1, cell);
    return grid->ClientToScreen(POINT{(cell.left + cell.right) / 2, cell.top + Dy});
  }
  void Move(POINT p) {
    SimulateMouseMove(p);
    Pump();
  }
  int KeyUnder(POINT Screen) {
    const POINT p = grid->ScreenToClient(Screen);
    TdxTreeListNode* node = grid->GetNodeAt(p.x, p.y);
    return node ? GridNode(node)->KeyValue.AsInteger() : -1;
  }
  TADOQuery* q = nullptr;
  TdxDBGrid* grid = nullptr;
};

TEST_F(DBGridDragOverPartlyShownRowTest, TheHighlightedRowIsTheRowUnderThePointer) {
  grid = NewBoundGrid(q, {u"ID", u"NAME"}, [&](TdxDBGrid* g) {
    g->SetKeyField(u"ID");
    g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoDragScroll});
    g->SetOptionsView(g->OptionsView() + TdxDBGridOptionsView{edgoRowSelect});
    g->SetDragMode(dmAutomatic);
  });
  ASSERT_GT(grid->GetVisibleRowCount(), grid->FullVisibleRowCount()) << "a bottom row shown in part";
  // With top 0 and 12 visible rows this gives index 11, the last row.
  const int partly = grid->GetTopIndex() + grid->GetVisibleRowCount() - 1;
  const POINT from = ScreenPointIn(1, 4);
  clock_->Advance(1000);
  SimulateMouseDown(TSimButton::Left, from);
  Pump();
  // Two short moves take the pointer away from the press, so the drag is under way before the jump
  // to the bottom row.
  Move(POINT{from.x + 10, from.y});
  Move(POINT{from.x + 20, from.y + 2});
  const POINT to = ScreenPointIn(partly, 2);
  Move(to);
  EXPECT_EQ(FocusedNodeKey(grid), KeyUnder(to)) << "top " << grid->GetTopIndex();
  for (int tick = 0; tick < 2; ++tick) {
    // The pointer rests here; only the clock moves, and Pump lets the drag's scroll timer act on
    // it.
    clock_->Advance(dxTLDragScrollInterval);
    Pump();
  }
  EXPECT_GT(grid->GetTopIndex(), 0);
  EXPECT_EQ(FocusedNodeKey(grid), KeyUnder(to)) << "after the scrolling, top " << grid->GetTopIndex();
  SimulateMouseUp(TSimButton::Left, to);
  Pump();
}

}  // namespace
