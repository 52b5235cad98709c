// Filter values of a radio-group column, chosen from its captions: what each line stands for as a
// stored value and a text, written and read back through the value edit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors/cxComboBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/grid/cxFilterControlUtils.h"

namespace radio_group_values {

struct Read {
  std::string text;
  std::string value;  // "<null>" for Null
};

std::string ValueText(const Variant& V) { return VarIsNull(V) ? std::string("<null>") : StringToUtf8(VarToStr(V)); }

Read ReadBack(const TcxCustomFilterEditHelper* AHelper, TcxCustomEdit* AEdit, TcxCustomEditProperties* AProperties) {
  String text;
  Variant value;
  AHelper->GetFilterValue(AEdit, AProperties, text, value);
  return {StringToUtf8(text), ValueText(value)};
}

}  // namespace radio_group_values

class CxFilterRadioGroupValuesTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm();
    form_->Show();
    Pump();
  }
  // The helper's value edit for AProperties, owned by the test.
  std::unique_ptr<TcxCustomEdit> ValueEdit(const TcxCustomFilterEditHelper* AHelper, TcxCustomEditProperties* AProperties) {
    return std::unique_ptr<TcxCustomEdit>(CreateFilterValueEdit(AHelper, AProperties, nullptr, form_));
  }
  TForm* form_ = nullptr;
};

// A radio button without a value of its own stands for its caption, in the group and so in the
// filter: the line must not read back as a blank (Null) condition.
TEST_F(CxFilterRadioGroupValuesTest, RadioGroupLinesStandForTheButtonsValues) {
  TcxRadioGroupProperties properties(nullptr);
  properties.Items()->Add(u"Low", Variant(1));
  properties.Items()->Add(u"High", Variant(2));
  properties.Items()->Add(u"Other", Null());
  properties.SetDefaultValue(Variant(0));
  const TcxCustomFilterEditHelper* helper = FilterEditsController()->FindHelper(TcxRadioGroupProperties::StaticClass());
  ASSERT_EQ(helper, TcxFilterRadioGroupHelper::Instance());
  auto edit = ValueEdit(helper, &properties);
  auto* combo = dynamic_cast<TcxCustomComboBox*>(edit.get());
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->ActiveProperties()->Items()->Count(), 3);

  struct Case {
    int line;
    std::string text, value;
  };
  const std::vector<Case> cases = {{1, "High", "2"}, {0, "Low", "1"}, {2, "Other", "Other"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    combo->SetItemIndex(c.line);
    const radio_group_values::Read r = radio_group_values::ReadBack(helper, edit.get(), &properties);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.value, c.value);
    // Written back, the value selects its own line.
    combo->SetItemIndex(-1);
    helper->SetFilterValue(edit.get(), &properties, c.value == "Other" ? Variant(String(u"Other")) : Variant(std::stoi(c.value)));
    EXPECT_EQ(combo->ItemIndex(), c.line);
  }
  // No line: the group's default value.
  combo->SetItemIndex(-1);
  EXPECT_EQ(radio_group_values::ReadBack(helper, edit.get(), &properties).value, "0");
}
