// A sub-item hidden while the menu it opened is up: the menu closes with its opener and the bar it
// stood on leaves menu mode, so the keys reach the form again without an Esc first.

#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/StdCtrls.h"

namespace {

class DxBarOpenMenuOpenerHiddenTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 200, 200, 24);
    bar = MakeTopBar(u"Main", 0, true);
    file = AddMenuEntry(bar, form, u"File", {u"Open", u"Save"});
    more = AddSubItemTo(file->ItemLinks(), form, u"More");
    AddSubItemTo(more->ItemLinks(), form, u"Deeper");
    AddMenuEntry(bar, form, u"Edit", {u"Copy"});
    bar->SetVisible(true);
    Pump();
    edit->SetFocus();
    Pump();
  }
  static TdxBarSubMenuControl* OpenMenuOf(TdxBarItemLink* ALink) {
    auto* control = dynamic_cast<TdxBarSubItemControl*>(ALink->Control());
    return control ? control->SubMenu() : nullptr;
  }
  // No window of the bars is active any more, and none of the menu windows is shown.
  void ExpectMenuModeLeft() {
    EXPECT_EQ(ActiveBarControl(), nullptr);
    EXPECT_FALSE(bar->Control()->Active());
    EXPECT_FALSE(bar->Control()->MenuDropped());
    Type(u"ok");
    EXPECT_EQ(edit->Text(), u"ok");
  }

  TEdit* edit = nullptr;
  TdxBar* bar = nullptr;
  TdxBarSubItem* file = nullptr;
  TdxBarSubItem* more = nullptr;
};

TEST_F(DxBarOpenMenuOpenerHiddenTest, MenuEntryHiddenWhileItsMenuIsOpen) {
  for (TdxBarItemVisible hidden : {ivNever, ivInCustomizing}) {
    SCOPED_TRACE(static_cast<int>(hidden));
    edit->SetText(u"");
    file->SetVisible(ivAlways);
    Pump();
    TdxBarItemLink* entry = bar->ItemLinks()->Items(0);
    ClickAt(CentreOf(ScreenRectOf(entry)));
    ASSERT_NE(OpenMenuOf(entry), nullptr);
    ASSERT_TRUE(bar->Control()->Active());
    file->SetVisible(hidden);
    Pump();
    ExpectMenuModeLeft();
  }
}

// The opener inside a menu: hiding it closes the whole chain up to the bar.
TEST_F(DxBarOpenMenuOpenerHiddenTest, SubItemInsideAnOpenMenuHiddenWhileItsMenuIsOpen) {
  TdxBarItemLink* entry = bar->ItemLinks()->Items(0);
  ClickAt(CentreOf(ScreenRectOf(entry)));
  TdxBarSubMenuControl* fileMenu = OpenMenuOf(entry);
  ASSERT_NE(fileMenu, nullptr);
  TdxBarItemLink* moreLink = file->ItemLinks()->Items(2);
  ClickAt(CentreOf(ScreenRectOf(moreLink)));
  ASSERT_NE(OpenMenuOf(moreLink), nullptr);
  more->SetVisible(ivNever);
  Pump();
  // The menu that held the hidden opener is the innermost open window now: it takes the keys.
  ASSERT_EQ(OpenMenuOf(entry), fileMenu);
  EXPECT_EQ(ActiveBarControl(), fileMenu);
  Key(VK_ESCAPE);
  EXPECT_EQ(OpenMenuOf(entry), nullptr);
  Key(VK_ESCAPE);
  ExpectMenuModeLeft();
}

}  // namespace
