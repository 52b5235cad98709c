// The calendar's day cells as the screen shows them: the picked day on the button face in the
// highlight-text colour, today framed in dark red, the days of the other months in grey text and
// the rest on the window colour; a key that moves the pick repaints both cells.
#include <gtest/gtest.h>

#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/DateTime.h"

namespace calendar_day_cell_colours {

class DxCalendarDayCellColoursTest : public DxEditorsTest {
 protected:
  // The calendar opened on Picked.
  TdxGridDatePopup* OpenOn(TDateTime Picked) {
    auto* edit =
        ShowOnNewHost<TdxInplaceDateEdit>([&](TdxInplaceDateEdit* e) { e->SetEditValue(Variant(Picked)); });
    Key(VK_F4);
    Pump();
    return edit->Calendar();
  }
  static COLORREF At(TWinControl* C, int X, int Y) {
    HDC dc = GetDC(C->Handle());
    const COLORREF p = GetPixel(dc, X, Y);
    ReleaseDC(C->Handle(), dc);
    return p;
  }
  static int Count(TWinControl* C, const RECT& R, COLORREF Colour) {
    int n = 0;
    for (int y = R.top; y < R.bottom; ++y)
      for (int x = R.left; x < R.right; ++x) n += At(C, x, y) == Colour;
    return n;
  }
  // A day of the shown month that is neither today nor Other.
  static TDateTime PlainDay(TDateTime Other) {
    const TDateTime today = Date();
    for (int d = 10; d < 20; ++d) {
      Word y, m, day;
      DecodeDate(today, y, m, day);
      const TDateTime candidate = EncodeDate(y, m, static_cast<Word>(d));
      if (candidate != today && candidate != Other) return candidate;
    }
    return today;
  }
};

TEST_F(DxCalendarDayCellColoursTest, ThePickedDayTodayAndTheOtherMonthsDaysHaveTheirColours) {
  const TDateTime today = Date();
  Word y, m, d;
  DecodeDate(today, y, m, d);
  const TDateTime picked = today == EncodeDate(y, m, 15) ? EncodeDate(y, m, 16) : EncodeDate(y, m, 15);
  TdxGridDatePopup* calendar = OpenOn(picked);
  ASSERT_TRUE(IsWindowVisible(calendar->Handle()));

  const RECT pickedCell = calendar->DayCellRect(picked);
  EXPECT_EQ(At(calendar, pickedCell.left + 1, pickedCell.top + 1), GetSysColor(COLOR_BTNFACE));
  EXPECT_GT(Count(calendar, pickedCell, GetSysColor(COLOR_HIGHLIGHTTEXT)), 0) << "the day number";

  const RECT todayCell = calendar->DayCellRect(today);
  const COLORREF darkRed = RGB(128, 0, 0);
  EXPECT_EQ(At(calendar, todayCell.left, todayCell.top), darkRed);
  EXPECT_EQ(At(calendar, todayCell.right - 1, todayCell.bottom - 1), darkRed);
  EXPECT_EQ(At(calendar, todayCell.left + 1, todayCell.top + 1), GetSysColor(COLOR_WINDOW));

  const TDateTime plain = PlainDay(picked);
  const RECT plainCell = calendar->DayCellRect(plain);
  EXPECT_EQ(At(calendar, plainCell.left + 1, plainCell.top + 1), GetSysColor(COLOR_WINDOW));
  EXPECT_GT(Count(calendar, plainCell, GetSysColor(COLOR_WINDOWTEXT)), 0);

  const RECT firstCell = calendar->DayCellRect(calendar->GetFirstVisibleDate());
  EXPECT_GT(Count(calendar, firstCell, GetSysColor(COLOR_GRAYTEXT)), 0) << "a day of the month before";
  EXPECT_EQ(Count(calendar, firstCell, GetSysColor(COLOR_WINDOWTEXT)), 0);
}

TEST_F(DxCalendarDayCellColoursTest, AKeyThatMovesThePickRepaintsBothCells) {
  const TDateTime today = Date();
  Word y, m, d;
  DecodeDate(today, y, m, d);
  const TDateTime picked = EncodeDate(y, m, d <= 20 ? 22 : 5);
  TdxGridDatePopup* calendar = OpenOn(picked);
  Key(VK_RIGHT);
  const RECT oldCell = calendar->DayCellRect(picked);
  const RECT newCell = calendar->DayCellRect(picked + 1);
  EXPECT_EQ(At(calendar, oldCell.left + 1, oldCell.top + 1), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(At(calendar, newCell.left + 1, newCell.top + 1), GetSysColor(COLOR_BTNFACE));
  EXPECT_GT(Count(calendar, newCell, GetSysColor(COLOR_HIGHLIGHTTEXT)), 0);
}

}  // namespace calendar_day_cell_colours
