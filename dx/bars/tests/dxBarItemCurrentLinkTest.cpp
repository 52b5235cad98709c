// An item placed twice answers the link whose control is the active one, as the keyboard moves the
// selection along the toolbar, and none once menu mode ends.
#include <gtest/gtest.h>

#include "dx/bars/tests/ShownToolbarFixture.h"

namespace {

class DxBarItemCurrentLinkTest : public ShownToolbarTest {};

TEST_F(DxBarItemCurrentLinkTest, FollowsTheActiveControlInMenuMode) {
  auto* twice = AddItem<TdxBarButton>(u"Twice");
  AddItem<TdxBarButton>(u"Other");
  bar->ItemLinks()->Add()->SetItem(twice);
  Pump();
  TdxBarItemLink* first = bar->ItemLinks()->Items(0);
  TdxBarItemLink* third = bar->ItemLinks()->Items(2);
  EXPECT_EQ(twice->CurItemLink(), nullptr);

  Toolbar()->EnterMenuMode(nullptr);
  Pump();
  EXPECT_EQ(twice->CurItemLink(), first);
  Key(VK_RIGHT);
  EXPECT_EQ(twice->CurItemLink(), nullptr);
  Key(VK_RIGHT);
  EXPECT_EQ(twice->CurItemLink(), third);
  Key(VK_ESCAPE);
  EXPECT_EQ(twice->CurItemLink(), nullptr);
}

}  // namespace
