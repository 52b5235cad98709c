// Combo boxes that borrow their items from one repository item: the item's list changed after one of
// them is gone, the item freed while a list is open, and items typed through the borrowed list.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

class TComboItem : public TcxEditRepositoryItem {
 public:
  // CreateProperties is called in this constructor's body because virtual calls made from here
  // already reach the GetPropertiesClass below. During the base constructor they would still
  // resolve to the base class.
  explicit TComboItem(TComponent* AOwner) : TcxEditRepositoryItem(AOwner) { CreateProperties(); }
  TClass GetPropertiesClass() override { return TcxComboBoxProperties::StaticClass(); }
  // The cast holds because GetPropertiesClass names TcxComboBoxProperties as the class to create.
  TcxComboBoxProperties* Combo() const { return static_cast<TcxComboBoxProperties*>(Properties()); }
};

class CxComboBoxSharedItem : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 400, 300);
    item_ = new TComboItem(form_);
    item_->Combo()->Items()->Add(u"alpha");
    item_->Combo()->Items()->Add(u"beta");
    item_->Combo()->Items()->Add(u"gamma");
    first_ = Add<TcxComboBox>(form_, 10, 10, 150, 24);
    second_ = Add<TcxComboBox>(form_, 10, 50, 150, 24);
    first_->SetRepositoryItem(item_);
    second_->SetRepositoryItem(item_);
    form_->Show();
    Pump();
  }
  TForm* form_ = nullptr;
  TComboItem* item_ = nullptr;
  TcxComboBox* first_ = nullptr;
  TcxComboBox* second_ = nullptr;
};

TEST_F(CxComboBoxSharedItem, ItemsChangedAfterEitherComboIsFreedReachTheOther) {
  for (bool freeLastMade : {true, false}) {
    SCOPED_TRACE(freeLastMade ? "the last made freed" : "the first made freed");
    // The framework has already run SetUp once, so each round first tears that form down and
    // builds a new one. The second round needs both combos back after the first has deleted one of
    // them, and the last SetUp is paired with the framework's own TearDown.
    TearDown();
    SetUp();
    TcxComboBox* gone = freeLastMade ? second_ : first_;
    TcxComboBox* kept = freeLastMade ? first_ : second_;
    // Index 2 is "gamma", so clearing the shared list has a current item to take away.
    kept->SetItemIndex(2);
    delete gone;
    Pump();
    item_->Combo()->Items()->Clear();
    EXPECT_EQ(kept->ItemIndex(), -1) << "an emptied list leaves no current item";
    item_->Combo()->Items()->Add(u"one");
    item_->Combo()->Items()->Add(u"two");
    kept->SetFocus();
    Pump();
    Key(VK_DOWN, 4);  // Alt+Down opens the list
    ASSERT_TRUE(kept->DroppedDown());
    ASSERT_NE(kept->ComboListBox(), nullptr);
    EXPECT_EQ(kept->ComboListBox()->Items()->Count(), 2);
    Key(VK_ESCAPE);
  }
}

TEST_F(CxComboBoxSharedItem, TheItemFreedWhileAListIsOpenClosesItAndLeavesTheComboUsable) {
  first_->SetFocus();
  Pump();
  Key(VK_DOWN, 4);
  ASSERT_TRUE(first_->DroppedDown());
  delete item_;
  Pump();
  EXPECT_EQ(first_->RepositoryItem(), nullptr);
  EXPECT_EQ(second_->RepositoryItem(), nullptr);
  // A closed list passes, and so does one still open without rows. In the second case a click must
  // choose nothing.
  if (first_->DroppedDown()) {
    TcxComboBoxListBox* list = first_->ComboListBox();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Items()->Count(), 0) << "the open list still shows the rows of the freed item";
    const int row = list->GetItemHeight(0);
    // The click lands in the middle of the second row: with rows 16 pixels high, y is 24.
    Click(list, 10, row + row / 2);
    EXPECT_EQ(first_->ItemIndex(), -1);
    EXPECT_EQ(first_->Text(), u"");
    Key(VK_ESCAPE);
  }
  // The combo's own (empty) items are in use now: typing is free text and nothing opens.
  SimulateText(u"zz");
  Pump();
  EXPECT_EQ(first_->Text(), u"zz");
  Key(VK_DOWN, 4);
  EXPECT_FALSE(first_->DroppedDown());
}

TEST_F(CxComboBoxSharedItem, FixedListTypedSearchInTheBorrowedItemsOfEachCombo) {
  // The style is set on the shared item after both combos have borrowed it, so one call has to
  // reach both.
  item_->Combo()->SetDropDownListStyle(lsFixedList);
  Pump();
  second_->SetFocus();
  Pump();
  // Of the three items just "gamma" begins with g, so the letter leads to index 2.
  SimulateText(u"g");
  Pump();
  EXPECT_EQ(second_->ItemIndex(), 2);
  EXPECT_EQ(second_->Text(), u"gamma");
  EXPECT_EQ(first_->ItemIndex(), -1) << "the other combo shares the items, not the current item";
  EXPECT_EQ(first_->Text(), u"");
}

}  // namespace
