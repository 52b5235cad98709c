// A floating flat toolbar moved on the screen takes its shadow along and leaves nothing behind; a
// hidden one takes it away. The look and the place chosen while the bar is shown bring or take the
// shadow: the flat look casts one, another look takes it away, and a docked bar has none.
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

TEST_F(BarShadowFollowsTest, TheLookChangedWhileShownBringsOrTakesTheShadow) {
  TdxBar* bar = MakeFloatingBar(200, 200, {u"One", u"Two"});
  ASSERT_FALSE(ShadowBelow(BarRect(bar)));
  struct Step {
    TdxBarManagerStyle style;
    bool shadow;
  };
  for (const Step& s : {Step{bmsFlat, true}, Step{bmsStandard, false}, Step{bmsFlat, true}, Step{bmsEnhanced, false}}) {
    SCOPED_TRACE(static_cast<int>(s.style));
    manager->SetStyle(s.style);
    Pump();
    EXPECT_EQ(bar->Control()->Shadow()->Visible(), s.shadow);
    EXPECT_EQ(ShadowBelow(BarRect(bar)), s.shadow);
  }
}

TEST_F(BarShadowFollowsTest, ADockedBarHasNoShadowAndFloatingAgainBringsIt) {
  manager->SetStyle(bmsFlat);
  TdxBar* bar = MakeFloatingBar(200, 200, {u"One", u"Two"});
  const RECT floating = BarRect(bar);
  ASSERT_TRUE(ShadowBelow(floating));
  bar->SetDockingStyle(dsTop);
  Pump();
  EXPECT_FALSE(bar->Control()->Shadow()->Visible());
  EXPECT_FALSE(ShadowBelow(floating));
  EXPECT_FALSE(ShadowBelow(BarRect(bar)));
  bar->SetDockingStyle(dsNone);
  Pump();
  EXPECT_TRUE(bar->Control()->Shadow()->Visible());
  EXPECT_TRUE(ShadowBelow(BarRect(bar)));
}

}  // namespace bar_shadow_follows
