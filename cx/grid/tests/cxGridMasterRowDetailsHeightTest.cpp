// How high an open master row's details are in the rows area: what the detail view needs, capped by
// the level's maximum, cut by the rows area's bottom; a row whose details are cut is laid out but
// not fully visible.
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridMasterRowViewInfo.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRows.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace grid_master_row_details_height {

class CxGridMasterRowDetailsHeightTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    pattern_ = AddEducationDetail();
    ShowPlainRows(40, 100, 80, 360, 400);
  }
  TcxGridRowsViewInfo* Rows() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->RowsViewInfo(); }
  TcxGridMasterDataRowViewInfo* Row(int AIndex) {
    return dynamic_cast<TcxGridMasterDataRowViewInfo*>(Rows()->Items(AIndex));
  }
  int DetailsHeight(int AIndex) {
    const RECT r = Row(AIndex)->DetailsSite()->Bounds;
    return r.bottom - r.top;
  }
  void SetRowsAreaHeight(int AHeight) {
    const int now = Rows()->ContentBounds.bottom - Rows()->ContentBounds.top;
    grid_->SetBounds(0, 0, grid_->Width(), grid_->Height() + AHeight - now);
    Pump();
    ASSERT_EQ(Rows()->ContentBounds.bottom - Rows()->ContentBounds.top, AHeight);
  }

  TcxGridDBTableView* pattern_ = nullptr;
};

// The rows area ends inside a row's details: they are cut to the room left, and the row is laid
// out but does not count as fully visible, so moving the focus onto it scrolls the view.
TEST_F(CxGridMasterRowDetailsHeightTest, DetailsCutByTheRowsAreaLeaveTheRowNotFullyVisible) {
  view_->ViewData()->Records(1)->SetExpanded(true);
  Pump();
  const int need = DetailsHeight(1);
  const int h = Rows()->DataRowHeight();
  SetRowsAreaHeight(2 * h + need / 2);
  ASSERT_TRUE(Row(1)->DetailsSiteVisible());
  EXPECT_EQ(DetailsHeight(1), need / 2);
  EXPECT_EQ(Row(1)->Bounds.bottom, Rows()->ContentBounds.bottom);
  EXPECT_EQ(Rows()->RowCount(), 2);
  EXPECT_EQ(Rows()->VisibleCount(), 1);
  EXPECT_TRUE(view_->ViewData()->Records(0)->GetFullyVisible());
  EXPECT_FALSE(view_->ViewData()->Records(1)->GetFullyVisible());
  // Down from the first row onto it: the view scrolls it to the top, where its details take all
  // the room below it.
  view_->Site()->SetFocus();
  view_->DataController()->ChangeFocusedRowIndex(0);
  Pump();
  Key(VK_DOWN);
  ASSERT_EQ(view_->DataController()->GetFocusedRowIndex(), 1);
  EXPECT_EQ(view_->Controller()->TopRecordIndex(), 1);
  EXPECT_EQ(DetailsHeight(0), Rows()->ContentBounds.bottom - Rows()->ContentBounds.top - h);
}

// An open row whose details have all the room they need shows every detail record from the first
// layout on: a detail wider than the row shows its horizontal bar, counted in its height, and no
// vertical one.
TEST_F(CxGridMasterRowDetailsHeightTest, DetailThatFitsShowsAllItsRecords) {
  // Each row's detail is made when it first opens, with the pattern's widths of that moment.
  const struct {
    int width, row, courses;
  } cases[] = {{60, 3, 1}, {250, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    for (int i = 0; i < pattern_->ColumnCount(); ++i) pattern_->Columns(i)->SetWidth(c.width);
    view_->ViewData()->Records(c.row)->SetExpanded(true);
    Pump();
    auto* detail = dynamic_cast<TcxGridTableView*>(
        static_cast<TcxGridMasterDataRow*>(view_->ViewData()->Records(c.row))->ActiveDetailGridView());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->Site()->HScrollBarVisible(), c.width == 250);
    EXPECT_FALSE(detail->Site()->VScrollBarVisible());
    EXPECT_EQ(static_cast<TcxGridTableViewInfo*>(detail->ViewInfo())->VisibleRecordCount(), c.courses);
    view_->ViewData()->Records(c.row)->SetExpanded(false);
    Pump();
  }
}

}  // namespace grid_master_row_details_height
