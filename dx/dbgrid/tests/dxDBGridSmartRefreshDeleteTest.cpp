// With smart refresh, records deleted through the dataset leave the grid: their rows go, and the
// rows that stay each stand for their own record.
#include <gtest/gtest.h>

#include "StaffGridTestSupport.h"

namespace {

class DxDBGridSmartRefreshDeleteTest : public StaffGridTest {
 protected:
  void SetUp() override { OpenStaff(kStaffTwoDepartments); }
  // Builds the grid inside a test rather than in SetUp, so one fixture serves the flat and the
  // grouped form.
  void MakeGrid(bool Grouped) {
    NewStaffGrid({u"ID", u"DEPT", u"SAL"}, [&](TdxDBGrid* g) {
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoSmartRefresh});
      g->SetShowSummaryFooter(true);
      g->Columns(2)->SetSummaryFooterType(cstSum);
      if (Grouped) g->Columns(1)->SetGroupIndex(0);
    });
    // The count is read again on every turn because expanding a node adds rows: two closed groups
    // of two records grow from 2 rows to 4 and then 6.
    for (int i = 0; i < grid->GetAbsoluteCount(); ++i) grid->GetAbsoluteNode(i)->SetExpanded(true);
    Pump();
  }
  void DeleteThroughDataSet(int Id) {
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_TRUE(staff->Locate(u"ID", Id, {}));
    staff->Delete();
    Pump();
  }
  // The keys of the record rows in row order.
  std::string RecordRows() {
    std::string s;
    for (int i = 0; i < grid->GetAbsoluteCount(); ++i) {
      auto* node = static_cast<TdxDBGridNode*>(grid->GetAbsoluteNode(i));
      // Rows with children are group rows and stand for no record; a flat grid has none.
      if (node->HasChildren()) continue;
      s += (s.empty() ? "" : ",") + StringToUtf8(VarToStr(node->KeyValue));
    }
    return s;
  }
  void ClickRowOf(int Id) {
    for (int i = 0; i < grid->GetAbsoluteCount(); ++i) {
      auto* node = static_cast<TdxDBGridNode*>(grid->GetAbsoluteNode(i));
      // The null test comes before AsInteger, so a row without a key is passed over and not
      // converted.
      if (node->HasChildren() || VarIsNull(node->KeyValue) || node->KeyValue.AsInteger() != Id) continue;
      RECT r;
      grid->GetCellRect(node, grid->GetVisibleColumnCount() - 1, r);
      SimulateClick(TSimButton::Left, grid->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
      Pump();
      return;
    }
    ADD_FAILURE() << "no row of " << Id;
  }
};

class DxDBGridSmartRefreshDeleteModes : public DxDBGridSmartRefreshDeleteTest,
                                         public ::testing::WithParamInterface<bool> {};

TEST_P(DxDBGridSmartRefreshDeleteModes, ADeletedRecordsRowGoesAndAClickOnTheNextRowFocusesItsRecord) {
  MakeGrid(GetParam());
  ASSERT_EQ(RecordRows(), "1,2,3,4");

  DeleteThroughDataSet(2);
  EXPECT_EQ(RecordRows(), "1,3,4");
  // Whichever record the dataset moves to after the delete, the focused row must stand for that
  // one.
  EXPECT_EQ(FocusedNodeKey(grid), staff->FieldByName(u"ID")->AsInteger());
  // A result of 0 from rfind at position 0 means the text starts with 22, the salary sum without
  // record 2.
  EXPECT_EQ(StringToUtf8(grid->GetFooterCellText(nullptr, 2, -1)).rfind("22", 0), 0u);

  ClickRowOf(3);
  EXPECT_EQ(FocusedNodeKey(grid), 3);
  EXPECT_EQ(staff->FieldByName(u"ID")->AsInteger(), 3);

  // A record that is not the focused one's.
  DeleteThroughDataSet(4);
  EXPECT_EQ(RecordRows(), "1,3");
  ClickRowOf(1);
  EXPECT_EQ(FocusedNodeKey(grid), 1);
  EXPECT_EQ(staff->FieldByName(u"ID")->AsInteger(), 1);
}

INSTANTIATE_TEST_SUITE_P(GroupedOrNot, DxDBGridSmartRefreshDeleteModes, ::testing::Bool());

// Records 1 and 2 make up one department, so once both are gone a single top-level node is left,
// the group of 3 and 4.
TEST_F(DxDBGridSmartRefreshDeleteTest, DeletingTheLastRecordOfAGroupTakesTheGroupRowAlong) {
  MakeGrid(true);
  DeleteThroughDataSet(1);
  DeleteThroughDataSet(2);
  EXPECT_EQ(RecordRows(), "3,4");
  EXPECT_EQ(grid->GetCount(), 1);
}

}  // namespace
