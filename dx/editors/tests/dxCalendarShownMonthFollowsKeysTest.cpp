// The month a calendar shows while the keys move its day: it changes only when the day leaves the
// six weeks on screen, and then shows the earlier of the two months whose weeks hold the day.
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "platform/rtl/DateTime.h"

namespace {

class DxCalendarShownMonthFollowsKeysTest : public DxEditorsLocaleTest {};

TEST_F(DxCalendarShownMonthFollowsKeysTest, MonthChangesOnlyWhenTheDayLeavesTheGrid) {
  SwitchLocale("ru-RU");  // weeks from Monday: April 2024's grid runs 25 March .. 5 May
  auto* edit = MakeShown<TdxInplaceDateEdit>(
      [](TdxInplaceDateEdit& e) { e.SetEditValue(VarFromDateTime(EncodeDate(2024, 4, 30))); });
  Key(VK_F4);
  TdxGridDatePopup* calendar = edit->Calendar();
  ASSERT_NE(calendar, nullptr);
  struct TStep {
    const char* name;
    UINT key;
    int presses;
    TDateTime picked;
    TDateTime shownMonth;
  };
  const TStep steps[] = {
      {"Right to 1 May", VK_RIGHT, 1, EncodeDate(2024, 5, 1), EncodeDate(2024, 4, 1)},
      {"Right to 5 May, the grid's last day", VK_RIGHT, 4, EncodeDate(2024, 5, 5), EncodeDate(2024, 4, 1)},
      {"Right off the grid", VK_RIGHT, 1, EncodeDate(2024, 5, 6), EncodeDate(2024, 5, 1)},
      {"Left, back inside May's grid", VK_LEFT, 1, EncodeDate(2024, 5, 5), EncodeDate(2024, 5, 1)},
      // 5 April lies before May's grid (29 April ..); March's grid (26 February .. 7 April) holds it.
      {"Page Up to 5 April", VK_PRIOR, 1, EncodeDate(2024, 4, 5), EncodeDate(2024, 3, 1)},
      {"Down to 12 April, past March's grid", VK_DOWN, 1, EncodeDate(2024, 4, 12), EncodeDate(2024, 4, 1)},
      {"Up twice to 29 March, inside April's grid", VK_UP, 2, EncodeDate(2024, 3, 29), EncodeDate(2024, 4, 1)},
      {"Up to 22 March", VK_UP, 1, EncodeDate(2024, 3, 22), EncodeDate(2024, 3, 1)},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.name);
    for (int i = 0; i < s.presses; ++i) Key(s.key);
    EXPECT_EQ(calendar->GetPickStart(), s.picked);
    EXPECT_EQ(calendar->MonthStart(), s.shownMonth);
    const RECT cell = calendar->DayCellRect(s.picked);
    EXPECT_FALSE(IsRectEmpty(&cell));
  }
  Key(VK_RETURN);
  EXPECT_EQ(edit->GetDate(), EncodeDate(2024, 3, 22));
  ExpectNoErrors();
}

}  // namespace
