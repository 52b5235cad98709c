// A popup menu moved to another form's manager: its links follow, the old manager no longer frees
// it, the new one does, whichever goes first.
#include <gtest/gtest.h>

#include <memory>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "platform/classes/WeakComponent.h"

namespace popup_menu_moved_to_another_manager {

class DxBarPopupMenuMovedTest : public DxBarTest {
 protected:
  // The menu and its button stay owned by the base fixture's form while the menu is bound to the
  // other form's manager, so ownership and binding point to different forms in each test.
  void SetUp() override {
    DxBarTest::SetUp();
    otherForm = std::make_unique<TForm>(nullptr);
    otherManager = new TdxBarManager(otherForm.get());
    menu = new TdxBarPopupMenu(form.get());
    menu->ItemLinks()->Add()->SetItem(new TdxBarButton(form.get()));
    ASSERT_EQ(menu->BarManager(), manager);
    menu->SetBarManager(otherManager);
  }
  std::unique_ptr<TForm> otherForm;
  TdxBarManager* otherManager = nullptr;
  // A weak reference reads as null once the menu is freed, so the tests can ask whether it still
  // exists.
  TWeakComponent<TdxBarPopupMenu> menu;
};

TEST_F(DxBarPopupMenuMovedTest, TheLinksFollow) {
  EXPECT_EQ(menu->BarManager(), otherManager);
  EXPECT_EQ(menu->ItemLinks()->BarManager(), otherManager);
  menu->SetBarManager(nullptr);
  EXPECT_EQ(menu->BarManager(), otherManager) << "a menu is never without a manager";
}

TEST_F(DxBarPopupMenuMovedTest, TheOldManagerFreedFirstLeavesIt) {
  delete manager;
  manager = nullptr;
  ASSERT_NE(menu.Get(), nullptr);
  EXPECT_EQ(menu->BarManager(), otherManager);
  // Freeing the other form frees its manager, and that takes the menu along although the menu's
  // owner, form, is still alive.
  otherForm.reset();
  EXPECT_EQ(menu.Get(), nullptr) << "freed with the manager it is bound to";
}

TEST_F(DxBarPopupMenuMovedTest, TheNewManagerFreedFirstTakesIt) {
  // Here the old manager is still alive, and the menu must not fall back to it.
  otherForm.reset();
  EXPECT_EQ(menu.Get(), nullptr);
}

}  // namespace popup_menu_moved_to_another_manager
