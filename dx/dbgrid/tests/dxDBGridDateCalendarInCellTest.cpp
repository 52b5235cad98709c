// A date cell's calendar opened with the keys inside the grid: its keys stay with the calendar, a
// picked day reaches the field with the cell's time of day, and ending the calendar leaves the cell
// editor open.
#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxDateEdit.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"
#include "platform/win/Input.h"

namespace date_calendar_in_cell {

class DateCalendarInCellTest : public DxDBColumnKindsKeysTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The BORN cell of the first record (2023-03-15 06:00) in a shown editor, its calendar open.
  TdxInplaceDateEdit* OpenCalendarInFirstCell() {
    MakeGrid<TdxDBGridDateColumn>(u"BORN", [&](TdxDBGridDateColumn* c) { c->SetUseEditMask(GetParam()); });
    grid->SetFocusedNode(grid->GetAbsoluteNode(0), 1, true);
    grid->SetFocusedColumn(1);
    grid->SetFocus();
    Pump();
    Press(VK_RETURN);
    auto* edit = dynamic_cast<TdxInplaceDateEdit*>(grid->InplaceEditor());
    if (!edit) return nullptr;
    Press(VK_DOWN, 4);
    return edit;
  }
  LocaleScope locale_{"en-US"};  // the settings come back after the grid went
};

TEST_P(DateCalendarInCellTest, APickedDayReachesTheFieldWithTheCellsTime) {
  TdxInplaceDateEdit* edit = OpenCalendarInFirstCell();
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(edit->DropDownShown);
  for (UINT vk : {VK_NEXT, VK_DOWN, VK_UP, VK_RIGHT, VK_END, VK_HOME}) Press(vk);
  // Those keys moved the calendar's day, never the grid's focused cell.
  EXPECT_EQ(grid->FocusedNode(), grid->GetAbsoluteNode(0));
  EXPECT_EQ(grid->GetFocusedColumn(), 1);
  Press(VK_RETURN);
  ASSERT_FALSE(edit->DropDownShown);
  ASSERT_EQ(grid->InplaceEditor(), edit);
  // April 16, 2023 is a Sunday, the first day of its week in this locale: End and Home come back to it.
  EXPECT_EQ(static_cast<int>(edit->GetDate()), static_cast<int>(EncodeDate(2023, 4, 16)));
  Press(VK_RETURN);
  if (kinds->State() == dsEdit) kinds->Post();
  // The masked text holds no time of day, so only the unmasked cell has one to keep.
  const TDateTime expected = GetParam() ? EncodeDate(2023, 4, 16) : EncodeDateTime(2023, 4, 16, 6, 0, 0, 0);
  EXPECT_DOUBLE_EQ(FieldOf(u"BORN", 1)->AsDateTime(), expected);
}

TEST_P(DateCalendarInCellTest, EscapeEndsTheCalendarAndThenTheCellEditor) {
  TdxInplaceDateEdit* edit = OpenCalendarInFirstCell();
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(edit->DropDownShown);
  Press(VK_NEXT);
  Press(VK_ESCAPE);
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(grid->State(), tsEditing);
  EXPECT_TRUE(IsWindowVisible(edit->Handle()) && edit->Focused());
  EXPECT_EQ(static_cast<int>(edit->GetDate()), static_cast<int>(EncodeDate(2023, 3, 15)));
  Press(VK_ESCAPE);
  EXPECT_NE(grid->State(), tsEditing);
  EXPECT_FALSE(IsWindowVisible(edit->Handle()));
  if (kinds->State() == dsEdit) kinds->Post();
  EXPECT_DOUBLE_EQ(FieldOf(u"BORN", 1)->AsDateTime(), EncodeDateTime(2023, 3, 15, 6, 0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(MaskedOrNot, DateCalendarInCellTest, ::testing::Bool());

}  // namespace date_calendar_in_cell
