// The calendar's month list held open by the mouse and cut short: a switch to another program or to
// another form of this one, the mouse capture taken away, the calendar freed. The list goes, its scrolling stops, no month is taken,
// the mouse is free, and nothing runs on a freed calendar.
#include "cx/editors-ext/cxCalendar.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/rtl/DateTime.h"

namespace cx_calendar_month_list_cut_short_test {

// Each value names one way to interrupt a held month list, and the parameterized test runs it
// twice: with the mouse below the list while it scrolls, and over a row. Every pass builds its own
// form, presses the month name without releasing, interrupts, then moves the clock on to expose
// scrolling that survived. The release comes last, except where the calendar is freed and that
// pass ends early.
enum class CutBy { ApplicationDeactivated, FormDeactivated, CaptureTaken, CalendarFreed };

struct CutCase {
  const char* name;
  CutBy how;
};

class CxCalendarMonthListCutShortTest : public CxControlsTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CxCalendarMonthListCutShortTest, ListGoesAndScrollingStops) {
  for (bool overARow : {false, true}) {
    SCOPED_TRACE(overARow ? "held over a later month" : "held below the list, scrolling");
    TForm* form = MakeForm(100, 100, 400, 400);
    auto* calendar = Add<TcxCustomCalendar>(form, 10, 10, 20, 20);
    calendar->SetSelectDate(EncodeDate(2005, 6, 15));
    form->Show();
    Pump();
    const RECT name = calendar->MonthNameRect();
    Down(calendar, (name.left + name.right) / 2, (name.top + name.bottom) / 2);
    TMonthListBox* list = calendar->MonthList();
    ASSERT_TRUE(calendar->MonthListShowing());
    if (overARow) {
      // The middle of the row at index 5. The list opens with the shown month at index 3, so this
      // row is August 2005, and taking it by mistake would show against June.
      MoveTo(list, 5, list->GetBorderWidth(1) + 5 * list->ItemHeight() + list->ItemHeight() / 2);
      ASSERT_EQ(5, list->ItemIndex());
    } else {
      MoveTo(list, 5, list->Height() + 2 * list->ItemHeight());
      ASSERT_TRUE(list->Scrolling());
      Advance(300);
    }
    // Read after the scrolling so far, so the later comparison catches only months scrolled after
    // the interruption.
    const TDateTime topDate = list->TopDate();

    switch (GetParam().how) {
      case CutBy::ApplicationDeactivated:
        SetApplicationActive(false);
        Pump();
        SetApplicationActive(true);
        Pump();
        break;
      case CutBy::FormDeactivated: {
        TForm* other = MakeForm(600, 500, 120, 80);
        other->Show();
        SetActiveWindow(other->Handle());
        Pump();
        break;
      }
      case CutBy::CaptureTaken:
        // The form takes the capture and gives it up again, so a capture found later cannot be the
        // form's own.
        SetCapture(form->Handle());
        Pump();
        ReleaseCapture();
        Pump();
        break;
      case CutBy::CalendarFreed:
        delete calendar;
        Pump();
        // A scroll timer outliving the calendar would get its chance to fire here, while the form
        // still exists.
        Advance(1000);
        EXPECT_EQ(nullptr, GetCapture());
        delete form;
        Forget(form);
        // Goes on to the next mouse position, as the checks after the switch would use the freed
        // calendar and its list.
        continue;
    }

    Advance(1000);
    EXPECT_FALSE(calendar->MonthListShowing());
    EXPECT_FALSE(list->Scrolling());
    EXPECT_EQ(topDate, list->TopDate()) << "no more months scrolled";
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ(EncodeDate(2005, 6, 1), calendar->FirstDate()) << "no month under the mouse was taken";
    // The button held since the press comes up only now, and this late release must not take a
    // month either.
    Up(calendar, 5, 5);
    EXPECT_EQ(EncodeDate(2005, 6, 1), calendar->FirstDate());
    delete form;
    Forget(form);
    Pump();
  }
}

INSTANTIATE_TEST_SUITE_P(Gestures, CxCalendarMonthListCutShortTest,
                         ::testing::Values(CutCase{"ApplicationDeactivated", CutBy::ApplicationDeactivated},
                                           CutCase{"FormDeactivated", CutBy::FormDeactivated},
                                           CutCase{"CaptureTaken", CutBy::CaptureTaken},
                                           CutCase{"CalendarFreed", CutBy::CalendarFreed}),
                         [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

}  // namespace cx_calendar_month_list_cut_short_test
