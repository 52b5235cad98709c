// A press on a day of a date edit's calendar, dragged to another day and cut short before the button
// comes up (the cancel-mode message, another window taking the mouse): the calendar stays open with
// the day selected before the press, the release where the press was picks nothing, and Enter then
// keeps the edit's date.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors-ext/cxDateEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/rtl/DateTime.h"

namespace {

constexpr UINT kDayPressAltKey = 4;  // the modifier bit of a simulated key press

class CxPopupCalendarDayPressCutShortTest : public CxControlsTest {
 protected:
  static POINT Middle(TControl* AControl, const RECT& R) {
    return AControl->ClientToScreen(POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2});
  }
};

TEST_F(CxPopupCalendarDayPressCutShortTest, TheDaySelectedBeforeThePressComesBack) {
  struct Case {
    const char* name;
    std::function<void(TForm* AOther)> cut;
  };
  const Case cases[] = {
      {"the cancel-mode message", [](TForm*) { SendMessage(GetCapture(), WM_CANCELMODE, 0, 0); }},
      {"another window takes the mouse",
       [](TForm* AOther) {
         SetCapture(AOther->Handle());
         ReleaseCapture();
       }},
  };
  const TDateTime value = EncodeDate(2005, 6, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* other = MakeForm(700, 500, 100, 100);
    other->Show();
    TForm* form = MakeForm(100, 100, 400, 300);
    auto* edit = Add<TcxDateEdit>(form, 10, 10, 180, 21);
    edit->SetEditValue(VarFromDateTime(value));
    form->Show();
    Pump();
    edit->SetFocus();
    Pump();
    Key(VK_DOWN, kDayPressAltKey);
    ASSERT_TRUE(edit->DroppedDown());
    TcxPopupCalendar* calendar = edit->Calendar();
    const POINT tenth = Middle(calendar, calendar->DateCellRect(EncodeDate(2005, 6, 10)));
    const POINT twentieth = Middle(calendar, calendar->DateCellRect(EncodeDate(2005, 6, 20)));
    clock_->Advance(1000);
    SimulateMouseMove(tenth);
    SimulateMouseDown(TSimButton::Left, tenth);
    Pump();
    SimulateMouseMove(twentieth);
    Pump();
    ASSERT_NE(GetCapture(), nullptr);
    c.cut(other);
    Pump();
    SimulateMouseMove(POINT{tenth.x + 1, tenth.y});
    SimulateMouseMove(tenth);
    SimulateMouseUp(TSimButton::Left, tenth);
    Pump();
    EXPECT_TRUE(edit->DroppedDown());
    EXPECT_EQ(calendar->SelectDate(), value);
    EXPECT_EQ(edit->EditValue().AsDouble(), value);
    Key(VK_RETURN);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->EditValue().AsDouble(), value);
    delete form;
    Forget(form);
    delete other;
    Forget(other);
    Pump();
  }
}

}  // namespace
