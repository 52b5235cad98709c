// A short cut whose click frees the menu that holds its item (a sub item, a drop-down button's
// menu) ends the search there and leaves the bars answering the next short cut.
#include <gtest/gtest.h>

#include <functional>

#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace shortcut_frees_its_menu {

// One way of nesting the item, with the name that becomes the suffix of the test's name.
struct TMenuKind {
  const char* name;
  // Puts Item into a menu placed on Bar; answers the component that frees the menu.
  std::function<TComponent*(TForm* Form, TdxBar* Bar, TdxBarButton* Item)> place;
};

class DxBarShortCutFreesItsMenuTest : public DxBarUiTest, public testing::WithParamInterface<TMenuKind> {};

// The click handler deletes the menu while the short cut is still being handled, so the search
// returns into a bar whose links have just changed. Afterwards one short cut outside the menu and
// the same one again show that the bar still answers.
TEST_P(DxBarShortCutFreesItsMenuTest, TheNextShortCutStillWorks) {
  TdxBar* bar = MakeFloatingBar(200, 300, {u"Keep"});
  auto* kept = static_cast<TdxBarButton*>(bar->ItemLinks()->Items(0)->Item());
  kept->SetShortCut(ShortCut('K', {ssCtrl}));
  int keptClicks = 0;
  kept->OnClick = [&](TObject*) { ++keptClicks; };

  // Owned by the form and not by the menu that will hold it, so the menu's end alone does not
  // delete the item whose click is running.
  auto* doomed = new TdxBarButton(form);
  doomed->SetCaption(u"Doomed");
  doomed->SetShortCut(ShortCut('D', {ssCtrl}));
  // A later entry with the same short cut: the search must not go on to it.
  auto* later = new TdxBarButton(form);
  later->SetShortCut(ShortCut('D', {ssCtrl}));
  int laterClicks = 0;
  later->OnClick = [&](TObject*) { ++laterClicks; };
  // Placed before the later entry is added, so the doomed item comes first in the bar's order and
  // is the one the search meets.
  TComponent* menu = GetParam().place(form, bar, doomed);
  bar->ItemLinks()->Add()->SetItem(later);
  Pump();

  int doomedClicks = 0;
  int* count = &doomedClicks;
  // Captures copies of the two pointers, and the count is raised before the menu goes.
  doomed->OnClick = [count, menu](TObject*) {
    ++*count;
    delete menu;
  };
  Key('D', 2);
  EXPECT_EQ(doomedClicks, 1);
  EXPECT_EQ(laterClicks, 0);
  EXPECT_TRUE(exceptions.empty());

  // This item sits directly on the bar, outside the freed menu, so its click shows that the search
  // still runs after the deletion.
  Key('K', 2);
  EXPECT_EQ(keptClicks, 1);
  Key('D', 2);
  // The first press brought the sum to 1. The second has to add exactly one click, and either of
  // the two items may give it.
  EXPECT_EQ(doomedClicks + laterClicks, 2) << "the item left with its menu or is found again";
}

INSTANTIATE_TEST_SUITE_P(
    Menus, DxBarShortCutFreesItsMenuTest,
    testing::Values(TMenuKind{"SubItem",
                              [](TForm* form, TdxBar* bar, TdxBarButton* item) -> TComponent* {
                                auto* sub = new TdxBarSubItem(form);
                                sub->SetCaption(u"Sub");
                                bar->ItemLinks()->Add()->SetItem(sub);
                                sub->ItemLinks()->Add()->SetItem(item);
                                return sub;
                              }},
                    TMenuKind{"NestedSubItem",
                              [](TForm* form, TdxBar* bar, TdxBarButton* item) -> TComponent* {
                                // The item lies two levels down, and the outer sub item is the one
                                // freed: the search has to unwind through the inner one as well.
                                auto* outer = new TdxBarSubItem(form);
                                auto* inner = new TdxBarSubItem(form);
                                bar->ItemLinks()->Add()->SetItem(outer);
                                outer->ItemLinks()->Add()->SetItem(inner);
                                inner->ItemLinks()->Add()->SetItem(item);
                                return outer;
                              }},
                    TMenuKind{"DropDownButtonsMenu",
                              [](TForm* form, TdxBar* bar, TdxBarButton* item) -> TComponent* {
                                // This menu is not on the bar itself but is reached through the
                                // button's drop-down. Only the menu is freed; the button stays on
                                // the bar.
                                auto* menu = new TdxBarPopupMenu(form);
                                menu->ItemLinks()->Add()->SetItem(item);
                                auto* dropDown = new TdxBarButton(form);
                                dropDown->SetCaption(u"Drop");
                                dropDown->SetButtonStyle(bsDropDown);
                                dropDown->SetDropDownMenu(menu);
                                bar->ItemLinks()->Add()->SetItem(dropDown);
                                return menu;
                              }}),
    [](const testing::TestParamInfo<TMenuKind>& info) { return info.param.name; });

}  // namespace shortcut_frees_its_menu
