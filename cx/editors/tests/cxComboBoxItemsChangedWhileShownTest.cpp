// The items of a shown combo box changed under it: sorted while an item is current, and added to the
// repository item it borrows them from while its list is open.
#include <gtest/gtest.h>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/tests/cxRepositoryItemOf.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

// Changes the items of a combo box already on screen and checks that its current item and its open
// list follow. ShowCombo adds three items in unsorted order and focuses the combo box, which
// either has its own properties or is linked to a repository item kept in item_. One test then
// sorts the items, the other adds to item_ while the list is open.
class CxComboBoxItemsChangedWhileShown : public CxControlsTest {
 protected:
  TcxComboBox* ShowCombo(TcxEditDropDownListStyle AStyle, bool ABorrowed = false) {
    form_ = MakeForm(100, 100, 400, 300);
    auto* combo = Add<TcxComboBox>(form_, 10, 10, 200, 24);
    // Linked before the items are added, so they land in the borrowed properties: three here and
    // two later make the five rows expected.
    if (ABorrowed) {
      item_ = new TcxRepositoryItemOf(form_, TcxComboBoxProperties::StaticClass());
      combo->SetRepositoryItem(item_);
    }
    combo->ActiveProperties()->SetDropDownListStyle(AStyle);
    for (const char16_t* s : {u"Вера", u"Анна", u"Борис"}) combo->ActiveProperties()->Items()->Add(s);
    form_->Show();
    combo->SetFocus();
    Pump();
    return combo;
  }
  TForm* form_ = nullptr;
  TcxRepositoryItemOf* item_ = nullptr;
};

TEST_F(CxComboBoxItemsChangedWhileShown, SortingTheItemsKeepsTheShownItemCurrent) {
  for (TcxEditDropDownListStyle style : {lsFixedList, lsEditFixedList}) {
    SCOPED_TRACE(int(style));
    // Gives each style a fresh fixture within the one test.
    TearDown();
    SetUp();
    TcxComboBox* combo = ShowCombo(style);
    combo->SetItemIndex(0);
    Pump();
    ASSERT_EQ(combo->Text(), u"Вера");
    // Sorting gives Анна, Борис, Вера, so the current item moves from 0 to 2 and Up then reaches
    // Борис at 1.
    combo->ActiveProperties()->SetSorted(true);
    Pump();
    EXPECT_EQ(combo->Text(), u"Вера");
    EXPECT_EQ(combo->ItemIndex(), 2) << "the current item is the one the text names";
    Key(VK_UP);
    EXPECT_EQ(combo->Text(), u"Борис");
  }
}

TEST_F(CxComboBoxItemsChangedWhileShown, ItemsAddedToTheBorrowedItemWhileTheListIsOpenCanBeChosen) {
  TcxComboBox* combo = ShowCombo(lsEditList, true);
  Key(VK_DOWN, 4);
  ASSERT_TRUE(combo->DroppedDown());
  // The bracket joins both additions into one update.
  item_->Properties()->BeginUpdate();
  static_cast<TcxComboBoxProperties*>(item_->Properties())->Items()->Add(u"Глеб");
  static_cast<TcxComboBoxProperties*>(item_->Properties())->Items()->Add(u"Дина");
  item_->Properties()->EndUpdate();
  Pump();
  TcxComboBoxListBox* list = combo->ComboListBox();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Items()->Count(), 5);
  if (combo->DroppedDown()) {
    const int row = list->GetItemHeight(0);
    // Row 4 can be clicked only if five whole rows fit.
    ASSERT_GE(list->ClientHeight(), row * 5) << "the open list does not grow to the rows added";
    Click(list, 10, row * 4 + row / 2);
    EXPECT_EQ(combo->Text(), u"Дина");
    EXPECT_EQ(combo->ItemIndex(), 4);
  }
}

}  // namespace
