// A popup menu joins its form's manager (else the first one), and a popup-menu link, its control,
// its menu and the menu's items freed in each order leave nothing behind.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarPopupMenuLinks.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"

namespace {

// Members are initialized in declaration order, and that order matters: the form comes first as
// the owner, and the manager precedes the menu, which cannot be created without one. The raw
// pointers belong to the form or the manager, so a test may delete one early.
struct LinkedPanel {
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  TdxBarManager* manager = new TdxBarManager(form.get());
  TPanel* panel = NewPanel(form.get());
  TdxBarPopupMenu* menu = new TdxBarPopupMenu(form.get());
  TdxBarButton* save = new TdxBarButton(form.get());
  TdxBarPopupMenuLink* link = manager->PopupMenuLinks()->Add();
  int clicks = 0;

  LinkedPanel() {
    save->SetShortCut(ShortCut('S', {ssCtrl}));
    save->OnClick = [this](TObject*) { ++clicks; };
    menu->ItemLinks()->Add()->SetItem(save);
    link->SetControl(panel);
    link->SetPopupMenu(menu);
  }
  static TPanel* NewPanel(TForm* form) {
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    return panel;
  }
};

TEST(PopupMenuLinkFreeing, EitherSideGoingClearsTheLinkInEveryOrder) {
  {
    LinkedPanel t;
    delete t.menu;
    EXPECT_EQ(t.link->PopupMenu(), nullptr);
    // The panel is still linked here, so the short cut finds a link whose menu is gone and must
    // report that nothing took it.
    EXPECT_FALSE(t.manager->PopupMenuLinks()->HandleShortCut(t.panel, ShortCut('S', {ssCtrl})));
    delete t.panel;
    EXPECT_EQ(t.link->Control(), nullptr);
  }
  {
    LinkedPanel t;
    delete t.panel;
    EXPECT_EQ(t.link->Control(), nullptr);
    delete t.manager;  // frees its links, the menu bound to it with them
  }
  {
    LinkedPanel t;
    delete t.save;
    // Freeing an item removes its link from the menu, so the short cut finds no entry to run.
    EXPECT_EQ(t.menu->ItemLinks()->Count(), 0);
    EXPECT_FALSE(t.manager->PopupMenuLinks()->HandleShortCut(t.panel, ShortCut('S', {ssCtrl})));
  }
}

TEST(PopupMenuCreated, JoinsItsFormsManagerElseTheFirst) {
  // This manager exists before the second form's, so a menu on that form would get the wrong one
  // if it simply took the first.
  LinkedPanel first;
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  auto* own = new TdxBarManager(form.get());
  EXPECT_EQ((new TdxBarPopupMenu(form.get()))->BarManager(), own);
  // Declared after first, so it is destroyed before the manager it joined; the other way round,
  // the manager would free the menu and the unique_ptr would free it again.
  std::unique_ptr<TdxBarPopupMenu> ownerless(new TdxBarPopupMenu(nullptr));
  EXPECT_EQ(ownerless->BarManager(), first.manager);
  EXPECT_FALSE(ownerless->UseRecentItems());
  EXPECT_FALSE(ownerless->ItemLinks()->UseRecentItems());
  // A negative size is stored as 0.
  ownerless->SetBarSize(-5);
  EXPECT_EQ(ownerless->BarSize(), 0);
}

}  // namespace
