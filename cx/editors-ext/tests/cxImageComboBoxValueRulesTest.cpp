// The image combo box's answers for values without a window: the first of equal values wins, an
// unknown value or Null shows the defaults and Null is refused where a value is required, and what
// a grid may do with the column follows the buttons and the descriptions.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

class TImageComboRequiredProvider : public TcxCustomEditDefaultValuesProvider {
 public:
  TImageComboRequiredProvider() : TcxCustomEditDefaultValuesProvider(nullptr) {}
  bool DefaultRequired() override { return true; }
};

std::string ImageComboShown(TcxImageComboBoxProperties& AProperties, const Variant& AValue) {
  Variant display;
  AProperties.PrepareDisplayValue(AValue, display, false);
  return StringToUtf8(VarToStr(display));
}

void ImageComboAddItem(TcxImageComboBoxProperties& AProperties, const char16_t* ADescription, const Variant& AValue) {
  auto* item = AProperties.Items()->Add();
  item->SetDescription(ADescription);
  item->SetValue(AValue);
}

}  // namespace

TEST(CxImageComboBoxValueRules, TheFirstOfEqualValuesAndTheDefaultsForTheRest) {
  TcxImageComboBoxProperties properties(nullptr);
  properties.SetDefaultDescription(u"unknown");
  ImageComboAddItem(properties, u"one", Variant(1));
  ImageComboAddItem(properties, u"uno", Variant(1));
  ImageComboAddItem(properties, u"two", Variant(2));
  EXPECT_EQ(ImageComboShown(properties, Variant(1)), "one");
  EXPECT_EQ(ImageComboShown(properties, Variant(2)), "two");
  EXPECT_EQ(ImageComboShown(properties, Variant(7)), "unknown");
  EXPECT_EQ(ImageComboShown(properties, Null()), "unknown");
  EXPECT_EQ(StringToUtf8(properties.GetDisplayText(Variant(1))), "one");
  properties.SetShowDescriptions(false);
  EXPECT_EQ(StringToUtf8(properties.GetDisplayText(Variant(1))), "") << "no descriptions, no text";

  Variant null = Null();
  EXPECT_TRUE(properties.IsEditValueValid(null, false)) << "Null is a value where none is required";
  properties.SetDefaultValuesProvider(std::make_shared<TImageComboRequiredProvider>());
  EXPECT_FALSE(properties.IsEditValueValid(null, false));
  Variant seven = Variant(7);
  EXPECT_TRUE(properties.IsEditValueValid(seven, false)) << "any other value stays valid";
}

TEST(CxImageComboBoxValueRules, WhatAGridMayDoFollowsButtonsAndDescriptions) {
  TcxImageComboBoxProperties properties(nullptr);
  EXPECT_EQ(cxSupportedOperationsMask(properties.GetSupportedOperations()), 220 + 32);
  properties.SetShowDescriptions(false);
  EXPECT_EQ(cxSupportedOperationsMask(properties.GetSupportedOperations()), 220) << "no incremental search";
  properties.Buttons()->Clear();
  EXPECT_EQ(cxSupportedOperationsMask(properties.GetSupportedOperations()), 204);
  properties.SetShowDescriptions(true);
  EXPECT_EQ(cxSupportedOperationsMask(properties.GetSupportedOperations()), 204 + 32);
}

class CxImageComboBoxShownItemsTest : public CxControlsTest {};

// Adding an item tells the shown edit, which looks through the items while the new one joins them.
TEST_F(CxImageComboBoxShownItemsTest, ItemsAddedToAShownEditServeItsValue) {
  TForm* form = MakeForm(100, 100, 300, 100);
  auto* edit = Add<TcxImageComboBox>(form, 10, 10, 160, 21);
  edit->SetEditValue(Variant(3));
  form->Show();
  Pump();
  auto* item = edit->ActiveProperties()->Items()->Add();
  item->SetDescription(u"three");
  item->SetValue(Variant(3));
  Pump();
  EXPECT_EQ(StringToUtf8(edit->ActiveProperties()->GetDisplayText(Variant(3))), "three");
  edit->SetEditValue(Null());
  edit->SetEditValue(Variant(3));
  Pump();
  EXPECT_EQ(edit->ItemIndex(), 0);
  EXPECT_EQ(StringToUtf8(edit->Text()), "three");
}

// A focused edit keeps a value set in code that no item has, showing the default description, and
// a user's choice of an item afterwards still gives that item's value.
TEST_F(CxImageComboBoxShownItemsTest, AFocusedEditKeepsAValueNoItemHas) {
  TForm* form = MakeForm(100, 100, 300, 100);
  auto* edit = Add<TcxImageComboBox>(form, 10, 10, 160, 21);
  edit->ActiveProperties()->Items()->Add(u"one", Variant(1), -1);
  edit->ActiveProperties()->Items()->Add(u"two", Variant(2), -1);
  edit->ActiveProperties()->SetDefaultDescription(u"unknown");
  edit->SetEditValue(Variant(1));
  form->Show();
  edit->SetFocus();
  Pump();
  ASSERT_TRUE(edit->Focused());
  int valueChanges = 0;
  edit->ActiveProperties()->OnEditValueChanged = [&](TObject*) { ++valueChanges; };

  edit->SetEditValue(Variant(7));
  Pump();
  EXPECT_TRUE(edit->EditValue() == Variant(7));
  EXPECT_EQ(StringToUtf8(edit->Text()), "unknown");
  EXPECT_EQ(edit->ItemIndex(), -1);
  EXPECT_EQ(valueChanges, 1);

  Key(VK_DOWN);
  EXPECT_TRUE(edit->EditValue() == Variant(1)) << "Down takes the first item";
  EXPECT_EQ(StringToUtf8(edit->Text()), "one");
}
