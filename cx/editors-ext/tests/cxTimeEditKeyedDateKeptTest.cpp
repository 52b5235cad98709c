// A shown, focused time edit worked with the keys only: spinning the AM/PM part and typing the
// hours change the time of day and keep the date the value came with.
#include <gtest/gtest.h>

#include <cmath>

#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/rtl/DateTime.h"

namespace cx_time_edit_keyed_date_kept {

class CxTimeEditKeyedDateKeptTest : public CxLocaleControlsTest {
 protected:
  CxTimeEditKeyedDateKeptTest() : CxLocaleControlsTest("en-US") {}

  TcxTimeEdit* FocusedEdit(bool A24Hour, TDateTime AValue) {
    TForm* form = MakeForm();
    auto* edit = Add<TcxTimeEdit>(form, 10, 10, 160, 21);
    edit->Properties()->SetUse24HourFormat(A24Hour);
    edit->SetEditValue(Variant(AValue));
    form->Show();
    Pump();
    Focus(edit);
    return edit;
  }
  static double Stored(TcxTimeEdit* AEdit) { return AEdit->EditValue().AsDouble(); }
};

TEST_F(CxTimeEditKeyedDateKeptTest, SpinningTheDesignatorTogglesHalfDaysOnTheSameDate) {
  const TDateTime day = EncodeDate(2005, 6, 1);
  TcxTimeEdit* edit = FocusedEdit(false, day + EncodeTime(23, 30, 0, 0));
  Key(VK_END);
  Key(VK_UP);
  EXPECT_NEAR(Stored(edit), day + EncodeTime(11, 30, 0, 0), 1e-7);
  EXPECT_EQ(edit->Text(), String(u"11:30:00 AM"));
  Key(VK_END);
  Key(VK_DOWN);
  EXPECT_NEAR(Stored(edit), day + EncodeTime(23, 30, 0, 0), 1e-7);
  EXPECT_EQ(edit->Text(), String(u"11:30:00 PM"));
}

TEST_F(CxTimeEditKeyedDateKeptTest, TypedHoursKeepTheDateAndRefuseAnHourPast23) {
  const TDateTime day = EncodeDate(2005, 6, 1);
  TcxTimeEdit* edit = FocusedEdit(true, day + EncodeTime(10, 30, 0, 0));
  Key(VK_HOME);
  SimulateText(u"25");
  Pump();
  EXPECT_EQ(edit->Text(), String(u"20:30:00"));
  Key(VK_TAB);
  EXPECT_NEAR(Stored(edit), day + EncodeTime(20, 30, 0, 0), 1e-7);
}

}  // namespace cx_time_edit_keyed_date_kept
