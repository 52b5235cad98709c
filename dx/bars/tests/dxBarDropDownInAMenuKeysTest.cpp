// A drop-down button standing in a menu opens its own menu beside it with Right, and Escape or Left
// then closes only that menu.
#include <gtest/gtest.h>

#include "dx/bars/dxBarItemControl.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace drop_down_in_a_menu_keys {

class DxBarDropDownInAMenuKeysTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    menuBar = MakeTopBar(u"Main", 0, true);
    file = AddMenuEntry(menuBar, form, u"&File", {u"Open", u"Send"});
    send = static_cast<TdxBarButton*>(file->ItemLinks()->Items(1)->Item());
    targets = new TdxBarPopupMenu(form);
    for (const char16_t* caption : {u"Mail", u"Disk"}) {
      auto* entry = new TdxBarButton(form);
      entry->SetCaption(caption);
      entry->OnClick = [this](TObject*) { ++targetClicks; };
      targets->ItemLinks()->Add()->SetItem(entry);
    }
    send->SetButtonStyle(bsDropDown);
    send->SetDropDownMenu(targets);
    send->OnClick = [this](TObject*) { ++sendClicks; };
    menuBar->SetVisible(true);
    Pump();
  }
  TdxBarItemLink* Selected(TCustomdxBarControl* Window) const {
    TdxBarItemControl* c = Window ? Window->SelectedControl() : nullptr;
    return c ? c->ItemLink() : nullptr;
  }
  bool Shown(TCustomdxBarControl* Window) const {
    return Window && Window->HandleAllocated() && IsWindowVisible(Window->Handle());
  }
  TdxBar* menuBar = nullptr;
  TdxBarSubItem* file = nullptr;
  TdxBarButton* send = nullptr;
  TdxBarPopupMenu* targets = nullptr;
  int targetClicks = 0;
  int sendClicks = 0;
};

TEST_F(DxBarDropDownInAMenuKeysTest, RightOpensBesideAndEscapeOrLeftGoBackOneLevel) {
  Key('F', 4);
  TCustomdxBarControl* fileMenu = file->ItemLinks()->BarControl();
  ASSERT_TRUE(Shown(fileMenu));
  Key(VK_DOWN);
  if (Selected(fileMenu) != file->ItemLinks()->Items(1)) Key(VK_DOWN);
  ASSERT_EQ(Selected(fileMenu), file->ItemLinks()->Items(1));

  Key(VK_RIGHT);
  TCustomdxBarControl* dropped = targets->MenuControl();
  ASSERT_TRUE(Shown(dropped));
  EXPECT_EQ(Selected(dropped), targets->ItemLinks()->Items(0));
  RECT sendRect = ScreenRectOf(file->ItemLinks()->Items(1));
  RECT droppedRect;
  GetWindowRect(dropped->Handle(), &droppedRect);
  EXPECT_GE(droppedRect.left, sendRect.right - 2);  // beside the entry, not below it

  Key(VK_ESCAPE);
  EXPECT_FALSE(Shown(targets->MenuControl()));
  ASSERT_TRUE(Shown(file->ItemLinks()->BarControl()));
  EXPECT_EQ(Selected(file->ItemLinks()->BarControl()), file->ItemLinks()->Items(1));

  // Left steps back the same way.
  Key(VK_RIGHT);
  ASSERT_TRUE(Shown(targets->MenuControl()));
  Key(VK_LEFT);
  EXPECT_FALSE(Shown(targets->MenuControl()));
  ASSERT_TRUE(Shown(file->ItemLinks()->BarControl()));
  EXPECT_EQ(Selected(file->ItemLinks()->BarControl()), file->ItemLinks()->Items(1));

  // Again, and Enter takes the entry of the dropped menu, closing the whole chain.
  Key(VK_RIGHT);
  ASSERT_TRUE(Shown(targets->MenuControl()));
  Key(VK_RETURN);
  EXPECT_EQ(targetClicks, 1);
  EXPECT_EQ(sendClicks, 0);
  EXPECT_FALSE(Shown(targets->MenuControl()));
  EXPECT_FALSE(Shown(file->ItemLinks()->BarControl()));
  EXPECT_TRUE(exceptions.empty());
}

// On the menu bar itself: Escape closes the drop-down menu and the bar stays in its menu mode.
TEST_F(DxBarDropDownInAMenuKeysTest, EscapeFromTheBarsDropDownLeavesTheBarSelected) {
  auto* mail = new TdxBarButton(form);
  mail->SetCaption(u"&Mail");
  mail->SetButtonStyle(bsDropDown);
  mail->SetDropDownMenu(targets);
  TdxBarItemLink* mailLink = menuBar->ItemLinks()->Add();
  mailLink->SetItem(mail);
  Pump();
  TCustomdxBarControl* barWindow = menuBar->ItemLinks()->BarControl();
  Key(VK_F10);
  ASSERT_NE(Selected(barWindow), nullptr);
  Key(VK_RIGHT);
  ASSERT_EQ(Selected(barWindow), mailLink);
  Key(VK_DOWN);
  ASSERT_TRUE(Shown(targets->MenuControl()));
  Key(VK_ESCAPE);
  EXPECT_FALSE(Shown(targets->MenuControl()));
  EXPECT_EQ(Selected(menuBar->ItemLinks()->BarControl()), mailLink);
  // Still in the bar's menu mode: Left goes to the previous entry.
  Key(VK_LEFT);
  EXPECT_EQ(Selected(menuBar->ItemLinks()->BarControl()), menuBar->ItemLinks()->Items(0));
  Key(VK_ESCAPE);
  EXPECT_EQ(targetClicks, 0);
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace drop_down_in_a_menu_keys
