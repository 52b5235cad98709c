// The cursor over a docked toolbar's grip says that the bar can be moved.
#include <gtest/gtest.h>

#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/win/Cursors.h"

namespace grip_cursor {

class DxBarGripCursorTest : public DxBarUiTest, public testing::WithParamInterface<TdxBarDockingStyle> {};

TEST_P(DxBarGripCursorTest, TheGripShowsTheMoveCursorAndTheButtonsTheArrow) {
  const TdxBarDockingStyle side = GetParam();
  TdxBar* bar = MakeTopBar(u"Tools", 0);
  bar->SetDockingStyle(side);
  AddButton(bar, u"Go");
  bar->SetVisible(true);
  Pump();
  ASSERT_EQ(bar->BorderStyle(), bbsSingle);
  RECT window;
  GetWindowRect(bar->Control()->Handle(), &window);
  const POINT client = bar->Control()->ClientToScreen(POINT{0, 0});
  const bool vertical = side == dsLeft || side == dsRight;
  // Inside the grip, between the frame and the client area.
  const POINT grip = vertical ? POINT{(window.left + window.right) / 2, (window.top + client.y) / 2 + 1}
                              : POINT{(window.left + client.x) / 2 + 1, (window.top + window.bottom) / 2};
  MoveTo(grip);
  EXPECT_EQ(GetCursor(), Screen->Cursors(crSizeAll));
  MoveTo(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0))));
  EXPECT_EQ(GetCursor(), Screen->Cursors(crDefault));
}

INSTANTIATE_TEST_SUITE_P(Sides, DxBarGripCursorTest, testing::Values(dsTop, dsLeft));

}  // namespace grip_cursor
