// The date editor's calendar with a press held on it, ended by Escape or by the host hiding the
// editor: the scrolling stops, the mouse is free and no date is chosen.
#include "dx/editors/dxCalendar.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

class DxCalendarGestureTest : public DxEditorsTest {
 protected:
  TdxGridDatePopup* OpenCalendar() {
    edit_ = ShowOnNewHost<TdxInplaceDateEdit>();
    edit_->SetEditValue(VarFromDateTime(46000.0));
    Key(VK_F4);
    return edit_->Calendar();
  }
  static POINT Middle(TControl* C, const RECT& R) {
    return C->ClientToScreen(POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2});
  }
  TdxInplaceDateEdit* edit_ = nullptr;
};

TEST_F(DxCalendarGestureTest, HeldPressEndsWithTheCalendar) {
  enum Held { Arrow, MonthList };
  enum Cut { Escape, Hidden };
  for (Held held : {Arrow, MonthList}) {
    for (Cut cut : {Escape, Hidden}) {
      SCOPED_TRACE(testing::Message() << "held " << held << " cut " << cut);
      TdxGridDatePopup* calendar = OpenCalendar();
      ASSERT_TRUE(calendar && IsWindowVisible(calendar->Handle()));
      const TDateTime month = calendar->MonthStart();
      clock_->Advance(1000);
      const POINT at = Middle(calendar, held == Arrow ? calendar->RightArrowRect() : calendar->CaptionRect());
      SimulateMouseMove(at);
      SimulateMouseDown(TSimButton::Left, at);
      Pump();
      if (held == Arrow) {
        clock_->Advance(500);
        Pump();
        EXPECT_GT(calendar->MonthStart(), month);  // scrolls while held
      }
      if (cut == Escape)
        Key(VK_ESCAPE);
      else
        edit_->HideEdit();
      Pump();
      EXPECT_FALSE(IsWindowVisible(calendar->Handle()));
      const TDateTime shown = calendar->MonthStart();
      clock_->Advance(1000);
      Pump();
      EXPECT_EQ(calendar->MonthStart(), shown);  // the scrolling stopped with the calendar
      SimulateMouseUp(TSimButton::Left, at);
      Pump();
      EXPECT_EQ(GetCapture(), nullptr);
      EXPECT_EQ(edit_->GetDate(), 46000.0);
      EXPECT_FALSE(edit_->DropDownShown);
      FreeForm(GetParentForm(shownHost_));
    }
  }
}

}  // namespace
