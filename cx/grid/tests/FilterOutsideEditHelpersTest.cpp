// What the filter edit helpers give the control for an item's editor: the operators offered, the
// value editor's class, and a check box item's values chosen from its two texts.
#include <gtest/gtest.h>

#include <string>

#include "cx/editors/cxCheckBox.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/grid/tests/cxFilterControlOutsideFixture.h"

namespace {

// A text editor's properties class that registers no helper of its own.
class TFilterOutsideDerivedTextProperties : public TcxTextEditProperties {
  TRENVIK_CLASS(TFilterOutsideDerivedTextProperties, TcxTextEditProperties);

 public:
  explicit TFilterOutsideDerivedTextProperties(TPersistent* AOwner) : TcxTextEditProperties(AOwner) {}
};
TRENVIK_IMPLEMENT_CLASS(TFilterOutsideDerivedTextProperties)

std::string FilterOutsideOperatorList(const TcxFilterControlOperators& AOps) {
  std::string s;
  for (int i = 0; i <= fcopLast; ++i)
    if (AOps.test(static_cast<size_t>(i))) s += (s.empty() ? "" : ",") + std::to_string(i);
  return s;
}

}  // namespace

class FilterOutsideEditHelpersTest : public FilterControlOutsideTest {};

TEST_F(FilterOutsideEditHelpersTest, TheOperatorsARowOffersFollowItsEditorAndValueType) {
  auto* masked = AddColumn(u"Code", TcxMaskEditProperties::StaticClass(), TcxStringValueType::Class());
  static_cast<TcxMaskEditProperties*>(masked->Properties())->SetEditMask(u"000");
  AddColumn(u"Born", TcxDateEditProperties::StaticClass(), TcxDateTimeValueType::Class());
  AddColumn(u"Active", TcxCheckBoxProperties::StaticClass(), TcxBooleanValueType::Class());
  AddColumn(u"Derived", TFilterOutsideDerivedTextProperties::StaticClass(), TcxStringValueType::Class());
  Link();
  Show();
  struct Case {
    int Item;
    const char* Operators;
    int Lowest;
  };
  const Case cases[] = {
      {0, "1,2,3,4,5,6,7,8,9,10,11,12,13,14", fcopEqual},      // text
      {1, "1,2,3,4,5,6,9,10,11,12,13,14", fcopEqual},          // text editor, whole numbers: no like
      {2, "7,8,9,10", fcopLike},                               // memo
      {4, "1,2,3,4,5,6,9,10,11,12,13,14", fcopEqual},          // a mask: no like
      {5, "1,2,3,4,5,6,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26", fcopEqual},  // date
      {6, "1,2,9,10", fcopEqual},                              // check box
      {7, "1,2,3,4,5,6,7,8,9,10,11,12,13,14", fcopEqual},      // derived text properties
  };
  filter_->AddCondition(nullptr);
  auto* row = Condition(1);
  ASSERT_NE(row, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Item);
    row->SetItem(c.Item);
    EXPECT_EQ(FilterOutsideOperatorList(row->SupportedOperators()), c.Operators);
    EXPECT_EQ(row->Operator(), c.Lowest);
  }
  row->SetItem(7);
  EXPECT_EQ(row->Helper(), TcxFilterTextEditHelper::Instance());
}

TEST_F(FilterOutsideEditHelpersTest, ACheckBoxItemsValueIsChosenFromItsTwoTextsAndStoredAsItsValue) {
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
  auto* item = static_cast<TcxFilterCriteriaItem*>(ViewFilter()->Root()->Items(0));
  EXPECT_EQ(VarToStr(item->Value()), u"Y");
  EXPECT_EQ(item->DisplayValue(), u"Да");
}
