// A tree list freed while the click-to-edit wait or the mouse-scroll walk is still running: the
// timers die with it and the mouse capture is not left behind.
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/win/Focus.h"

namespace {

class TreeListInputTimersPendingWhenFreed : public TreeListOnScreen {};

TEST_F(TreeListInputTimersPendingWhenFreed, TheClickWaitOrTheScrollWalkEndsWithTheList) {
  for (bool scrollWalk : {false, true}) {
    MakeList(2, 30, 100, [&](TOnScreenTreeList* tl) {
      if (scrollWalk) {
        tl->SetOptionFlags(tl->OptionFlags() | dxtlo::RowSelect);
        tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::MouseScroll);
      }
    });
    const POINT below = At(40, list_->ClientHeight() + 20);
    if (scrollWalk) {
      const POINT row = CellCentre(list_->GetItem(1), 0);
      SimulateMouseDown(TSimButton::Left, At(row.x, row.y));
      Pump();
      SimulateMouseMove(below);
      Pump();
      ASSERT_EQ(tsNodeDown, list_->State());
    } else {
      Click(CellCentre(list_->FocusedNode(), 0));
      ASSERT_TRUE(list_->IsClickTimerRunning());
    }
    FreeForm();
    Wait(GetDoubleClickTime() * 2);
    SimulateMouseUp(TSimButton::Left, below);
    Pump();
    EXPECT_EQ(nullptr, GetCapture()) << scrollWalk;
  }
}

}  // namespace
