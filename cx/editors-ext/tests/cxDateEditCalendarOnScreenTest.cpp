// A date edit on a shown form whose calendar is opened as a user does it: drawn with the value
// selected and following the keys; dates at the edges of the calendar's range; the edit freed while
// its calendar is open and from its own handlers when the calendar gives a date.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/forms/Colors.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"

namespace {

constexpr UINT kAlt = 4;  // the modifier bit of a simulated key press

// Values are turned into text so that a failure prints readable dates, and a null or a string can
// never pass for a date. Seconds are dropped: 1 June 2005 at 14:30 gives "2005-06-01 14:30", and
// the value -1 gives "1899-12-29 00:00".
std::string Stamp(const Variant& AValue) {
  if (VarIsNull(AValue)) return "Null";
  if (VarIsStr(AValue)) return "text " + StringToUtf8(VarToStr(AValue));
  const double v = AValue.AsDouble();
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s %s", StringToUtf8(FormatDateTime(u"yyyy-mm-dd", v)).c_str(),
                StringToUtf8(FormatDateTime(u"hh:nn", v)).c_str());
  return buffer;
}

// A test puts a value in with ShowEdit(), opens the calendar by a key, and then works it with
// simulated keys or mouse on a form that is really shown. The results are read from the calendar,
// the screen or the edit's value.
class CxDateEditCalendarOnScreenTest : public CxShownEditTest<TcxDateEdit> {
 protected:
  CxDateEditCalendarOnScreenTest() : CxShownEditTest({.editWidth = 180}) {}

  // An open popup must also have a window that is visible. HandleAllocated() is asked before
  // Handle(), so the window is queried only when there is one.
  bool CalendarShown() { return edit_->DroppedDown() && edit_->Calendar()->HandleAllocated() &&
                                IsWindowVisible(edit_->Calendar()->Handle()); }
};

TEST_F(CxDateEditCalendarOnScreenTest, TheOpenedCalendarIsDrawnWithTheValueSelected) {
  // The value has a time of day to show that the calendar selects the bare date.
  const TDateTime value = EncodeDate(2005, 6, 1) + EncodeTime(14, 30, 0, 0);
  ShowEdit(VarFromDateTime(value));
  Key(VK_DOWN, kAlt);
  ASSERT_TRUE(CalendarShown());
  TcxPopupCalendar* calendar = edit_->Calendar();
  EXPECT_EQ(calendar->SelectDate(), EncodeDate(2005, 6, 1));
  const RECT cell = calendar->DateCellRect(EncodeDate(2005, 6, 1));
  // The point lies in the lower left corner of the cell, to read its background and not the digits
  // of the day.
  EXPECT_EQ(ScreenPixel(calendar, cell.left + 1, cell.bottom - 2), ColorToRGB(clHighlight))
      << "the selected day is drawn on the screen";
  Key(VK_RIGHT);
  const RECT next = calendar->DateCellRect(EncodeDate(2005, 6, 2));
  EXPECT_EQ(ScreenPixel(calendar, next.left + 1, next.bottom - 2), ColorToRGB(clHighlight))
      << "the key moved the selection on the screen";
  // The former cell must be back in the calendar's own colour, which shows that the selection
  // moved and did not grow.
  EXPECT_EQ(ScreenPixel(calendar, cell.left + 1, cell.bottom - 2), ColorToRGB(calendar->Color()));
}

TEST_F(CxDateEditCalendarOnScreenTest, DatesAtTheEdgesOpenAndStepWithoutLeavingTheCalendarsRange) {
  struct Case {
    const char* name;
    TDateTime value;
    UINT key;
    TDateTime expected;  // after the key and Enter
  };
  // Day 0 is 30 December 1899, so a day back is -1 and a month on is 30 January 1900. From the
  // first and last dates every step would leave the range, so the date stays as it was.
  const Case cases[] = {
      {"day 0, one day back", 0, VK_LEFT, -1},
      {"day 0, a month on", 0, VK_NEXT, EncodeDate(1900, 1, 30)},
      {"the last day, a month on", EncodeDate(9999, 12, 31), VK_NEXT, EncodeDate(9999, 12, 31)},
      {"the last day, a day on", EncodeDate(9999, 12, 31), VK_RIGHT, EncodeDate(9999, 12, 31)},
      {"the first day, a month back", EncodeDate(1, 1, 1), VK_PRIOR, EncodeDate(1, 1, 1)},
      {"the first day, a week back", EncodeDate(1, 1, 1), VK_UP, EncodeDate(1, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowEdit(VarFromDateTime(c.value));
    EXPECT_EQ(edit_->Date(), c.value) << "a real date, not the empty one";
    Key(VK_F4);
    ASSERT_TRUE(CalendarShown());
    EXPECT_EQ(edit_->Calendar()->SelectDate(), c.value);
    Key(c.key);
    Key(VK_RETURN);
    // The focus leaves before the value is read, so the check also covers what the edit does with
    // such a date on leaving.
    Leave();
    EXPECT_EQ(Stamp(edit_->EditValue()), Stamp(VarFromDateTime(c.expected)));
  }
}

TEST_F(CxDateEditCalendarOnScreenTest, TheHeadersArrowsAndMonthListStopAtTheEdgesOfTheRange) {
  struct Case {
    const char* name;
    TDateTime value;
    bool rightArrow;
  };
  // Each case starts in an outermost month and uses the arrow that points out of the range.
  const Case cases[] = {
      {"the last month, the next one", EncodeDate(9999, 12, 31), true},
      {"the first month, the one before", EncodeDate(1, 1, 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowEdit(VarFromDateTime(c.value));
    Key(VK_F4);
    ASSERT_TRUE(CalendarShown());
    TcxPopupCalendar* calendar = edit_->Calendar();
    const TcxCalendarMetrics& m = calendar->Metrics();
    // The arrows are pressed half a column in from the left or right edge of the header.
    const int arrowX = c.rightArrow ? calendar->ClientWidth() - m.ColumnWidth / 2 : m.ColumnWidth / 2;
    Down(calendar, arrowX, m.HeaderHeight / 2);
    Advance(450);  // the arrow repeats while held
    Up(calendar, arrowX, m.HeaderHeight / 2);
    // Neither the press nor its repeats may change the month: it stays at 1 December 9999 or 1
    // January of year 1.
    EXPECT_EQ(calendar->FirstDate(), cxFirstOfMonth(c.value));
    const RECT name = calendar->MonthNameRect();
    const int x = (name.left + name.right) / 2, y = (name.top + name.bottom) / 2;
    // The button goes down on the month name and stays down; the release comes later, over the
    // list, as in a drag.
    Down(calendar, x, y);
    ASSERT_TRUE(calendar->MonthListShowing());
    TMonthListBox* list = calendar->MonthList();
    // Three item heights past the list, below it for the last month and above it for the first,
    // point the scrolling out of the range.
    const int far = c.rightArrow ? list->ClientHeight() + 3 * list->ItemHeight() : -3 * list->ItemHeight();
    MoveTo(list, 5, far);
    Advance(400);  // the list scrolls while the mouse is held beyond it
    // The mouse returns to the row at the list's edge, so the release falls on an item and not
    // outside.
    MoveTo(list, 5, c.rightArrow ? list->ClientHeight() - 2 : 2);
    Up(list, 5, c.rightArrow ? list->ClientHeight() - 2 : 2);
    EXPECT_FALSE(calendar->MonthListShowing());
    // Clamping must change nothing, which holds for any month within the range; which month was
    // chosen is left open.
    EXPECT_EQ(calendar->FirstDate(), cxCalendarClampDate(calendar->FirstDate()));
    Key(VK_ESCAPE);
    Leave();
    // Browsing the months and pressing Escape leaves the value as it was.
    EXPECT_EQ(Stamp(edit_->EditValue()), Stamp(VarFromDateTime(c.value)));
  }
}

TEST_F(CxDateEditCalendarOnScreenTest, FreedWhileItsCalendarIsOpen) {
  ShowEdit(VarFromDateTime(EncodeDate(2005, 6, 1)));
  Key(VK_F4);
  ASSERT_TRUE(CalendarShown());
  // The calendar now stands on 2 June, a date not yet accepted, when the edit is freed.
  Key(VK_RIGHT);
  FreeEditAndGoOn();
}

TEST_F(CxDateEditCalendarOnScreenTest, FreedFromItsOwnHandlersWhenTheCalendarGivesTheDate) {
  // Both handlers are tried with both ways of giving a date, which makes four runs, each with a
  // new edit.
  for (const char* handler : {"OnEditValueChanged", "OnCloseUp"})
  for (const bool todayButton : {false, true}) {
    SCOPED_TRACE(std::string(handler) + (todayButton ? ", the Today button" : ", Enter"));
    ShowEdit(VarFromDateTime(EncodeDate(2005, 6, 1)));
    bool freed = false;
    TNotifyEvent freeIt = [this, &freed](TObject*) {
      if (freed) return;
      // The flag is set before the delete, so an event raised during the destruction returns at
      // once and does not delete again. It also tells the test that the handler ran.
      freed = true;
      delete edit_;
      // The fixture must not go on using the deleted edit.
      edit_ = nullptr;
    };
    if (std::string(handler) == "OnCloseUp")
      edit_->Properties()->OnCloseUp = freeIt;
    else
      edit_->Properties()->OnEditValueChanged = freeIt;
    Key(VK_F4);
    ASSERT_TRUE(CalendarShown());
    if (todayButton) {
      // The button belongs to the calendar and may be gone once the click returns, so it is not
      // used after that.
      TcxButton* today = edit_->Calendar()->TodayButton();
      Click(today, today->Width() / 2, today->Height() / 2);
    } else {
      Key(VK_RIGHT);
      Key(VK_RETURN);
    }
    // Messages still queued for the deleted edit or its calendar are handled here, where they
    // would show a use of either.
    Pump();
    EXPECT_TRUE(freed);
    // A click must still reach another control and focus it, so the form goes on taking input
    // without the edit.
    Click(other_, 5, 5);
    EXPECT_TRUE(other_->Focused());
  }
}

}  // namespace
