// A hidden link of an open menu shown again by the program: the open menu lays it out inside its
// window, and the keyboard reaches it.
#include <gtest/gtest.h>

#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/ShownToolbarFixture.h"

namespace link_shown_in_an_open_menu {

// Opens a sub-item's menu while one of its two entries is hidden, makes the entry visible, and
// compares the same menu window before and after. The first rectangle has to be read while the
// link is still hidden, or there is no growth to measure.
class DxBarLinkShownInAnOpenMenuTest : public ShownToolbarTest {};

TEST_F(DxBarLinkShownInAnOpenMenuTest, TheMenuTakesItInAndTheKeysReachIt) {
  auto* file = AddItem<TdxBarSubItem>(u"&File");
  AddItem<TdxBarButton>(file->ItemLinks(), u"&Open");
  auto* close = AddItem<TdxBarButton>(file->ItemLinks(), u"&Close");
  int closed = 0;
  close->OnClick = [&](TObject*) { ++closed; };
  TdxBarItemLink* closeLink = close->Links(0);
  closeLink->SetVisible(false);
  Pump();

  ClickAt(Centre(file->Links(0)));
  auto* opener = static_cast<TdxBarSubItemControl*>(file->Links(0)->Control());
  ASSERT_TRUE(opener && opener->IsOpen());
  TCustomdxBarControl* menu = file->ItemLinks()->BarControl();
  ASSERT_NE(menu, nullptr);
  RECT before;
  GetWindowRect(menu->Handle(), &before);

  closeLink->SetVisible(true);
  Pump();
  // A menu closed and opened anew would be taller as well, so the size check below means something
  // only for the same control.
  ASSERT_EQ(file->ItemLinks()->BarControl(), menu) << "the open menu stays";
  ASSERT_NE(closeLink->Control(), nullptr);
  RECT after, client;
  GetWindowRect(menu->Handle(), &after);
  GetClientRect(menu->Handle(), &client);
  EXPECT_GT(after.bottom - after.top, before.bottom - before.top) << "the menu grew by the entry";
  const RECT item = closeLink->ItemRect();
  EXPECT_FALSE(IsRectEmpty(&item));
  EXPECT_LE(item.bottom, client.bottom);

  // The first Down selects Open and the second Close, so Return runs Close only if the late entry
  // has joined the key order.
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(closed, 1);
}

}  // namespace link_shown_in_an_open_menu
