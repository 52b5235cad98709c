// Bar items as commands: the hint following the caption, the visibility and enabled rules against
// customizing, categories out of range, clicks that raise or free the item, and actions.
#include <gtest/gtest.h>

#include <stdexcept>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarItemControl.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/ShownToolbarFixture.h"
#include "platform/forms/ActnList.h"

namespace item_command {

// Each case starts from the caption &Save..., whose plain form is Save. A hint follows when its
// part before the bar equals that: Save|Writes the file has the short part Save, so &Keep turns it
// into Keep|Writes the file with the long part kept. Other text does not match and stays.
TEST(BarItemHint, FollowsTheCaptionWhileItsShortPartIsTheOldPlainCaption) {
  struct Case {
    const char16_t* hint;
    const char16_t* newCaption;
    const char16_t* resultHint;
  } cases[] = {
      {u"", u"&Open...", u"Open"},
      {u"Save", u"Save &As...", u"Save As"},                  // short part = old plain caption
      {u"Save|Writes the file", u"&Keep", u"Keep|Writes the file"},
      {u"Other text", u"&Keep", u"Other text"},              // left alone
  };
  for (const Case& c : cases) {
    // Has no owner, so it can live on the stack. The hint is set after the first caption, so that
    // the second caption change is the one that acts on it.
    TdxBarButton item(nullptr);
    item.SetCaption(u"&Save...");
    item.SetHint(c.hint);
    item.SetCaption(c.newCaption);
    EXPECT_EQ(item.Hint(), c.resultHint) << StringToUtf8(c.hint);
  }
  TdxBarSubItem sub(nullptr);
  sub.SetCaption(u"&File");
  EXPECT_EQ(sub.Hint(), u"") << "a sub-item's hint never follows";
}

// Six dots go in and three come out, because one ellipsis is dropped. The first ampersand goes
// too, while the doubled one further on stays as written.
TEST(BarItemHint, PlainCaptionDropsOnlyTheFirstAmpersandAndEllipsis) {
  TdxBarButton item(nullptr);
  item.SetCaption(u"&Find && Replace......");
  EXPECT_EQ(item.GetPlainCaption(), u"Find && Replace...");
}

// Shows a toolbar with two buttons, button_ in a category and other_ without one. Tests change or
// free button_ and then click other_ to see that the bar still works.
class ItemOnToolbar : public ShownToolbarTest {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    // Must come before SetCategory(0), because an index outside the manager's categories is
    // ignored.
    manager_->Categories()->Add(u"File");
    button_ = AddItem<TdxBarButton>(u"Run");
    button_->SetCategory(0);
    other_ = AddItem<TdxBarButton>(u"Other");
    other_->OnClick = [this](TObject*) { ++otherClicks_; };
    ShowForm();
  }
  TdxBarButton* button_ = nullptr;
  TdxBarButton* other_ = nullptr;
  int otherClicks_ = 0;
};

// Every change is followed by Pump before the control is read, since the toolbar brings its
// controls up to date while messages run.
TEST_F(ItemOnToolbar, InCustomizingItemsShowOnlyWhileCustomizing) {
  button_->SetVisible(ivInCustomizing);
  Pump();
  EXPECT_EQ(button_->Links(0)->Control(), nullptr);
  manager_->SetCustomizing(true);
  Pump();
  EXPECT_NE(button_->Links(0)->Control(), nullptr);
  manager_->SetCustomizing(false);
  Pump();
  EXPECT_EQ(button_->Links(0)->Control(), nullptr);
  button_->SetVisible(ivAlways);
  Pump();
  EXPECT_NE(button_->Links(0)->Control(), nullptr) << "made visible after Show";
  // Having a control is not enough: the link must also have been laid out with a real width.
  EXPECT_GT(button_->Links(0)->ItemRect().right, button_->Links(0)->ItemRect().left);
}

// The two disabled buttons differ in their category alone, and only the one that has a category
// reads as enabled. Its stored value is not changed, for it reads false again once customizing
// ends.
TEST_F(ItemOnToolbar, DisabledItemWithACategoryReadsEnabledWhileCustomizing) {
  auto* loose = AddItem<TdxBarButton>(u"Loose");  // category -1
  button_->SetEnabled(false);
  loose->SetEnabled(false);
  manager_->SetCustomizing(true);
  EXPECT_TRUE(button_->Enabled());
  EXPECT_FALSE(loose->Enabled());
  manager_->SetCustomizing(false);
  EXPECT_FALSE(button_->Enabled());
}

TEST_F(ItemOnToolbar, CategoryOutsideTheManagersCategoriesIsIgnored) {
  manager_->Categories()->Add(u"Edit");
  const int count = manager_->Categories()->Count();
  const int before = button_->Category();
  // count is the first index past the end and count - 1 the last valid one. Refused values leave
  // the category as it was, and -1 is refused too, so SetCategory cannot be used to take an item
  // out of its category.
  for (int bad : {count, -1, -2, 1 << 30}) {
    button_->SetCategory(bad);
    EXPECT_EQ(button_->Category(), before) << bad;
  }
  button_->SetCategory(count - 1);
  EXPECT_EQ(button_->Category(), count - 1);
}

TEST_F(ItemOnToolbar, AClickWhoseHandlerRaisesReachesTheApplicationAndTheBarStaysUsable) {
  int reported = 0;
  // Catches what the click handler throws. It must arrive here once, without breaking out of
  // ClickAt into the test.
  Application->OnException = [&](TObject*, Exception&) { ++reported; };
  button_->OnClick = [](TObject*) { throw Exception(u"broken"); };
  ClickAt(Centre(button_->Links(0)));
  EXPECT_EQ(reported, 1);
  // A click on the other button shows that the failed one left no pressed or captured state
  // behind.
  ClickAt(Centre(other_->Links(0)));
  EXPECT_EQ(otherClicks_, 1);
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

// Both handlers write into one list, which makes their order visible, and each checks the sender
// it was given.
TEST_F(ItemOnToolbar, ManagerReportsTheClickBeforeTheItemsHandler) {
  std::vector<std::string> order;
  manager_->OnClickItem = [&](TObject* Sender, TdxBarItem* Clicked) {
    EXPECT_EQ(Sender, manager_);
    EXPECT_EQ(Clicked, button_);
    order.push_back("manager");
  };
  button_->OnClick = [&](TObject* Sender) {
    EXPECT_EQ(Sender, button_);
    order.push_back("item");
  };
  ClickAt(Centre(button_->Links(0)));
  EXPECT_EQ(order, (std::vector<std::string>{"manager", "item"}));
  // Tries both routes on the disabled button, the mouse and a direct Click. Neither handler may
  // run, so the list stays at 2 entries.
  button_->SetEnabled(false);
  Pump();
  ClickAt(Centre(button_->Links(0)));
  button_->Click();
  EXPECT_EQ(order.size(), 2u) << "a disabled item runs no click";
}

TEST_F(ItemOnToolbar, FreedFromItsOwnClickHandler) {
  int destroyed = 0;
  button_->OnDestroy = [&](TObject* Sender) {
    EXPECT_EQ(Sender, button_);
    ++destroyed;
  };
  // button_ keeps its old address after the delete, so the steps that follow go through bar_,
  // manager_ and other_ and do not use it.
  button_->OnClick = [this](TObject*) { delete button_; };
  ClickAt(Centre(button_->Links(0)));
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(bar_->ItemLinks()->Count(), 1);
  // Freeing the item removes it from the manager as well as from the bar: both counts drop from 2
  // to 1.
  EXPECT_EQ(manager_->ItemCount(), 1);
  ClickAt(Centre(other_->Links(0)));
  EXPECT_EQ(otherClicks_, 1);
}

TEST_F(ItemOnToolbar, WithoutItsOwnHandlerTheItemExecutesItsAction) {
  TAction action(form_.get());
  int executed = 0;
  action.SetCaption(u"Act");
  action.OnExecute = [&](TObject*) { ++executed; };
  button_->SetAction(&action);
  button_->OnClick = nullptr;
  ClickAt(Centre(button_->Links(0)));
  EXPECT_EQ(executed, 1);
  // The action lives on the stack and ends with this test, while the button lives on, so the two
  // are parted first.
  button_->SetAction(nullptr);
}

}  // namespace item_command
