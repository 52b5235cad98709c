// A popup menu's links come back from the form file with their own values (hidden, own caption,
// group start, usage flag) and the menu shows what it showed.
#include <gtest/gtest.h>

#include <memory>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/tests/dxBarFormText.h"
#include "dx/bars/tests/dxBarTestSupport.h"

namespace popup_menu_links_read_back {

class DxBarPopupMenuLinksReadBackTest : public DxBarTest {};

// The fields are set through the form's text, so each component needs a name: FindComponent looks
// the menu and the buttons up by it after reading.
TEST_F(DxBarPopupMenuLinksReadBackTest, EveryLinkKeepsItsOwnValues) {
  form->SetName(u"CardForm");
  manager->SetName(u"BarManager");
  auto* menu = new TdxBarPopupMenu(form.get());
  menu->SetName(u"pmCard");
  for (const char16_t* name : {u"btnCopy", u"btnPaste", u"btnDelete"}) {
    auto* button = new TdxBarButton(form.get());
    button->SetName(name);
    button->SetCaption(name);
    button->SetCategory(0);
    menu->ItemLinks()->Add()->SetItem(button);
  }
  TdxBarItemLinks* links = menu->ItemLinks();
  // Link 0 keeps its defaults as the comparison case, link 1 is hidden with its own caption, and
  // link 2 starts a group and has its usage flag off.
  links->Items(1)->SetVisible(false);
  links->Items(1)->SetUserCaption(u"Paste here");
  links->Items(2)->SetBeginGroup(true);
  links->Items(2)->SetMostRecentlyUsed(false);

  const String text = FormText(form.get());
  std::unique_ptr<TForm> read(ReadBarsForm(text));
  auto* readMenu = dynamic_cast<TdxBarPopupMenu*>(read->FindComponent(u"pmCard"));
  ASSERT_NE(readMenu, nullptr);
  TdxBarItemLinks* readLinks = readMenu->ItemLinks();
  ASSERT_EQ(readLinks->Count(), 3);
  // Comparing with the button found in the read form shows that the link was bound to the new
  // form's button and not to the original one.
  EXPECT_EQ(readLinks->Items(0)->Item(), read->FindComponent(u"btnCopy"));
  EXPECT_FALSE(readLinks->Items(1)->Visible());
  // The button itself is captioned btnPaste, so this text can only come from the link.
  EXPECT_EQ(readLinks->Items(1)->Caption(), u"Paste here");
  EXPECT_TRUE(readLinks->Items(2)->BeginGroup()) << "its separator, the hidden link's neighbour";
  EXPECT_FALSE(readLinks->Items(2)->MostRecentlyUsed());
  EXPECT_EQ(readLinks->VisibleItems(),
            (std::vector<TdxBarItemLink*>{readLinks->Items(0), readLinks->Items(2)}));
  // Writing the read form again must give the same text, which also catches a changed value that
  // has no check of its own above.
  EXPECT_EQ(FormText(read.get()), text);
}

}  // namespace popup_menu_links_read_back
