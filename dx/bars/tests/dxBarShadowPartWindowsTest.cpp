// The windows a shadow is made of: owned by the bar window, next to it in the z-order, topmost with
// a topmost bar, and transparent to the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dx/bars/dxBarShadow.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace bar_shadow_part_windows {

class BarShadowPartWindowsTest : public DxBarUiTest {};

TEST_F(BarShadowPartWindowsTest, OwnedNextToTheBarAndTopmostWithIt) {
  manager->SetStyle(bmsFlat);
  TdxBar* bar = MakeFloatingBar(200, 200, {u"One", u"Two"});
  HWND window = bar->Control()->Handle();
  TdxBarShadow* shadow = bar->Control()->Shadow();
  ASSERT_TRUE(shadow->Visible());
  ASSERT_GE(shadow->PartCount(), 2);
  const bool topmost = GetWindowLong(window, GWL_EXSTYLE) & WS_EX_TOPMOST;

  // Owned windows stay above their owner: the parts are the windows right next to the bar in the
  // z-order, with nothing between.
  std::vector<HWND> next;
  for (HWND h = GetWindow(window, GW_HWNDPREV); h && next.size() < static_cast<size_t>(shadow->PartCount());
       h = GetWindow(h, GW_HWNDPREV))
    next.push_back(h);
  for (int i = 0; i < shadow->PartCount(); ++i) {
    SCOPED_TRACE(i);
    HWND part = shadow->Parts(i)->Handle();
    EXPECT_TRUE(IsWindowVisible(part));
    EXPECT_EQ(GetWindow(part, GW_OWNER), window);
    EXPECT_EQ(static_cast<bool>(GetWindowLong(part, GWL_EXSTYLE) & WS_EX_TOPMOST), topmost);
    EXPECT_NE(std::find(next.begin(), next.end(), part), next.end()) << "right next to the bar";
    EXPECT_EQ(SendMessage(part, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
  }
}

}  // namespace bar_shadow_part_windows
