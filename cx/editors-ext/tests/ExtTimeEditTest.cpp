// The time edit driven by the keys a user presses: the part under the caret stepped by the arrow
// keys (the date of the value kept), Backspace and Delete on the AM/PM part, typed digits in both
// hour forms and the hour form changed while the edit has the focus.
#include <cmath>
#include <string>
#include <vector>

#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/rtl/DateTime.h"

namespace ext_outside_time_edit_test {

// Types into a time edit whose text has a fixed layout, where the caret position decides which
// part a key changes. ExtCaretAt() puts the caret on a part, a key or typed text follows, and the
// text is compared while the edit still has the focus. The stored value is compared after the
// focus has left. Most values carry a date as well, so that a change of the time that disturbs the
// day is noticed.
class ExtTimeEditTest : public CxShownEditTest<TcxTimeEdit> {
 protected:
  // Puts the caret at APos (0-based, a digit or the designator) with the keys; Right steps over the
  // separators.
  static void ExtCaretAt(TcxTimeEdit* AEdit, int APos) {
    Key(VK_HOME);
    // The limit of 12 steps ends the loop even if the caret stops moving; the longest text here,
    // 11:30:00 PM, has 11 characters.
    for (int i = 0; i < 12 && AEdit->SelStart() < APos; ++i) Key(VK_RIGHT);
    // A failed ASSERT returns from this helper only; the calling test records the failure and runs
    // on.
    ASSERT_EQ(AEdit->SelStart(), APos);
  }
  void FreeShown() {
    delete form_;
    Forget(form_);
    form_ = nullptr;
    Pump();
  }
};

TEST_F(ExtTimeEditTest, ArrowKeysStepThePartUnderTheCaretAndKeepTheDate) {
  struct Case {
    int caret;
    UINT key;
    const char16_t* shown;
    int h, m, s;
  };
  // Either digit of a part steps the whole part by one: Up at position 0 turns 14 into 15, not 24,
  // and Down at position 1 turns it into 13.
  const std::vector<Case> cases = {
      {0, VK_UP, u"15:30:20", 15, 30, 20},  {1, VK_DOWN, u"13:30:20", 13, 30, 20},
      {3, VK_UP, u"14:31:20", 14, 31, 20},  {4, VK_DOWN, u"14:29:20", 14, 29, 20},
      {6, VK_UP, u"14:30:21", 14, 30, 21},  {7, VK_DOWN, u"14:30:19", 14, 30, 19},
  };
  const TDateTime day = EncodeDate(2005, 6, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caret);
    TcxTimeEdit* edit = ShowEdit(Variant(day + EncodeTime(14, 30, 20, 0)));
    EXPECT_EQ(edit->Text(), u"14:30:20");
    ExtCaretAt(edit, c.caret);
    Key(c.key);
    EXPECT_EQ(edit->Text(), c.shown);
    Leave();
    EXPECT_NEAR(edit->EditValue().AsDouble(), day + EncodeTime(c.h, c.m, c.s, 0), 1e-8);
    FreeShown();
  }
}

TEST_F(ExtTimeEditTest, BackspaceAndDeleteOnTheAmPmPartLeaveTheTextAlone) {
  form_ = MakeForm(100, 100, 500, 400);
  auto* edit = Add<TcxTimeEdit>(form_, 10, 10, 160, 21);
  edit->Properties()->SetUse24HourFormat(false);
  edit->SetEditValue(Variant(EncodeTime(23, 30, 0, 0)));
  form_->Show();
  Pump();
  Focus(edit);
  auto* other = Add<TcxTextEdit>(form_, 260, 10, 160, 21);
  WORD handedOn = 0;
  // Keeps the last key that reaches the event, so after Delete it must no longer hold an earlier
  // key.
  edit->OnInplaceKeyDown = [&](TObject*, WORD& AKey, TShiftState) { handedOn = AKey; };
  Key(VK_END);
  Key(VK_BACK);
  EXPECT_EQ(edit->Text(), u"11:30:00 PM");
  // End had put the caret behind the last of the 11 characters, at 11.
  EXPECT_EQ(edit->SelStart(), 10) << "Backspace moves the caret left";
  Key(VK_BACK);
  EXPECT_EQ(edit->Text(), u"11:30:00 PM");
  ExtCaretAt(edit, 10);
  Key(VK_DELETE);
  EXPECT_EQ(edit->Text(), u"11:30:00 PM");
  EXPECT_EQ(handedOn, VK_DELETE) << "Delete goes to the key-down event";
  Focus(other);
  EXPECT_NEAR(edit->EditValue().AsDouble(), EncodeTime(23, 30, 0, 0), 1e-8);
}

TEST_F(ExtTimeEditTest, TypedDigitsFollowTheHourAndMinuteRules) {
  // The defaults describe the usual start, 14 o'clock in the 24-hour form, so a row names h0 and
  // use24 only where it differs or needs the last field.
  struct Case {
    TcxTimeEditTimeFormat format;
    int caret;
    const char16_t* typed;
    const char16_t* shown;
    double stored;  // hours (the seconds of the value are 20 only with seconds shown)
    int h0 = 14;    // the hour before typing
    bool use24 = true;
  };
  // For 25 the hour starts at 10: the 2 makes it 20, and the 5 is refused. For 75 the 7 is refused
  // and the 5 takes its place, giving 50 minutes. In the 12-hour form 02 PM becomes 12 with the 1
  // of 13, and the 3 is refused; for 00 the second 0 is refused, so 02 stays.
  const std::vector<Case> cases = {
      {tfHour, 0, u"07", u"07", 7},
      {tfHourMinSec, 0, u"25", u"20:30:20", 20 + 30 / 60.0 + 20 / 3600.0, 10},  // 5 would give 25
      {tfHourMinSec, 3, u"75", u"14:50:20", 14 + 50 / 60.0 + 20 / 3600.0},  // 7 is no first minute digit
      {tfHourMin, 0, u"0915", u"09:15", 9.25},
      // 12-hour form: the hours read 1..12; the afternoon stays.
      {tfHourMin, 0, u"13", u"12:30 PM", 12.5, 14, false},
      {tfHourMin, 0, u"00", u"02:30 PM", 14.5, 14, false},
      {tfHourMin, 0, u"10", u"10:30 PM", 22.5, 14, false},
  };
  const TDateTime day = EncodeDate(2010, 3, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.typed));
    form_ = MakeForm(100, 100, 500, 400);
    auto* edit = Add<TcxTimeEdit>(form_, 10, 10, 160, 21);
    edit->Properties()->SetTimeFormat(c.format);
    edit->Properties()->SetUse24HourFormat(c.use24);
    // Seconds are put into the value only when the format shows them, so the expected hours need
    // no hidden seconds.
    edit->SetEditValue(Variant(day + EncodeTime(c.h0, 30, c.format == tfHourMinSec ? 20 : 0, 0)));
    auto* other = Add<TcxTextEdit>(form_, 260, 10, 160, 21);
    form_->Show();
    Pump();
    Focus(edit);
    ExtCaretAt(edit, c.caret);
    SimulateText(c.typed);
    Pump();
    EXPECT_EQ(edit->Text(), c.shown);
    Focus(other);
    // The expected hours become a fraction of a day: 9.25 / 24 is 09:15. In the tfHour case the
    // starting 30 minutes are gone, and exactly 7 hours are stored.
    EXPECT_NEAR(edit->EditValue().AsDouble(), day + c.stored / 24.0, 1e-8);
    FreeShown();
  }
}

TEST_F(ExtTimeEditTest, HourFormAndPrecisionChangedWhileFocusedChangeTheMask) {
  TcxTimeEdit* edit = ShowEdit(Variant(EncodeDate(2005, 6, 1) + EncodeTime(14, 30, 0, 0)));
  EXPECT_EQ(edit->Text(), u"14:30:00");
  edit->Properties()->SetUse24HourFormat(false);
  Pump();
  EXPECT_EQ(edit->Text(), u"02:30:00 PM");
  // End brings the caret to the designator, where Up swaps PM for AM: 14:30 becomes 2:30 on the
  // same date.
  Key(VK_END);
  Key(VK_UP);
  EXPECT_EQ(edit->Text(), u"02:30:00 AM");
  Leave();
  EXPECT_NEAR(edit->EditValue().AsDouble(), EncodeDate(2005, 6, 1) + EncodeTime(2, 30, 0, 0), 1e-8);

  Focus(edit);
  // The second change is also made with the focus in the edit; the seconds disappear from the text
  // at once, and the hour can still be stepped.
  edit->Properties()->SetTimeFormat(tfHourMin);
  Pump();
  EXPECT_EQ(edit->Text(), u"02:30 AM");
  Key(VK_HOME);
  Key(VK_UP);
  EXPECT_EQ(edit->Text(), u"03:30 AM");
  Leave();
  EXPECT_NEAR(edit->EditValue().AsDouble(), EncodeDate(2005, 6, 1) + EncodeTime(3, 30, 0, 0), 1e-8);
}

TEST_F(ExtTimeEditTest, TimeWrittenFromCodeKeepsTheDateOfTheValue) {
  TcxTimeEdit* edit = ShowEdit(Variant(EncodeDate(2005, 6, 1) + EncodeTime(14, 30, 0, 0)));
  edit->SetTime(EncodeTime(9, 15, 0, 0));
  Pump();
  EXPECT_EQ(edit->Text(), u"09:15:00") << "focused: the edit's own form";
  // Time() gives the time of day alone, while EditValue() still includes June 1.
  EXPECT_NEAR(edit->Time(), EncodeTime(9, 15, 0, 0), 1e-8);
  Leave();
  EXPECT_NEAR(edit->EditValue().AsDouble(), EncodeDate(2005, 6, 1) + EncodeTime(9, 15, 0, 0), 1e-8);
  EXPECT_NEAR(edit->Time(), EncodeTime(9, 15, 0, 0), 1e-8);
}

}  // namespace ext_outside_time_edit_test
