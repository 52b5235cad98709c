// Mouse gestures of the data-aware controls cut short: a node dragged in the data-aware tree and a
// group box dragged off the grid's group panel, ended by Esc or by the control being freed.
#include "DbTreeEditTestSupport.h"
#include "GridGestures.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/win/Focus.h"

namespace {

// Real mouse input starts a drag, which is then cut off by Esc or by deleting the control, and the
// tests check that capture, cursor, records and grouping are left in order. PressAndMove leaves
// the button down, so each test sends the release itself, after the cut, to show that a late
// release drops nothing. Parents gives the stored parent keys to compare before and after.
class DxDBGestureCutTest : public DxDBTreeListEditTest {
 protected:
  void PressAndMove(TWinControl* Control, POINT From, POINT To) {
    SimulateMouseMove(Control->ClientToScreen(From));
    SimulateMouseDown(TSimButton::Left, Control->ClientToScreen(From));
    Pump();
    // Four equal steps, the last exactly on To: from x 10 to x 50 the mouse passes 20, 30, 40 and
    // 50.
    for (int step = 1; step <= 4; ++step) {
      SimulateMouseMove(Control->ClientToScreen(
          POINT{From.x + (To.x - From.x) * step / 4, From.y + (To.y - From.y) * step / 4}));
      Pump();
    }
  }
  std::string Parents() {
    TADOQuery* q = Query("SELECT ID, PARENT_ID FROM DEP ORDER BY ID");
    q->Open();
    std::string s;
    for (; !q->Eof(); q->Next()) s += StringToUtf8(q->Fields()->Fields(1)->AsString()) + ",";
    return s;
  }
  TdxDBGrid* GroupedGrid() {
    TADOQuery* q = Query("SELECT * FROM DEP ORDER BY ID");
    q->Open();
    auto* g = NewBoundGrid(q, {u"NAME", u"PARENT_ID"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      g->SetShowGroupPanel(true);
    });
    g->Columns(1)->SetGroupIndex(0);
    g->SetFocus();
    Pump();
    return g;
  }
};

TEST_F(DxDBGestureCutTest, EscDuringANodeDragMovesNoRecordAndLeavesNoCapture) {
  MakeTree();
  tree->SetDragMode(dmAutomatic);
  const std::string before = Parents();
  Focus(5);
  PressAndMove(tree, PointOf(5), PointOf(6));
  ASSERT_EQ(tree->State(), tsNodeDragging);
  Press(VK_ESCAPE);
  EXPECT_NE(tree->State(), tsNodeDragging);
  EXPECT_EQ(GetCapture(), nullptr);
  SimulateMouseUp(TSimButton::Left, tree->ClientToScreen(PointOf(6)));
  Pump();
  EXPECT_EQ(Parents(), before);
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(DxDBGestureCutTest, FreeingTheTreeDuringANodeDragLeavesNoCaptureOrCursor) {
  MakeTree();
  tree->SetDragMode(dmAutomatic);
  const std::string before = Parents();
  Focus(5);
  // Converted to screen coordinates now, because the release comes after the tree is deleted.
  const POINT to = tree->ClientToScreen(PointOf(6));
  PressAndMove(tree, PointOf(5), PointOf(6));
  ASSERT_EQ(tree->State(), tsNodeDragging);
  delete tree;
  tree = nullptr;
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  SimulateMouseUp(TSimButton::Left, to);
  Pump();
  EXPECT_EQ(Parents(), before);
}

TEST_F(DxDBGestureCutTest, EscOrFreeingDuringAGroupBoxDragKeepsOrEndsTheGroupingCleanly) {
  for (bool freeGrid : {false, true}) {
    SCOPED_TRACE(freeGrid ? "grid freed" : "Esc");
    auto* g = GroupedGrid();
    RECT box = g->GetGroupBoxRect(0);
    RECT rows{};
    g->GetRowsRect(rows);
    // A point among the rows, away from the group panel where the drag starts.
    const POINT to{rows.left + 60, rows.top + 30};
    PressAndMove(g, POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2}, to);
    if (freeGrid) {
      delete g;
      Pump();
    } else {
      SimulateKeyPress(VK_ESCAPE);
      Pump();
    }
    EXPECT_EQ(GetCapture(), nullptr);
    // The form converts the point because in one of the two passes the grid no longer exists.
    SimulateMouseUp(TSimButton::Left, forms_.back()->ClientToScreen(to));
    Pump();
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // The grid may be asked about its grouping only in the Esc pass; in the other it is already
    // deleted.
    if (!freeGrid) {
      EXPECT_EQ(g->GroupCount(), 1);
      EXPECT_EQ(g->PressedGroupColumn(), nullptr);
    }
    delete forms_.back();
    // Removing the deleted form's pointer keeps forms_ valid and lets back() name the next pass's
    // own form.
    forms_.pop_back();
    Pump();
  }
}

}  // namespace
