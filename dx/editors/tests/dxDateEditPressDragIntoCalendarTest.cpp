// One gesture from the drop-down button into the calendar: released over a day it takes that day;
// released on the button it leaves the calendar open; cut short by Esc it takes nothing.
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/DateTime.h"

namespace {

// Follows one press that starts on the drop-down button and may end over a day. The press alone
// opens the calendar, the pointer then moves with the button still down, and the release or Esc
// decides the outcome. Each test also checks that no button stays pushed and that the mouse
// capture is given up, since either would spoil the next click.
class DxDateEditPressDragIntoCalendarTest : public DxEditorsTest {
 protected:
  TdxInplaceDateEdit* ShowDateEditor() {
    return ShowOnNewHost<TdxInplaceDateEdit>(
        [](TdxInplaceDateEdit* e) { e->SetEditValue(VarFromDateTime(EncodeDate(2024, 4, 10))); });
  }
  // Simulated mouse input takes screen points, so the cell's centre is converted from the
  // calendar's client coordinates.
  static POINT DayOnScreen(TdxGridDatePopup* Calendar, TDateTime Date) {
    const RECT r = Calendar->DayCellRect(Date);
    return Calendar->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  // Moves in two steps, first 3 pixels off the target and then onto it, so the pointer is seen
  // moving before it rests on the cell.
  static void DragTo(POINT Screen) {
    SimulateMouseMove(POINT{Screen.x + 3, Screen.y + 3});
    Pump();
    SimulateMouseMove(Screen);
    Pump();
  }
};

TEST_F(DxDateEditPressDragIntoCalendarTest, ReleaseOverADayTakesThatDay) {
  TdxInplaceDateEdit* edit = ShowDateEditor();
  PressAndHoldDropDownButton(edit);
  TdxGridDatePopup* calendar = edit->Calendar();
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(IsWindowVisible(calendar->Handle()));
  const POINT day = DayOnScreen(calendar, EncodeDate(2024, 4, 17));
  DragTo(day);
  // The only release of the gesture; no second press is made on the day.
  SimulateMouseUp(TSimButton::Left, day);
  Pump();
  EXPECT_FALSE(IsWindowVisible(calendar->Handle()));
  EXPECT_EQ(edit->GetDate(), EncodeDate(2024, 4, 17));
  EXPECT_TRUE(edit->GetModified());
  EXPECT_EQ(edit->PushedButton(), -1);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DxDateEditPressDragIntoCalendarTest, ReleaseOnTheButtonLeavesTheCalendarOpen) {
  TdxInplaceDateEdit* edit = ShowDateEditor();
  const POINT button = PressAndHoldDropDownButton(edit);
  TdxGridDatePopup* calendar = edit->Calendar();
  ASSERT_NE(calendar, nullptr);
  SimulateMouseUp(TSimButton::Left, button);
  Pump();
  EXPECT_TRUE(IsWindowVisible(calendar->Handle()));
  EXPECT_EQ(edit->PushedButton(), -1);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(edit->GetDate(), EncodeDate(2024, 4, 10));
  // Opening the calendar alone does not count as an edit.
  EXPECT_FALSE(edit->GetModified());
}

TEST_F(DxDateEditPressDragIntoCalendarTest, EscapeBeforeTheReleaseTakesNothing) {
  TdxInplaceDateEdit* edit = ShowDateEditor();
  const String textBefore = edit->Text();
  PressAndHoldDropDownButton(edit);
  TdxGridDatePopup* calendar = edit->Calendar();
  ASSERT_NE(calendar, nullptr);
  const POINT day = DayOnScreen(calendar, EncodeDate(2024, 4, 17));
  DragTo(day);
  // Sent while the pointer rests on 17 April with the button down, when a release would have taken
  // that day.
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(calendar->Handle()));
  EXPECT_EQ(GetCapture(), nullptr);
  // The button still comes up after Esc, over the place where the day was, and must find nothing
  // left to pick.
  SimulateMouseUp(TSimButton::Left, day);
  Pump();
  EXPECT_EQ(edit->GetDate(), EncodeDate(2024, 4, 10));
  EXPECT_EQ(edit->Text(), textBefore);
  EXPECT_EQ(edit->PushedButton(), -1);
  EXPECT_FALSE(edit->GetModified());
}

}  // namespace
