// The date edit's drop-down calendar as a user works it: Esc leaves the value, the calendar of an
// empty edit, its keys and first row in two locales, and its Today and Clear buttons.
#include <cmath>
#include <string>
#include <vector>

#include "cx/editors-ext/cxCalendar.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "cx/editors/cxDateUtils.h"
#include "platform/rtl/DateTime.h"

namespace ext_outside_date_edit_test {

class ExtDateEditTest : public CxShownEditTest<TcxDateEdit> {
 protected:
  void FreeShown() {
    delete form_;
    Forget(form_);
    form_ = nullptr;
    Pump();
  }
  static TDateTime ExtJune(int ADay, int AHour = 0, int AMinute = 0) {
    return EncodeDate(2005, 6, ADay) + EncodeTime(AHour, AMinute, 0, 0);
  }
};

TEST_F(ExtDateEditTest, EscapeInTheCalendarLeavesTheValue) {
  TcxDateEdit* edit = ShowEdit(Variant(ExtJune(1, 14, 30)));
  Key(VK_F4);
  ASSERT_TRUE(edit->DroppedDown());
  Key(VK_NEXT);
  Key(VK_RIGHT);
  Key(VK_ESCAPE);
  EXPECT_FALSE(edit->DroppedDown());
  Leave();
  EXPECT_NEAR(edit->EditValue().AsDouble(), ExtJune(1, 14, 30), 1e-8);
  EXPECT_FALSE(edit->ModifiedAfterEnter());
}

TEST_F(ExtDateEditTest, TheCalendarOfAnEmptyEditShowsTodaySelected) {
  TcxDateEdit* edit = ShowEdit(Null());
  Key(VK_DOWN, 4);
  ASSERT_TRUE(edit->DroppedDown());
  EXPECT_DOUBLE_EQ(edit->Calendar()->SelectDate(), Date());
  EXPECT_DOUBLE_EQ(edit->Calendar()->FirstDate(), std::floor(Date()) - (DayOf(Date()) - 1));
  Key(VK_RETURN);
  EXPECT_FALSE(edit->DroppedDown());
  Leave();
  EXPECT_DOUBLE_EQ(edit->EditValue().AsDouble(), Date());
}

}  // namespace ext_outside_date_edit_test

namespace ext_outside_date_edit_test {

// The calendar's keys move the date the way the locale's week runs; the time of the value stays.
TEST_F(ExtDateEditTest, CalendarKeysFollowTheLocalesWeekAndClampTheMonth) {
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
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " key " + std::to_string(c.key) + " from " + std::to_string(c.from));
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
TEST_F(ExtDateEditTest, TodayAndClearButtonsOfTheCalendarSetTheValue) {
  for (bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "clear" : "today");
    TcxDateEdit* edit = ShowEdit(Variant(ExtJune(1, 14, 30)));
    Key(VK_DOWN, 4);
    ASSERT_TRUE(edit->DroppedDown());
    TcxButton* button = clear ? edit->Calendar()->ClearButton() : edit->Calendar()->TodayButton();
    ASSERT_TRUE(button->Visible());
    Click(button, button->Width() / 2, button->Height() / 2);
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

namespace ext_outside_date_edit_test {

// A month that starts on the locale's first day of the week opens with a whole week of the month
// before; in a locale whose week starts another day the same month does not.
TEST_F(ExtDateEditTest, TheCalendarsFirstRowFollowsTheLocalesFirstDayOfTheWeek) {
  struct Case {
    const char* locale;
    TDateTime topLeft;
  };
  // 2005-08-01 is a Monday.
  const std::vector<Case> cases = {{"ru-RU", EncodeDate(2005, 7, 25)}, {"en-US", EncodeDate(2005, 7, 31)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    SetLocale(c.locale);
    TcxDateEdit* edit = ShowEdit(Variant(EncodeDate(2005, 8, 10)));
    Key(VK_DOWN, 4);
    ASSERT_TRUE(edit->DroppedDown());
    TcxPopupCalendar* calendar = edit->Calendar();
    const RECT first = calendar->DateCellRect(c.topLeft);
    const POINT origin = calendar->GridOrigin();
    EXPECT_EQ(first.left, origin.x);
    EXPECT_EQ(first.top, origin.y);
    const RECT before = calendar->DateCellRect(c.topLeft - 1);
    EXPECT_TRUE(IsRectEmpty(&before));
    // A click on the top-left cell picks that day of the month before.
    Click(calendar, (first.left + first.right) / 2, (first.top + first.bottom) / 2);
    EXPECT_FALSE(edit->DroppedDown());
    Leave();
    EXPECT_DOUBLE_EQ(edit->EditValue().AsDouble(), c.topLeft);
    FreeShown();
  }
}

}  // namespace ext_outside_date_edit_test
