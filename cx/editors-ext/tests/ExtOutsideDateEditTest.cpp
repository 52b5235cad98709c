// The date edit as a user works it: a date picked in the drop-down calendar by keys or by a click
// keeps the time of the value, Esc leaves the value, typed dates in two locales, the answers to a
// text that is no date, and the calendar of an empty edit.
#include <cmath>
#include <string>
#include <vector>

#include "cx/editors-ext/cxCalendar.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "cx/editors/cxDateUtils.h"
#include "platform/rtl/DateTime.h"

namespace ext_outside_date_edit_test {

// Checks which date and which time of day a date edit holds after the user picks, types or
// cancels. Most tests start from a value with a time, 14:30, so that a lost time shows up in the
// final comparison. The calendar works in whole days, and the edit joins the picked day to the
// time it kept. The value is read after Leave() or a change of focus, and loops call FreeShown()
// so that the next case starts on a new form.
class ExtOutsideDateEditTest : public CxShownEditTest<TcxDateEdit> {
 protected:
  // Forget needs the old address, so it has to run before form_ is cleared.
  void FreeShown() {
    delete form_;
    Forget(form_);
    form_ = nullptr;
    Pump();
  }
  // A TDateTime counts days with the time as a fraction, so day and time can be added: June 1 at
  // 14:30 is 38504 + 14.5 / 24, about 38504.604.
  static TDateTime ExtOutsideJune(int ADay, int AHour = 0, int AMinute = 0) {
    return EncodeDate(2005, 6, ADay) + EncodeTime(AHour, AMinute, 0, 0);
  }
};

// Both ways of picking go from June 1 to June 10 and must end in the same value, June 10 at 14:30.
TEST_F(ExtOutsideDateEditTest, ADatePickedInTheCalendarByKeysOrClickKeepsTheTime) {
  enum class Pick { Keys, Click };
  for (Pick pick : {Pick::Keys, Pick::Click}) {
    SCOPED_TRACE(pick == Pick::Keys ? "keys" : "click");
    TcxDateEdit* edit = ShowEdit(Variant(ExtOutsideJune(1, 14, 30)));
    Key(VK_DOWN, 4);
    ASSERT_TRUE(edit->DroppedDown());
    TcxPopupCalendar* calendar = edit->Calendar();
    // The calendar selects the bare day; the 14:30 is not part of SelectDate.
    EXPECT_DOUBLE_EQ(calendar->SelectDate(), ExtOutsideJune(1));
    if (pick == Pick::Keys) {
      // Nine steps to the right lead from June 1 to June 10, and Return accepts the day.
      for (int i = 0; i < 9; ++i) Key(VK_RIGHT);
      Key(VK_RETURN);
    } else {
      const RECT cell = calendar->DateCellRect(ExtOutsideJune(10));
      // An empty rectangle would send the click to a meaningless point, so the test stops here if
      // the day has no cell.
      ASSERT_LT(cell.left, cell.right);
      Click(calendar, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    }
    EXPECT_FALSE(edit->DroppedDown());
    // The picked date is already in the edit before it loses the focus; the same comparison after
    // Leave() shows that leaving does not alter it.
    EXPECT_NEAR(edit->Date(), ExtOutsideJune(10, 14, 30), 1e-8);
    Leave();
    EXPECT_NEAR(edit->EditValue().AsDouble(), ExtOutsideJune(10, 14, 30), 1e-8);
    FreeShown();
  }
}

TEST_F(ExtOutsideDateEditTest, EscapeInTheCalendarLeavesTheValue) {
  TcxDateEdit* edit = ShowEdit(Variant(ExtOutsideJune(1, 14, 30)));
  Key(VK_F4);
  ASSERT_TRUE(edit->DroppedDown());
  // Page Down and Right move the calendar's selection off June 1, so Esc has a real change to
  // discard.
  Key(VK_NEXT);
  Key(VK_RIGHT);
  Key(VK_ESCAPE);
  EXPECT_FALSE(edit->DroppedDown());
  Leave();
  EXPECT_NEAR(edit->EditValue().AsDouble(), ExtOutsideJune(1, 14, 30), 1e-8);
  // A cancelled calendar must not count as a change by the user either.
  EXPECT_FALSE(edit->ModifiedAfterEnter());
}

TEST_F(ExtOutsideDateEditTest, ATypedDateWithoutTimeTakesTheKeptTimeInEachLocale) {
  struct Case {
    const char* locale;
    const char16_t* typed;
  };
  // Both texts mean June 10, with the month first in en-US and the day first in ru-RU. Read in the
  // wrong order they would give October 6.
  const std::vector<Case> cases = {{"en-US", u"6/10/2005"}, {"ru-RU", u"10.06.2005"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    SetLocale(c.locale);
    TcxDateEdit* edit = ShowEdit(Variant(ExtOutsideJune(1, 14, 30)));
    // The typed text has no time in it, so the 14:30 in the result can only come from the earlier
    // value.
    edit->Properties()->SetShowTime(false);
    Pump();
    TypeOver(c.typed);
    Leave();
    EXPECT_NEAR(edit->EditValue().AsDouble(), ExtOutsideJune(10, 14, 30), 1e-8);
    FreeShown();
  }
}

TEST_F(ExtOutsideDateEditTest, WithoutSaveTimeEveryStoredValueIsAWholeDay) {
  form_ = MakeForm(100, 100, 500, 400);
  auto* edit = Add<TcxDateEdit>(form_, 10, 10, 160, 21);
  // SaveTime is off before the value is given, so the 14:30 is already gone when the form is first
  // shown.
  edit->Properties()->SetSaveTime(false);
  edit->SetEditValue(Variant(ExtOutsideJune(1, 14, 30)));
  auto* other = Add<TcxTextEdit>(form_, 260, 10, 160, 21);
  form_->Show();
  Pump();
  EXPECT_DOUBLE_EQ(edit->Date(), ExtOutsideJune(1));
  Focus(edit);
  Key(VK_DOWN, 4);
  ASSERT_TRUE(edit->DroppedDown());
  Key(VK_RIGHT);
  Key(VK_RETURN);
  Focus(other);
  // An exact comparison with a whole day: any time left over from picking June 2 would fail it.
  EXPECT_DOUBLE_EQ(edit->EditValue().AsDouble(), ExtOutsideJune(2));
  // Turning SaveTime off on a shown edit drops the time of its value.
  auto* second = Add<TcxDateEdit>(form_, 10, 60, 160, 21);
  second->SetEditValue(Variant(ExtOutsideJune(3, 8, 0)));
  Pump();
  second->Properties()->SetSaveTime(false);
  Pump();
  EXPECT_DOUBLE_EQ(second->EditValue().AsDouble(), ExtOutsideJune(3));
}

TEST_F(ExtOutsideDateEditTest, TextThatIsNoDateIsAnsweredByTheChosenReplacement) {
  struct Case {
    TDateOnError onError;
    bool isNull;
    bool today;
  };
  // deNull turns the unreadable text into Null, deToday into the current day.
  const std::vector<Case> cases = {{deNull, true, false}, {deToday, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.onError));
    form_ = MakeForm(100, 100, 500, 400);
    auto* edit = Add<TcxDateEdit>(form_, 10, 10, 160, 21);
    edit->Properties()->SetInputKind(ikStandard);
    edit->Properties()->SetDateOnError(c.onError);
    edit->SetEditValue(Variant(ExtOutsideJune(1)));
    auto* other = Add<TcxTextEdit>(form_, 260, 10, 160, 21);
    form_->Show();
    Pump();
    Focus(edit);
    TypeOver(u"99/99/zz");
    Focus(other);
    // The unreadable text does not hold the focus in the edit.
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(VarIsNull(edit->EditValue()), c.isNull);
    if (c.today) {
      // Only the day is compared, so a time of day in the replacement would not matter here.
      EXPECT_DOUBLE_EQ(std::floor(edit->EditValue().AsDouble()), Date());
    }
    FreeShown();
  }
}

TEST_F(ExtOutsideDateEditTest, TheCalendarOfAnEmptyEditShowsTodaySelected) {
  TcxDateEdit* edit = ShowEdit(Null());
  Key(VK_DOWN, 4);
  ASSERT_TRUE(edit->DroppedDown());
  EXPECT_DOUBLE_EQ(edit->Calendar()->SelectDate(), Date());
  // The first of the current month: on the 15th DayOf gives 15, and 14 days are taken off.
  EXPECT_DOUBLE_EQ(edit->Calendar()->FirstDate(), std::floor(Date()) - (DayOf(Date()) - 1));
  Key(VK_RETURN);
  EXPECT_FALSE(edit->DroppedDown());
  Leave();
  // Null has no time to keep, so accepting the selection stores today as a whole day.
  EXPECT_DOUBLE_EQ(edit->EditValue().AsDouble(), Date());
}

}  // namespace ext_outside_date_edit_test

namespace ext_outside_date_edit_test {

// The calendar's keys move the date the way the locale's week runs; the time of the value stays.
TEST_F(ExtOutsideDateEditTest, CalendarKeysFollowTheLocalesWeekAndClampTheMonth) {
  // The dates from and to are bare days; the loop adds 14:30 to both, to check that the time
  // survives the move.
  struct Case {
    const char* locale;
    TDateTime from;
    UINT key;
    UINT modifiers;
    TDateTime to;
  };
  // 2005-06-01 is a Wednesday.
  const std::vector<Case> cases = {
      {"en-US", EncodeDate(2005, 6, 1), VK_HOME, 0, EncodeDate(2005, 5, 29)},
      {"ru-RU", EncodeDate(2005, 6, 1), VK_HOME, 0, EncodeDate(2005, 5, 30)},
      {"en-US", EncodeDate(2005, 6, 1), VK_END, 0, EncodeDate(2005, 6, 4)},
      {"ru-RU", EncodeDate(2005, 6, 1), VK_END, 0, EncodeDate(2005, 6, 5)},
      {"en-US", EncodeDate(2005, 3, 31), VK_PRIOR, 0, EncodeDate(2005, 2, 28)},
      {"ru-RU", EncodeDate(2005, 1, 31), VK_NEXT, 0, EncodeDate(2005, 2, 28)},
      {"en-US", EncodeDate(2005, 6, 15), VK_END, 2, EncodeDate(2005, 6, 30)},
      {"ru-RU", EncodeDate(2005, 6, 15), VK_HOME, 2, EncodeDate(2005, 6, 1)},
      {"en-US", EncodeDate(2005, 6, 1), VK_UP, 0, EncodeDate(2005, 5, 25)},
  };
  // Home from Wednesday June 1 goes to Sunday May 29 in en-US and to Monday May 30 in ru-RU. Page
  // Up from March 31 stops at February 28, as 2005 has no February 31. With modifier 2, Home and
  // End go to the ends of the month instead of the week.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " key " + std::to_string(c.key) + " from " + std::to_string(c.from));
    // The locale is set before the edit is created, so the calendar is opened under it from the
    // start.
    SetLocale(c.locale);
    TcxDateEdit* edit = ShowEdit(Variant(c.from + EncodeTime(14, 30, 0, 0)));
    Key(VK_DOWN, 4);
    ASSERT_TRUE(edit->DroppedDown());
    Key(c.key, c.modifiers);
    EXPECT_DOUBLE_EQ(edit->Calendar()->SelectDate(), c.to);
    Key(VK_RETURN);
    EXPECT_FALSE(edit->DroppedDown());
    Leave();
    EXPECT_NEAR(edit->EditValue().AsDouble(), c.to + EncodeTime(14, 30, 0, 0), 1e-8);
    FreeShown();
  }
}

// The Today and Clear buttons of the drop-down calendar: today keeps the time of the value, Clear
// empties it.
TEST_F(ExtOutsideDateEditTest, TodayAndClearButtonsOfTheCalendarSetTheValue) {
  for (bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "clear" : "today");
    TcxDateEdit* edit = ShowEdit(Variant(ExtOutsideJune(1, 14, 30)));
    Key(VK_DOWN, 4);
    ASSERT_TRUE(edit->DroppedDown());
    TcxButton* button = clear ? edit->Calendar()->ClearButton() : edit->Calendar()->TodayButton();
    // A click on a hidden button would prove nothing, so visibility is a precondition.
    ASSERT_TRUE(button->Visible());
    Click(button, button->Width() / 2, button->Height() / 2);
    // The button closes the calendar by itself; no Return is needed.
    EXPECT_FALSE(edit->DroppedDown());
    Leave();
    if (clear) {
      EXPECT_TRUE(VarIsNull(edit->EditValue()));
    } else {
      EXPECT_NEAR(edit->EditValue().AsDouble(), Date() + EncodeTime(14, 30, 0, 0), 1e-8);
    }
    FreeShown();
  }
}

}  // namespace ext_outside_date_edit_test
