// In each order: the hooks go with the last manager whichever is freed first, and the arrow width
// follows large icons and the style whichever is set first (too small values ignored).
#include <gtest/gtest.h>

#include <memory>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarServices.h"
#include "platform/forms/Forms.h"

namespace {

// In each order of freeing: the hooks stay while one manager is left and go with the last.
TEST(dxBarManagerLife, TheHooksGoWithTheLastManagerInEitherOrder) {
  ASSERT_FALSE(dxbars_internal::BarHooksInstalled()) << "a manager of another test is still alive";
  for (bool firstGoesFirst : {true, false}) {
    SCOPED_TRACE(firstGoesFirst);
    auto a = std::make_unique<TForm>(nullptr);
    auto b = std::make_unique<TForm>(nullptr);
    new TdxBarManager(a.get());
    new TdxBarManager(b.get());
    EXPECT_TRUE(dxbars_internal::BarHooksInstalled());
    (firstGoesFirst ? a : b).reset();
    EXPECT_TRUE(dxbars_internal::BarHooksInstalled());
    (firstGoesFirst ? b : a).reset();
    EXPECT_FALSE(dxbars_internal::BarHooksInstalled());
    EXPECT_EQ(BarManagers()->Count(), 0);
  }
}

TEST(dxBarManagerSettings, ArrowWidthsFollowIconsAndStyleAndIgnoreTooSmallValues) {
  TForm form(nullptr);
  auto* manager = new TdxBarManager(&form);
  EXPECT_EQ(manager->ArrowWidth(), 11);
  manager->SetButtonArrowWidth(1);
  EXPECT_EQ(manager->ButtonArrowWidth(), 11);
  manager->SetLargeButtonArrowWidth(1);
  EXPECT_EQ(manager->LargeButtonArrowWidth(), 13);
  manager->SetWaitForDockingTime(-5);
  EXPECT_EQ(manager->WaitForDockingTime(), 21);

  manager->SetButtonArrowWidth(12);
  struct Case {
    bool large;
    TdxBarManagerStyle style;
    int arrow, glyph, width, height;
  };
  for (Case c : {Case{false, bmsEnhanced, 13, 16, 23, 22}, Case{true, bmsEnhanced, 25, 32, 39, 38},
                 Case{true, bmsFlat, 24, 32, 39, 38}, Case{false, bmsFlat, 12, 16, 23, 22},
                 Case{false, bmsStandard, 13, 16, 23, 22}}) {
    SCOPED_TRACE(testing::Message() << c.large << " " << int(c.style));
    // Icons first, then the style, and the other way round: the metrics do not depend on the order.
    manager->SetLargeIcons(c.large);
    manager->SetStyle(c.style);
    EXPECT_EQ(manager->ArrowWidth(), c.arrow);
    manager->SetStyle(c.style == bmsFlat ? bmsEnhanced : bmsFlat);
    manager->SetLargeIcons(!c.large);
    manager->SetStyle(c.style);
    manager->SetLargeIcons(c.large);
    EXPECT_EQ(manager->ArrowWidth(), c.arrow);
    EXPECT_EQ(manager->GlyphSize(), c.glyph);
    EXPECT_EQ(manager->ButtonWidth(), c.width);
    EXPECT_EQ(manager->ButtonHeight(), c.height);
  }
}

}  // namespace
