// A combo item inside a drop-down menu, worked with its keys: the arrows step through the strings
// instead of moving through the menu, its list opens to the right of it, and Enter and Esc end the
// editing as they do on a toolbar.
#include <gtest/gtest.h>

#include <vector>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarComboControl.h"
#include "dx/bars/dxBarDropDownListBox.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace dx_bar_combo_in_a_menu_test {

constexpr UINT kAlt = 4;

class DxBarComboInAMenuTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    menu = MakeTopBar(u"Main Menu", 0, true);
    sub = new TdxBarSubItem(form);
    sub->SetCaption(u"&Options");
    sub->SetCategory(0);
    combo = new TdxBarCombo(form);
    combo->SetCaption(u"&Size:");
    combo->SetCategory(0);
    for (const char16_t* s : {u"Alpha", u"Beta", u"Gamma"}) combo->Items()->Add(s);
    combo->SetItemIndex(0);
    // Hooked up after SetItemIndex(0), so the starting choice cannot land in changes; the tests
    // compare the whole vector and would count it as an extra entry.
    combo->OnChange = [this](TObject*) { changes.push_back(combo->Text()); };
    sub->ItemLinks()->Add()->SetItem(combo);
    // Added before the submenu, which makes the submenu link 1 of the menu, the index FocusCombo
    // clicks, while the combo is link 0 inside the submenu.
    AddButton(menu, u"&File");
    menu->ItemLinks()->Add()->SetItem(sub);
    menu->SetVisible(true);
    SetForegroundWindow(form->Handle());
    Pump();
  }
  // Opens the menu and clicks into the combo's field.
  void FocusCombo() {
    ClickAt(CentreOf(ScreenRectOf(menu->ItemLinks()->Items(1))));
    ASSERT_TRUE(static_cast<TdxBarSubItemControl*>(menu->ItemLinks()->Items(1)->Control())->IsOpen());
    const RECT r = ScreenRectOf(sub->ItemLinks()->Items(0));
    // The submenu has to be open by now, since the click uses the combo's place on the screen; 40
    // pixels in from the right edge lands in the field.
    ClickAt(POINT{r.right - 40, (r.top + r.bottom) / 2});
    ASSERT_NE(Control(), nullptr);
    ASSERT_TRUE(Control()->Focused());
  }
  TdxBarComboControl* Control() const {
    return static_cast<TdxBarComboControl*>(sub->ItemLinks()->Items(0)->Control());
  }
  // The handle is asked for only after one is known to exist, so a list that has never been opened
  // simply counts as not shown.
  bool ListShown() const { return combo->ListBox()->HandleAllocated() && IsWindowVisible(combo->ListBox()->Handle()); }

  TdxBar* menu = nullptr;
  TdxBarSubItem* sub = nullptr;
  TdxBarCombo* combo = nullptr;
  std::vector<String> changes;
};

// CurText follows the arrows while ItemIndex and Text wait for Enter. From Alpha, three Downs give
// Beta, Gamma and Gamma again, and one Up gives Beta. A single entry in changes shows that
// stepping fires no OnChange and Enter fires it once.
TEST_F(DxBarComboInAMenuTest, TheArrowsStepThroughTheStringsAndEnterChoosesTheShownOne) {
  FocusCombo();
  Key(VK_DOWN);
  EXPECT_EQ(combo->CurText(), u"Beta");
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(combo->CurText(), u"Gamma") << "the last string stays";
  Key(VK_UP);
  EXPECT_EQ(combo->CurText(), u"Beta");
  ASSERT_TRUE(Control()->Focused()) << "the arrows stayed in the combo, not in the menu";
  Key(VK_RETURN);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), u"Beta");
  EXPECT_EQ(changes, std::vector<String>{u"Beta"});
}

TEST_F(DxBarComboInAMenuTest, AltDownOpensTheListRightOfTheComboAndEscEndsWithoutChoosing) {
  FocusCombo();
  Key(VK_DOWN, kAlt);
  ASSERT_TRUE(ListShown());
  RECT list;
  GetWindowRect(combo->ListBox()->Handle(), &list);
  const RECT r = ScreenRectOf(sub->ItemLinks()->Items(0));
  EXPECT_EQ(list.left, r.right) << "from a menu the list opens to the right";
  EXPECT_EQ(list.top, r.top);
  // Moves off Alpha first, so that Esc has a different string to discard; without this step an Esc
  // that wrongly committed would still leave index 0.
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(combo->Text(), u"Alpha");
  EXPECT_TRUE(changes.empty());
}

}  // namespace dx_bar_combo_in_a_menu_test
