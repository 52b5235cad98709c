// Where a drop-down button's menu opens when it opens beside the button: in a menu and on a toolbar
// docked at the form's left, its top lines up with the menu's first entry rather than its frame.
#include <gtest/gtest.h>

#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/ShownToolbarFixture.h"

namespace drop_down_beside_the_control {

class DxBarDropDownBesideTheControlTest : public ShownToolbarTest {
 protected:
  // A drop-down button "Send" whose menu holds one entry, linked into Links.
  TdxBarButton* AddSend(TdxBarItemLinks* Links) {
    targets = new TdxBarPopupMenu(form);
    auto* mail = new TdxBarButton(form);
    mail->SetCaption(u"Mail");
    targets->ItemLinks()->Add()->SetItem(mail);
    auto* send = AddItem<TdxBarButton>(Links, u"Send");
    send->SetButtonStyle(bsDropDown);
    send->SetDropDownMenu(targets);
    Pump();
    return send;
  }
  // A click on the link's arrow part opens the menu at the link's right, raised by Raised pixels.
  void ExpectOpensBeside(TdxBarItemLink* Link, int Raised) {
    RECT r = ScreenRectOf(Link);
    ClickAt(POINT{r.right - 3, r.bottom - 3});
    ASSERT_TRUE(targets->IsOpen());
    RECT w{};
    GetWindowRect(targets->MenuControl()->Handle(), &w);
    EXPECT_EQ(w.left, r.right);
    EXPECT_EQ(w.top, r.top - Raised);
  }
  TdxBarPopupMenu* targets = nullptr;
};

TEST_F(DxBarDropDownBesideTheControlTest, InAMenuTheMenuOpensAtTheTopRightRaisedByTheMenusTopOffset) {
  struct Case {
    TdxBarManagerStyle style;
    int raised;
  };
  for (Case c : {Case{bmsStandard, 3}, Case{bmsFlat, 2}}) {
    SCOPED_TRACE(c.raised);
    manager->SetStyle(c.style);
    auto* file = AddItem<TdxBarSubItem>(u"File");
    AddSend(file->ItemLinks());
    ClickAt(Centre(bar->ItemLinks()->Items(bar->ItemLinks()->Count() - 1)));
    ASSERT_TRUE(file->ItemLinks()->BarControl());
    ExpectOpensBeside(file->ItemLinks()->Items(0), c.raised);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    EXPECT_FALSE(targets->IsOpen());
  }
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarDropDownBesideTheControlTest, OnALeftToolbarOnlyTheStandardLookRaisesTheMenu) {
  struct Case {
    TdxBarManagerStyle style;
    int raised;
  };
  bar->SetDockingStyle(dsLeft);
  for (Case c : {Case{bmsStandard, 3}, Case{bmsFlat, 0}}) {
    SCOPED_TRACE(c.raised);
    manager->SetStyle(c.style);
    AddSend(bar->ItemLinks());
    ExpectOpensBeside(bar->ItemLinks()->Items(bar->ItemLinks()->Count() - 1), c.raised);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    EXPECT_FALSE(targets->IsOpen());
  }
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace drop_down_beside_the_control
