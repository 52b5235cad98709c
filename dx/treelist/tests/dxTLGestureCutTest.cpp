// Sizing and dragging gestures cut short: Esc, the form hidden. Nothing moves,
// no capture or cursor is left behind, and nothing drawn straight on the screen stays there.
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/win/Focus.h"

namespace {

// Starts a gesture with simulated mouse input, interrupts it, and then checks that the list is
// back in its normal state with its sizes and order unchanged. The helpers take client
// coordinates, except Release, which takes a screen point so that it can be worked out beforehand.
// Each test first asserts that the gesture is running, since otherwise the checks at the end would
// pass without testing anything. The button is released after the interruption, and that late
// release must not complete the gesture.
class DxTLGestureCutTest : public DxTreeListTest {
 protected:
  static int HeaderY(TCustomdxTreeList* tl) {
    TdxTreeListRectInfo r;
    tl->CalcRectInfo(r);
    return (r.HeaderPanel.top + r.HeaderPanel.bottom) / 2;
  }
  static int BandY(TCustomdxTreeList* tl) {
    TdxTreeListRectInfo r;
    tl->CalcRectInfo(r);
    return (r.BandPanel.top + r.BandPanel.bottom) / 2;
  }
  void Press(TCustomdxTreeList* tl, int x, int y) {
    SimulateMouseMove(ToScreen(tl, x, y));
    SimulateMouseDown(TSimButton::Left, ToScreen(tl, x, y));
    Pump();
  }
  void MoveTo(TCustomdxTreeList* tl, int x, int y) {
    SimulateMouseMove(ToScreen(tl, x, y));
    Pump();
  }
  void Release(POINT Screen) {
    SimulateMouseUp(TSimButton::Left, Screen);
    Pump();
  }
  static std::string BandOrder(TCustomdxTreeListControl* tl) {
    std::string s;
    for (int i = 0; i < tl->Bands()->Count(); ++i) s += StringToUtf8(tl->Bands()->Items(i)->Caption());
    return s;
  }
};

TEST_F(DxTLGestureCutTest, HidingTheFormDuringColumnSizingEndsItWithoutSizing) {
  auto* tl = MakeThreeBands();
  int y = HeaderY(tl);
  // Worked out while the form is still shown, because the release comes when it is hidden.
  POINT up = ToScreen(tl, 120, y);
  // Two pixels inside the right edge of c0, which is 75 wide.
  Press(tl, 73, y);
  MoveTo(tl, 120, y);
  ASSERT_GE(tl->SizingLine(), 0);
  forms_.back()->Hide();
  Pump();
  EXPECT_EQ(tl->SizingLine(), -1);
  EXPECT_EQ(GetCapture(), nullptr);
  Release(up);
  forms_.back()->Show();
  Pump();
  // The drag from 73 to 120 would have made the column about 47 pixels wider.
  EXPECT_EQ(tl->GetColumn(0)->Width(), 75);
  EXPECT_EQ(tl->State(), tsNormal);
}

TEST_F(DxTLGestureCutTest, EscDuringABandDragMovesNothingAndClearsTheArrows) {
  auto* tl = MakeThreeBands();
  int y = BandY(tl);
  Press(tl, 30, y);
  // A short move of 15 pixels comes first, then the long one to another band.
  MoveTo(tl, 45, y);
  MoveTo(tl, 280, y);
  MoveTo(tl, 290, y);
  ASSERT_GE(tl->DraggedBand(), 0);
  Key(VK_ESCAPE);
  EXPECT_EQ(tl->DraggedBand(), -1);
  EXPECT_FALSE(tl->DropArrowsShown());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(tl->State(), tsNormal);
  // Arrows left on the screen would differ from a fresh repaint.
  EXPECT_TRUE(ScreenIsRepainted(tl));
  Release(ToScreen(tl, 290, y));
  EXPECT_EQ(BandOrder(tl), "ABC");
  EXPECT_EQ(tl->GetColumn(0)->BandIndex(), 0);
}

}  // namespace
