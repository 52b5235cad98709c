// The indicator column of a shown view while the user works the rows with keys and clicks: its glyph
// on the screen follows editing, cancelling and selecting without anything forcing a repaint.
#include <gtest/gtest.h>

#include <vector>

#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableIndicatorViewInfo.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

namespace cx_grid_indicator_follows_input_test {

// The tests read the indicator in two ways: the kind its cell reports and the pixels the screen
// shows for it. Comparing pixel snapshots taken before and after the input proves that the change
// was really painted, which the kind alone can't show. Nothing here asks for a repaint; the tests
// only send input and pump messages.
class CxGridIndicatorFollowsInputTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    view_->OptionsView()->SetIndicator(true);
    ShowPlainRows(40, 120, 80, 300, 200);
    view_->Site()->SetFocus();
    Pump();
  }
  TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  TcxGridIndicatorRowItemViewInfo* IndicatorCell(int ARow) {
    // The indicator also holds items that aren't row cells, so the cast filters them and the row's
    // view info picks the match. Glyph and Kind use the result directly, so ARow must be a row
    // that is laid out.
    TcxGridIndicatorViewInfo* indicator = Layout()->IndicatorViewInfo();
    for (int i = 0; i < indicator->Count(); ++i)
      if (auto* cell = dynamic_cast<TcxGridIndicatorRowItemViewInfo*>(indicator->Items(i)))
        if (cell->RowViewInfo() == Layout()->RowsViewInfo()->Items(ARow)) return cell;
    return nullptr;
  }
  // What the screen shows inside the indicator cell of a row.
  std::vector<TColor> Glyph(int ARow) {
    RECT r = IndicatorCell(ARow)->Bounds;
    // Two pixels are cut from each side, so the cell's edge takes no part in the comparisons.
    InflateRect(&r, -2, -2);
    return ScreenPixels(view_->Site(), r);
  }
  TcxIndicatorKind Kind(int ARow) { return IndicatorCell(ARow)->GetIndicatorKind(); }
  RECT Cell(int ARow, const char16_t* AFieldName) {
    auto* row = static_cast<TcxGridDataRowViewInfo*>(Layout()->RowsViewInfo()->Items(ARow));
    return row->Cells(Column(AFieldName)->VisibleIndex())->Bounds;
  }
};

TEST_F(CxGridIndicatorFollowsInputTest, TypingInACellShowsTheEditGlyphAndEscBringsTheArrowBack) {
  view_->DataController()->ChangeFocusedRowIndex(1);
  Column(u"SURNAME")->SetFocused(true);
  Pump();
  ASSERT_EQ(Kind(1), ikArrow);
  const std::vector<TColor> arrow = Glyph(1), plain = Glyph(0);
  // If the arrow looked the same as an unfocused row's cell, the later pixel comparisons would
  // prove nothing.
  ASSERT_NE(arrow, plain);
  SimulateText(u"X");
  Pump();
  EXPECT_EQ(Kind(1), ikEdit);
  const std::vector<TColor> edit = Glyph(1);
  EXPECT_NE(edit, arrow) << "the screen shows the edit glyph";
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  // The state is checked only after both Esc presses, so nothing is claimed about the moment
  // between them.
  EXPECT_EQ(Kind(1), ikArrow);
  EXPECT_EQ(Glyph(1), arrow) << "the cancelled edit shows the arrow again";
  EXPECT_EQ(StringToUtf8(people_->FieldByName(u"SURNAME")->AsString()), "Belov");
}

TEST_F(CxGridIndicatorFollowsInputTest, CtrlClicksSelectingRowsShowTheDotOnTheScreen) {
  view_->OptionsSelection()->SetMultiSelect(true);
  Pump();
  const std::vector<TColor> plain = Glyph(3);
  // The order matters: row 3 is clicked first and then loses the focus to row 0, so it ends up
  // selected but unfocused, with a dot, while row 0 has the arrow form.
  for (int row : {3, 0}) {
    const RECT cell = Cell(row, u"CITY");
    // A second between the clicks is longer than the usual double-click time, so they count as
    // separate clicks.
    clock_->Advance(1000);
    SimulateKeyDown(VK_CONTROL);
    SimulateClick(TSimButton::Left, At(view_->Site(), cell.left + 5, (cell.top + cell.bottom) / 2));
    SimulateKeyUp(VK_CONTROL);
    Pump();
  }
  ASSERT_EQ(view_->Controller()->FocusedRecordIndex(), 0);
  EXPECT_EQ(Kind(3), ikMultiDot);
  EXPECT_EQ(Kind(0), ikMultiArrow);
  EXPECT_NE(Glyph(3), plain) << "the selected unfocused row shows its dot";
  EXPECT_NE(Glyph(0), Glyph(3));
}

}  // namespace cx_grid_indicator_follows_input_test
