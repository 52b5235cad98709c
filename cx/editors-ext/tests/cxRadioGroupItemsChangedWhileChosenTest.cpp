// A shown radio group whose items change under a chosen item: the chosen index stays the item the
// edit value selects (or none), never an index past the items, and exactly that item's button is
// checked; the group then takes clicks and keys as before.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "cx/data/cxVariants.h"
#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

// Changes the items under a chosen radio button and checks that the index is worked out again from
// the edit value, which itself stays as it was. ShownGroup builds a group on a shown form and
// chooses by index. Each test then changes the items by deleting, assigning, or switching or
// freeing a repository item, and pumps messages before it looks. ExpectConsistent compares the
// index, the number of buttons and every button's mark with one expected index, where -1 means no
// button may be checked.
class CxRadioGroupItemsChangedTest : public CxControlsTest {
 protected:
  TcxRadioGroup* ShownGroup(std::initializer_list<double> AValues, int AChosen) {
    TForm* form = MakeForm();
    auto* group = Add<TcxRadioGroup>(form, 10, 10, 200, 150);
    for (double v : AValues) group->Properties()->Items()->Add(u"item", Variant(v));
    form->Show();
    Pump();
    group->SetItemIndex(AChosen);
    Pump();
    return group;
  }

  static void ExpectConsistent(TcxRadioGroup* AGroup, int AExpectedIndex, const char* ACase) {
    EXPECT_EQ(AGroup->ItemIndex(), AExpectedIndex) << ACase;
    ASSERT_EQ(AGroup->ButtonCount(), AGroup->ActiveProperties()->Items()->Count()) << ACase;
    for (int i = 0; i < AGroup->ButtonCount(); ++i)
      EXPECT_EQ(AGroup->Buttons(i)->Checked(), i == AExpectedIndex) << ACase << ", button " << i;
  }
};

struct ItemsChange {
  const char* Case;
  int Chosen;
  std::function<void(TcxRadioGroupItems*)> Change;
  int ExpectedIndex;
};

TEST_F(CxRadioGroupItemsChangedTest, ChosenIndexFollowsTheValueWhenTheItemsChange) {
  // The group starts with the values 1, 2, 3. Choosing index 2 gives the value 3: deleting item 0
  // leaves 2, 3, so 3 is now at index 1, while deleting items 2 and 1 leaves only 1 and the index
  // falls to -1. The higher index is deleted first so that the lower one still names the same
  // item.
  const std::vector<ItemsChange> cases = {
      {"last two deleted under the last", 2, [](TcxRadioGroupItems* i) { i->Delete(2); i->Delete(1); }, -1},
      {"cleared", 1, [](TcxRadioGroupItems* i) { i->Clear(); }, -1},
      {"an item after the chosen one deleted", 0, [](TcxRadioGroupItems* i) { i->Delete(2); }, 0},
      {"an item before the chosen one deleted", 2, [](TcxRadioGroupItems* i) { i->Delete(0); }, 1},
      {"the chosen item's value changed", 1, [](TcxRadioGroupItems* i) { i->Item(1)->SetValue(Variant(9.0)); }, -1},
  };
  for (const ItemsChange& c : cases) {
    TcxRadioGroup* group = ShownGroup({1, 2, 3}, c.Chosen);
    // Taken before the change, because the index may move afterwards while this value must not.
    const Variant chosenValue = group->EditValue();
    c.Change(group->Properties()->Items());
    Pump();
    ExpectConsistent(group, c.ExpectedIndex, c.Case);
    // The value itself is the group's data: a change of the items does not rewrite it.
    EXPECT_TRUE(cxVariantsEqual(group->EditValue(), chosenValue)) << c.Case;
  }
}

TEST_F(CxRadioGroupItemsChangedTest, AfterTheItemsShrinkAClickAndAnIndexChooseAgain) {
  TcxRadioGroup* group = ShownGroup({1, 2, 3}, 2);
  // The value stays 3, which neither remaining item has, so the click and the index below choose
  // from a group without a choice.
  group->Properties()->Items()->Delete(2);
  Pump();
  ASSERT_EQ(group->ButtonCount(), 2);
  ASSERT_LT(group->ItemIndex(), 2);

  TcxCustomRadioGroupButton* second = group->Buttons(1);
  Click(second, 8, second->Height() / 2);
  ExpectConsistent(group, 1, "clicked");
  EXPECT_TRUE(cxVariantsEqual(group->EditValue(), Variant(2.0)));

  group->SetItemIndex(0);
  Pump();
  ExpectConsistent(group, 0, "set from code");
  EXPECT_TRUE(cxVariantsEqual(group->EditValue(), Variant(1.0)));
}

TEST_F(CxRadioGroupItemsChangedTest, ItemsGivenByAssignWithFewerItemsLeaveNoIndexBeyondThem) {
  TcxRadioGroup* group = ShownGroup({1, 2, 3, 4}, 3);
  TcxRadioGroupProperties fewer(nullptr);
  fewer.Items()->Add(u"a", Variant(1.0));
  fewer.Items()->Add(u"b", Variant(2.0));
  // The group's value is 4 and the assigned items have only 1 and 2, so no item matches it.
  group->Properties()->Assign(&fewer);
  Pump();
  ExpectConsistent(group, -1, "assigned");
  // The limit is the new item count: with two items left 5 is cut to 1, although index 3 was valid
  // before the assignment.
  group->SetItemIndex(5);
  Pump();
  ExpectConsistent(group, 1, "clamped");
}

TEST_F(CxRadioGroupItemsChangedTest, ItemsOfARepositoryItemSwitchedOrFreedLeaveNoIndexBeyondThem) {
  auto repository = std::make_unique<TcxEditRepository>(nullptr);
  auto itemOf = [&](std::initializer_list<double> AValues) {
    auto* item = static_cast<TcxEditRepositoryRadioGroupItem*>(
        repository->CreateItemEx(TcxEditRepositoryRadioGroupItem::StaticClass(), repository.get()));
    for (double v : AValues) item->TypedProperties()->Items()->Add(u"item", Variant(v));
    return item;
  };
  TcxEditRepositoryRadioGroupItem* three = itemOf({1, 2, 3});
  TcxEditRepositoryRadioGroupItem* two = itemOf({1, 2});

  // The group gets no items of its own, so whatever buttons it shows later come from the linked
  // repository item.
  TcxRadioGroup* group = ShownGroup({}, -1);
  group->SetRepositoryItem(three);
  group->SetItemIndex(2);
  Pump();
  ExpectConsistent(group, 2, "three items");

  // The value chosen under the first item is 3, which the second does not offer, so the index
  // becomes -1 and is not cut to 1.
  group->SetRepositoryItem(two);
  Pump();
  ExpectConsistent(group, -1, "switched to two items");

  group->SetItemIndex(1);
  Pump();
  ExpectConsistent(group, 1, "second of two");
  // Freed while the group is still linked to it: the group has to fall back to its own item list,
  // which is empty, leaving no buttons and no index.
  delete two;
  Pump();
  ExpectConsistent(group, -1, "item freed: the group's own empty items");
  group->SetRepositoryItem(nullptr);
}

}  // namespace
