// A floating flat toolbar moved on the screen takes its shadow along and leaves nothing behind; a
// hidden one takes it away.
#include <gtest/gtest.h>

#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace bar_shadow_follows {

class BarShadowFollowsTest : public DxBarUiTest {
 protected:
  static RECT BarRect(TdxBar* Bar) {
    RECT r;
    GetWindowRect(Bar->Control()->Handle(), &r);
    return r;
  }
  // Darker under the bar's bottom edge than a little further down.
  static bool ShadowBelow(const RECT& R) {
    return ComposedRed(R.left + 20, R.bottom) < ComposedRed(R.left + 20, R.bottom + 10);
  }
};

TEST_F(BarShadowFollowsTest, MovedAndHidden) {
  manager->SetStyle(bmsFlat);
  TdxBar* bar = MakeFloatingBar(200, 200, {u"One", u"Two"});
  const RECT before = BarRect(bar);
  ASSERT_TRUE(ShadowBelow(before));

  bar->Control()->SetBounds(before.left + 150, before.top + 100, before.right - before.left,
                            before.bottom - before.top);
  Pump();
  const RECT moved = BarRect(bar);
  EXPECT_FALSE(ShadowBelow(before)) << "nothing left behind";
  EXPECT_TRUE(ShadowBelow(moved));

  bar->SetVisible(false);
  Pump();
  EXPECT_FALSE(ShadowBelow(moved));
}

}  // namespace bar_shadow_follows
