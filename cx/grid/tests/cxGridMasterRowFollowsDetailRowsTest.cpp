// An expanded master row follows its detail view's row count: a filter in the detail that leaves
// fewer rows makes the master row lower and the rows below it move up, and back again.
#include <gtest/gtest.h>

#include "cx/grid/cxGridDetailsSite.h"
#include "cx/grid/cxGridMasterRowViewInfo.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableFiltering.h"
#include "cx/grid/cxGridTableRows.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class CxGridMasterRowGrowthTest : public CxGridDBTableViewTest {};

TEST_F(CxGridMasterRowGrowthTest, ExpandedMasterRowFollowsItsDetailsRowCount) {
  TcxGridDBTableView* pattern = AddEducationDetail();
  pattern->OptionsView()->SetScrollBars(ssNone);
  pattern->OptionsView()->SetGroupByBox(false);
  pattern->Filtering()->SetVisible(fvNever);
  view_->OptionsView()->SetScrollBars(ssNone);
  view_->OptionsView()->SetGroupByBox(false);
  grid_->SetBounds(0, 0, 360, 400);
  form_->Show();
  Pump();
  auto* vi = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo());
  auto row = [vi](int AIndex) { return dynamic_cast<TcxGridMasterDataRowViewInfo*>(vi->RowsViewInfo()->Items(AIndex)); };
  const RECT button = row(0)->ExpandButtonBounds;
  Click(view_->Site(), (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  ASSERT_TRUE(row(0)->DetailsSiteVisible());
  auto* detail = static_cast<TcxGridTableView*>(
      static_cast<TcxGridMasterDataRow*>(view_->ViewData()->Records(0))->ActiveDetailGridView());
  ASSERT_EQ(detail->DataController()->GetRowCount(), 2);
  const int detailRow = static_cast<TcxGridTableViewInfo*>(detail->ViewInfo())->RowsViewInfo()->DataRowHeight();
  const int height = row(0)->Bounds.bottom - row(0)->Bounds.top;
  const int nextTop = row(1)->Bounds.top;
  // The detail's own filter leaves one of its two records.
  TcxDataFilterCriteria* filter = detail->DataController()->Filter();
  filter->BeginUpdate();
  filter->AddItem(filter->Root(), detail->Columns(2), foEqual, Variant(String(u"Law")), u"Law");
  filter->SetActive(true);
  filter->EndUpdate();
  Pump();
  ASSERT_EQ(detail->DataController()->GetRowCount(), 1);
  EXPECT_EQ(row(0)->Bounds.bottom - row(0)->Bounds.top, height - detailRow);
  EXPECT_EQ(row(1)->Bounds.top, nextTop - detailRow);
  filter->SetActive(false);
  Pump();
  ASSERT_EQ(detail->DataController()->GetRowCount(), 2);
  EXPECT_EQ(row(0)->Bounds.bottom - row(0)->Bounds.top, height);
  EXPECT_EQ(row(1)->Bounds.top, nextTop);
}

}  // namespace
