// Summaries, collapsed groups, smart reloads and refreshes, multi-selection deletion and the
// dataset's own filter, each while the grid filter hides records of a grouped grid.
#include <gtest/gtest.h>

#include <string>

#include "GroupedStaffTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/tests/GridTreeText.h"
#include "platform/rtl/Variant.h"
#include "platform/win/Input.h"

namespace {

class SummariesUnderFilter : public GroupedStaffTest {
 protected:
  void ClearCriteria() {
    grid->Filter()->Clear();
    Pump();
  }
  // The rows as text (GridTreeText).
  std::string Shown() const { return GridTreeText(grid); }
  TdxDBGridNode* Group(const char16_t* Value) {
    for (int i = 0; i < grid->GetCount(); ++i)
      if (VarToStr(GridNode(grid->GetItem(i))->Group().Value) == Value) return GridNode(grid->GetItem(i));
    return nullptr;
  }
  // Group A's row text and the footer value, side by side.
  std::string Summaries() {
    return StringToUtf8(grid->GetGroupRowText(Group(u"A"))) + " | " +
           StringToUtf8(VarToStr(Variant(static_cast<double>(grid->Columns(1)->FooterValue()))));
  }
  void Edit(int Id, const char16_t* Field, const Variant& Value) {
    ASSERT_TRUE(staff->Locate(u"ID", Variant(Id), {}));
    staff->Edit();
    staff->FieldByName(Field)->SetValue(Value);
    staff->Post();
    Pump();
  }
};

// A default summary group with a count and an average of SAL shows in every group row; the footer
// averages SAL. Each is counted over the shown records only, whichever came first.
class AveragesUnderFilter : public SummariesUnderFilter, public ::testing::WithParamInterface<bool> {};

TEST_P(AveragesUnderFilter, ItemAndFooterAveragesCountOnlyShownRecords) {
  const bool filterFirst = GetParam();
  {
    NewSummedGrid([](TdxDBGrid* g) {
      g->Columns(0)->SetSummaryType(cstNone);
      auto* sg = g->SummaryGroups()->Add();
      sg->SetName(u"Pay");
      sg->SetDefaultGroup(true);
      auto* count = sg->SummaryItems()->Add();
      count->SetSummaryType(cstCount);
      count->SetSummaryField(u"SAL");
      auto* avg = sg->SummaryItems()->Add();
      avg->SetSummaryType(cstAvg);
      avg->SetSummaryField(u"SAL");
      g->Columns(1)->SetSummaryFooterType(cstAvg);
    });
    // A: 10 and 30 (both shown); shown overall: 10, 30, 20.
    if (filterFirst) HideSmallSalaries();
    GroupByDept();
    if (!filterFirst) HideSmallSalaries();
    ASSERT_EQ(Shown(), "A(1 2) C(5)");
    EXPECT_EQ(grid->Columns(1)->FooterValue(), 20.0L);
    ASSERT_FALSE(Group(u"A")->Group().SummaryValues.empty());
    EXPECT_EQ(Group(u"A")->Group().SummaryValues[0].Value, 2.0L);
    EXPECT_EQ(Group(u"A")->Group().SummaryValues[1].Value, 20.0L);

    ClearCriteria();
    EXPECT_EQ(grid->Columns(1)->FooterValue(), 72.0L / 5);
    ASSERT_NE(Group(u"B"), nullptr);
    EXPECT_EQ(Group(u"B")->Group().SummaryValues[0].Value, 2.0L);
    EXPECT_EQ(Group(u"B")->Group().SummaryValues[1].Value, 6.0L);
  }
}

INSTANTIATE_TEST_SUITE_P(FilterBeforeAndAfterGrouping, AveragesUnderFilter, ::testing::Bool());

TEST_F(SummariesUnderFilter, CollapsedGroupStaysCollapsedWhileTheFilterChanges) {
  NewSummedGrid();
  GroupByDept();
  Group(u"A")->SetExpanded(false);
  Group(u"C")->SetExpanded(true);
  Pump();
  HideSmallSalaries();
  ASSERT_EQ(Shown(), "A(1 2) C(5)");
  EXPECT_FALSE(Group(u"A")->Expanded());
  EXPECT_TRUE(Group(u"C")->Expanded());
  ClearCriteria();
  EXPECT_FALSE(Group(u"A")->Expanded());
  EXPECT_TRUE(Group(u"C")->Expanded());
}

// egoSmartReload regroups the loaded nodes instead of walking the records again; egoSmartRefresh
// follows an edited record node by node. Neither may bring back or lose a hidden record.
TEST_F(SummariesUnderFilter, SmartReloadAndSmartRefreshKeepTheFilter) {
  NewSummedGrid([](TdxDBGrid* g) {
    g->SetOptions(g->Options() + TdxDBGridOptions{egoSmartReload, egoSmartRefresh});
  });
  HideSmallSalaries();
  GroupByDept();
  ASSERT_EQ(Shown(), "A(1 2) C(5)");
  EXPECT_EQ(grid->Columns(1)->FooterValue(), 60.0L);

  // A record moved to another group comes last in it.
  Edit(1, u"DEPT", Variant(String(u"C")));
  EXPECT_EQ(Shown(), "A(2) C(5 1)");
  Edit(2, u"SAL", Variant(1));
  EXPECT_EQ(Shown(), "C(5 1)");
  EXPECT_EQ(grid->Columns(1)->FooterValue(), 30.0L);
  // A hidden record has no node to refresh: it comes back by a reload, in the records' order.
  Edit(3, u"SAL", Variant(50));
  EXPECT_EQ(Shown(), "B(3) C(1 5)");
  EXPECT_EQ(grid->Columns(1)->FooterValue(), 80.0L);

  grid->Columns(0)->SetGroupIndex(-1);
  Pump();
  grid->Columns(0)->SetGroupIndex(0);
  Pump();
  EXPECT_EQ(Shown(), "B(3) C(1 5)");
  ClearCriteria();
  EXPECT_EQ(Shown(), "A(2) B(3 4) C(1 5)");
  EXPECT_EQ(grid->Columns(1)->FooterValue(), 88.0L);
}

TEST_F(SummariesUnderFilter, CtrlDeleteOfSelectedRecordsKeepsHiddenOnesAndRecomputesSums) {
  NewSummedGrid([](TdxDBGrid* g) {
    g->SetOptions(g->Options() + TdxDBGridOptions{egoMultiSelect} - TdxDBGridOptions{egoConfirmDelete});
  });
  GroupByDept();
  HideSmallSalaries();
  grid->SetFocus();
  for (const char16_t* group : {u"A", u"C"}) {
    grid->SetFocusedNode(Group(group)->GetFirstChild(), 0, true);  // records 1 and 5
    grid->SetNodeSelected(grid->FocusedNode(), true);
  }
  ASSERT_EQ(FocusedNodeKey(grid), 5);
  ASSERT_EQ(grid->GetSelectedCount(), 2);
  SimulateKeyPress(VK_DELETE, 2);  // Ctrl
  Pump();
  EXPECT_EQ(StaffCount(), 3);
  EXPECT_EQ(Shown(), "A(2)");
  EXPECT_EQ(grid->Columns(1)->FooterValue(), 30.0L);
  EXPECT_EQ(GridNode(Group(u"A"))->Group().SummaryValue, 30.0L);
  ClearCriteria();
  EXPECT_EQ(Shown(), "A(2) B(3 4)");
  EXPECT_EQ(grid->Columns(1)->FooterValue(), 42.0L);
}

// With AutoDataSetFilter the dataset filters too; clearing the criteria must give every record back
// to its group whichever filter lets it go first.
TEST_F(SummariesUnderFilter, DataSetFilterAndNodeFilterTogetherGiveEveryRecordBack) {
  NewSummedGrid();
  grid->Filter()->SetAutoDataSetFilter(true);
  GroupByDept();
  HideSmallSalaries();
  EXPECT_TRUE(staff->Filtered());
  EXPECT_EQ(Shown(), "A(1 2) C(5)");
  EXPECT_EQ(grid->Columns(1)->FooterValue(), 60.0L);
  ClearCriteria();
  EXPECT_FALSE(staff->Filtered());
  EXPECT_EQ(Shown(), "A(1 2) B(3 4) C(5)");
  EXPECT_EQ(grid->Columns(1)->FooterValue(), 72.0L);
}

}  // namespace
