// Rows selected in an expanded detail stay selected, and look selected, when the master's dataset
// changes and the master reloads its records.
#include "cx/grid/cxGridRows.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace cx_grid_detail_selection_after_master_reload_test {

class CxGridDetailSelectionAfterMasterReloadTest : public CxGridDBTableViewTest {
 protected:
  TcxCustomGridView* OnlyClone(TcxGridDBTableView* APattern) {
    EXPECT_EQ(APattern->CloneCount(), 1);
    return APattern->CloneCount() == 1 ? APattern->Clones(0) : nullptr;
  }
};

TEST_F(CxGridDetailSelectionAfterMasterReloadTest, SelectedCoursesStaySelectedOnTheScreen) {
  TcxGridDBTableView* pattern = AddEducationDetail();
  pattern->OptionsSelection()->SetMultiSelect(true);
  ShowLaidOut(400, 300);
  view_->DataController()->ChangeDetailExpanding(0, true);
  Pump();
  TcxCustomGridView* clone = OnlyClone(pattern);
  ASSERT_NE(clone, nullptr);
  TcxCustomDataController* dc = clone->DataController();
  ASSERT_EQ(dc->GetRowCount(), 2);  // Orlova's Law and Tax
  ASSERT_TRUE(dc->MultiSelect());
  const std::vector<TColor> unselected = SitePixels(clone);
  dc->ChangeRowSelection(0, true);
  dc->ChangeRowSelection(1, true);
  Pump();
  const std::vector<TColor> selected = SitePixels(clone);
  ASSERT_NE(selected, unselected);

  // The appended person takes the focus and scrolls Orlova away: focusing her again brings the
  // detail back into view.
  people_->AppendRecord({Variant(), Variant(String(u"Novak")), Variant(String(u"Oslo"))});
  Pump();
  view_->DataController()->ChangeFocusedRowIndex(0);
  Pump();

  ASSERT_TRUE(view_->DataController()->GetDetailExpanding(0));
  clone = OnlyClone(pattern);
  ASSERT_NE(clone, nullptr);
  dc = clone->DataController();
  ASSERT_EQ(dc->GetRowCount(), 2);
  EXPECT_EQ(dc->GetSelectedCount(), 2);
  EXPECT_TRUE(dc->IsRowSelected(0));
  EXPECT_TRUE(dc->IsRowSelected(1));
  ASSERT_TRUE(clone->IsVisibleInGrid());
  EXPECT_EQ(PixelDifference(SitePixels(clone), selected, clone->Site()->ClientRect().right), "none");
}

}  // namespace cx_grid_detail_selection_after_master_reload_test
