// A grouped grid with a filter active while its records are added, edited and deleted: the groups,
// their summaries and the footer follow the records that pass the filter, and the screen shows it
// without waiting for a repaint of its own. Summary texts changed on the shown grid reach the screen too.
#include <gtest/gtest.h>

#include "GroupedStaffTestSupport.h"

namespace {

// Drives a grouped, summed grid over five staff records (A has salaries 10 and 30, B 5 and 7, C
// 20) and compares its groups, summary texts and footer with written-out values. The helpers
// change records through the dataset rather than the grid, then pump messages so the grid can
// react before anything is read. The first test carries its data from step to step, while the
// settings test builds a new grid for each case. ScreenIsCurrent is checked as well, since right
// texts alone don't show that they were painted.
class DxDBGridGroupsUnderFilterTest : public GroupedStaffTest {
 protected:
  // The new record takes the next key: 6, 7, 8.
  void AddStaff(const char16_t* Dept, int Sal) {
    staff->Append();
    staff->FieldByName(u"DEPT")->SetAsString(Dept);
    staff->FieldByName(u"SAL")->SetAsInteger(Sal);
    staff->Post();
    Pump();
  }
  void SetSalary(int Id, int Sal) {
    // The record may be one the grid's filter hides: record 3 with salary 5 fails the filter above
    // 6, yet it must still be found in the dataset.
    ASSERT_TRUE(staff->Locate(u"ID", Id, {}));
    staff->Edit();
    staff->FieldByName(u"SAL")->SetAsInteger(Sal);
    staff->Post();
    Pump();
  }
  void DeleteStaff(int Id) {
    ASSERT_TRUE(staff->Locate(u"ID", Id, {}));
    staff->Delete();
    Pump();
  }
};

TEST_F(DxDBGridGroupsUnderFilterTest, RecordChangesKeepGroupsSummariesAndFooterToTheFilteredRecords) {
  NewSummedGrid();
  GroupByDept();
  FilterSalAbove(6);
  ExpandAll();
  ASSERT_EQ(Groups(), "A(1,2),B(4),C(5)");
  ASSERT_EQ(GroupTexts(), "DEPT : A (SUM=40.00) |DEPT : B (SUM=7.00) |DEPT : C (SUM=20.00) ");
  ASSERT_EQ(FooterText(), "67.00");

  struct TStep {
    const char* Name;
    std::function<void()> Do;
    const char* Groups;
    const char* Footer;
  };
  // The steps build on each other, so their order matters. The footer runs 67 + 100 = 167, stays
  // there for the failing record, then + 9 = 176, - 10 = 166, + 50 = 216 and - 20 = 196. The
  // failing record still uses up key 7, so D's record is 8.
  const TStep steps[] = {
      {"a passing record joins its group", [&] { AddStaff(u"B", 100); }, "A(1,2),B(4,6),C(5)", "167.00"},
      {"a failing record stays out", [&] { AddStaff(u"C", 1); }, "A(1,2),B(4,6),C(5)", "167.00"},
      {"a record of a new group makes the group", [&] { AddStaff(u"D", 9); }, "A(1,2),B(4,6),C(5),D(8)",
       "176.00"},
      {"an edit that fails the filter leaves the group", [&] { SetSalary(1, 3); }, "A(2),B(4,6),C(5),D(8)",
       "166.00"},
      {"an edit that passes the filter joins it", [&] { SetSalary(3, 50); }, "A(2),B(3,4,6),C(5),D(8)", "216.00"},
      {"deleting the last record of a group drops the group", [&] { DeleteStaff(5); }, "A(2),B(3,4,6),D(8)",
       "196.00"},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.Name);
    s.Do();
    ExpandAll();
    EXPECT_EQ(Groups(), s.Groups);
    EXPECT_EQ(FooterText(), s.Footer);
    EXPECT_TRUE(ScreenIsCurrent(grid));
  }
  // A keeps only record 2 with 30, and B is 50 + 7 + 100 = 157; with D's 9 they add up to the
  // footer's 196.
  EXPECT_EQ(GroupTexts(), "DEPT : A (SUM=30.00) |DEPT : B (SUM=157.00) |DEPT : D (SUM=9.00) ");
}

TEST_F(DxDBGridGroupsUnderFilterTest, AFilterThatHidesEveryRecordLeavesAnAverageFooterAtZero) {
  NewSummedGrid([](TdxDBGrid* g) { g->Columns(1)->SetSummaryFooterType(cstAvg); });
  GroupByDept();
  ASSERT_EQ(FooterText(), "AVG=14.40");
  // No salary passes 1000, so the average goes from 72 / 5 = 14.40 to one over no records, which
  // must show as zero.
  FilterSalAbove(1000);
  EXPECT_EQ(Groups(), "");
  EXPECT_EQ(FooterText(), "AVG=0.00");
  EXPECT_TRUE(ScreenIsCurrent(grid));
}

TEST_F(DxDBGridGroupsUnderFilterTest, GroupFooterRowsFollowTheFilterAndNewRecordsOnScreen) {
  NewSummedGrid([](TdxDBGrid* g) {
    g->Columns(0)->SetSummaryType(cstNone);
    // The summary item below refers to its column by this name, so the two strings must match.
    g->Columns(1)->SetName(u"SalaryColumn");
    TdxDBGridSummaryGroup* group = g->SummaryGroups()->Add();
    group->SetName(u"Footers");
    group->SetDefaultGroup(true);
    TdxDBGridSummaryItem* item = group->SummaryItems()->Add();
    item->SetColumnName(u"SalaryColumn");
    item->SetSummaryType(cstSum);
    g->SetShowRowFooter(true);
  });
  GroupByDept();
  ExpandAll();
  // Each group's footer cell under the salary column (the grouped DEPT column is hidden).
  auto footers = [&] {
    std::string s;
    // The footer cell is reached through the group's last record, so a group must hold at least
    // one; under the filter B still has record 4.
    for (TdxTreeListNode* group : RootNodes(grid))
      s += StringToUtf8(grid->GetFooterCellText(group->GetItem(group->GetCount() - 1), 1, 0)) + "|";
    return s;
  };
  EXPECT_EQ(footers(), "40.00|12.00|20.00|");
  FilterSalAbove(6);
  ExpandAll();
  EXPECT_EQ(footers(), "40.00|7.00|20.00|");
  EXPECT_TRUE(ScreenIsCurrent(grid));
  AddStaff(u"B", 100);
  ExpandAll();
  EXPECT_EQ(footers(), "40.00|107.00|20.00|");
  EXPECT_TRUE(ScreenIsCurrent(grid));
}

struct TShownSetting {
  const char* Name;
  // Runs on a grid that is already grouped, so the setters themselves have to bring the texts up
  // to date.
  std::function<void(TdxDBGrid*)> Change;
  const char* Texts;
};

TEST_F(DxDBGridGroupsUnderFilterTest, SummaryTextSettingsChangedOnTheShownGridReachTheScreen) {
  const TShownSetting settings[] = {
      {"column summary format", [](TdxDBGrid* g) { g->Columns(0)->SetSummaryFormat(u"Σ 0"); },
       "DEPT : A Σ 40 |DEPT : B Σ 12 |DEPT : C Σ 20 "},
      {"column summary kind", [](TdxDBGrid* g) { g->Columns(0)->SetSummaryType(cstCount); },
       "DEPT : A (COUNT=2) |DEPT : B (COUNT=2) |DEPT : C (COUNT=1) "},
      {"group texts around the items",
       [](TdxDBGrid* g) {
         // With the column's own sum off, only the summary group's item is left in the text.
         g->Columns(0)->SetSummaryType(cstNone);
         TdxDBGridSummaryGroup* group = g->SummaryGroups()->Add();
         group->SetName(u"G");
         group->SetDefaultGroup(true);
         TdxDBGridSummaryItem* item = group->SummaryItems()->Add();
         item->SetSummaryType(cstMax);
         item->SetSummaryField(u"SAL");
         // Lets the grid take in the new summary group first, so the bracket texts set next are a
         // change of their own.
         Pump();
         group->SetBeginSummaryText(u"[");
         group->SetEndSummaryText(u"]");
       },
       "DEPT : A [(MAX=30.00)]|DEPT : B [(MAX=7.00)]|DEPT : C [(MAX=20.00)]"},
      {"separator between items",
       [](TdxDBGrid* g) {
         g->Columns(0)->SetSummaryType(cstNone);
         TdxDBGridSummaryGroup* group = g->SummaryGroups()->Add();
         group->SetName(u"G");
         group->SetDefaultGroup(true);
         // The separator only shows between two items, hence a minimum and a maximum: A gives 10
         // and 30.
         for (TdxSummaryType kind : {cstMin, cstMax}) {
           TdxDBGridSummaryItem* item = group->SummaryItems()->Add();
           item->SetSummaryType(kind);
           item->SetSummaryField(u"SAL");
         }
         Pump();
         g->SetSummarySeparator(u" / ");
       },
       "DEPT : A (MIN=10.00) / (MAX=30.00)|DEPT : B (MIN=5.00) / (MAX=7.00)|DEPT : C (MIN=20.00) / (MAX=20.00)"},
  };
  for (const TShownSetting& s : settings) {
    SCOPED_TRACE(s.Name);
    // Only the first pass has no grid yet; it creates the data along with the grid.
    if (grid) {
      // The records are untouched: each setting gets a grid of its own over them.
      staff = Query("SELECT * FROM STAFF ORDER BY ID");
      staff->Open();
      NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
        g->Columns(0)->SetSummaryType(cstSum);
        g->Columns(0)->SetSummaryField(u"SAL");
      });
    } else {
      NewSummedGrid();
    }
    GroupByDept();
    s.Change(grid);
    EXPECT_EQ(GroupTexts(), s.Texts);
    EXPECT_TRUE(ScreenIsCurrent(grid));
  }
}

}  // namespace
