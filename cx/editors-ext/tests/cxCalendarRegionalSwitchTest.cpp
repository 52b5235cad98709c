// A shown calendar while the regional settings switch between a locale whose week starts on Sunday
// and one whose week starts on Monday: the days move to their new columns on the screen at once,
// and the keys and the mouse find the days where they are now drawn.
#include "cx/editors-ext/cxCalendar.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/forms/Colors.h"
#include "platform/rtl/DateTime.h"

namespace cx_calendar_regional_switch_test {

class CxCalendarRegionalSwitchTest : public CxLocaleControlsTest {
 protected:
  CxCalendarRegionalSwitchTest() : CxLocaleControlsTest("en-US") {}

  void SetUp() override {
    CxLocaleControlsTest::SetUp();
    form_ = MakeForm(100, 100, 400, 400);
    calendar_ = Add<TcxCustomCalendar>(form_, 10, 10, 20, 20);
    calendar_->SetSelectDate(kWednesday);
    form_->Show();
    Pump();
  }

  // Whether the screen shows the cell of ADate, where the calendar now puts it, as selected.
  bool DrawnSelected(TDateTime ADate) {
    const RECT cell = calendar_->DateCellRect(ADate);
    return ColorToRGB(ScreenPixel(calendar_, cell.left + 2, cell.top + 2)) == ColorToRGB(clHighlight);
  }

  // 4 March 2026, a Wednesday; the month begins on a Sunday.
  static inline const TDateTime kWednesday = EncodeDate(2026, 3, 4);
  TForm* form_ = nullptr;
  TcxCustomCalendar* calendar_ = nullptr;
};

TEST_F(CxCalendarRegionalSwitchTest, DaysMoveToTheirNewColumnsWhileShown) {
  const RECT sundayFirst = calendar_->DateCellRect(kWednesday);
  ASSERT_TRUE(DrawnSelected(kWednesday));

  SetLocale("ru-RU");
  Pump();

  const RECT mondayFirst = calendar_->DateCellRect(kWednesday);
  ASSERT_NE(sundayFirst.left, mondayFirst.left) << "the week starts on another day";
  EXPECT_TRUE(DrawnSelected(kWednesday)) << "the selected day is drawn in its new column";
  EXPECT_NE(ColorToRGB(ScreenPixel(calendar_, sundayFirst.left + 2, sundayFirst.top + 2)), ColorToRGB(clHighlight))
      << "nothing is left highlighted where the day stood before";

  // Home goes to the first day of the week as the new settings count it: Monday the 2nd.
  calendar_->SetFocus();
  Pump();
  Key(VK_HOME);
  EXPECT_EQ(EncodeDate(2026, 3, 2), calendar_->SelectDate());
  const RECT monday = calendar_->DateCellRect(EncodeDate(2026, 3, 2));
  EXPECT_EQ(EncodeDate(2026, 3, 2), calendar_->GetDateAtPos({monday.left + 2, monday.top + 2}));
}

}  // namespace cx_calendar_regional_switch_test
