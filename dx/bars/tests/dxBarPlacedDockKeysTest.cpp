// A toolbar in a dock control placed on the form: its accelerators and arrows work as in the
// form's own docks, and freeing the dock while the bar's menu is open closes everything.
#include <gtest/gtest.h>

#include <vector>

#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarPlacedDockKeysTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    dock = new TdxBarDockControl(form);
    dock->SetParent(form);
    dock->SetBarManager(manager);
    dock->SetDockAlign(dalBottom);
    bar = manager->Bars()->Add();
    bar->SetCaption(u"Placed");
    for (const char16_t* caption : {u"&Print", u"Pre&view"}) {
      TdxBarButton* button = AddButton(bar, caption);
      button->OnClick = [this, button](TObject*) { clicked.push_back(button->Caption()); };
    }
    more = AddMenuEntry(bar, form, u"&More", {u"Deep"});
    bar->SetDockControl(dock);
    bar->SetVisible(true);
    SetForegroundWindow(form->Handle());
    Pump();
  }
  TdxBarDockControl* dock = nullptr;  // owned by the form
  TdxBar* bar = nullptr;
  TdxBarSubItem* more = nullptr;
  std::vector<String> clicked;
};

TEST_F(DxBarPlacedDockKeysTest, AcceleratorsAndArrowsReachABarInAPlacedDock) {
  Key('V', 4);
  EXPECT_EQ(clicked, (std::vector<String>{u"Pre&view"}));
  Key('M', 4);  // a sub item opens its menu
  ASSERT_NE(more->ItemLinks()->BarControl(), nullptr);
  Key(VK_ESCAPE);
  Key(VK_LEFT);
  EXPECT_EQ(bar->Control()->SelectedControl(), bar->ItemLinks()->Items(1)->Control());
  Key(VK_RETURN);
  EXPECT_EQ(clicked, (std::vector<String>{u"Pre&view", u"Pre&view"}));
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST_F(DxBarPlacedDockKeysTest, TheDockFreedWhileItsBarsMenuIsOpenClosesEverything) {
  ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(2))));
  ASSERT_NE(more->ItemLinks()->BarControl(), nullptr);
  Key(VK_DOWN);
  delete dock;
  dock = nullptr;
  Pump();
  EXPECT_EQ(more->ItemLinks()->BarControl(), nullptr);
  for (int i = 0; i < 3 && ActiveBarControl(); ++i) Key(VK_ESCAPE);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  Key('P', 4);
  EXPECT_TRUE(clicked.empty()) << "the bar went with its dock";
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
