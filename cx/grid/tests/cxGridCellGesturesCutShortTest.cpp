// Gestures on a hot-tracking cell of a shown site cut short: the press whose mode is cancelled or
// whose mouse is taken away clicks nothing, and a shown hint goes with the view or grid freed.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "cx/grid/tests/cxGridProbeCellTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace cell_gestures_cut_short {

using namespace grid_probe_cell;
using CxGridCellGesturesCutShort = CxGridProbeCellTest;

// A message box shown mid-press cancels the mode of the window that holds the mouse.
TEST_F(CxGridCellGesturesCutShort, CancelledModeMidPressLeavesTheCellNormal) {
  MoveTo(Site(), 60, 35);
  Down(Site(), 60, 35);
  ASSERT_EQ(view_->Cell()->State(), gcsPressed);
  ASSERT_TRUE(view_->Cell()->HasMouseCapture());
  SendMessage(Site()->Handle(), WM_CANCELMODE, 0, 0);
  Pump();
  EXPECT_FALSE(view_->Cell()->HasMouseCapture());
  EXPECT_EQ(view_->Cell()->State(), gcsNone);
  EXPECT_EQ(CellPixel(), ColorToRGB(kNormalColor));
  Up(Site(), 60, 35);
  EXPECT_EQ(view_->Cell()->clicks, 0);
}

// The mouse taken away mid-press (another window captures it, or it is let go with the button
// held): the release that follows is no click.
TEST_F(CxGridCellGesturesCutShort, CaptureTakenMidPressLeavesTheCellNormal) {
  TEdit* other = Add<TEdit>(form_, 320, 10, 60, 20);
  struct Case {
    const char* name;
    bool toOtherWindow;
  };
  for (const Case& c : {Case{"another window", true}, Case{"let go", false}}) {
    SCOPED_TRACE(c.name);
    view_->Cell()->clicks = 0;
    clock_->Advance(1000);
    MoveTo(Site(), 60, 35);
    Down(Site(), 60, 35);
    ASSERT_EQ(view_->Cell()->State(), gcsPressed);
    ASSERT_TRUE(view_->Cell()->HasMouseCapture());
    if (c.toOtherWindow)
      SetCapture(other->Handle());
    else
      ReleaseCapture();
    Pump();
    EXPECT_FALSE(view_->Cell()->HasMouseCapture());
    EXPECT_EQ(view_->Cell()->State(), gcsNone);
    EXPECT_EQ(CellPixel(), ColorToRGB(kNormalColor));
    ReleaseCapture();
    Up(Site(), 60, 35);
    EXPECT_EQ(view_->Cell()->clicks, 0);
    MoveTo(form_, 390, 280);
    Advance(200);
  }
}

// The hint outlives nothing: freeing what shows it takes it off the screen.
TEST_F(CxGridCellGesturesCutShort, HintGoesWithTheViewOrGridThatShowsIt) {
  for (bool freeGrid : {false, true}) {
    SCOPED_TRACE(freeGrid ? "grid freed" : "view freed");
    if (!view_) RemakeGrid();
    view_->cellHints = true;
    MoveTo(Site(), 40, 30);
    ASSERT_NE(view_->Controller()->HintWindow(), nullptr);
    const POINT hintPoint{view_->Controller()->HintWindow()->Left() + 2,
                          view_->Controller()->HintWindow()->Top() + 2};
    const POINT onForm = form_->ScreenToClient(hintPoint);
    const TColor hintPixel = ScreenPixel(form_, onForm.x, onForm.y);
    ASSERT_EQ(hintPixel, ColorToRGB(Application->HintColor())) << "the hint is on the screen";
    FreeViewAndGrid(freeGrid);
    Advance(200);
    EXPECT_NE(ScreenPixel(form_, onForm.x, onForm.y), hintPixel) << "no hint left on the screen";
    MoveTo(form_, 60, 50);
    if (grid_) {
      delete grid_;
      grid_ = nullptr;
    }
  }
}


// A view's OnMouseUp handler may free the view, or the grid with it: the release ends there.
TEST_F(CxGridCellGesturesCutShort, ReleaseHandlerFreeingItsViewOrGrid) {
  for (TSimButton button : {TSimButton::Left, TSimButton::Right}) {
    for (bool freeGrid : {false, true}) {
      SCOPED_TRACE(std::string(button == TSimButton::Left ? "left" : "right") +
                   (freeGrid ? ", grid freed" : ", view freed"));
      if (!view_) RemakeGrid();
      view_->cellTakesCapture = false;
      int released = 0;
      view_->OnMouseUp = [this, freeGrid, &released](TObject*, TMouseButton, TShiftState, int, int) {
        ++released;
        // The handler goes with the view: what it needs afterwards is copied out first.
        auto* test = this;
        TProbeView* view = std::exchange(view_, nullptr);
        if (freeGrid) delete std::exchange(test->grid_, nullptr);
        delete view;
      };
      clock_->Advance(1000);
      MoveTo(Site(), 200, 150);
      Down(Site(), 200, 150, button);
      Up(Site(), 200, 150, button);
      EXPECT_EQ(released, 1);
      EXPECT_EQ(view_, nullptr);
      MoveTo(form_, 390, 280);
    }
  }
}

}  // namespace cell_gestures_cut_short
