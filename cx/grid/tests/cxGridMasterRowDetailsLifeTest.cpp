// A master row's details while the row is open: expanded and collapsed with their own records,
// the active detail level hidden, and the linked pieces (detail level, pattern view, master
// dataset, the grid itself) freed or closed under an open row.
#include "cx/grid/cxGridMasterRowViewInfo.h"
#include "cx/grid/cxGridTableRows.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace grid_master_row_details_life {

class CxGridMasterRowDetailsLifeTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    pattern_ = AddEducationDetail();
    ShowPlainRows(40, 100, 80, 360, 300);
  }
  TcxGridMasterDataRow* Master(int ARow) {
    return dynamic_cast<TcxGridMasterDataRow*>(view_->ViewData()->Records(ARow));
  }
  // Orlova's row open on her two courses.
  TcxGridTableView* OpenFirst() {
    Master(0)->SetExpanded(true);
    Pump();
    auto* detail = dynamic_cast<TcxGridTableView*>(Master(0)->ActiveDetailGridView());
    EXPECT_NE(detail, nullptr);
    return detail;
  }
  std::vector<bool> DetailGroupsExpanded(TcxGridTableView* ADetail) {
    std::vector<bool> expanded;
    for (int i = 0; i < ADetail->ViewData()->RecordCount(); ++i)
      if (!ADetail->ViewData()->Records(i)->IsData()) expanded.push_back(ADetail->ViewData()->Records(i)->Expanded());
    return expanded;
  }

  void ExpectNoDetailShown() {
    for (int i = 0; i < view_->Site()->ControlCount(); ++i)
      EXPECT_FALSE(view_->Site()->Controls(i)->Visible() && view_->Site()->Controls(i)->Left() < 30000) << i;
  }

  TcxGridDBTableView* pattern_ = nullptr;
};

// A recursive expansion opens the details' groups too, and a recursive collapse closes them before
// it closes the row, so that the row opens again on closed groups.
TEST_F(CxGridMasterRowDetailsLifeTest, RecursiveExpansionReachesTheDetailsRecords) {
  pattern_->GetColumnByFieldName(u"PROGNAME")->SetGroupIndex(0);
  Pump();
  view_->ViewData()->Records(0)->Expand(true);
  Pump();
  ASSERT_TRUE(Master(0)->Expanded());
  auto* detail = dynamic_cast<TcxGridTableView*>(Master(0)->ActiveDetailGridView());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(DetailGroupsExpanded(detail), (std::vector<bool>{true, true}));
  view_->ViewData()->Records(0)->Collapse(true);
  Pump();
  EXPECT_FALSE(Master(0)->Expanded());
  Master(0)->SetExpanded(true);
  Pump();
  detail = dynamic_cast<TcxGridTableView*>(Master(0)->ActiveDetailGridView());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(DetailGroupsExpanded(detail), (std::vector<bool>{false, false}));
}

// A hidden detail level gives the row's active detail to the first visible one.
TEST_F(CxGridMasterRowDetailsLifeTest, HiddenActiveLevelGivesWayToTheFirstVisible) {
  AddSecondDetail(pattern_);
  Pump();
  OpenFirst();
  Master(0)->SetActiveDetailIndex(1);
  Pump();
  ASSERT_EQ(Master(0)->ActiveDetailIndex(), 1);
  grid_->RootLevel()->Items(0)->Items(1)->SetVisible(false);
  Pump();
  EXPECT_EQ(Master(0)->ActiveDetailIndex(), 0);
  ASSERT_NE(Master(0)->ActiveDetailLevel(), nullptr);
  EXPECT_EQ(Master(0)->ActiveDetailLevel(), grid_->RootLevel()->Items(0)->Items(0));
}

// Pieces freed or closed under an open row: nothing of the detail is left on the site, nothing
// freed is reached.
TEST_F(CxGridMasterRowDetailsLifeTest, DetailLevelFreedUnderAnOpenRow) {
  OpenFirst();
  delete grid_->RootLevel()->Items(0)->Items(0);
  Pump();
  EXPECT_EQ(dynamic_cast<TcxGridMasterDataRow*>(view_->ViewData()->Records(0)), nullptr);
  ExpectNoDetailShown();
}

TEST_F(CxGridMasterRowDetailsLifeTest, PatternViewFreedUnderAnOpenRow) {
  OpenFirst();
  delete pattern_;
  Pump();
  // The level stays, without a view to show.
  if (TcxGridMasterDataRow* row = Master(0)) {
    EXPECT_EQ(row->ActiveDetailGridView(), nullptr);
  }
  ExpectNoDetailShown();
}

TEST_F(CxGridMasterRowDetailsLifeTest, MasterDatasetClosedAndOpenedUnderAnOpenRow) {
  OpenFirst();
  people_->Close();
  Pump();
  EXPECT_EQ(view_->ViewData()->RecordCount(), 0);
  people_->Open();
  Pump();
  ASSERT_NE(Master(0), nullptr);
  Master(0)->SetExpanded(true);
  Pump();
  EXPECT_TRUE(Master(0)->Expanded());
}

TEST_F(CxGridMasterRowDetailsLifeTest, GridFreedUnderAnOpenRowWithTheFocusInside) {
  TcxGridTableView* detail = OpenFirst();
  ASSERT_NE(detail, nullptr);
  detail->Site()->SetFocus();
  Pump();
  delete grid_;
  grid_ = nullptr;
  Pump();
}

}  // namespace grid_master_row_details_life
