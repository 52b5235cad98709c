// A grouped column bound to another field while grouped, Cyrillic group values told apart or joined
// by the letter-case option, and group sums of a field no column shows kept through a record edit
// with smart refresh.
#include <gtest/gtest.h>

#include <set>

#include "GroupedStaffTestSupport.h"

namespace {

using DxDBGridGroupedColumnsTest = GroupedStaffTest;

TEST_F(DxDBGridGroupedColumnsTest, AGroupedColumnGivenAnotherFieldGroupsByThatFieldsValues) {
  NewSummedGrid();
  GroupByDept();
  ASSERT_EQ(Groups(), "A(1,2),B(3,4),C(5)");
  grid->Columns(0)->SetSummaryType(cstNone);
  grid->Columns(0)->SetFieldName(u"ID");
  Pump();
  ASSERT_EQ(grid->GroupCount(), 1);
  ExpandAll();
  EXPECT_EQ(Groups(), "1(1),2(2),3(3),4(4),5(5)");
  EXPECT_EQ(StringToUtf8(grid->GetGroupRowText(GridNode(RootNodes(grid)[1]))), "ID : 2 ");
  EXPECT_EQ(FooterText(), "72.00");
}

TEST_F(DxDBGridGroupedColumnsTest, CyrillicValuesShareAGroupOnlyWhenLetterCaseIsIgnored) {
  OpenStaff(R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'Ёлка', 1), (2, 'ёлка', 2), (3, 'ЁЛКА', 3), (4, 'елка', 4), (5, 'Юг', 5), (6, 'юг', 6);
)");
  for (const bool ignoreCase : {false, true}) {
    SCOPED_TRACE(ignoreCase ? "letter case ignored" : "letter case counts");
    NewStaffGrid({u"DEPT", u"SAL"}, [&](TdxDBGrid* g) {
      if (ignoreCase) g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoCaseInsensitive});
    });
    GroupByDept();
    ExpandAll();
    // The sizes of the groups, whatever order the locale gives the groups.
    std::multiset<int> sizes;
    for (TdxTreeListNode* root : RootNodes(grid)) sizes.insert(root->GetCount());
    EXPECT_EQ(sizes, (ignoreCase ? std::multiset<int>{1, 2, 3} : std::multiset<int>{1, 1, 1, 1, 1, 1}));
  }
}

// The summed SAL has no column (the ID column's footer sums it too): its values are in the
// dataset's records only.
TEST_F(DxDBGridGroupedColumnsTest, GroupSumsOfAFieldWithoutAColumnHoldThroughRecordAndFilterChanges) {
  struct TStep {
    const char* Name;
    std::function<void()> Do;
    const char* Texts;
    const char* Footer;
  };
  const TStep steps[] = {
      {"a record edited with smart refresh",
       [&] {
         ASSERT_TRUE(staff->Locate(u"ID", 3, {}));
         staff->Edit();
         staff->FieldByName(u"SAL")->SetAsInteger(50);
         staff->Post();
       },
       "DEPT : A (SUM=40.00) |DEPT : B (SUM=57.00) |DEPT : C (SUM=20.00) ", "117.00"},
      {"a filter on the shown ID column", [&] { FilterSal(fokGreater, 1); },  // column 1 is ID here
       "DEPT : A (SUM=30.00) |DEPT : B (SUM=57.00) |DEPT : C (SUM=20.00) ", "107.00"},
      {"the summary kind changed on the shown grid", [&] { grid->Columns(0)->SetSummaryType(cstMin); },
       "DEPT : A (MIN=30.00) |DEPT : B (MIN=7.00) |DEPT : C (MIN=20.00) ", "107.00"},
  };
  OpenStaff(kStaffThreeDepartments);
  NewStaffGrid({u"DEPT", u"ID"}, [](TdxDBGrid* g) {
    g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoSmartRefresh});
    g->Columns(0)->SetSummaryType(cstSum);
    g->Columns(0)->SetSummaryField(u"SAL");
    g->Columns(1)->SetSummaryFooterType(cstSum);
    g->Columns(1)->SetSummaryFooterField(u"SAL");
    g->SetShowSummaryFooter(true);
  });
  GroupByDept();
  ASSERT_EQ(GroupTexts(), "DEPT : A (SUM=40.00) |DEPT : B (SUM=12.00) |DEPT : C (SUM=20.00) ");
  ASSERT_EQ(FooterText(), "72.00");
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    step.Do();
    Pump();
    EXPECT_EQ(GroupTexts(), step.Texts);
    EXPECT_EQ(FooterText(), step.Footer);
  }
}

}  // namespace
