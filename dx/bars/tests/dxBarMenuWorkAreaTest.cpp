// Where a menu goes on the work area beside the element that opened it, and how an open menu
// follows changes to its links.
#include <gtest/gtest.h>

#include <vector>

#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/rtl/NumberText.h"

namespace {

// Checks menu placement in two ways. A table feeds TdxBarSubMenuControl::CalcPosition plain
// numbers and compares the four edges, without any window. The fixture after it opens a real popup
// menu, changes its entries while it is shown and measures the window again. Layout changes take
// effect through the message queue, so those tests pump before they measure, and they wait for the
// opening animation where the starting size matters.
struct MenuWorkAreaCase {
  const char* name;
  // The corner asked for. When a cascaded menu flips, this x less the owner's width is where the
  // menu ends; when a dropped menu flips, this y less the owner's height is.
  POINT requested;
  SIZE size;
  // Above zero for a cascaded menu, which opens beside its entry; a free menu has zero in both
  // owner sizes.
  int ownerWidth;
  // Above zero for a menu dropped from a button, which may flip above it or be shortened.
  int ownerHeight;
  RECT expected;
};

// Fixed, so that the expected edges do not depend on the screen the test runs on.
const RECT kMenuWorkArea{0, 0, 1024, 768};

}  // namespace

TEST(DxBarMenuWorkAreaTest, MenusFlipOverTheirOpenerShortenOrMoveInsideTheWorkArea) {
  // Cascaded, flipped: 1000 - 100 - 80 = 820 is the new left edge. Cascaded, 1000 wide at 150: 874
  // pixels are free on the right against 50 on the left, so it stays on the right and is pushed to
  // 1024 - 1000 = 24. Dropped at 740 from a 20 pixel button: its bottom goes to 720 and its top to
  // 620. Dropped at 300, 600 high: 468 pixels below beat 280 above, so it is cut at 768. Free, 750
  // high at 700: upwards it would start at -50, so it ends at 768 and starts at 18.
  const MenuWorkAreaCase cases[] = {
      {"fits where asked", {100, 100}, {80, 60}, 0, 0, {100, 100, 180, 160}},
      {"free menu past the right edge ends at it", {1000, 100}, {80, 60}, 0, 0, {944, 100, 1024, 160}},
      {"free menu before the left edge starts at it", {-30, 100}, {80, 60}, 0, 0, {0, 100, 80, 160}},
      {"free menu past the bottom opens upwards from the point", {100, 740}, {80, 60}, 0, 0, {100, 680, 180, 740}},
      {"free menu too tall to open upwards ends at the bottom", {100, 700}, {80, 750}, 0, 0, {100, 18, 180, 768}},
      {"free menu above the top starts at it", {100, -10}, {80, 60}, 0, 0, {100, 0, 180, 60}},
      {"cascaded menu past the right edge opens left of its entry", {1000, 100}, {80, 60}, 100, 0,
       {820, 100, 900, 160}},
      {"cascaded menu with more room right stays and is pushed inside", {150, 100}, {1000, 60}, 100, 0,
       {24, 100, 1024, 160}},
      {"cascaded menu past the bottom moves up to end at it", {300, 740}, {80, 60}, 100, 0, {300, 708, 380, 768}},
      {"dropped menu past the bottom opens above its button", {100, 740}, {80, 100}, 0, 20, {100, 620, 180, 720}},
      {"dropped menu with more room below becomes shorter", {100, 300}, {80, 600}, 0, 20, {100, 300, 180, 768}},
      {"dropped menu flipped above the top is cut at the top", {100, 700}, {80, 750}, 0, 20, {100, 0, 180, 680}},
  };
  for (const MenuWorkAreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    RECT r = TdxBarSubMenuControl::CalcPosition(c.requested, c.size, c.ownerWidth, c.ownerHeight, kMenuWorkArea);
    EXPECT_EQ(c.expected.left, r.left);
    EXPECT_EQ(c.expected.top, r.top);
    EXPECT_EQ(c.expected.right, r.right);
    EXPECT_EQ(c.expected.bottom, r.bottom);
  }
}

class DxBarOpenMenuTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    // With sliding on, a menu that has entries may still be moving after Popup, hence the
    // WaitForAnimation calls before measuring.
    manager->SetMenuAnimations(maSlide);
    menu = new TdxBarPopupMenu(form);
    // Popup returns while the menu is still open, which lets a test change and measure it.
    menu->SetNonModal(true);
  }
  // Works before and after Popup; on an open menu the new size shows after the next Pump.
  TdxBarButton* AddEntry(const String& Caption) {
    auto* entry = new TdxBarButton(form);
    entry->SetCaption(Caption);
    menu->ItemLinks()->Add()->SetItem(entry);
    return entry;
  }
  // Needs an open menu, since it goes through MenuControl without a null check.
  RECT WindowRect() const {
    RECT r{};
    GetWindowRect(menu->MenuControl()->Handle(), &r);
    return r;
  }
  TdxBarPopupMenu* menu = nullptr;
};

TEST_F(DxBarOpenMenuTest, AMenuWithoutEntriesIsAHundredPixelsWideAndShowsAtOnce) {
  menu->Popup(200, 200);
  Pump();
  ASSERT_NE(nullptr, menu->MenuControl());
  TdxBarSubMenuControl* window = menu->MenuControl();
  EXPECT_FALSE(window->Animating());
  RECT r = WindowRect();
  EXPECT_EQ(100, r.right - r.left);
  // An empty area of TextSize between the frames.
  EXPECT_GE(r.bottom - r.top, window->TextSize());
  EXPECT_LT(r.bottom - r.top, window->TextSize() + 12);
  EXPECT_TRUE(IsWindowVisible(window->Handle()));
  KeepCheckedScreen();
  Key(VK_ESCAPE);
  EXPECT_EQ(nullptr, menu->MenuControl());
}

TEST_F(DxBarOpenMenuTest, AnOpenMenuGrowsAndShrinksWithItsEntries) {
  AddEntry(u"Mail");
  AddEntry(u"Printer");
  TdxBarButton* disk = AddEntry(u"Disk");
  menu->Popup(200, 200);
  Pump();
  ASSERT_NE(nullptr, menu->MenuControl());
  menu->MenuControl()->WaitForAnimation();
  RECT before = WindowRect();
  // Taken from a shown entry and used below as the step by which the window must grow.
  int entryHeight = menu->ItemLinks()->Items(0)->ItemRect().bottom - menu->ItemLinks()->Items(0)->ItemRect().top;
  ASSERT_GT(entryHeight, 0);

  AddEntry(u"Archive");
  Pump();
  RECT grown = WindowRect();
  EXPECT_EQ(before.top, grown.top);
  EXPECT_EQ(before.bottom - before.top + entryHeight, grown.bottom - grown.top);
  RECT archive = menu->ItemLinks()->Items(3)->ItemRect();
  EXPECT_FALSE(IsRectEmpty(&archive));
  EXPECT_TRUE(IsWindowVisible(menu->MenuControl()->Handle()));

  // Hiding keeps the link at index 2, so its rectangle has to become empty. Four entries less one
  // give the height of the original three again.
  disk->SetVisible(ivNever);
  Pump();
  RECT shrunk = WindowRect();
  EXPECT_EQ(before.bottom - before.top, shrunk.bottom - shrunk.top);
  EXPECT_TRUE(IsRectEmpty(&menu->ItemLinks()->Items(2)->ItemRect()));
  KeepCheckedScreen();
  Key(VK_ESCAPE);
}

TEST_F(DxBarOpenMenuTest, TheMenuWindowIsTopmostAndTakesEveryKey) {
  AddEntry(u"Mail");
  menu->Popup(200, 200);
  clock->Advance(1000);
  Pump();
  HWND window = menu->MenuControl()->Handle();
  EXPECT_NE(0, GetWindowLong(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_NE(0, GetWindowLong(window, GWL_STYLE) & WS_POPUP);
  EXPECT_EQ(7, SendMessage(window, WM_GETDLGCODE, 0, 0));
  Key(VK_ESCAPE);
}

TEST_F(DxBarOpenMenuTest, AnOpenMenuGrowingPastTheBottomIsPlacedAgainOnTheWorkArea) {
  AddEntry(u"Mail");
  AddEntry(u"Printer");
  menu->Popup(200, 700);
  Pump();
  ASSERT_NE(nullptr, menu->MenuControl());
  menu->MenuControl()->WaitForAnimation();
  // Two entries fit in the 68 pixels between 700 and 768, so the menu starts out hanging down from
  // its point.
  ASSERT_EQ(700, WindowRect().top);

  for (const char16_t* caption : {u"Disk", u"Archive", u"Fax"}) AddEntry(caption);
  Pump();
  RECT grown = WindowRect();
  EXPECT_LE(grown.bottom, 768);
  // Five entries no longer fit below, so the placement is worked out anew from the requested
  // point: the bottom edge lands on 700, where the top edge was.
  EXPECT_EQ(700, grown.bottom) << "a free-standing menu with no room below opens upwards from its point";
  for (int i = 0; i < menu->ItemLinks()->Count(); ++i) {
    RECT r = menu->ItemLinks()->Items(i)->ItemRect();
    EXPECT_FALSE(IsRectEmpty(&r)) << i;
  }
  KeepCheckedScreen();
  Key(VK_ESCAPE);
}

TEST_F(DxBarOpenMenuTest, AScrolledMenuWhoseEntriesNowFitScrollsBackUp) {
  std::vector<TdxBarButton*> entries;
  for (int i = 0; i < 40; ++i) entries.push_back(AddEntry(String(u"Entry ") + IntToStr(i)));
  menu->Popup(200, 20);
  Pump();
  ASSERT_NE(nullptr, menu->MenuControl());
  TdxBarSubMenuControl* window = menu->MenuControl();
  window->WaitForAnimation();
  // End selects the last entry, which scrolls the menu down and gives the later check something to
  // undo.
  Key(VK_END);
  ASSERT_GT(window->FirstVisible(), 0) << "the last entry was scrolled into view";

  // Leaves entries 0 to 4. Had the old scroll position been kept, they would stay out of view
  // above the first visible link although there is room for all five.
  for (int i = 5; i < 40; ++i) entries[i]->SetVisible(ivNever);
  Pump();
  EXPECT_EQ(0, window->FirstVisible());
  EXPECT_TRUE(IsRectEmpty(&window->UpArrowRect()));
  for (int i = 0; i < 5; ++i) {
    RECT r = menu->ItemLinks()->Items(i)->ItemRect();
    EXPECT_FALSE(IsRectEmpty(&r)) << i;
  }
  KeepCheckedScreen();
  Key(VK_ESCAPE);
}

TEST_F(DxBarOpenMenuTest, TheRightButtonWorksInTheCascadedMenusOfAFreeStandingMenu) {
  AddEntry(u"Mail");
  auto* more = new TdxBarSubItem(form);
  more->SetCaption(u"More");
  menu->ItemLinks()->Add()->SetItem(more);
  auto* fax = new TdxBarButton(form);
  fax->SetCaption(u"Fax");
  more->ItemLinks()->Add()->SetItem(fax);
  int faxes = 0;
  fax->OnClick = [&](TObject*) { ++faxes; };
  menu->Popup(200, 200);
  Pump();
  menu->MenuControl()->WaitForAnimation();
  // Resting on the second entry for half a second opens its cascaded menu without a click.
  MoveTo(CentreOf(ScreenRectOf(menu->ItemLinks()->Items(1))));
  clock->Advance(500);
  Pump();
  ASSERT_NE(nullptr, more->ItemLinks()->BarControl());
  static_cast<TdxBarSubMenuControl*>(more->ItemLinks()->BarControl())->WaitForAnimation();
  POINT entry = CentreOf(ScreenRectOf(more->ItemLinks()->Items(0)));
  MoveTo(entry);
  clock->Advance(1000);
  SimulateClick(TSimButton::Right, entry);
  Pump();
  // The right button runs the entry exactly once, and the free-standing menu closes along with the
  // cascaded one.
  EXPECT_EQ(1, faxes);
  EXPECT_EQ(nullptr, menu->MenuControl());
  EXPECT_TRUE(exceptions.empty());
}
