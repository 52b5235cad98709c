// A time edit on a shown form driven by the keyboard: the half-day stepped in 12-hour form, the
// bounds reached exactly, values typed and spun in each locale, and a change of the regional
// settings while the edit shows a value.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"

namespace {

std::string Stamp(const Variant& AValue) {
  if (VarIsNull(AValue)) return "Null";
  const double v = AValue.AsDouble();
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s %s", StringToUtf8(FormatDateTime(u"yyyy-mm-dd", v)).c_str(),
                StringToUtf8(FormatDateTime(u"hh:nn:ss", v)).c_str());
  return buffer;
}

TDateTime TimeAt(Word AHour, Word AMinute, Word ASecond = 0) { return EncodeTime(AHour, AMinute, ASecond, 0); }

class CxTimeEditSpunAndSwitchedTest : public CxShownEditTest<TcxTimeEdit> {
 protected:
  CxTimeEditSpunAndSwitchedTest() : CxShownEditTest({.formHeight = 200, .other = {10, 60}}) {}

  // The time edit in the 24-hour form or not, with its value, focused.
  TcxTimeEdit* ShowEdit(bool AUse24Hour, const Variant& AValue, bool AReadOnlyBeforeShow = false) {
    use24Hour_ = AUse24Hour;
    return CxShownEditTest::ShowEdit(AValue, AReadOnlyBeforeShow);
  }
  void BeforeValue(TcxTimeEdit* AEdit) override { AEdit->Properties()->SetUse24HourFormat(use24Hour_); }
  // Puts the caret at APosition of the focused edit and presses AKey there.
  void PressAt(int APosition, UINT AKey) {
    edit_->SetSelStart(APosition);
    edit_->SetSelLength(0);
    Key(AKey);
  }

 private:
  bool use24Hour_ = true;
};

TEST_F(CxTimeEditSpunAndSwitchedTest, TheHalfDayPartFlipsEitherWayAndKeepsTheDate) {
  struct Case {
    const char* name;
    TDateTime time;
    UINT key;
    TDateTime expected;
  };
  const Case cases[] = {
      {"11:30 PM up", TimeAt(23, 30), VK_UP, TimeAt(11, 30)},
      {"11:30 PM down", TimeAt(23, 30), VK_DOWN, TimeAt(11, 30)},
      {"10:00 AM up", TimeAt(10, 0), VK_UP, TimeAt(22, 0)},
      {"10:00 AM down", TimeAt(10, 0), VK_DOWN, TimeAt(22, 0)},
      {"12:00 AM (midnight) up", TimeAt(0, 0), VK_UP, TimeAt(12, 0)},
  };
  const TDateTime day = EncodeDate(2005, 6, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowEdit(false, VarFromDateTime(day + c.time));
    const String shown = edit_->Text();
    PressAt(static_cast<int>(shown.size()), c.key);
    Leave();
    EXPECT_EQ(Stamp(edit_->EditValue()), Stamp(Variant(day + c.expected)));
  }
}

TEST_F(CxTimeEditSpunAndSwitchedTest, SpinningUpToTheLastSecondLandsOnItExactly) {
  ShowEdit(true, VarFromDateTime(TimeAt(23, 59, 58)));
  PressAt(7, VK_UP);
  EXPECT_EQ(StringToUtf8(edit_->Text()), "23:59:59");
  PressAt(7, VK_UP);
  EXPECT_EQ(StringToUtf8(edit_->Text()), "23:59:59") << "no step past the last second of the day";
  Leave();
  EXPECT_EQ(Stamp(edit_->EditValue()), Stamp(Variant(TimeAt(23, 59, 59))));
}

TEST_F(CxTimeEditSpunAndSwitchedTest, ATimeTypedAndSpunInEachLocaleIsStoredExactly) {
  for (const char* locale : {"en-US", "ru-RU", "it-IT"}) {
    SCOPED_TRACE(locale);
    SetLocale(locale);
    ShowEdit(true, VarFromDateTime(EncodeDate(2010, 3, 4) + TimeAt(14, 30, 15)));
    EXPECT_EQ(StringToUtf8(edit_->Text()), StringToUtf8(FormatDateTime(u"hh:nn:ss", TimeAt(14, 30, 15))))
        << "the focused text in the locale's separators";
    TypeOver(u"091505");
    PressAt(4, VK_UP);
    Leave();
    EXPECT_EQ(Stamp(edit_->EditValue()), Stamp(Variant(EncodeDate(2010, 3, 4) + TimeAt(9, 16, 5))));
    EXPECT_EQ(StringToUtf8(edit_->Text()), StringToUtf8(FormatDateTime(u"hh:nn:ss", TimeAt(9, 16, 5))))
        << "shown unfocused in the edit's own format";
  }
}

TEST_F(CxTimeEditSpunAndSwitchedTest, ARegionalChangeWhileShownRedrawsTheTextAndKeepsTheValue) {
  const TDateTime value = EncodeDate(2005, 6, 1) + TimeAt(14, 30);
  // Unfocused: the 12-hour text follows the change (ru-RU has no designators: 24 hours there).
  ShowEdit(false, VarFromDateTime(value));
  Leave();
  EXPECT_EQ(StringToUtf8(edit_->Text()), "02:30:00 PM");
  SetLocale("ru-RU");
  Pump();
  EXPECT_EQ(StringToUtf8(edit_->Text()), "14:30:00");
  SetLocale("en-US");
  Pump();
  EXPECT_EQ(StringToUtf8(edit_->Text()), "02:30:00 PM");

  // Focused in 24-hour form: the text keeps showing the value and leaving keeps it.
  edit_->Properties()->SetUse24HourFormat(true);
  Focus(edit_);
  SetLocale("it-IT");
  Pump();
  EXPECT_EQ(StringToUtf8(edit_->Text()), "14.30.00");
  Leave();
  EXPECT_EQ(Stamp(edit_->EditValue()), Stamp(Variant(value)));
  EXPECT_EQ(StringToUtf8(edit_->Text()), "14.30.00");
}

// A locale without AM/PM designators (ru-RU) cannot tell the halves of the day apart in 12-hour
// text: the text keeps 24 hours there, so the afternoon survives being shown, spun and left.
TEST_F(CxTimeEditSpunAndSwitchedTest, ATwelveHourEditKeepsTheAfternoonWhereTheLocaleHasNoDesignators) {
  const TDateTime value = EncodeDate(2005, 6, 1) + TimeAt(14, 30);
  ShowEdit(false, VarFromDateTime(value));
  EXPECT_EQ(StringToUtf8(edit_->Text()), "02:30:00 PM");
  SetLocale("ru-RU");
  Pump();
  EXPECT_EQ(StringToUtf8(edit_->Text()), "14:30:00") << "the focused text in the new settings";
  Leave();
  EXPECT_EQ(Stamp(edit_->EditValue()), Stamp(Variant(value))) << "nothing was typed";

  Focus(edit_);
  EXPECT_EQ(StringToUtf8(edit_->Text()), "14:30:00");
  PressAt(4, VK_UP);
  EXPECT_EQ(StringToUtf8(edit_->Text()), "14:31:00");
  SetLocale("en-US");
  Pump();
  EXPECT_EQ(StringToUtf8(edit_->Text()), "02:31:00 PM");
  Leave();
  EXPECT_EQ(Stamp(edit_->EditValue()), Stamp(Variant(value + TimeAt(0, 1))));

  SetLocale("ru-RU");
  ShowEdit(false, VarFromDateTime(value));
  TypeOver(u"183000");
  Leave();
  EXPECT_EQ(Stamp(edit_->EditValue()), Stamp(Variant(EncodeDate(2005, 6, 1) + TimeAt(18, 30)))) << "typed in 24 hours";
}

TEST_F(CxTimeEditSpunAndSwitchedTest, ReadOnlyRefusesTypingAndSpinningFromEachSource) {
  const TDateTime value = EncodeDate(2005, 6, 1) + TimeAt(14, 30);
  for (const bool beforeShow : {true, false}) {
    SCOPED_TRACE(beforeShow ? "read-only before Show" : "made read-only while focused");
    ShowEdit(true, VarFromDateTime(value), beforeShow);
    if (!beforeShow) edit_->Properties()->SetReadOnly(true);
    PressAt(0, VK_UP);
    PressAt(4, VK_DOWN);
    edit_->SetSelStart(0);
    SimulateText(u"09");
    Pump();
    SimulateMouseDown(TSimButton::Left, At(edit_, edit_->Width() - 4, 4));
    Pump();
    Advance(600);
    SimulateMouseUp(TSimButton::Left, At(edit_, edit_->Width() - 4, 4));
    Pump();
    SimulateWheel(120, At(edit_, 20, 10));
    Pump();
    EXPECT_EQ(StringToUtf8(edit_->Text()), "14:30:00");
    Leave();
    EXPECT_EQ(Stamp(edit_->EditValue()), Stamp(Variant(value)));
  }
}

}  // namespace
