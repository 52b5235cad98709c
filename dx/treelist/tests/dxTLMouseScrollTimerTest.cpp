// Holding the left button on a row and leaving the rows area with MouseScroll on: the focus walks
// one row per 60 ms tick of the virtual clock while the pointer stays out, follows the pointer when
// it comes back, and stops with the release or a lost capture.
#include <string>

#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace dxtl_mouse_scroll_timer {

class DxTLMouseScrollTimerTest : public DxTreeListTest {
 protected:
  TTestTreeList* MakeLongList() {
    TTestTreeList* tl = MakeThreeBands(600, 200);
    for (int i = 3; i < 40; ++i) AddText(tl, nullptr, ("row" + std::to_string(i)).c_str());
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::RowSelect);
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::MouseScroll);
    Pump();
    return tl;
  }
  void Ticks(int Count) {
    for (int i = 0; i < Count; ++i) {
      clock_->Advance(60);
      Pump();
    }
  }
  // The client point in the middle of the first cell of row Index.
  static POINT RowPoint(TCustomdxTreeList* tl, int Index) {
    RECT r;
    tl->GetCellRect(tl->GetAbsoluteNode(Index), 0, r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  static void MoveTo(TCustomdxTreeList* tl, int X, int Y) {
    SimulateMouseMove(ToScreen(tl, X, Y));
    Pump();
  }
};

TEST_F(DxTLMouseScrollTimerTest, TheFocusWalksOneRowPerTickBelowTheRowsAndFollowsThePointerBack) {
  TTestTreeList* tl = MakeLongList();
  ASSERT_TRUE(tl->IsMouseScroll());
  const POINT p = RowPoint(tl, 2);
  SimulateMouseDown(TSimButton::Left, ToScreen(tl, p.x, p.y));
  Pump();
  ASSERT_EQ(tl->GetFocusedAbsoluteIndex(), 2);
  ASSERT_EQ(tl->State(), tsNodeDown);
  const int lastFull = tl->GetTopIndex() + tl->FullVisibleRowCount() - 1;
  ASSERT_LT(lastFull, 30);

  MoveTo(tl, p.x, DrawInfo(tl).Areas.Rows.bottom + 10);
  EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), lastFull) << "the last fully visible row first";
  Ticks(3);
  EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), lastFull + 3);
  EXPECT_EQ(tl->GetTopIndex() + tl->FullVisibleRowCount() - 1, lastFull + 3) << "scrolled along";

  // Back inside the rows: the row under the pointer, and no more walking.
  const int top = tl->GetTopIndex();
  MoveTo(tl, p.x, RowPoint(tl, top + 1).y);
  EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), top + 1);
  Ticks(3);
  EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), top + 1);

  // Above the rows the focus walks up.
  MoveTo(tl, p.x, DrawInfo(tl).Areas.Rows.top - 5);
  Ticks(2);
  EXPECT_LT(tl->GetFocusedAbsoluteIndex(), top);
  SimulateMouseUp(TSimButton::Left, ToScreen(tl, p.x, DrawInfo(tl).Areas.Rows.top - 5));
  Pump();
  const int reached = tl->GetFocusedAbsoluteIndex();
  EXPECT_EQ(tl->State(), tsNormal);
  Ticks(3);
  EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), reached) << "the release stops the walk";
}

// A walk cut short by a lost capture or Esc stops at once.
TEST_F(DxTLMouseScrollTimerTest, ALostCaptureOrEscStopsTheWalk) {
  for (bool esc : {false, true}) {
    SCOPED_TRACE(esc ? "Esc" : "capture");
    TTestTreeList* tl = MakeLongList();
    const POINT p = RowPoint(tl, 2);
    SimulateMouseDown(TSimButton::Left, ToScreen(tl, p.x, p.y));
    Pump();
    MoveTo(tl, p.x, DrawInfo(tl).Areas.Rows.bottom + 10);
    Ticks(1);
    const int walked = tl->GetFocusedAbsoluteIndex();
    if (esc) {
      Key(VK_ESCAPE);
    } else {
      SetCapture(static_cast<TWinControl*>(tl->Owner())->Handle());
      Pump();
      ReleaseCapture();
      Pump();
    }
    Ticks(3);
    EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), walked);
    EXPECT_EQ(tl->State(), tsNormal);
    SimulateMouseUp(TSimButton::Left, ToScreen(tl, p.x, DrawInfo(tl).Areas.Rows.bottom + 10));
    Pump();
    delete tl->Owner();
    forms_.clear();
  }
}

}  // namespace dxtl_mouse_scroll_timer
