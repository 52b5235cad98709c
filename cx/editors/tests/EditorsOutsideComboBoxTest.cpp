// A combo box as a user and a program work it: a double click that walks the items round,
// ItemIndex set by code against the modified mark, settings that refuse values, a list without
// items that does not open, and a list that grows to whole rows when sized by its grip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxEditPopupWindow.h"
#include "cx/editors/tests/cxEditPopupTestUtil.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace editors_outside_combo_box_test {

// Drives a combo box through the mouse, the keyboard and its setters, and compares text, item
// index, modified mark and popup state. Most tests start from a shown and focused combo with a
// chosen number of items, since simulated keys go to the focused control. The popup tests open the
// list with F4, measure its client height in whole rows and close it with Esc.
class OutsideComboBox : public CxControlsTest {
 protected:
  TcxComboBox* ShownCombo(int ACount) {
    form_ = MakeForm();
    auto* combo = Add<TcxComboBox>(form_, 10, 10, 150, 24);
    for (int i = 0; i < ACount; ++i) combo->ActiveProperties()->Items()->Add(u"item " + IntToStr(i));
    form_->Show();
    combo->SetFocus();
    Pump();
    return combo;
  }
  static bool OutsidePopupShown(TcxComboBox* c) {
    return c->PopupWindow() && c->PopupWindow()->HandleAllocated() && IsWindowVisible(c->PopupWindow()->Handle());
  }
  // The clock moves on first so that an earlier click cannot pair with the first one here. The two
  // clicks then come with no time between them and at one point, which makes them a double click.
  void DoubleClick(TControl* c, int X, int Y) {
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, At(c, X, Y));
    SimulateClick(TSimButton::Left, At(c, X, Y));
    Pump();
  }
  TForm* form_ = nullptr;
};

TEST_F(OutsideComboBox, RevertableDoubleClickWalksTheItemsRound) {
  auto* combo = ShownCombo(3);
  auto* p = static_cast<TcxComboBoxProperties*>(combo->ActiveProperties());
  p->SetRevertable(true);
  // Index 2 is the last of three items, so the first double click has to wrap to 0 and the second
  // goes on to 1.
  combo->SetItemIndex(2);
  Pump();
  DoubleClick(combo, 20, 10);
  EXPECT_FALSE(OutsidePopupShown(combo));
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(combo->Text(), String(u"item 0"));
  DoubleClick(combo, 20, 10);
  EXPECT_EQ(combo->ItemIndex(), 1);
  // Walking the items by mouse counts as an edit by the user, unlike setting the index from code.
  EXPECT_TRUE(combo->ModifiedAfterEnter());
}

TEST_F(OutsideComboBox, ItemIndexSetByCodeClearsModifiedOnlyWhenItChanges) {
  auto* combo = ShownCombo(3);
  combo->SetItemIndex(1);
  combo->SetModified(true);
  // Index 1 is already current, so nothing changes and the modified mark stays.
  combo->SetItemIndex(1);
  EXPECT_TRUE(combo->Modified());
  combo->SetItemIndex(2);
  EXPECT_FALSE(combo->Modified());
  EXPECT_EQ(combo->Text(), String(u"item 2"));
  combo->SetModified(true);
  // Valid indexes are 0 to 2, so 5 is ignored: both the item and the mark set just before remain.
  combo->SetItemIndex(5);
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_TRUE(combo->Modified());
}

TEST_F(OutsideComboBox, CompletionCutBackToAFreeTextIsAnnouncedOnEnter) {
  auto* combo = ShownCombo(3);
  std::vector<String> announced;
  combo->ActiveProperties()->OnNewLookupDisplayText = [&](TObject*, const String& AText) {
    announced.push_back(AText);
  };
  combo->ActiveProperties()->SetValidateOnEnter(true);
  combo->SelectAll();
  SimulateText(u"ite");
  Pump();
  if (combo->PopupWindow() && IsWindowVisible(combo->PopupWindow()->Handle())) Key(VK_ESCAPE);
  EXPECT_EQ(combo->Text(), String(u"item 0"));
  // The caret stands after the typed "ite" with the completed "m 0" behind it, which is what
  // Delete removes.
  EXPECT_EQ(combo->SelStart(), 3);
  Key(VK_DELETE);
  EXPECT_EQ(combo->Text(), String(u"ite"));
  EXPECT_TRUE(announced.empty());
  Key(VK_RETURN);
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], String(u"ite"));
  EXPECT_EQ(VarToStr(combo->EditValue()), String(u"ite"));
}

TEST_F(OutsideComboBox, RowsBelowOneAreRefused) {
  auto* combo = ShownCombo(3);
  auto* p = static_cast<TcxComboBoxProperties*>(combo->ActiveProperties());
  p->SetDropDownRows(5);
  p->SetDropDownRows(0);
  p->SetDropDownRows(-3);
  // Neither 0 nor -3 is clamped to 1; the last accepted value stays.
  EXPECT_EQ(p->DropDownRows(), 5);
}

TEST_F(OutsideComboBox, EmptyListDoesNotOpenYetAsksToInit) {
  auto* combo = ShownCombo(0);
  int inits = 0, popups = 0;
  combo->ActiveProperties()->OnInitPopup = [&](TObject*) { ++inits; };
  combo->ActiveProperties()->OnPopup = [&](TObject*) { ++popups; };
  Key(VK_F4);
  // The init event fires even though there is nothing to show, while the popup event waits for a
  // list that really opens. The second F4 therefore brings the counts to 2 and 1.
  EXPECT_EQ(inits, 1);
  EXPECT_EQ(popups, 0);
  EXPECT_FALSE(OutsidePopupShown(combo));
  // Items added later: the same key opens it.
  combo->ActiveProperties()->LookupItems()->Add(u"late");
  Key(VK_F4);
  EXPECT_EQ(inits, 2);
  EXPECT_EQ(popups, 1);
  EXPECT_TRUE(OutsidePopupShown(combo));
  Key(VK_ESCAPE);
}

TEST_F(OutsideComboBox, ManyItemsShowTheGivenRowsAndAScrollBar) {
  auto* combo = ShownCombo(20);
  Key(VK_F4);
  ASSERT_TRUE(OutsidePopupShown(combo));
  auto* list = combo->LookupData()->GetPopupListControl();
  ASSERT_NE(list, nullptr);
  auto* box = static_cast<TcxComboBoxListBox*>(list);
  const int row = box->GetItemHeight(0);
  ASSERT_GT(row, 0);
  // No row count is set here, so 8 is the default; 20 items exceed it and need the scroll bar.
  EXPECT_EQ(list->ClientHeight(), 8 * row);
  EXPECT_NE(GetWindowLong(list->Handle(), GWL_STYLE) & WS_VSCROLL, 0);
  Key(VK_ESCAPE);
}

TEST_F(OutsideComboBox, GripGrowthShortOfARowKeepsWholeRows) {
  auto* combo = ShownCombo(20);
  auto* p = static_cast<TcxComboBoxProperties*>(combo->ActiveProperties());
  p->SetDropDownSizeable(true);
  Key(VK_F4);
  ASSERT_TRUE(OutsidePopupShown(combo));
  auto* list = combo->LookupData()->GetPopupListControl();
  auto* box = static_cast<TcxComboBoxListBox*>(list);
  const int row = box->GetItemHeight(0);
  const int before = list->ClientHeight();
  // The height is rounded down to whole rows. With a row of 16, dragging by 14 gives nothing and
  // dragging by 18 adds exactly 16.
  DragPopupGrip(combo->PopupWindow(), 0, row - 2);
  EXPECT_EQ(list->ClientHeight() % row, 0);
  EXPECT_EQ(list->ClientHeight(), before);
  DragPopupGrip(combo->PopupWindow(), 0, row + 2);
  EXPECT_EQ(list->ClientHeight(), before + row);
  Key(VK_ESCAPE);
}

}  // namespace editors_outside_combo_box_test
