// A double click on a closed lookup or image combo box with Revertable moves its value to the next
// item, from the last back to the first; without Revertable, or read-only, it moves nothing.
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/tests/cxLookupComboOnForm.h"

namespace cx_combo_double_click_next_item_test {

struct DoubleClickCase {
  const char* name;
  bool revertable;
  bool readOnly;
  int expected;  // the value after a double click on the last of three items (values 1, 2, 3)
};

const DoubleClickCase kDoubleClickCases[] = {{"RevertableWraps", true, false, 1},
                                             {"NotRevertable", false, false, 3},
                                             {"ReadOnly", true, true, 3}};

class CxComboDoubleClickTest : public CxLookupComboOnFormTest,
                               public ::testing::WithParamInterface<DoubleClickCase> {
 protected:
  void DoubleClick(TControl* AEdit) {
    clock_->Advance(1000);  // no earlier click makes this one the second half of a double click
    SimulateClick(TSimButton::Left, At(AEdit, 60, 12));
    SimulateClick(TSimButton::Left, At(AEdit, 60, 12));
    Pump();
  }
};

TEST_P(CxComboDoubleClickTest, LookupCombo) {
  const DoubleClickCase& c = GetParam();
  MakeList({u"Alpha", u"Beta", u"Gamma"});
  ShowCombo();
  combo->Properties()->SetRevertable(c.revertable);
  combo->Properties()->SetReadOnly(c.readOnly);
  combo->SetEditValue(3);
  Pump();

  DoubleClick(combo);

  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(Variant(c.expected), combo->EditValue());
  EXPECT_EQ(c.expected == 1 ? u"Alpha" : u"Gamma", combo->Text());
}

TEST_P(CxComboDoubleClickTest, ImageCombo) {
  const DoubleClickCase& c = GetParam();
  form = MakeForm();
  auto* images = PlacedEdit<TcxImageComboBox>(form);
  for (int value : {1, 2, 3}) images->Properties()->Items()->Add(u"Item" + IntToStr(value), value, -1);
  images->Properties()->SetRevertable(c.revertable);
  images->Properties()->SetReadOnly(c.readOnly);
  images->SetEditValue(3);
  ShowFocused(form, images);

  DoubleClick(images);

  EXPECT_FALSE(images->DroppedDown());
  EXPECT_EQ(Variant(c.expected), images->EditValue());
  EXPECT_EQ(u"Item" + IntToStr(c.expected), images->Text());
}

INSTANTIATE_TEST_SUITE_P(Settings, CxComboDoubleClickTest, ::testing::ValuesIn(kDoubleClickCases),
                         [](const ::testing::TestParamInfo<DoubleClickCase>& info) { return std::string(info.param.name); });

}  // namespace cx_combo_double_click_next_item_test
