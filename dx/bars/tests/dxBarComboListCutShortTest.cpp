// A combo item's open list ended without a choice: a click elsewhere, Escape, another form
// activated, the toolbar hidden, the combo freed. The string under the mouse is not taken and the
// list does not stay on the screen.
#include <gtest/gtest.h>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarComboControl.h"
#include "dx/bars/dxBarDropDownListBox.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarComboListCutShortTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    tools = MakeTopBar(u"Tools", 0);
    combo = new TdxBarCombo(form);
    combo->SetCaption(u"Pick");
    combo->SetCategory(0);
    combo->SetWidth(140);
    for (const char16_t* s : {u"One", u"Two", u"Three"}) combo->Items()->Add(s);
    combo->OnChange = [this](TObject*) { ++changes; };
    tools->ItemLinks()->Add()->SetItem(combo);
    AddButton(tools, u"Go");
    tools->SetVisible(true);
    Pump();
  }
  TdxBarComboControl* Control() const {
    return static_cast<TdxBarComboControl*>(tools->ItemLinks()->Items(0)->Control());
  }
  // The list opened from the combo's button, with the mouse resting on its second string.
  void OpenWithSecondUnderTheMouse() {
    const RECT r = ScreenRectOf(tools->ItemLinks()->Items(0));
    ClickAt(POINT{r.right - 4, (r.top + r.bottom) / 2});
    ASSERT_TRUE(ListShown());
    RECT item = combo->ListBox()->ItemRect(1);
    MoveTo(combo->ListBox()->ClientToScreen(CentreOf(item)));
    ASSERT_EQ(combo->ListBox()->ItemIndex(), 1);
  }
  bool ListShown() const {
    TdxBarDropDownListBox* list = combo ? combo->ListBox() : nullptr;
    return list && list->HandleAllocated() && IsWindowVisible(list->Handle());
  }

  TdxBar* tools = nullptr;
  TdxBarCombo* combo = nullptr;
  int changes = 0;
};

TEST_F(DxBarComboListCutShortTest, EachCutClosesTheListWithoutTakingTheStringUnderTheMouse) {
  TForm* other = OtherForm();
  std::vector<TCut> cases = EverydayCuts(other, POINT{250, 250});
  cases.push_back({"toolbar hidden", [this] {
                     tools->SetVisible(false);
                     Pump();
                   }});
  for (const TCut& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWithSecondUnderTheMouse();
    c.cut();
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), u"");
    EXPECT_EQ(changes, 0);
    other->Hide();
    tools->SetVisible(true);
    form->Show();
    for (int i = 0; i < 3 && ActiveBarControl(); ++i) Key(VK_ESCAPE);
    Pump();
  }
  delete other;
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarComboListCutShortTest, TheComboFreedWithItsListOpenLeavesNoListBehind) {
  OpenWithSecondUnderTheMouse();
  HWND list = combo->ListBox()->Handle();
  delete combo;
  combo = nullptr;
  Pump();
  EXPECT_FALSE(IsWindow(list) && IsWindowVisible(list));
  ClickAt(form->ClientToScreen(POINT{250, 250}));
  for (int i = 0; i < 3 && ActiveBarControl(); ++i) Key(VK_ESCAPE);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
