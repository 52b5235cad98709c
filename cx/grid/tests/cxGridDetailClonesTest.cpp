// A detail level's view is a pattern that is never shown itself; expanding a master record makes a
// clone of it that knows its pattern, its master and its master record.
#include "cx/grid/cxGridRows.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

// Follows a detail view from a lone pattern to the clones made for expanded master records.
// AddEducationDetail supplies the pattern, the master's data controller expands records, and the
// tests then reach the clones through the pattern, in the order they were made. No clone exists
// until a record is expanded, so the clone count shows whether an expansion produced a view.
class CxGridDetailClonesTest : public CxGridDBTableViewTest {};

TEST_F(CxGridDetailClonesTest, APatternIsNeverShownYetItsLayoutRequestsStillRun) {
  TcxGridDBTableView* pattern = AddEducationDetail();
  ShowLaidOut(400, 300);
  EXPECT_TRUE(pattern->IsPattern());
  EXPECT_FALSE(pattern->IsVisibleInGrid());
  EXPECT_TRUE(pattern->IsVisibleOrPattern());
  EXPECT_FALSE(pattern->CanFocus());

  // Requests recorded while the grid was first shown are dropped. The whole list is compared
  // afterwards, so a layout request for the master would fail the test too.
  layoutChanges_.clear();
  pattern->LayoutChanged(true);
  EXPECT_EQ(layoutChanges_, std::vector<TcxCustomGridView*>{pattern});

  // A pattern cannot take the focus, so this request leaves the master as the grid's focused view.
  pattern->SetFocused(true);
  EXPECT_EQ(grid_->FocusedView(), view_);
}

TEST_F(CxGridDetailClonesTest, AnExpandedMasterRecordGetsAClonePointingBackToItsPatternAndMaster) {
  TcxGridDBTableView* pattern = AddEducationDetail();
  ShowLaidOut(400, 300);
  ASSERT_EQ(pattern->CloneCount(), 0);

  view_->DataController()->ChangeDetailExpanding(0, true);
  Pump();
  ASSERT_EQ(pattern->CloneCount(), 1);
  TcxCustomGridView* clone = pattern->Clones(0);
  EXPECT_NE(clone, pattern);
  EXPECT_EQ(clone->ClassType(), pattern->ClassType());
  EXPECT_EQ(clone->PatternGridView(), pattern);
  // A pattern names itself as its pattern, so PatternGridView gives the same answer for it and for
  // its clones.
  EXPECT_EQ(pattern->PatternGridView(), pattern);
  EXPECT_FALSE(clone->IsPattern());
  EXPECT_TRUE(clone->IsDetail());
  EXPECT_EQ(clone->MasterGridView(), view_);
  EXPECT_TRUE(clone->HasAsMaster(view_));
  EXPECT_FALSE(view_->HasAsMaster(clone));
  EXPECT_EQ(clone->MasterRecordIndex(), 0);
  EXPECT_EQ(clone->Level(), pattern->Level());
  EXPECT_EQ(clone->Grid(), grid_);
  EXPECT_TRUE(clone->IsVisibleInGrid());
  EXPECT_EQ(clone->Site()->Parent(), view_->Site());
  EXPECT_EQ(clone->DataController()->GetRowCount(), 2);  // Orlova's Law and Tax

  // A second master record gets its own clone with its own rows.
  view_->DataController()->ChangeDetailExpanding(1, true);
  Pump();
  ASSERT_EQ(pattern->CloneCount(), 2);
  EXPECT_EQ(pattern->Clones(1)->MasterRecordIndex(), 1);
  EXPECT_EQ(pattern->Clones(1)->DataController()->GetRowCount(), 1);
}

TEST_F(CxGridDetailClonesTest, ADetailForgettingItsSizesMakesItsMasterRowForgetUnlessTheMasterIsKept) {
  TcxGridDBTableView* pattern = AddEducationDetail();
  ShowLaidOut(400, 300);
  view_->DataController()->ChangeDetailExpanding(0, true);
  Pump();
  ASSERT_EQ(pattern->CloneCount(), 1);
  TcxCustomGridView* clone = pattern->Clones(0);
  ASSERT_EQ(clone->MasterRowIndex(), 0);
  TcxCustomGridViewInfoCache* masterCache = view_->ViewInfoCache();
  const int rows = masterCache->Count();
  // Setting the count, even to the same number, leaves row 0 unassigned, so a later touch by the
  // clone can be seen.
  masterCache->SetCount(rows);
  ASSERT_FALSE(masterCache->IsItemAssigned(0));

  clone->ViewInfoCache()->UnassignValues(true);
  EXPECT_FALSE(masterCache->IsItemAssigned(0));
  // With true the master's cache was left alone. With false the call goes on to the clone's master
  // row, which shows as entry 0 becoming assigned while the other rows stay unassigned.
  clone->ViewInfoCache()->UnassignValues(false);
  EXPECT_TRUE(masterCache->IsItemAssigned(0));
  for (int row = 1; row < rows; ++row) EXPECT_FALSE(masterCache->IsItemAssigned(row)) << row;
}

TEST_F(CxGridDetailClonesTest, AMasterRecordTheLevelsEventGivesNoViewGetsNoDetailView) {
  TcxGridDBTableView* pattern = AddEducationDetail();
  pattern->Level()->OnGetGridView = [](TcxGridLevel*, TcxCustomGridRecord* AMasterRecord, TcxCustomGridView*& AGridView) {
    // Only record 1 has its view taken away; a call for another record, or with no master record,
    // keeps the view passed in.
    if (AMasterRecord && AMasterRecord->RecordIndex() == 1) AGridView = nullptr;
  };
  ShowLaidOut(400, 300);
  view_->DataController()->ChangeDetailExpanding(1, true);
  Pump();
  EXPECT_EQ(pattern->CloneCount(), 0);
  view_->DataController()->ChangeDetailExpanding(0, true);
  Pump();
  ASSERT_EQ(pattern->CloneCount(), 1);
  EXPECT_EQ(pattern->Clones(0)->MasterRecordIndex(), 0);
}

}  // namespace
