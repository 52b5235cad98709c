// What stands below the rows and below a row: the footer and filter bar stay uncovered by a partly
// shown last row, group footers follow the footer mode for collapsed and expanded groups, and an
// expanded master row follows its detail's row count.
#include <gtest/gtest.h>

#include "cx/grid/cxGridDetailsSite.h"
#include "cx/grid/cxGridMasterRowViewInfo.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableFiltering.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableIndicatorViewInfo.h"
#include "cx/grid/cxGridTableRows.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "cx/grid/tests/cxGridShownTable.h"

namespace {

// Changes what stands under the rows of a shown grid, then compares pixels or row bounds from
// before and after. The text table fixture covers the footer, the filter bar and group footers.
// The database fixture opens a master row by mouse and filters its detail. Layout is only current
// after Pump, so it runs between a change and the next measurement.
class CxGridRowBottomPartsTest : public CxShownTableTest {
 protected:
  // Looks the row up afresh on each call, so it gives the row of the current layout. Group rows
  // count in the index as well as data rows.
  TcxCustomGridRowViewInfo* Row(int AIndex) const {
    return static_cast<TcxCustomGridRowViewInfo*>(ViewInfo()->RowsViewInfo()->Items(AIndex));
  }
};

TEST_F(CxGridRowBottomPartsTest, PartlyShownLastRowLeavesFooterAndFilterBarUntouched) {
  TTextRows many;
  for (int i = 0; i < 40; ++i) many.push_back({String(u"row"), String(u"text")});
  ShowTable(2, many, 400, 300, [this] {
    // A scroll bar could be there for forty rows and gone for one, which would change the pixels
    // for a reason other than the cut row.
    view_->OptionsView()->SetScrollBars(ssNone);
    view_->OptionsView()->SetFooter(true);
    view_->Filtering()->SetVisible(fvAlways);
  });
  TcxGridTableViewInfo* vi = ViewInfo();
  // RowCount takes in a partly shown row and VisibleCount does not. If whole rows filled the
  // height exactly, the comparison below would prove nothing.
  ASSERT_GT(vi->RowsViewInfo()->RowCount(), vi->RowsViewInfo()->VisibleCount()) << "the last row is cut";
  const RECT below{vi->Bounds.left, vi->FooterViewInfo()->Bounds.top, vi->Bounds.right, vi->Bounds.bottom};
  const std::vector<TColor> withCutRow = ScreenPixels(view_->Site(), below);
  // A single row ends well above the footer, so the strip now shows what it looks like with no row
  // near it.
  Fill({{u"row", u"text"}});
  Pump();
  ASSERT_EQ(ViewInfo()->RowsViewInfo()->RowCount(), 1);
  // The rectangle was taken from the first layout, so the footer must not have moved or the two
  // pixel sets would show different parts.
  ASSERT_EQ(ViewInfo()->FooterViewInfo()->Bounds.top, below.top);
  EXPECT_EQ(ScreenPixels(view_->Site(), below), withCutRow);
}

TEST_F(CxGridRowBottomPartsTest, GroupFootersFollowTheModeForCollapsedAndExpandedGroups) {
  ShowTable(2, {{u"a", u"1"}, {u"a", u"2"}, {u"b", u"3"}});
  view_->Columns(0)->SetGroupIndex(0);
  Pump();
  // Two collapsed groups.
  const struct {
    TcxGridGroupFootersMode Mode;
    bool CollapsedShows;
  } cases[] = {{gfInvisible, false}, {gfVisibleWhenExpanded, false}, {gfAlwaysVisible, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Mode));
    view_->OptionsView()->SetGroupFooters(c.Mode);
    Pump();
    const int groupHeight = ViewInfo()->RowsViewInfo()->GroupRowHeight();
    // Row 0 is the closed group a. Comparing with the flag checks both that a footer appears and
    // that it stays away.
    EXPECT_EQ(Row(0)->GetBottomPartHeight() > 0, c.CollapsedShows);
    EXPECT_EQ(Row(0)->Bounds.bottom - Row(0)->Bounds.top > groupHeight, c.CollapsedShows);
  }
  // Expanded: the footer closes the group after its last data row, not under the group row.
  view_->ViewData()->Expand(true);
  // gfInvisible is left out because these two modes must agree once the groups are open.
  for (TcxGridGroupFootersMode mode : {gfVisibleWhenExpanded, gfAlwaysVisible}) {
    SCOPED_TRACE(static_cast<int>(mode));
    view_->OptionsView()->SetGroupFooters(mode);
    Pump();
    // Rows: group a, 1, 2, group b, 3.
    EXPECT_EQ(Row(0)->GetBottomPartHeight(), 0);
    EXPECT_EQ(Row(1)->GetBottomPartHeight(), 0);
    // Group a holds rows 1 and 2, so its footer hangs under row 2. Group b has the single data row
    // 4, which is also its last.
    EXPECT_GT(Row(2)->GetBottomPartHeight(), 0);
    EXPECT_GT(Row(4)->GetBottomPartHeight(), 0);
    // The footer lies inside the bounds of row 2, so group b starts right where those bounds end.
    EXPECT_EQ(Row(3)->Bounds.top, Row(2)->Bounds.bottom);
  }
}

class CxGridMasterRowGrowthTest : public CxGridDBTableViewTest {};

TEST_F(CxGridMasterRowGrowthTest, ExpandedMasterRowFollowsItsDetailsRowCount) {
  TcxGridDBTableView* pattern = AddEducationDetail();
  pattern->OptionsView()->SetScrollBars(ssNone);
  pattern->OptionsView()->SetGroupByBox(false);
  // A filter bar appearing with the detail's filter would add height and hide the loss of one row.
  pattern->Filtering()->SetVisible(fvNever);
  view_->OptionsView()->SetScrollBars(ssNone);
  view_->OptionsView()->SetGroupByBox(false);
  grid_->SetBounds(0, 0, 360, 400);
  form_->Show();
  Pump();
  auto* vi = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo());
  // Fetches the row again on each call, since a new layout may replace the row objects. The cast
  // gives null for a row that is not a master data row.
  auto row = [vi](int AIndex) { return dynamic_cast<TcxGridMasterDataRowViewInfo*>(vi->RowsViewInfo()->Items(AIndex)); };
  const RECT button = row(0)->ExpandButtonBounds;
  Click(view_->Site(), (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  ASSERT_TRUE(row(0)->DetailsSiteVisible());
  auto* detail = static_cast<TcxGridTableView*>(
      static_cast<TcxGridMasterDataRow*>(view_->ViewData()->Records(0))->ActiveDetailGridView());
  ASSERT_EQ(detail->DataController()->GetRowCount(), 2);
  // Measured in the detail view itself, whose row height need not equal the master's.
  const int detailRow = static_cast<TcxGridTableViewInfo*>(detail->ViewInfo())->RowsViewInfo()->DataRowHeight();
  const int height = row(0)->Bounds.bottom - row(0)->Bounds.top;
  const int nextTop = row(1)->Bounds.top;
  // The detail's own filter leaves one of its two records.
  TcxDataFilterCriteria* filter = detail->DataController()->Filter();
  // Adding the condition and switching it on form one update, so the detail reacts once.
  filter->BeginUpdate();
  filter->AddItem(filter->Root(), detail->Columns(2), foEqual, Variant(String(u"Law")), u"Law");
  filter->SetActive(true);
  filter->EndUpdate();
  Pump();
  ASSERT_EQ(detail->DataController()->GetRowCount(), 1);
  // The detail goes from two rows to one, so the master row loses exactly one detail row height.
  // With a detail row of 18, a master row of 90 would become 72 and the next row would move up by
  // 18.
  EXPECT_EQ(row(0)->Bounds.bottom - row(0)->Bounds.top, height - detailRow);
  EXPECT_EQ(row(1)->Bounds.top, nextTop - detailRow);
  // Switching the filter off brings the second record back, which checks growth as well as
  // shrinking.
  filter->SetActive(false);
  Pump();
  ASSERT_EQ(detail->DataController()->GetRowCount(), 2);
  EXPECT_EQ(row(0)->Bounds.bottom - row(0)->Bounds.top, height);
  EXPECT_EQ(row(1)->Bounds.top, nextTop);
}

}  // namespace
