// The time edit: formats and masks of each precision and hour form, the part under the caret,
// texts to values with the kept date, digits refused, AM/PM and the hours spun to the bound.
#include "cx/editors-ext/cxTimeEdit.h"

#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/Input.h"

namespace {

// English settings: AM and PM designators.
class CxTimeEditEnglishTest : public CxLocaleControlsTest {
 protected:
  CxTimeEditEnglishTest() : CxLocaleControlsTest("en-US") {}
};

// In a Delphi-style edit mask, the field after the first semicolon says whether literals such as
// the colons stay in the text, and the last field is the character for a blank place. With 0 as
// the blank, places nobody typed read as zeros.
TEST_F(CxTimeEditEnglishTest, MasksAndPartsFollowThePrecisionAndHourForm) {
  EXPECT_EQ(cxTimeEditMask(tfHourMinSec, true), u"00:00:00;1;0");
  EXPECT_EQ(cxTimeEditMask(tfHour, true), u"00;1;0");
  EXPECT_EQ(cxTimeEditDisplayFormat(tfHourMin, false), u"hh:nn ampm");
  // Each character of the designator becomes an "any character" mask place.
  EXPECT_EQ(cxTimeEditMask(tfHourMin, false), u"00:00 cc;1;0");
  struct Case {
    int caret;
    TcxTimeEditTimeFormat format;
    bool use24;
    Char part;
  };
  // Carets count from 0 in the shown text. In "hh:nn ampm" caret 5 is the end of the minutes, so
  // it still belongs to them, while caret 6 is past the space and belongs to the designator. With
  // the hour alone, the designator is already reached at caret 3.
  const Case cases[] = {
      // The end of a selection just past a colon still belongs to the part before it.
      {0, tfHourMinSec, true, u'H'}, {2, tfHourMinSec, true, u'H'}, {3, tfHourMinSec, true, u'H'},
      {4, tfHourMinSec, true, u'N'}, {6, tfHourMinSec, true, u'N'}, {7, tfHourMinSec, true, u'S'},
      {8, tfHourMinSec, true, u'S'},
      {5, tfHourMin, false, u'N'},   {6, tfHourMin, false, u'A'},   {3, tfHour, false, u'A'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cxTimeEditPartAt(c.caret, c.format, c.use24), c.part) << c.caret << " " << c.format;
}

class CxTimeEditTest : public CxControlsTest {
 protected:
  TcxTimeEdit* MakeEdit() {
    TForm* form = MakeForm();
    auto* edit = Add<TcxTimeEdit>(form, 10, 10, 150, 21);
    form->Show();
    Pump();
    return edit;
  }
};

TEST_F(CxTimeEditTest, TheDateIsKeptAndShownOnlyUnfocused) {
  TcxTimeEdit* edit = MakeEdit();
  edit->ActiveProperties()->SetShowDate(true);
  const TDateTime value = EncodeDate(2005, 6, 1) + EncodeTime(14, 30, 0, 0);
  edit->SetEditValue(VarFromDateTime(value));
  EXPECT_EQ(edit->KeptDate(), EncodeDate(2005, 6, 1));
  Variant display;
  // The last argument chooses the form: false gives the unfocused text, date and time together,
  // and true gives the text being edited, which has the time only. ShowDate is on for both calls,
  // so the difference comes from that argument alone.
  edit->ActiveProperties()->PrepareDisplayValue(VarFromDateTime(value), display, false);
  EXPECT_EQ(VarToStr(display), DateTimeToStr(value));
  edit->ActiveProperties()->PrepareDisplayValue(VarFromDateTime(value), display, true);
  EXPECT_EQ(VarToStr(display), u"14:30:00");
  // Only the time of day is replaced. The date that came with the value, 1 June 2005, is added
  // back, so the stored value becomes that day at 09:15.
  edit->SetTime(EncodeTime(9, 15, 0, 0));
  EXPECT_DOUBLE_EQ(edit->EditValue().AsDouble(), EncodeDate(2005, 6, 1) + EncodeTime(9, 15, 0, 0));

  // Texts to values keep the date; an hour alone gets ":00".
  edit->ActiveProperties()->SetTimeFormat(tfHour);
  Variant parsed;
  edit->DisplayToEditValue(u"07", parsed, true);
  EXPECT_DOUBLE_EQ(parsed.AsDouble(), EncodeDate(2005, 6, 1) + EncodeTime(7, 0, 0, 0));
  edit->DisplayToEditValue(u"xx", parsed, true);
  EXPECT_DOUBLE_EQ(parsed.AsDouble(), EncodeDate(2005, 6, 1)) << "a text that is no time is the time 0";
}

TEST_F(CxTimeEditTest, AStringThatIsNoTimeShowsAsItsOwnText) {
  TcxTimeEditProperties properties(nullptr);
  Variant display;
  properties.PrepareDisplayValue(Variant(u"обед"), display, false);
  EXPECT_EQ(VarToStr(display), u"обед") << "never the current time";
  // An unassigned Variant and Null are handled differently: the first cannot be converted and
  // throws, while Null in the focused form shows as time zero.
  EXPECT_THROW(properties.PrepareDisplayValue(Variant(), display, false), EConvertError);
  properties.PrepareDisplayValue(Null(), display, true);
  EXPECT_EQ(VarToStr(display), u"00:00:00");
}

// IsValidChar only answers whether the key would be accepted and the text stays 20:00:00, so the
// rows don't depend on each other. The digit is judged as if it replaced the one at the caret: at
// caret 1 a 3 makes 23 and passes, at caret 3 a 7 would make 70 minutes, and at caret 6 a 6 would
// make 60 seconds.
TEST_F(CxTimeEditTest, DigitsArePartChecked) {
  TcxTimeEdit* edit = MakeEdit();
  edit->SetFocus();
  Pump();
  edit->SetText(u"20:00:00");
  struct Case {
    int caret;
    Char key;
    bool accepted;
  };
  const Case cases[] = {
      {1, u'5', false},  // 25 o'clock
      {1, u'3', true},   {0, u'2', true}, {3, u'7', false}, {3, u'5', true},
      {4, u'9', true},   {6, u'6', false}, {7, u'9', true}, {0, u'x', false},
  };
  for (const Case& c : cases) {
    edit->SetSelStart(c.caret);
    // Focusing the edit may leave text selected; an empty selection makes the caret alone decide
    // which digit is tested.
    edit->SetSelLength(0);
    EXPECT_EQ(edit->IsValidChar(c.key), c.accepted) << c.caret << " " << char(c.key);
  }
}

TEST_F(CxTimeEditTest, TypedDigitsGoInOneAfterAnotherUnlessTheTimeWouldBeImpossible) {
  TForm* form = MakeForm();
  auto* edit = Add<TcxTimeEdit>(form, 10, 10, 150, 21);
  auto* next = Add<TcxTimeEdit>(form, 10, 40, 150, 21);
  form->Show();
  Pump();
  const Variant noon34 = VarFromDateTime(EncodeTime(12, 34, 56, 0));
  struct Case {
    TcxTimeEditTimeFormat format;
    Variant start;  // entering the edit selects all of its text
    const char16_t* keys;
    const char16_t* text;
    TDateTime value;
  };
  // A refused digit is dropped and the next one is tried at the same place. For "2535", 2 goes in,
  // 5 is refused, 3 completes 23 and the last 5 becomes the tens of the minutes, giving 23:50:00.
  // Places not reached keep the 0 that an edit holding Null starts with.
  const Case cases[] = {
      {tfHourMinSec, noon34, u"203015", u"20:30:15", EncodeTime(20, 30, 15, 0)},
      {tfHourMinSec, Null(), u"0930", u"09:30:00", EncodeTime(9, 30, 0, 0)},
      {tfHourMin, Null(), u"1145", u"11:45", EncodeTime(11, 45, 0, 0)},
      {tfHourMinSec, Null(), u"1273", u"12:30:00", EncodeTime(12, 30, 0, 0)},  // 7 cannot start minutes
      {tfHourMinSec, Null(), u"2535", u"23:50:00", EncodeTime(23, 50, 0, 0)},  // nor 5 follow a 2 in hours
  };
  for (const Case& c : cases) {
    edit->ActiveProperties()->SetTimeFormat(c.format);
    // The edit is unfocused here, because the previous row ended with Tab. Each row therefore
    // enters it anew, with the whole text selected and typing starting at the first digit.
    edit->SetEditValue(c.start);
    edit->SetFocus();
    Pump();
    SimulateText(c.keys);
    Pump();
    EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(c.text)) << StringToUtf8(c.keys);
    Key(VK_TAB);
    // The value is checked only after the focus has really left; if Tab had not moved it, the next
    // row would also start without a fresh entry.
    ASSERT_TRUE(next->Focused());
    EXPECT_DOUBLE_EQ(edit->Time(), c.value) << StringToUtf8(c.keys);
  }
}

// The edit starts at 14:00, which in this form is an afternoon time. The four typed digits fill
// the hour and minute places and PM is left standing, so the text ends as 09:30 PM and not as a
// morning time.
TEST_F(CxTimeEditEnglishTest, DigitsTypedOverTheWholeTextOfTheTwelveHourFormGoIn) {
  TForm* form = MakeForm();
  auto* edit = Add<TcxTimeEdit>(form, 10, 10, 150, 21);
  form->Show();
  Pump();
  edit->ActiveProperties()->SetUse24HourFormat(false);
  edit->ActiveProperties()->SetTimeFormat(tfHourMin);
  edit->SetEditValue(VarFromDateTime(EncodeTime(14, 0, 0, 0)));
  edit->SetFocus();
  Pump();
  ASSERT_EQ(edit->SelLength(), static_cast<int>(edit->Text().size())) << "entry selects the text";
  SimulateText(u"0930");
  Pump();
  EXPECT_EQ(StringToUtf8(edit->Text()), "09:30 PM") << "the digits, not the designator, are typed over";
}

// The steps build on each other: 01:00:00 goes down to 00:00:00 and stays there instead of
// wrapping to 23, then the minutes and the seconds each gain one, ending at 00:01:01. The caret is
// set before each change of part because it alone selects what a key steps.
TEST_F(CxTimeEditTest, SpinningStepsThePartUnderTheCaret) {
  TcxTimeEdit* edit = MakeEdit();
  edit->SetEditValue(VarFromDateTime(EncodeTime(1, 0, 0, 0)));
  edit->SetFocus();
  Pump();
  edit->SetSelStart(0);
  Key(VK_DOWN);
  EXPECT_EQ(edit->Text(), u"00:00:00") << "down to the bound exactly";
  Key(VK_DOWN);
  EXPECT_EQ(edit->Text(), u"00:00:00") << "never below it";
  edit->SetSelStart(4);
  Key(VK_UP);
  EXPECT_EQ(edit->Text(), u"00:01:00");
  edit->SetSelStart(7);
  Key(VK_UP);
  EXPECT_EQ(edit->Text(), u"00:01:01");
  KeepCheckedScreen("time edit");
}

TEST_F(CxTimeEditEnglishTest, TheDesignatorSwitchesHalvesOfTheDay) {
  TForm* form = MakeForm();
  auto* edit = Add<TcxTimeEdit>(form, 10, 10, 150, 21);
  form->Show();
  Pump();
  edit->ActiveProperties()->SetUse24HourFormat(false);
  edit->SetEditValue(VarFromDateTime(EncodeTime(23, 30, 0, 0)));
  edit->SetFocus();
  Pump();
  // The extra 1 steps over the space between the digits and the designator.
  const int designator = cxTimeEditDigitCount(tfHourMinSec) + 1;
  for (bool down : {false, true}) {
    edit->SetSelStart(designator);
    EXPECT_EQ(edit->PartAtCaret(), u'A');
    // The increment is a fraction of a day, so 0.5 is twelve hours. From 23:30, adding it would
    // run into the next day, so both directions subtract and give 11:30.
    EXPECT_DOUBLE_EQ(edit->GetIncrement(down), -0.5) << "PM becomes AM both ways";
  }
  // In the morning the sign turns round: 10:00 plus 0.5 is 22:00 on the same day, and the down
  // direction gives the same increment.
  edit->SetEditValue(VarFromDateTime(EncodeTime(10, 0, 0, 0)));
  edit->SetSelStart(designator);
  EXPECT_DOUBLE_EQ(edit->GetIncrement(true), 0.5);
  EXPECT_DOUBLE_EQ(edit->GetIncrement(false), 0.5);
}

}  // namespace
