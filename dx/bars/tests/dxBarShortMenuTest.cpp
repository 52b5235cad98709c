// Short menus: the entries used most and an expand button; Ctrl+Down, Down on the last entry, a
// click on the button or the delay list them all until the chain ends.
#include "dx/bars/tests/dxBarShortMenuFixture.h"

namespace {

// Each way of expanding starts from a freshly opened menu. Closing the menu at the end of a round
// matters, because expansion lasts as long as the chain and the next round would otherwise start
// with 4 entries.
TEST_F(DxBarShortMenuTest, AShortMenuListsAllEntriesByEachWayOfExpanding) {
  struct TCase {
    const char* how;
    std::function<void()> expand;
  };
  const TCase cases[] = {
      {"Ctrl+Down", [this] { Key(VK_DOWN, 2); }},
      {"Down on the last entry",
       [this] {
         Key(VK_DOWN);  // Mail
         Key(VK_DOWN);  // Disk, the last shown
         Key(VK_DOWN);  // expands, then moves on to Archive
         EXPECT_EQ(Window()->SelectedControl(), menu->ItemLinks()->Items(3)->Control());
       }},
      {"a click on the button",
       [this] {
         // The button's rectangle is in the window's client coordinates, while ClickAt takes a
         // screen point.
         RECT button = Window()->ExpandButtonRect();
         ClickAt(Window()->ClientToScreen(CentreOf(button)));
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.how);
    Open();
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Shown(), 2u);
    ASSERT_TRUE(Window()->HasExpandButton());
    const int shortHeight = WindowRect().bottom - WindowRect().top;
    KeepCheckedScreen("short");
    c.expand();
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Shown(), 4u);
    EXPECT_FALSE(Window()->HasExpandButton());
    EXPECT_GT(WindowRect().bottom - WindowRect().top, shortHeight);
    CloseMenuAndLeaveToolbar();
    ASSERT_EQ(Window(), nullptr);
    EXPECT_EQ(ActiveBarControl(), nullptr);
  }
}

TEST_F(DxBarShortMenuTest, AnExpandedMenuOpensAgainWithTheAnimation) {
  // Opens the menu with the given animation and expands it by Ctrl+Down, leaving both keys down.
  // The caller has to call `release` once it has looked at the animation.
  auto expandedMenu = [this](TdxBarMenuAnimations Kind) {
    manager->SetMenuAnimations(Kind);
    Open();
    // The opening animation has to end first, so that a later Animating() can only mean the
    // expansion. The loop is bounded at 100 steps of 10 ms, so an animation that never ends cannot
    // hang the test.
    for (int i = 0; i < 100 && Window()->Animating(); ++i) Wait(10);
    // Held down: a key-up, as any key, would finish the animation at once.
    SimulateKeyDown(VK_CONTROL);
    SimulateKeyDown(VK_DOWN);
    Pump();
  };
  auto release = [] {
    SimulateKeyUp(VK_DOWN);
    SimulateKeyUp(VK_CONTROL);
    Pump();
  };
  // The run without animation supplies the reference: the final rectangle and pixels that the
  // sliding run must end with.
  expandedMenu(maNone);
  release();
  EXPECT_FALSE(Window()->Animating());
  const RECT still = WindowRect();
  const std::vector<COLORREF> stillPixels = Pixels(still);
  CloseMenuAndLeaveToolbar();

  expandedMenu(maSlide);
  ASSERT_TRUE(Window()->Animating());
  RECT first = WindowRect();
  // The menu slides downwards: the top edge is in its final place from the start and only the
  // height is still short.
  EXPECT_EQ(first.top, still.top);
  EXPECT_LT(first.bottom - first.top, still.bottom - still.top);
  for (int i = 0; i < 100 && Window()->Animating(); ++i) Wait(10);
  EXPECT_FALSE(Window()->Animating());
  release();
  RECT last = WindowRect();
  EXPECT_TRUE(EqualRect(&last, &still));
  // Compared pixel by pixel, so leftovers of an animation frame would show even with the right
  // size.
  EXPECT_EQ(Pixels(last), stillPixels);
  EXPECT_EQ(Shown(), 4u);
  Key(VK_ESCAPE);
}

TEST_F(DxBarShortMenuTest, ExpandingLastsForTheChainAndANewChainStartsShortAgain) {
  Open();
  Key(VK_DOWN, 2);
  EXPECT_TRUE(MenusExpanded());
  CloseMenuAndLeaveToolbar();
  EXPECT_EQ(ActiveBarControl(), nullptr);
  Open();
  // Both the manager-wide state and the entry count are checked, since the expansion must not
  // outlive the chain that caused it.
  EXPECT_FALSE(MenusExpanded());
  EXPECT_EQ(Shown(), 2u);
  Key(VK_ESCAPE);
}

TEST_F(DxBarShortMenuTest, TheDelayExpandsOnlyWithShowFullMenusAfterDelay) {
  for (bool delay : {false, true}) {
    SCOPED_TRACE(delay);
    manager->SetShowFullMenusAfterDelay(delay);
    Open();
    ASSERT_NE(Window(), nullptr);
    // Stops 10 ms before the delay, then advances 20 ms to land 10 ms after it. The menu must
    // still be short at the first point in both rounds, and at the second it is full only when the
    // option is on.
    clock->Advance(TdxBarSubMenuControl::kShowFullMenusDelay - 10);
    Pump();
    EXPECT_EQ(Shown(), 2u);
    clock->Advance(20);
    Pump();
    EXPECT_EQ(Shown(), delay ? 4u : 2u);
    Key(VK_ESCAPE);
  }
}

TEST_F(DxBarShortMenuTest, NoShortMenusInTheStandardStyleOrWithoutRecentItemsFirst) {
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant);
    if (variant == 0) manager->SetStyle(bmsStandard);
    if (variant == 1) {
      // The first round left the standard style behind. Without going back to the enhanced one,
      // this round would list all entries because of the style and prove nothing about the recent
      // items option.
      manager->SetStyle(bmsEnhanced);
      manager->SetMenusShowRecentItemsFirst(false);
    }
    Open();
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Shown(), 4u);
    EXPECT_FALSE(Window()->HasExpandButton());
    Key(VK_ESCAPE);
  }
}

}  // namespace
