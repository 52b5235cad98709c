// The time edit's text in each precision and hour form: a stand-alone edit without the focus shows
// its value in the table's format of its settings, and one whose settings change while it has the
// focus shows the time its text stood for again in the new form, the date of the value kept.
#include <string>
#include <vector>

#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "cx/editors/cxDateUtils.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"

namespace {

class CxTimeEditTextFormsTest : public CxShownEditTest<TcxTimeEdit> {};

TEST_F(CxTimeEditTextFormsTest, UnfocusedItShowsTheFormatOfItsSettings) {
  struct Case {
    TcxTimeEditTimeFormat format;
    bool use24;
    const char16_t* shown;
  };
  const std::vector<Case> cases = {
      {tfHourMinSec, true, u"14:30:15"}, {tfHourMinSec, false, u"02:30:15 PM"},
      {tfHourMin, true, u"14:30"},       {tfHourMin, false, u"02:30 PM"},
      {tfHour, true, u"14"},             {tfHour, false, u"02 PM"},
  };
  TcxTimeEdit* edit = ShowEdit(Variant(EncodeDate(2005, 6, 1) + EncodeTime(14, 30, 15, 0)));
  Leave();
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.shown));
    edit->Properties()->SetTimeFormat(c.format);
    edit->Properties()->SetUse24HourFormat(c.use24);
    Pump();
    EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(c.shown));
  }
  // A value given while it is unfocused, and one the focus leaves, show alike.
  edit->SetEditValue(Variant(EncodeDate(2005, 6, 1) + EncodeTime(9, 5, 0, 0)));
  Pump();
  EXPECT_EQ(StringToUtf8(edit->Text()), "09 AM");
  Focus(edit);
  Leave();
  EXPECT_EQ(StringToUtf8(edit->Text()), "09 AM");
  // With ShowDate the day stands before the time while unfocused, and only the time is edited.
  edit->Properties()->SetShowDate(true);
  Pump();
  EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(DateToStr(EncodeDate(2005, 6, 1))) + " 09 AM");
  Focus(edit);
  EXPECT_EQ(StringToUtf8(edit->Text()), "09 AM");
  Leave();
  EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(DateToStr(EncodeDate(2005, 6, 1))) + " 09 AM");
}

TEST_F(CxTimeEditTextFormsTest, SettingsChangedWhileFocusedShowTheTimeAgainInTheNewForm) {
  const TDateTime day = EncodeDate(2005, 6, 1);
  TcxTimeEdit* edit = ShowEdit(Variant(day + EncodeTime(14, 30, 15, 0)));
  ASSERT_EQ(StringToUtf8(edit->Text()), "14:30:15");
  edit->Properties()->SetUse24HourFormat(false);
  Pump();
  EXPECT_EQ(StringToUtf8(edit->Text()), "02:30:15 PM");
  edit->Properties()->SetTimeFormat(tfHourMin);
  Pump();
  EXPECT_EQ(StringToUtf8(edit->Text()), "02:30 PM");
  edit->Properties()->SetUse24HourFormat(true);
  Pump();
  EXPECT_EQ(StringToUtf8(edit->Text()), "14:30");
  Leave();
  EXPECT_EQ(DateOfValue(edit->EditValue().AsDateTime()), day);
  EXPECT_NEAR(edit->Time(), EncodeTime(14, 30, 0, 0), EncodeTime(0, 0, 15, 0) + 1e-9) << "the afternoon stays";

  // A time typed and not left yet is carried into the new form, and taken when the focus leaves.
  Focus(edit);
  TypeOver(u"0945");
  ASSERT_EQ(StringToUtf8(edit->Text()), "09:45");
  edit->Properties()->SetTimeFormat(tfHourMinSec);
  edit->Properties()->SetUse24HourFormat(false);
  Pump();
  EXPECT_EQ(StringToUtf8(edit->Text()), "09:45:00 AM");
  Leave();
  EXPECT_NEAR(edit->EditValue().AsDouble(), day + EncodeTime(9, 45, 0, 0), 1e-8);
}

}  // namespace
