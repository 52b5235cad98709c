// The time editor's typed digits: each section takes only the digits a time of day can have there.
#include "dx/editors/dxTimeEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

class DxTimeEditTypedDigitsTest : public DxEditorsTest {
 protected:
  TdxInplaceTimeEdit* ShowTime(double Value) {
    return ShowOnNewHost<TdxInplaceTimeEdit>([Value](TdxInplaceTimeEdit* e) { e->SetEditValue(Variant(Value)); });
  }
  LocaleScope locale_{"en-US"};
};

TEST_F(DxTimeEditTypedDigitsTest, TypedHourAndMinuteDigitsAreLimitedByTheirSection) {
  TdxInplaceTimeEdit* edit = ShowTime(0);
  ASSERT_EQ(StringToUtf8(edit->GetEditText()), "00:00:00");
  edit->SetSelectionRange(0, 0);
  Type("3");  // no hour starts with 3
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "00:00:00");
  Type("25");  // after a 2 only 0..3
  EXPECT_EQ(StringToUtf8(edit->GetEditText()).substr(0, 2), "20");
  Type("3");
  EXPECT_EQ(StringToUtf8(edit->GetEditText()).substr(0, 2), "23");
  edit->SetSelectionRange(3, 3);
  Type("7");  // minutes start with 0..5
  EXPECT_EQ(StringToUtf8(edit->GetEditText()).substr(3, 2), "00");
  EXPECT_EQ(Beeps(), 3);
}

