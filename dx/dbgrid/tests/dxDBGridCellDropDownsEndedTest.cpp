// The drop-downs of a grid cell's editor, ended by the keys and the mouse as a user gives them: the
// key that ends a drop-down ends only it (the cell keeps editing), and an ending that is no choice
// leaves the record's value alone.
#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxCalculator.h"
#include "dx/editors/dxDateEdit.h"
#include "platform/rtl/DateTime.h"

namespace {

// Opens the calendar or calculator of a cell's in-place editor with F4, ends it by a key or a
// click, and checks three things in turn: the pop-up's window, the grid's editing state and the
// stored field. The grid, dataset, clock and key helpers come from the base fixture. Each test
// first makes its grid with MakeGrid and then puts row 0 into editing with EditCell, since the
// pop-up belongs to the editor that call returns.
class DxDBGridCellDropDownsEndedTest : public DxDBColumnKindsKeysTest {
 protected:
  // HandleAllocated is asked before Handle(), which would otherwise create the window just to look
  // at it.
  static bool ShownOnScreen(TWinControl* Popup) {
    return Popup && Popup->HandleAllocated() && IsWindowVisible(Popup->Handle());
  }
  // The middle of the cell in screen coordinates, as the simulated mouse needs; the row must be in
  // view for its rectangle to mean anything.
  POINT CellPoint(int Row, int Column) {
    RECT r;
    grid->GetCellRect(grid->GetAbsoluteNode(Row), Column, r);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(grid->Handle(), &p);
    return p;
  }
  TDateTime BornOf(int Id) { return FieldOf(u"BORN", Id)->AsDateTime(); }
};

// Row 0 is the record of ID 1, born 15 March 2023 at 06:00.
const TDateTime kBorn = EncodeDateTime(2023, 3, 15, 6, 0, 0, 0);

TEST_F(DxDBGridCellDropDownsEndedTest, EscapeInTheCalendarClosesItAloneAndTheCellKeepsItsDate) {
  MakeGrid<TdxDBGridDateColumn>(u"BORN");
  auto* editor = EditCell<TdxInplaceDateEdit>(0);
  ASSERT_NE(editor, nullptr);
  Press(VK_F4);
  ASSERT_TRUE(ShownOnScreen(editor->Calendar()));
  // Moves the calendar off the stored day, so that Escape has a choice to discard; without it the
  // date check below would pass trivially.
  Press(VK_RIGHT);
  Press(VK_ESCAPE);
  EXPECT_FALSE(ShownOnScreen(editor->Calendar()));
  EXPECT_EQ(grid->State(), tsEditing);
  EXPECT_EQ(grid->InplaceEditor(), editor);
  EXPECT_EQ(editor->GetDate(), kBorn);
  EXPECT_EQ(grid->FocusedNode(), grid->GetAbsoluteNode(0));
  // With the calendar gone, this Escape reaches the cell and ends its editing.
  Press(VK_ESCAPE);
  EXPECT_NE(grid->State(), tsEditing);
  EXPECT_EQ(BornOf(1), kBorn);
}

TEST_F(DxDBGridCellDropDownsEndedTest, ClickOnAnotherRowWithTheCalendarOpenTakesNoDay) {
  MakeGrid<TdxDBGridDateColumn>(u"BORN");
  auto* editor = EditCell<TdxInplaceDateEdit>(0);
  ASSERT_NE(editor, nullptr);
  Press(VK_F4);
  // Taken before the click, so that the later check need not go through the editor of a cell that
  // has been left.
  TdxGridDatePopup* calendar = editor->Calendar();
  ASSERT_TRUE(ShownOnScreen(calendar));
  Press(VK_RIGHT);
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, CellPoint(2, 0));
  Pump();
  EXPECT_FALSE(ShownOnScreen(calendar));
  EXPECT_EQ(grid->FocusedNode(), grid->GetAbsoluteNode(2));
  // A pending edit is posted first, so a day taken by mistake would be saved and seen by the next
  // check.
  if (kinds->State() != dsBrowse) kinds->Post();
  EXPECT_EQ(BornOf(1), kBorn);
}

TEST_F(DxDBGridCellDropDownsEndedTest, EnterInTheCalendarTakesTheDayWithItsTimeAndStaysOnTheRow) {
  MakeGrid<TdxDBGridDateColumn>(u"BORN", [](TdxDBGridDateColumn* c) { c->SetSaveTime(true); });
  auto* editor = EditCell<TdxInplaceDateEdit>(0);
  ASSERT_NE(editor, nullptr);
  Press(VK_F4);
  Press(VK_RIGHT);
  Press(VK_RETURN);
  EXPECT_FALSE(ShownOnScreen(editor->Calendar()));
  EXPECT_EQ(grid->State(), tsEditing);
  EXPECT_EQ(grid->FocusedNode(), grid->GetAbsoluteNode(0));
  // A TDateTime counts days, so one day on from 15 March 06:00 is 16 March 06:00, with the time of
  // day kept.
  EXPECT_NEAR(editor->GetDate(), kBorn + 1, 1e-9);
  Press(VK_RETURN);  // the cell's own Enter now saves it
  if (kinds->State() != dsBrowse) kinds->Post();
  // The tolerance is wider here, about a tenth of a second, because the value has been through the
  // field.
  EXPECT_NEAR(BornOf(1), kBorn + 1, 1e-6);
}

TEST_F(DxDBGridCellDropDownsEndedTest, EscapeInTheCalculatorClosesItAloneKeepingWhatItWrote) {
  MakeGrid<TdxDBGridCalcColumn>(u"AMOUNT");
  auto* editor = EditCell<TdxInplaceCalcEdit>(0);
  ASSERT_NE(editor, nullptr);
  Press(VK_F4);
  ASSERT_TRUE(ShownOnScreen(editor->CalculatorPopup()));
  SimulateText(u"2+3");
  Pump();
  Press(VK_ESCAPE);
  EXPECT_FALSE(ShownOnScreen(editor->CalculatorPopup()));
  EXPECT_EQ(grid->State(), tsEditing);
  EXPECT_EQ(grid->InplaceEditor(), editor);
  // The plus still waits for its second operand, so the text holds the 3 typed last and not the
  // sum 5.
  EXPECT_EQ(StringToUtf8(editor->Text()), "3");
  Press(VK_ESCAPE);  // the cell's own Escape drops the edit
  EXPECT_NE(grid->State(), tsEditing);
  EXPECT_DOUBLE_EQ(FieldOf(u"AMOUNT", 1)->AsFloat(), 12.5);
}

TEST_F(DxDBGridCellDropDownsEndedTest, EnterInTheCalculatorIsItsEqualsAndTheCellKeepsEditing) {
  for (bool quickClose : {false, true}) {
    SCOPED_TRACE(quickClose ? "quick close" : "no quick close");
    MakeGrid<TdxDBGridCalcColumn>(u"AMOUNT", [&](TdxDBGridCalcColumn* c) { c->SetQuickClose(quickClose); });
    auto* editor = EditCell<TdxInplaceCalcEdit>(0);
    ASSERT_NE(editor, nullptr);
    Press(VK_F4);
    SimulateText(u"2+3");
    Pump();
    Press(VK_RETURN);
    EXPECT_FALSE(ShownOnScreen(editor->CalculatorPopup()));
    EXPECT_EQ(StringToUtf8(editor->Text()), "5");
    EXPECT_EQ(grid->State(), tsEditing);
    EXPECT_EQ(grid->FocusedNode(), grid->GetAbsoluteNode(0));
    // Drops the edit, so the 5 is not saved before the next pass makes its own grid.
    Press(VK_ESCAPE);
  }
}

}  // namespace
