// A double click on a menu bar's entry opens its menu with every entry listed (a short menu
// expands); a bar emptied while shown shows its bare background.
#include <gtest/gtest.h>

#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"

namespace {

class DxBarDoubleClickOnMenuEntryTest : public DxBarUiTest {
 protected:
  // A main menu bar whose File entry lists four entries, of which the second and fourth are
  // rarely used.
  void MakeShortMenu() {
    manager->SetStyle(bmsEnhanced);
    manager->SetShowFullMenusAfterDelay(false);
    menuBar = MakeTopBar(u"Menu", 0, true);
    file = AddMenuEntry(menuBar, form, u"File", {u"New", u"Print", u"Open", u"Export"});
    for (int i : {1, 3}) file->ItemLinks()->Items(i)->SetMostRecentlyUsed(false);
    menuBar->SetVisible(true);
    Pump();
  }
  TdxBarSubItemControl* Opener() const {
    return static_cast<TdxBarSubItemControl*>(menuBar->ItemLinks()->Items(0)->Control());
  }
  size_t Shown() const { return file->ItemLinks()->VisibleItems().size(); }
  TdxBar* menuBar = nullptr;
  TdxBarSubItem* file = nullptr;
};

TEST_F(DxBarDoubleClickOnMenuEntryTest, ADoubleClickOpensTheMenuExpanded) {
  MakeShortMenu();
  const POINT at = CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0)));
  ClickAt(at);
  ASSERT_TRUE(Opener()->IsOpen());
  EXPECT_EQ(Shown(), 2u);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  ASSERT_EQ(ActiveBarControl(), nullptr);

  clock->Advance(1000);
  SimulateClick(TSimButton::Left, at);
  SimulateClick(TSimButton::Left, at);
  Pump();
  ASSERT_NE(Opener(), nullptr);
  ASSERT_TRUE(Opener()->IsOpen());
  EXPECT_EQ(Shown(), 4u);
  EXPECT_FALSE(Opener()->SubMenu()->HasExpandButton());
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarDoubleClickOnMenuEntryTest, ABarEmptiedWhileShownShowsOnlyItsBackground) {
  TdxBar* bar = MakeFloatingBar(300, 250, {u"Alpha", u"Beta"});
  bar->ItemLinks()->Clear();
  Pump();
  ASSERT_TRUE(IsWindowVisible(bar->Control()->Handle()));
  const std::vector<COLORREF> pixels = ReadClientPixels(bar->Control()->Handle());
  ASSERT_FALSE(pixels.empty());
  LOGBRUSH lb{};
  GetObject(bar->Control()->GetBackgroundBrush(), sizeof(lb), &lb);
  for (COLORREF c : pixels) ASSERT_EQ(c, lb.lbColor);
}

}  // namespace
