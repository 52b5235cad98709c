// A master row's details on a shown grid: expanding by a double click and the detail view's place
// while the master scrolls sideways.
#include <gtest/gtest.h>

#include "cx/grid/cxGridDetailsSite.h"
#include "cx/grid/cxGridMasterRowViewInfo.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRows.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

// Drives a 360 by 260 grid with simulated mouse and key input and reads the outcome from two
// sides: Record gives a row's state among the view's records, MasterRow its layout. SetUp prepares
// the grid but does not show it, so a test can still change widths and options before it calls
// Show, which also gives the master view the focus.
class CxGridMasterRowDetailsOnScreenTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    pattern_ = AddEducationDetail();
    pattern_->OptionsView()->SetScrollBars(ssNone);
    pattern_->OptionsView()->SetGroupByBox(false);
    view_->OptionsView()->SetGroupByBox(false);
    view_->OptionsBehavior()->SetImmediateEditor(false);
    grid_->SetBounds(0, 0, 360, 260);
  }
  void Show() {
    form_->Show();
    Pump();
    view_->Site()->SetFocus();
    Pump();
  }
  TcxGridTableViewInfo* ViewInfo() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  // AIndex counts laid-out rows from the top one, Record's index counts records, so the two agree
  // while the first record is at the top. Null means the row is not laid out as a master row.
  TcxGridMasterDataRowViewInfo* MasterRow(int AIndex) {
    return dynamic_cast<TcxGridMasterDataRowViewInfo*>(ViewInfo()->RowsViewInfo()->Items(AIndex));
  }
  TcxGridMasterDataRow* Record(int AIndex) {
    return static_cast<TcxGridMasterDataRow*>(view_->ViewData()->Records(AIndex));
  }
  void DoubleClickCell(int ARow, int AColumn) {
    const RECT r = MasterRow(ARow)->Cells(AColumn)->Bounds;
    const POINT p = At(view_->Site(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    // A second passes first, so that the first click cannot pair with an earlier one; the clock
    // stands still between the two clicks, which makes them a double click.
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, p);
    SimulateClick(TSimButton::Left, p);
    Pump();
  }
  TcxGridDBTableView* pattern_ = nullptr;
};

TEST_F(CxGridMasterRowDetailsOnScreenTest, DoubleClickExpandsAMasterRowOnlyWhenTheOptionAllowsIt) {
  Show();
  ASSERT_NE(MasterRow(1), nullptr);
  view_->OptionsBehavior()->SetExpandMasterRowOnDblClick(false);
  DoubleClickCell(1, 1);
  EXPECT_FALSE(Record(1)->Expanded());
  EXPECT_EQ(view_->DataController()->GetFocusedRowIndex(), 1);
  // An editor opened by the clicks is cancelled, so that the second double click starts without
  // one.
  if (view_->Controller()->IsEditing()) Key(VK_ESCAPE);
  view_->OptionsBehavior()->SetExpandMasterRowOnDblClick(true);
  DoubleClickCell(1, 1);
  EXPECT_TRUE(Record(1)->Expanded());
  ASSERT_TRUE(MasterRow(1)->DetailsSiteVisible());
}

TEST_F(CxGridMasterRowDetailsOnScreenTest, DetailKeepsItsLeftEdgeWhileTheMasterScrollsSideways) {
  for (int i = 0; i < view_->ColumnCount(); ++i) view_->Columns(i)->SetWidth(150);
  view_->OptionsView()->SetScrollBars(ssBoth);
  Show();
  const RECT button = MasterRow(0)->ExpandButtonBounds;
  Click(view_->Site(), (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  ASSERT_TRUE(MasterRow(0)->DetailsSiteVisible());
  auto* detail = Record(0)->ActiveDetailGridView();
  ASSERT_NE(detail, nullptr);
  // Plain copies from before the scrolling; the row's layout is asked for again afterwards.
  const int siteLeft = detail->Site()->Left();
  const RECT strip = MasterRow(0)->ExpandButtonCell()->Bounds;
  // The user scrolls the master view to the right with the keyboard.
  const RECT cell = MasterRow(0)->Cells(0)->Bounds;
  Click(view_->Site(), (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  for (int i = 0; i < view_->ColumnCount(); ++i) Key(VK_RIGHT);
  // Without any scrolling the comparisons below would hold by themselves.
  ASSERT_GT(view_->Controller()->LeftPos(), 0);
  ASSERT_TRUE(MasterRow(0)->DetailsSiteVisible());
  EXPECT_EQ(Record(0)->ActiveDetailGridView()->Site()->Left(), siteLeft);
  // The button strip ends where it ended: its right edge does not scroll.
  EXPECT_EQ(MasterRow(0)->ExpandButtonCell()->Bounds.right, strip.right);
  EXPECT_EQ(MasterRow(0)->DetailsSite()->Bounds.left, strip.right);
}

}  // namespace
