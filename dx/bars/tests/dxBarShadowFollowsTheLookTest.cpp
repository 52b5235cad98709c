// A floating bar's shadow follows the look and the place chosen while the bar is shown: the flat
// look casts one, another look takes it away, and a docked bar has none.
#include <gtest/gtest.h>

#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarShadowFollowsTheLookTest : public DxBarUiTest {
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

TEST_F(DxBarShadowFollowsTheLookTest, TheLookChangedWhileShownBringsOrTakesTheShadow) {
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

TEST_F(DxBarShadowFollowsTheLookTest, ADockedBarHasNoShadowAndFloatingAgainBringsIt) {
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

}  // namespace
