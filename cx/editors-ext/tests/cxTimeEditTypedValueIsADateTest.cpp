// The value a time edit takes from its text (typed or stepped) is a date and time, as a value
// given to it is: a bound date field receives a date.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/rtl/DateTime.h"

namespace cx_time_edit_typed_value_is_a_date {

class CxTimeEditTypedValueIsADateTest : public CxLocaleControlsTest {
 protected:
  CxTimeEditTypedValueIsADateTest() : CxLocaleControlsTest("en-US") {}

  // A focused 24-hour edit holding AValue, beside a second edit that takes the focus on leaving.
  TcxTimeEdit* FocusedEdit(const Variant& AValue) {
    TForm* form = MakeForm();
    edit_ = Add<TcxTimeEdit>(form, 10, 10, 160, 21);
    other_ = Add<TcxTimeEdit>(form, 10, 50, 160, 21);
    edit_->SetEditValue(AValue);
    form->Show();
    Pump();
    Focus(edit_);
    return edit_;
  }
  void Leave() { Focus(other_); }
  void TypeAt(int ACaret, const String& AText) {
    edit_->SetSelStart(ACaret);
    edit_->SetSelLength(0);
    SimulateText(AText);
    Pump();
  }

  TcxTimeEdit* edit_ = nullptr;
  TcxTimeEdit* other_ = nullptr;
};

TEST_F(CxTimeEditTypedValueIsADateTest, TypedOrSteppedTimeIsStoredAsADateTime) {
  const TDateTime day = EncodeDate(2020, 1, 2);
  enum Input { kTypeMinutes15, kStepHoursUp, kTypeHours10 };
  struct Case {
    const char* what;
    Variant start;
    Input input;
    TDateTime expected;
  };
  const Case cases[] = {
      {"minutes typed over a dated value", VarFromDateTime(day + EncodeTime(3, 4, 5, 0)), kTypeMinutes15,
       day + EncodeTime(3, 15, 5, 0)},
      {"hours stepped up by the arrow key", VarFromDateTime(day + EncodeTime(3, 4, 5, 0)), kStepHoursUp,
       day + EncodeTime(4, 4, 5, 0)},
      {"hours typed into an edit without a value", Null(), kTypeHours10, EncodeTime(10, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FocusedEdit(c.start);
    switch (c.input) {
      case kTypeMinutes15:
        TypeAt(3, u"15");
        break;
      case kStepHoursUp:
        Key(VK_HOME);
        Key(VK_UP);
        break;
      case kTypeHours10:
        TypeAt(0, u"10");
        break;
    }
    Leave();
    EXPECT_EQ(VarType(edit_->EditValue()), varDate);
    EXPECT_NEAR(edit_->EditValue().AsDouble(), c.expected, 1e-7);
  }
}

}  // namespace cx_time_edit_typed_value_is_a_date
