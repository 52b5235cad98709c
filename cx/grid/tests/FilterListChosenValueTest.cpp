// Check box and radio group items' filter values in the filter control: chosen in the value editor
// from the item's texts, kept as the item's own values, through the keys a user presses.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxComboBox.h"
#include "cx/grid/tests/cxFilterControlFixture.h"

// Both tests put one condition under the root of the view's filter before Link, so the root is row
// 0 and Condition(1) is the row under test. Keys move the focus to its value, and Enter opens a
// combo box whose lines are the item's texts. Picking another line and pressing Enter twice closes
// first the list, then the editor. The row must then hold the value that belongs to the chosen
// text, not the text or its position.
class FilterListChosenValueTest : public FilterControlTest {};

TEST_F(FilterListChosenValueTest, ACheckBoxItemsValueIsChosenFromItsTwoTextsAndStoredAsItsValue) {
  auto* active = AddColumn(u"Active", TcxCheckBoxProperties::StaticClass(), TcxStringValueType::Class());
  auto* props = static_cast<TcxCheckBoxProperties*>(active->Properties());
  props->SetValueChecked(Variant(String(u"Y")));
  props->SetValueUnchecked(Variant(String(u"N")));
  props->SetDisplayChecked(u"Да");
  props->SetDisplayUnchecked(u"Нет");
  ViewFilter()->Root()->AddItem(active, foEqual, Variant(String(u"N")), u"Нет");
  Link();
  Show();
  filter_->SetFocus();
  Pump();
  // Down goes from the root row to the condition's item; the two Rights pass its operator and
  // reach the value.
  Key(VK_DOWN);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  ASSERT_EQ(filter_->FocusedPart(), fhtValue);
  EXPECT_EQ(Condition(1)->Values()[0].ValueText, u"Нет");
  Key(VK_RETURN);
  auto* combo = dynamic_cast<TcxComboBox*>(filter_->ValueEditor());
  ASSERT_NE(combo, nullptr);
  auto* items = static_cast<TcxComboBoxProperties*>(combo->ActiveProperties())->Items();
  ASSERT_EQ(items->Count(), 2);
  EXPECT_EQ(items->Strings(0), u"Да");
  EXPECT_EQ(items->Strings(1), u"Нет");
  // The stored "N" is the unchecked value, whose text is the second line, so the editor starts at
  // 1.
  EXPECT_EQ(combo->ItemIndex(), 1);
  // Alt+Down opens the list (the control does not take it for Down); Up there picks the checked
  // text, and Enter there closes only the list.
  Key(VK_DOWN, 4);
  ASSERT_EQ(filter_->ValueEditor(), combo);
  EXPECT_TRUE(combo->DroppedDown());
  Key(VK_UP);
  Key(VK_RETURN);
  ASSERT_EQ(filter_->ValueEditor(), combo);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 0);
  Key(VK_RETURN);
  EXPECT_EQ(filter_->ValueEditor(), nullptr);
  EXPECT_EQ(VarToStr(Condition(1)->Values()[0].Value), u"Y");
  EXPECT_EQ(Condition(1)->Values()[0].ValueText, u"Да");
  filter_->ApplyFilter();
  // The cast is unchecked: it holds because the root's sole entry is a condition, not a group.
  auto* item = static_cast<TcxFilterCriteriaItem*>(ViewFilter()->Root()->Items(0));
  EXPECT_EQ(VarToStr(item->Value()), u"Y");
  EXPECT_EQ(item->DisplayValue(), u"Да");
}

TEST_F(FilterListChosenValueTest, ARadioGroupItemsValueIsChosenFromItsCaptionsAndStoredAsTheButtonsValue) {
  auto* kind = AddColumn(u"Kind", TcxRadioGroupProperties::StaticClass(), TcxIntegerValueType::Class());
  auto* props = static_cast<TcxRadioGroupProperties*>(kind->Properties());
  // The values differ from the positions 0, 1 and 2, so storing an index by mistake would fail the
  // test.
  props->Items()->Add(u"Очно", Variant(10));
  props->Items()->Add(u"Заочно", Variant(20));
  props->Items()->Add(u"Дистанционно", Variant(30));
  ViewFilter()->Root()->AddItem(kind, foEqual, Variant(20), u"Заочно");
  Link();
  Show();
  filter_->SetFocus();
  Pump();
  Key(VK_DOWN);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  ASSERT_EQ(filter_->FocusedPart(), fhtValue);
  Key(VK_RETURN);
  auto* combo = dynamic_cast<TcxComboBox*>(filter_->ValueEditor());
  ASSERT_NE(combo, nullptr);
  auto* items = static_cast<TcxComboBoxProperties*>(combo->ActiveProperties())->Items();
  ASSERT_EQ(items->Count(), 3);
  EXPECT_EQ(items->Strings(2), u"Дистанционно");
  EXPECT_EQ(combo->ItemIndex(), 1);
  Key(VK_DOWN, 4);
  ASSERT_EQ(filter_->ValueEditor(), combo);
  Key(VK_DOWN);
  Key(VK_RETURN);
  Key(VK_RETURN);
  EXPECT_EQ(filter_->ValueEditor(), nullptr);
  EXPECT_EQ(Condition(1)->Values()[0].Value, Variant(30));
  EXPECT_EQ(Condition(1)->Values()[0].ValueText, u"Дистанционно");
}
