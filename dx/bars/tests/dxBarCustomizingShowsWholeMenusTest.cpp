// While the user customizes, a short menu opens with every entry, so that the rarely used ones can
// be picked and moved too; after customizing, a new menu is short again.
#include <gtest/gtest.h>

#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarCustomizingShowsWholeMenusTest : public DxBarUiTest {};

TEST_F(DxBarCustomizingShowsWholeMenusTest, AShortMenuOpensWholeWhileCustomizing) {
  manager->SetStyle(bmsEnhanced);
  manager->SetShowFullMenusAfterDelay(false);
  TdxBar* menuBar = MakeTopBar(u"Menu", 0, true);
  TdxBarSubItem* file = AddMenuEntry(menuBar, form, u"File", {u"New", u"Print", u"Open", u"Export"});
  for (int i : {1, 3}) file->ItemLinks()->Items(i)->SetMostRecentlyUsed(false);
  menuBar->SetVisible(true);
  Pump();
  const POINT at = CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0)));
  auto opener = [&] { return static_cast<TdxBarSubItemControl*>(menuBar->ItemLinks()->Items(0)->Control()); };

  manager->SetCustomizing(true);
  Pump();
  ClickAt(at);
  clock->Advance(1000);
  Pump();
  ASSERT_NE(opener(), nullptr);
  ASSERT_TRUE(opener()->IsOpen());
  EXPECT_EQ(file->ItemLinks()->VisibleItems().size(), 4u);
  EXPECT_FALSE(opener()->SubMenu()->HasExpandButton());
  manager->SetCustomizing(false);
  Pump();
  ASSERT_EQ(ActiveBarControl(), nullptr);

  ClickAt(at);
  ASSERT_TRUE(opener()->IsOpen());
  EXPECT_EQ(file->ItemLinks()->VisibleItems().size(), 2u);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
