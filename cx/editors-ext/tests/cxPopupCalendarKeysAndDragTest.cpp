// The calendar in a date edit's drop-down: of the keys that close it only Enter confirms the day
// moved to; a day dragged to and then left by the mouse goes back to the edit's date on the screen,
// and a release outside the calendar confirms nothing.
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Colors.h"
#include "platform/rtl/DateTime.h"

namespace cx_popup_calendar_keys_and_drag_test {

class CxPopupCalendarTest : public CxControlsTest {
 protected:
  // A shown date edit on 1 June 2005 with its calendar dropped down and focused.
  TcxPopupCalendar* DroppedCalendar() {
    TForm* form = MakeForm(100, 100, 400, 360);
    edit_ = Add<TcxDateEdit>(form, 10, 10, 150, 21);
    form->Show();
    Pump();
    edit_->SetDate(EncodeDate(2005, 6, 1));
    edit_->SetFocus();
    Pump();
    Key(VK_F4);
    EXPECT_TRUE(edit_->DroppedDown());
    TcxPopupCalendar* calendar = edit_->Calendar();
    calendar->SetFocus();
    Pump();
    return calendar;
  }
  bool DrawnSelected(TcxPopupCalendar* ACalendar, TDateTime ADate) {
    const RECT cell = ACalendar->DateCellRect(ADate);
    return ColorToRGB(ScreenPixel(ACalendar, cell.left + 2, cell.top + 2)) == ColorToRGB(clHighlight);
  }
  static POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  TcxDateEdit* edit_ = nullptr;
};

struct ClosingKey {
  const char* name;
  UINT vk;
  UINT modifiers;
  bool confirms;
};

class CxPopupCalendarClosingKeyTest : public CxPopupCalendarTest, public ::testing::WithParamInterface<ClosingKey> {};

TEST_P(CxPopupCalendarClosingKeyTest, OnlyEnterConfirmsTheDayMovedTo) {
  const ClosingKey& k = GetParam();
  TcxPopupCalendar* calendar = DroppedCalendar();
  Key(VK_RIGHT);
  ASSERT_EQ(EncodeDate(2005, 6, 2), calendar->SelectDate());

  Key(k.vk, k.modifiers);
  Pump();

  EXPECT_FALSE(edit_->DroppedDown());
  EXPECT_EQ(k.confirms ? EncodeDate(2005, 6, 2) : EncodeDate(2005, 6, 1), edit_->Date());
}

INSTANTIATE_TEST_SUITE_P(Keys, CxPopupCalendarClosingKeyTest,
                         ::testing::Values(ClosingKey{"Enter", VK_RETURN, 0, true},
                                           ClosingKey{"Escape", VK_ESCAPE, 0, false},
                                           ClosingKey{"F4", VK_F4, 0, false},
                                           ClosingKey{"AltUp", VK_UP, 4, false},
                                           ClosingKey{"AltDown", VK_DOWN, 4, false}),
                         [](const ::testing::TestParamInfo<ClosingKey>& info) { return std::string(info.param.name); });

TEST_F(CxPopupCalendarTest, DayDraggedOutOfTheCalendarGoesBackToTheEditsDate) {
  TcxPopupCalendar* calendar = DroppedCalendar();
  const POINT tenth = Middle(calendar->DateCellRect(EncodeDate(2005, 6, 10)));
  const POINT twelfth = Middle(calendar->DateCellRect(EncodeDate(2005, 6, 12)));
  Down(calendar, tenth.x, tenth.y);
  MoveTo(calendar, twelfth.x, twelfth.y);
  EXPECT_EQ(EncodeDate(2005, 6, 12), calendar->SelectDate());
  EXPECT_TRUE(DrawnSelected(calendar, EncodeDate(2005, 6, 12)));

  MoveTo(calendar, calendar->Width() + 30, twelfth.y);  // out of the calendar, the button held
  EXPECT_EQ(EncodeDate(2005, 6, 1), calendar->SelectDate());
  EXPECT_TRUE(DrawnSelected(calendar, EncodeDate(2005, 6, 1)));
  EXPECT_FALSE(DrawnSelected(calendar, EncodeDate(2005, 6, 12)));

  Up(calendar, calendar->Width() + 30, twelfth.y);
  EXPECT_EQ(EncodeDate(2005, 6, 1), edit_->Date()) << "a release outside confirms nothing";
  if (edit_->DroppedDown()) Key(VK_ESCAPE);
  EXPECT_EQ(EncodeDate(2005, 6, 1), edit_->Date());
}

}  // namespace cx_popup_calendar_keys_and_drag_test
