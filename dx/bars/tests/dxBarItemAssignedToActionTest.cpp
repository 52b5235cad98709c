// An item assigned to an action: the action takes the item's values, its Down as Checked for a
// button, its visibility mapped, its click as the action's execution; other destinations refuse.
#include <gtest/gtest.h>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarManager.h"
#include "platform/forms/ActnList.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/String.h"
#include "platform/rtl/Exceptions.h"

namespace {

// The form comes first because members are built in order and both the manager and the action take
// its address as their owner.
struct ItemsAndAction {
  TForm form{nullptr};
  TdxBarManager* manager = new TdxBarManager(&form);
  TAction* action = new TAction(&form);
  int clicks = 0;
};

TEST(BarItemAssignedToAction, TheActionTakesEveryValueOfAButton) {
  ItemsAndAction f;
  auto* button = new TdxBarButton(&f.form);
  button->SetCaption(S("&Сохранить..."));
  button->SetHint(S("Save|Saves the card"));
  button->SetButtonStyle(bsChecked);
  button->SetDown(true);
  button->SetEnabled(false);
  button->SetHelpContext(7);
  button->SetImageIndex(3);
  button->SetShortCut(16467);
  button->SetVisible(ivNever);
  // The action receives this handler through Assign. It checks Sender, so whoever runs it has to
  // pass the button.
  button->OnClick = [&f, button](TObject* Sender) {
    EXPECT_EQ(Sender, button);
    ++f.clicks;
  };
  f.action->Assign(button);
  EXPECT_EQ(f.action->Caption(), S("&Сохранить..."));
  EXPECT_EQ(f.action->Hint(), S("Save|Saves the card"));
  EXPECT_TRUE(f.action->Checked());
  EXPECT_FALSE(f.action->Enabled());
  EXPECT_EQ(f.action->HelpContext(), 7);
  EXPECT_EQ(f.action->ImageIndex(), 3);
  EXPECT_EQ(f.action->ShortCut(), 16467);
  EXPECT_FALSE(f.action->Visible());
  ASSERT_TRUE(f.action->OnExecute);
  // Runs the copied handler directly with the button as Sender. One count in clicks shows that the
  // action now holds the item's own click code.
  f.action->OnExecute(button);
  EXPECT_EQ(f.clicks, 1);
}

// Uses a plain TdxBarItem, which has no Down to hand over. Checked is set beforehand so that a
// value wrongly written by Assign would show as false at the end.
TEST(BarItemAssignedToAction, VisibilityMapsAndOnlyButtonsGiveChecked) {
  ItemsAndAction f;
  auto* item = new TdxBarItem(&f.form);
  f.action->SetChecked(true);
  // The rows share one action and depend on their order. ivInCustomizing comes once after a
  // visible row and once after a hidden one, and so expects true the first time and false the
  // second.
  const std::pair<TdxBarItemVisible, bool> visibleFromActionFalse[] = {
      {ivAlways, true}, {ivInCustomizing, true}, {ivNever, false}, {ivInCustomizing, false}};
  // ivInCustomizing leaves whatever the action had: the value of the step before.
  for (auto [visible, expected] : visibleFromActionFalse) {
    item->SetVisible(visible);
    f.action->Assign(item);
    EXPECT_EQ(f.action->Visible(), expected) << static_cast<int>(visible);
  }
  EXPECT_TRUE(f.action->Checked());
  // The item was given no OnClick, so the action ends without an OnExecute as well.
  EXPECT_FALSE(f.action->OnExecute);
}

TEST(BarItemAssignedToAction, OtherDestinationsRefuse) {
  ItemsAndAction f;
  auto* item = new TdxBarButton(&f.form);
  auto* other = new TdxBarButton(&f.form);
  // Both sides are buttons here, so even an item of the same class is refused as a destination.
  EXPECT_THROW(other->Assign(item), EConvertError);
}

}  // namespace
