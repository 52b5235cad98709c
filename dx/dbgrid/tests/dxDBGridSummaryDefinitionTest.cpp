// A change of a summary's definition (an item's kind, a group column's kind, a footer's kind) shows
// the recalculated value at once, without a reload of the grid.
#include <gtest/gtest.h>

#include "StaffGridTestSupport.h"

namespace {

// Changes the kind of a summary on a live grid and checks that the text read back carries the new
// value. SetUp builds an ungrouped grid over three salaries. The tests group it by DEPT where they
// need group rows, set a kind, let Pump run and compare strings. GroupRowA reads the first
// absolute row, so it gives a group's text only after GroupByDept.
const char* const kSumDefStaff = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'A', 10), (2, 'A', 30), (3, 'B', 5);
)";

class DxDBGridSummaryDefinitionTest : public StaffGridTest {
 protected:
  void SetUp() override {
    OpenStaff(kSumDefStaff);
    NewStaffGrid({u"ID", u"DEPT", u"SAL"}, [](TdxDBGrid* g) { g->SetShowSummaryFooter(true); });
  }
  void GroupByDept() {
    grid->Columns(1)->SetGroupIndex(0);
    Pump();
  }
  // The text of the group row of DEPT A (the first row once grouped).
  std::string GroupRowA() {
    String text;
    grid->GetNodeString(grid->GetAbsoluteNode(0), 0, text);
    return StringToUtf8(text);
  }
  std::string Footer(int Column) {
    // Pumps first, so a test may call this right after setting a kind. The null node with index -1
    // asks for the grid's own footer, not a group's footer row.
    Pump();
    return StringToUtf8(grid->GetFooterCellText(nullptr, Column, -1));
  }
};

TEST_F(DxDBGridSummaryDefinitionTest, AnItemChangedToAnotherKindShowsTheNewValueUnderTheNewLabel) {
  TdxDBGridSummaryGroup* group = grid->SummaryGroups()->Add();
  group->SetName(u"G");
  group->SetDefaultGroup(true);
  TdxDBGridSummaryItem* item = group->SummaryItems()->Add();
  item->SetSummaryField(u"SAL");
  item->SetSummaryType(cstCount);
  GroupByDept();
  ASSERT_NE(GroupRowA().find("(COUNT=2)"), std::string::npos) << GroupRowA();

  item->SetSummaryType(cstMax);
  Pump();
  // A holds 10 and 30, so the count is 2, the maximum 30 and the sum 40. The closing bracket is
  // left out here because decimals may follow the number.
  EXPECT_NE(GroupRowA().find("(MAX=30"), std::string::npos) << GroupRowA();
  EXPECT_EQ(GroupRowA().find("COUNT"), std::string::npos) << GroupRowA();

  item->SetSummaryType(cstSum);
  Pump();
  EXPECT_NE(GroupRowA().find("(SUM=40"), std::string::npos) << GroupRowA();
}

TEST_F(DxDBGridSummaryDefinitionTest, AGroupColumnsKindSetAfterGroupingShowsItsValue) {
  GroupByDept();
  TdxDBTreeListColumn* dept = grid->Columns(1);
  dept->SetSummaryField(u"SAL");
  dept->SetSummaryType(cstSum);
  Pump();
  EXPECT_NE(GroupRowA().find("(SUM=40"), std::string::npos) << GroupRowA();

  dept->SetSummaryType(cstMin);
  Pump();
  EXPECT_NE(GroupRowA().find("(MIN=10"), std::string::npos) << GroupRowA();

  dept->SetSummaryType(cstNone);
  Pump();
  EXPECT_EQ(GroupRowA().find("MIN"), std::string::npos) << GroupRowA();
}

TEST_F(DxDBGridSummaryDefinitionTest, AFooterKindSetAtRunTimeShowsItsValueGroupedOrNot) {
  TdxDBTreeListColumn* sal = grid->Columns(2);
  sal->SetSummaryFooterType(cstSum);
  // rfind with position 0 matches only at the start of the text: 10 + 30 + 5 gives 45, whatever
  // decimals follow.
  EXPECT_EQ(Footer(2).rfind("45", 0), 0u) << Footer(2);
  sal->SetSummaryFooterType(cstMax);
  EXPECT_EQ(Footer(2).rfind("MAX=30", 0), 0u) << Footer(2);

  GroupByDept();
  sal->SetSummaryFooterType(cstCount);
  // Grouping must not change what is counted: three records, not two groups. The average below is
  // 45 / 3 = 15.
  EXPECT_EQ(Footer(2), "3");
  sal->SetSummaryFooterType(cstAvg);
  EXPECT_EQ(Footer(2).rfind("AVG=15", 0), 0u) << Footer(2);
}

}  // namespace
