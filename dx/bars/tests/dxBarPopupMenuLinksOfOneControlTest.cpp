// Several popup-menu links of one control: a short cut goes through them in order until a menu
// takes it, past a link whose OnAction refuses and past a link without a menu.
#include <gtest/gtest.h>

#include <vector>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarPopupMenuLinks.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Menus.h"

namespace popup_menu_links_of_one_control {

class DxBarPopupMenuLinksOfOneControlTest : public DxBarTest {
 protected:
  void SetUp() override {
    DxBarTest::SetUp();
    panel = new TPanel(form.get());
    panel->SetParent(form.get());
  }
  // A link of the panel to a new menu holding one button with the short cut (no menu: none).
  TdxBarPopupMenuLink* AddLink(bool withMenu, int& clicks) {
    TdxBarPopupMenuLink* link = manager->PopupMenuLinks()->Add();
    link->SetControl(panel);
    if (!withMenu) return link;
    auto* menu = new TdxBarPopupMenu(form.get());
    auto* button = new TdxBarButton(form.get());
    button->SetShortCut(kShortCut);
    button->OnClick = [&clicks](TObject*) { ++clicks; };
    menu->ItemLinks()->Add()->SetItem(button);
    link->SetPopupMenu(menu);
    return link;
  }
  bool Press() { return manager->PopupMenuLinks()->HandleShortCut(panel, kShortCut); }

  const TShortCut kShortCut = ShortCut('R', {ssCtrl});
  TPanel* panel = nullptr;
};

TEST_F(DxBarPopupMenuLinksOfOneControlTest, TheShortCutGoesOnUntilAMenuTakesIt) {
  int refusedClicks = 0, takenClicks = 0, laterClicks = 0, unused = 0;
  std::vector<bool> allowedSeen;
  TdxBarPopupMenuLink* bare = AddLink(false, unused);
  bare->OnAction = [&](TdxBarPopupMenuLink*, int&, int&, bool, bool& AllowPopup) {
    allowedSeen.push_back(AllowPopup);
  };
  TdxBarPopupMenuLink* refusing = AddLink(true, refusedClicks);
  refusing->OnAction = [&](TdxBarPopupMenuLink*, int&, int&, bool, bool& AllowPopup) {
    allowedSeen.push_back(AllowPopup);
    AllowPopup = false;
  };
  AddLink(true, takenClicks);
  AddLink(true, laterClicks);

  EXPECT_TRUE(Press());
  EXPECT_EQ(allowedSeen, (std::vector<bool>{false, true})) << "allowed exactly when a menu is set";
  EXPECT_EQ(refusedClicks, 0);
  EXPECT_EQ(takenClicks, 1);
  EXPECT_EQ(laterClicks, 0) << "the first menu taking it ends the search";
}

}  // namespace popup_menu_links_of_one_control
