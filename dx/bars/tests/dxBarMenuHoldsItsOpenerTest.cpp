// Menus that hold their own opener: a drop-down button placed in its own drop-down menu, and a
// main-menu entry reached again through a drop-down menu opened from its own menu. Shortcuts are
// searched, menus opened and closed, without endless searching or a dangling window.
#include <gtest/gtest.h>

#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/Menus.h"

namespace {

class DxBarMenuHoldsItsOpenerTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    popup = new TdxBarPopupMenu(form);
    send = new TdxBarButton(form);
    send->SetCaption(u"Send");
    send->SetButtonStyle(bsDropDown);
    send->SetDropDownMenu(popup);
    send->OnClick = [this](TObject*) { ++sendClicks; };
    mail = new TdxBarButton(form);
    mail->SetCaption(u"Mail");
    mail->SetShortCut(ShortCut('M', TShiftState{ssCtrl}));
    mail->OnClick = [this](TObject*) { ++mailClicks; };
    popup->ItemLinks()->Add()->SetItem(mail);
    popup->ItemLinks()->Add()->SetItem(send);  // the menu holds its own opener
    menuBar = MakeTopBar(u"Menu", 0, true);
    file = new TdxBarSubItem(form);
    file->SetCaption(u"&File");
    menuBar->ItemLinks()->Add()->SetItem(file);
    file->ItemLinks()->Add()->SetItem(send);
    menuBar->SetVisible(true);
    tools = MakeTopBar(u"Tools", 1);
    tools->ItemLinks()->Add()->SetItem(send);
    tools->SetVisible(true);
    Pump();
  }
  static bool Shown(TCustomdxBarControl* Window) {
    return Window && Window->HandleAllocated() && IsWindowVisible(Window->Handle());
  }

  TdxBarPopupMenu* popup = nullptr;
  TdxBarButton* send = nullptr;
  TdxBarButton* mail = nullptr;
  TdxBar* menuBar = nullptr;
  TdxBarSubItem* file = nullptr;
  TdxBar* tools = nullptr;
  int sendClicks = 0;
  int mailClicks = 0;
};

// The shortcut search walks into a drop-down button's menu; a menu that holds that button again
// is searched once, not endlessly.
TEST_F(DxBarMenuHoldsItsOpenerTest, ShortcutsAreFoundThroughAMenuHoldingItsOwnOpener) {
  Key('M', 2);
  EXPECT_EQ(mailClicks, 1);
  Key('Q', 2);  // a shortcut no item has: the whole search ends
  EXPECT_EQ(mailClicks, 1);
  EXPECT_EQ(sendClicks, 0);
  EXPECT_TRUE(exceptions.empty());
}

// Opening the button's menu from the copy of the button inside that menu does nothing more; the
// menu closes with Escape and leaves nothing behind.
TEST_F(DxBarMenuHoldsItsOpenerTest, TheOpenerInsideItsOwnOpenMenuDoesNotOpenItAgain) {
  const RECT r = ScreenRectOf(tools->ItemLinks()->Items(0));
  ClickAt(POINT{r.right - 3, (r.top + r.bottom) / 2});
  ASSERT_TRUE(Shown(popup->MenuControl()));
  TdxBarSubMenuControl* window = popup->MenuControl();
  const RECT inner = ScreenRectOf(popup->ItemLinks()->Items(1));
  ClickAt(POINT{inner.right - 3, (inner.top + inner.bottom) / 2});
  Key(VK_RIGHT);
  EXPECT_TRUE(popup->MenuControl() == nullptr || popup->MenuControl() == window);
  for (int i = 0; i < 4 && ActiveBarControl(); ++i) Key(VK_ESCAPE);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_FALSE(Shown(popup->MenuControl()));
  EXPECT_EQ(mailClicks, 0);
  EXPECT_TRUE(exceptions.empty());
}

// File's menu shows the drop-down button; its menu lists the button again. Going down that chain
// with the keyboard and back out closes every level and runs nothing.
TEST_F(DxBarMenuHoldsItsOpenerTest, AChainThatReachesItsOwnOpenerAgainClosesLevelByLevel) {
  ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  ASSERT_TRUE(Shown(file->ItemLinks()->BarControl()));
  Key(VK_DOWN);
  Key(VK_RIGHT);  // the button's menu opens beside it
  ASSERT_TRUE(Shown(popup->MenuControl()));
  Key(VK_DOWN);
  Key(VK_RIGHT);  // the same button inside its own menu
  Key(VK_DOWN);
  for (int i = 0; i < 6 && ActiveBarControl(); ++i) Key(VK_ESCAPE);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_FALSE(Shown(popup->MenuControl()));
  EXPECT_FALSE(Shown(file->ItemLinks()->BarControl()));
  EXPECT_EQ(mailClicks + sendClicks, 0);
  EXPECT_TRUE(exceptions.empty());
  // Freeing the menu that holds its opener, then the opener, leaves the bars usable.
  delete popup;
  popup = nullptr;
  EXPECT_EQ(send->DropDownMenu(), nullptr);
  Key('M', 2);
  EXPECT_EQ(mailClicks, 0);
}

}  // namespace
