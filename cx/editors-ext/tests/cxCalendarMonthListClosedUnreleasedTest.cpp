// The calendar's month list held open over a later month and closed before the button comes up (Esc,
// the form hidden, the calendar disabled): the list goes and the calendar keeps its month; only a
// release over the list takes the month under it.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors-ext/cxCalendar.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/rtl/DateTime.h"

namespace {

class CxCalendarMonthListClosedUnreleasedTest : public CxControlsTest {
 protected:
  // Presses the month name and holds the mouse over the list's sixth row; the point, on screen.
  POINT HoldOverALaterMonth(TcxCustomCalendar* ACalendar) {
    const RECT name = ACalendar->MonthNameRect();
    clock_->Advance(1000);
    Down(ACalendar, (name.left + name.right) / 2, (name.top + name.bottom) / 2);
    TMonthListBox* list = ACalendar->MonthList();
    RECT window{};
    GetWindowRect(list->Handle(), &window);
    const POINT row{window.left + 5,
                    window.top + list->GetBorderWidth(1) + 5 * list->ItemHeight() + list->ItemHeight() / 2};
    SimulateMouseMove(row);
    Pump();
    return row;
  }
};

TEST_F(CxCalendarMonthListClosedUnreleasedTest, OnlyTheReleaseTakesTheMonth) {
  struct Case {
    const char* name;
    std::function<void(TForm*, TcxCustomCalendar*)> end;
  };
  const Case cases[] = {
      {"Esc", [](TForm*, TcxCustomCalendar*) { Key(VK_ESCAPE); }},
      {"the form hidden", [](TForm* AForm, TcxCustomCalendar*) { AForm->Hide(); }},
      {"the calendar disabled", [](TForm*, TcxCustomCalendar* ACalendar) { ACalendar->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* form = MakeForm(100, 100, 400, 400);
    auto* calendar = Add<TcxCustomCalendar>(form, 10, 10, 20, 20);
    calendar->SetSelectDate(EncodeDate(2005, 6, 15));
    form->Show();
    Pump();
    calendar->SetFocus();
    Pump();
    const TDateTime month = calendar->FirstDate();
    const POINT row = HoldOverALaterMonth(calendar);
    ASSERT_TRUE(calendar->MonthListShowing());
    ASSERT_EQ(calendar->MonthList()->ItemIndex(), 5);
    c.end(form, calendar);
    Pump();
    EXPECT_FALSE(calendar->MonthListShowing());
    EXPECT_EQ(calendar->FirstDate(), month);
    SimulateMouseUp(TSimButton::Left, row);
    Pump();
    EXPECT_EQ(calendar->FirstDate(), month);
    EXPECT_EQ(GetCapture(), nullptr);
    delete form;
    Forget(form);
    Pump();
  }
  // Held to the release, the list takes the month under the mouse.
  TForm* form = MakeForm(100, 100, 400, 400);
  auto* calendar = Add<TcxCustomCalendar>(form, 10, 10, 20, 20);
  calendar->SetSelectDate(EncodeDate(2005, 6, 15));
  form->Show();
  Pump();
  const TDateTime month = calendar->FirstDate();
  const POINT row = HoldOverALaterMonth(calendar);
  SimulateMouseUp(TSimButton::Left, row);
  Pump();
  EXPECT_FALSE(calendar->MonthListShowing());
  EXPECT_EQ(calendar->FirstDate(), EncodeDate(2005, 8, 1));
  EXPECT_NE(calendar->FirstDate(), month);
}

}  // namespace
