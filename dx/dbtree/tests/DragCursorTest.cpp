// The cursor of a node drag: the control's drag cursor over a node that accepts, the copy cursor
// while Ctrl is held there, the no-drop cursor where nothing accepts.
#include "DbTreeFixture.h"
#include "platform/forms/Controls.h"

namespace {

// One uninterrupted drag from node 1 passes through each cursor state in turn: over node 2, the
// same with Ctrl down, Ctrl up again, then off the tree. The cursor is read only after a mouse
// move has been pumped.
TEST_F(DbTreeTest, DraggingANodeShowsTheCopyCursorWhileCtrlIsHeld) {
  Exec(u"INSERT INTO DEP (ID, PARENT_ID, NAME) VALUES (1, 0, 'aaaa'), (2, 0, 'bbbb')");
  TdxDBTreeView* view = Tree(FullOptions(), u"0");
  view->SetDragMode(dmAutomatic);
  view->SetFocus();
  Pump();
  auto centre = [&](TTreeNode* n) {
    RECT r = n->DisplayRect(true);
    return view->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  };
  const POINT from = centre(Node(view, 1)), over = centre(Node(view, 2));
  clock->Advance(1000);
  SimulateMouseDown(TSimButton::Left, from);
  Pump();
  // Small steps of 3 pixels, up to 9 each way, start the drag from node 1 before the pointer jumps
  // to node 2.
  for (int i = 1; i <= 3; ++i) {
    SimulateMouseMove(POINT{from.x + 3 * i, from.y + 3 * i});
    Pump();
  }
  SimulateMouseMove(over);
  Pump();
  EXPECT_EQ(GetCursor(), Screen->Cursors(view->DragCursor()));
  SimulateKeyDown(VK_CONTROL);
  SimulateMouseMove(POINT{over.x + 1, over.y});
  Pump();
  EXPECT_EQ(GetCursor(), Screen->Cursors(crdxTreeDragCopy));
  // If both cursors were the same handle, the checks around this one would pass whether or not
  // Ctrl had any effect.
  EXPECT_NE(Screen->Cursors(crdxTreeDragCopy), Screen->Cursors(view->DragCursor()));
  SimulateKeyUp(VK_CONTROL);
  SimulateMouseMove(over);
  Pump();
  EXPECT_EQ(GetCursor(), Screen->Cursors(view->DragCursor()));
  // The tree ends 310 pixels into the form, so a point near the form's lower right corner is off
  // it.
  const POINT outside = form->ClientToScreen(POINT{form->ClientWidth() - 20, form->ClientHeight() - 20});
  SimulateMouseMove(outside);
  Pump();
  EXPECT_EQ(GetCursor(), Screen->Cursors(crNoDrop));
  SimulateMouseUp(TSimButton::Left, outside);
  Pump();
  EXPECT_EQ(Rows(), "1:0:aaaa 2:0:bbbb");
}

}  // namespace
