// The calendar driven by the mouse as a user sees it: a day picked at the place its metrics give it
// under each locale's first day of the week, the settings changed while the editor is shown.
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "platform/rtl/DateTime.h"

namespace {

class DxCalendarByMouseTest : public DxEditorsLocaleTest {
 protected:
  TdxInplaceDateEdit* ShowDateEditor(TDateTime Date) {
    return MakeShown<TdxInplaceDateEdit>([&](TdxInplaceDateEdit& e) { e.SetEditValue(VarFromDateTime(Date)); });
  }
  // The screen point in the middle of the day cell at Row, Column as the calendar's metrics place
  // it: "0" is w0 wide and h0 high; days start 2 w0 in, below a caption of h0 + 5 and a weekday
  // row of h0 + 3; cells are 3 w0 by h0 + 2.
  static POINT DayCellPoint(TdxGridDatePopup* Calendar, int Row, int Column) {
    const int colWidth = Calendar->DayColWidth();
    const int rowHeight = Calendar->DayRowHeight();
    const int h0 = rowHeight - 2;
    const int x = colWidth * 2 / 3 + Column * colWidth + colWidth / 2;
    const int y = (h0 + 5) + (h0 + 3) + Row * rowHeight + rowHeight / 2;
    return Calendar->ClientToScreen(POINT{x, y});
  }
  void ClickAt(POINT Screen) {
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, Screen);
    Pump();
  }
};

TEST_F(DxCalendarByMouseTest, DayUnderTheClickFollowsTheFirstDayOfTheWeekAcrossASettingsChange) {
  SwitchLocale("ru-RU");
  // 1 April 2024 is a Monday: with weeks from Monday it opens the grid's second row, the week
  // before filling the first (25 March ..); with weeks from Sunday the grid starts on 31 March.
  TdxInplaceDateEdit* edit = ShowDateEditor(EncodeDate(2024, 4, 1));
  Key(VK_F4);
  ASSERT_NE(edit->Calendar(), nullptr);
  ClickAt(DayCellPoint(edit->Calendar(), 0, 1));
  EXPECT_EQ(edit->GetDate(), EncodeDate(2024, 3, 26));
  EXPECT_FALSE(IsWindowVisible(edit->Calendar()->Handle()));

  SwitchLocale("en-US");  // the editor stays shown through the change
  Key(VK_F4);
  ASSERT_TRUE(IsWindowVisible(edit->Calendar()->Handle()));
  // March 2024 starts on a Friday: from Sunday the grid opens on 25 February, from Monday on the 26th.
  EXPECT_EQ(edit->Calendar()->MonthStart(), EncodeDate(2024, 3, 1));
  ClickAt(DayCellPoint(edit->Calendar(), 0, 1));
  EXPECT_EQ(edit->GetDate(), EncodeDate(2024, 2, 26));
  ExpectNoErrors();
}

}  // namespace
