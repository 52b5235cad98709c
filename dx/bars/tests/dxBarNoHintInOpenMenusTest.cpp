// Entries of an open menu show no tooltip hint (their long hint goes to the status line instead);
// the toolbar's buttons do again once the menu is closed.
#include <gtest/gtest.h>

#include "dx/bars/dxBarHint.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace bar_no_hint_in_menus {

class BarNoHintInMenusTest : public DxBarUiTest {
 protected:
  bool HintShown() const { return BarHintWindow() && BarHintWindow()->Showing(); }
  void Wait(int Ms) {
    clock->Advance(Ms);
    Pump();
  }
};

TEST_F(BarNoHintInMenusTest, AMenuEntryUnderTheMouseShowsNone) {
  TdxBar* mainBar = MakeTopBar(u"Main", 0, true);
  TdxBarSubItem* file = AddMenuEntry(mainBar, form, u"File", {u"New", u"Open"});
  file->ItemLinks()->Items(0)->Item()->SetHint(u"New card|Makes a new card");
  mainBar->SetVisible(true);
  TdxBar* tools = MakeTopBar(u"Tools", 1);
  AddButton(tools, u"Print")->SetHint(u"Print it");
  tools->SetVisible(true);
  Pump();

  ClickAt(CentreOf(ScreenRectOf(mainBar->ItemLinks()->Items(0))));
  ASSERT_NE(file->ItemLinks()->BarControl(), nullptr) << "the menu is open";
  MoveTo(CentreOf(ScreenRectOf(file->ItemLinks()->Items(0))));
  Wait(1100);
  EXPECT_FALSE(HintShown());
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  ASSERT_EQ(ActiveBarControl(), nullptr);

  MoveTo(CentreOf(ScreenRectOf(tools->ItemLinks()->Items(0))));
  Wait(1100);
  ASSERT_TRUE(HintShown());
  EXPECT_EQ(BarHintWindow()->HintText(), u"Print it");
}

}  // namespace bar_no_hint_in_menus
