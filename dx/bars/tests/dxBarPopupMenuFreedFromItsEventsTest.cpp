// A popup menu, its links and its manager freed in each order, and from the menu's own events while
// the user works it through the keyboard; a popup menu holding a sub-item that holds itself.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarPopupMenuLinks.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Input.h"

namespace popup_menu_freed_from_its_events {

class BarPopupMenuFreed : public testing::Test {
 protected:
  void SetUp() override {
    FlushSimulatedInput();
    ResetInputState();
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBounds(100, 100, 400, 300);
    manager_ = new TdxBarManager(form_.get());
    menu_ = new TdxBarPopupMenu(form_.get());
    for (const char16_t* caption : {u"&Первый", u"&Второй", u"&Третий"}) {
      auto* button = new TdxBarButton(form_.get());
      button->SetCaption(caption);
      button->OnClick = [this, button](TObject*) { clicked_.push_back(button->Caption()); };
      menu_->ItemLinks()->Add()->SetItem(button);
      buttons_.push_back(button);
    }
    form_->Show();
    Application->ProcessMessages();
  }
  void TearDown() override {
    form_.reset();
    FlushSimulatedInput();
    ResetInputState();
  }

  // The keys are queued first: the menu's own loop reads them once it is shown.
  void PopupWithKeys(std::initializer_list<UINT> Keys) {
    for (UINT key : Keys) SimulateKeyPress(key);
    menu_->Popup(150, 150);
    Application->ProcessMessages();
  }

  VirtualClockScope clock_;
  std::unique_ptr<TForm> form_;
  TdxBarManager* manager_ = nullptr;
  TdxBarPopupMenu* menu_ = nullptr;
  std::vector<TdxBarButton*> buttons_;
  std::vector<String> clicked_;
};

TEST_F(BarPopupMenuFreed, ItemClickThatFreesItsMenuEndsTheMenuLoop) {
  TWeakComponent<TdxBarPopupMenu> menu(menu_);
  buttons_[1]->OnClick = [&](TObject*) {
    clicked_.push_back(u"freed");
    delete std::exchange(menu_, nullptr);
  };
  PopupWithKeys({VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_EQ(std::vector<String>{u"freed"}, clicked_);
  EXPECT_EQ(nullptr, menu.Get());
  EXPECT_EQ(nullptr, manager_->ItemByName(u"nothing"));
}

TEST_F(BarPopupMenuFreed, CloseUpThatFreesItsMenuEndsTheMenuLoop) {
  bool closedUp = false;
  // The handler is part of the menu it frees: it touches nothing of its own afterwards.
  menu_->OnCloseUp = [&](TObject*) {
    closedUp = true;
    delete std::exchange(menu_, nullptr);
  };
  PopupWithKeys({VK_ESCAPE});
  EXPECT_TRUE(closedUp);
  EXPECT_TRUE(clicked_.empty());
}

TEST_F(BarPopupMenuFreed, LinkFreedFromOnPopupLeavesTheOthersToBeChosen) {
  menu_->OnPopup = [&](TObject*) { delete menu_->ItemLinks()->Items(0); };
  PopupWithKeys({VK_DOWN, VK_RETURN});
  EXPECT_EQ(std::vector<String>{u"&Второй"}, clicked_);
  EXPECT_EQ(2, menu_->ItemLinks()->Count());
  EXPECT_FALSE(menu_->IsOpen());
}

TEST_F(BarPopupMenuFreed, ItemFreedFromItsOwnClickLeavesTheMenuClosedAndWhole) {
  buttons_[0]->OnClick = [&](TObject*) { delete std::exchange(buttons_[0], nullptr); };
  PopupWithKeys({VK_DOWN, VK_RETURN});
  EXPECT_EQ(2, menu_->ItemLinks()->Count());
  EXPECT_FALSE(menu_->IsOpen());
  // Still works for the others.
  PopupWithKeys({VK_DOWN, VK_RETURN});
  EXPECT_EQ(std::vector<String>{u"&Второй"}, clicked_);
}

TEST_F(BarPopupMenuFreed, TypedCyrillicAcceleratorChoosesItsItem) {
  ActivateKeyboardLayout(HKL_RUSSIAN, 0);
  SimulateText(u"т");
  // Closes the menu should the letter choose nothing.
  SimulateKeyPress(VK_ESCAPE);
  menu_->Popup(150, 150);
  Application->ProcessMessages();
  ActivateKeyboardLayout(HKL_US, 0);
  EXPECT_EQ(std::vector<String>{u"&Третий"}, clicked_);
}

// Each order of freeing the manager, the menu, a bound control and the form leaves nothing behind.
enum class TFreeOrder { MenuThenManager, ManagerThenMenu, ControlFirst, FormOnly };

class BarPopupMenuFreeOrder : public testing::TestWithParam<TFreeOrder> {};

TEST_P(BarPopupMenuFreeOrder, LinksForgetWhatWentAndNothingIsFreedTwice) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetBounds(100, 100, 300, 200);
  auto* manager = new TdxBarManager(form.get());
  auto* menu = new TdxBarPopupMenu(form.get());
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  auto* button = new TdxBarButton(form.get());
  menu->ItemLinks()->Add()->SetItem(button);
  TdxBarPopupMenuLink* link = manager->PopupMenuLinks()->Add();
  link->SetControl(edit);
  link->SetPopupMenu(menu);
  form->Show();
  Application->ProcessMessages();
  TWeakComponent<TdxBarPopupMenu> menuAlive(menu);
  switch (GetParam()) {
    case TFreeOrder::MenuThenManager:
      delete menu;
      EXPECT_EQ(nullptr, link->PopupMenu());
      EXPECT_EQ(edit, link->Control());
      delete manager;
      break;
    case TFreeOrder::ManagerThenMenu:
      delete manager;
      // The manager frees the menus bound to it.
      EXPECT_EQ(nullptr, menuAlive.Get());
      break;
    case TFreeOrder::ControlFirst:
      delete edit;
      EXPECT_EQ(nullptr, link->Control());
      EXPECT_EQ(menu, link->PopupMenu());
      delete button;
      EXPECT_EQ(0, menu->ItemLinks()->Count());
      break;
    case TFreeOrder::FormOnly:
      break;
  }
  form.reset();
  EXPECT_EQ(nullptr, menuAlive.Get());
}

INSTANTIATE_TEST_SUITE_P(Orders, BarPopupMenuFreeOrder,
                         testing::Values(TFreeOrder::MenuThenManager, TFreeOrder::ManagerThenMenu,
                                         TFreeOrder::ControlFirst, TFreeOrder::FormOnly));

// A sub-item on a popup menu refuses to hold itself, directly or through another sub-item, keeps
// the refused link without an item, and the menu still opens level by level and closes with a click
// elsewhere without choosing anything.
TEST_F(BarPopupMenuFreed, SubItemRefusingToHoldItselfStillOpensAndClosesWithAClickElsewhere) {
  auto* outer = new TdxBarSubItem(form_.get());
  outer->SetCaption(u"&Ещё");
  auto* inner = new TdxBarSubItem(form_.get());
  inner->SetCaption(u"&Глубже");
  outer->ItemLinks()->Add()->SetItem(inner);
  inner->ItemLinks()->Add()->SetItem(buttons_[2]);
  TdxBarItemLink* self = outer->ItemLinks()->Add();
  EXPECT_THROW(self->SetItem(outer), Exception);
  TdxBarItemLink* loop = inner->ItemLinks()->Add();
  EXPECT_THROW(loop->SetItem(outer), Exception);
  EXPECT_EQ(nullptr, self->Item());
  EXPECT_EQ(nullptr, loop->Item());
  EXPECT_EQ(0, outer->LinkCount());
  menu_->ItemLinks()->Add()->SetItem(outer);
  int opened = 0;
  outer->OnPopup = [&](TObject*) { ++opened; };
  inner->OnPopup = [&](TObject*) { ++opened; };
  // Down to the sub-item (the last entry), in two levels, and out with a click on the form.
  for (UINT key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RIGHT}) SimulateKeyPress(key);
  SimulateClick(TSimButton::Left, POINT{450, 380});
  menu_->Popup(150, 150);
  Application->ProcessMessages();
  EXPECT_EQ(2, opened);
  EXPECT_TRUE(clicked_.empty());
  EXPECT_FALSE(menu_->IsOpen());
  EXPECT_EQ(nullptr, menu_->MenuControl());
  delete outer;
  EXPECT_EQ(3, menu_->ItemLinks()->Count());
  delete inner;
}

}  // namespace popup_menu_freed_from_its_events
