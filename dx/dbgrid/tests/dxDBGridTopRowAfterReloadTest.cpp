// A reload that keeps the grouping (a grouping lock closed with the same grouped fields, or a
// refresh of changed records) leaves the row the user looked at at the top: the same record row,
// or the same group row.
#include <gtest/gtest.h>

#include <ostream>

#include "StaffGridTestSupport.h"

namespace {

// Ninety records in three departments, more than the grid shows at once.
const char* const kNinetyInThreeDepartments = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 90)
INSERT INTO STAFF SELECT i, 'D' || (i % 3), i * 10 FROM n;
)";

class DxDBGridTopRowAfterReloadTest : public StaffGridTest {
 public:
  void SetUp() override { OpenStaff(kNinetyInThreeDepartments); }
  // Grouped by DEPT (every group expanded) when Grouped; the record ID 45 current, TopOffset rows
  // above its row at the top.
  void MakeGrid(bool Grouped, int TopOffset) {
    NewStaffGrid({u"ID", u"DEPT", u"SAL"});
    if (Grouped) {
      grid->Columns(1)->SetGroupIndex(0);
      for (int i = 0; i < grid->GetCount(); ++i) grid->GetItem(i)->SetExpanded(true);
    }
    staff->Locate(u"ID", 45, {});
    Pump();
    grid->SetTopIndex(grid->GetFocusedAbsoluteIndex() - TopOffset);
    Pump();
  }
  TdxDBGridNode* Top() { return GridNode(grid->GetAbsoluteNode(grid->GetTopIndex())); }
  void EmptyGroupingLock() {
    grid->BeginGroupUpdate();
    grid->EndGroupUpdate();
  }
  // Another program changed a record; the dataset reads the records again.
  void RefreshAfterAChange() {
    Execute("UPDATE STAFF SET SAL = SAL + 1 WHERE ID = 60");
    staff->Refresh();
  }
};

struct TTopRowCase {
  const char* name;
  bool grouped;
  int topOffset;  // rows between the top row and the current record's row
  bool groupRowAtTop;
  void (*reload)(DxDBGridTopRowAfterReloadTest* Test);
};

void PrintTo(const TTopRowCase& Case, std::ostream* Out) { *Out << Case.name; }

const TTopRowCase kTopRowCases[] = {
    {"an empty grouping lock", false, 4, false, [](DxDBGridTopRowAfterReloadTest* t) { t->EmptyGroupingLock(); }},
    {"a grouped grid's empty grouping lock", true, 5, false,
     [](DxDBGridTopRowAfterReloadTest* t) { t->EmptyGroupingLock(); }},
    {"a grouped grid refreshed after a record changed", true, 5, false,
     [](DxDBGridTopRowAfterReloadTest* t) { t->RefreshAfterAChange(); }},
    {"a group row at the top", true, 15, true, [](DxDBGridTopRowAfterReloadTest* t) { t->EmptyGroupingLock(); }},
};

class DxDBGridTopRow : public DxDBGridTopRowAfterReloadTest, public ::testing::WithParamInterface<TTopRowCase> {};

TEST_P(DxDBGridTopRow, StaysAtTheTopAfterAReloadThatKeepsTheGrouping) {
  const TTopRowCase& c = GetParam();
  MakeGrid(c.grouped, c.topOffset);
  const Variant key = Top()->KeyValue;
  ASSERT_EQ(Top()->HasChildren(), c.groupRowAtTop);
  c.reload(this);
  Pump();
  EXPECT_EQ(VarToStr(Top()->KeyValue), VarToStr(key));
  EXPECT_EQ(Top()->HasChildren(), c.groupRowAtTop);
  EXPECT_EQ(FocusedNodeKey(grid), 45);
}

INSTANTIATE_TEST_SUITE_P(Table, DxDBGridTopRow, ::testing::ValuesIn(kTopRowCases));

}  // namespace
