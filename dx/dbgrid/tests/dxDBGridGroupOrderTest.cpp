// How group rows are ordered and merged: letter case, Null values, the group column's sort order and
// a click on a group box of the panel.
#include <gtest/gtest.h>

#include "StaffGridTestSupport.h"

namespace {

const char* const kGroupOrderStaff = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'abc', 10), (2, 'ABC', 30), (3, NULL, 5), (4, 'b', 7);
)";

class DxDBGridGroupOrderTest : public StaffGridTest {
 protected:
  void SetUp() override { OpenStaff(kGroupOrderStaff); }
  void MakeGrid() {
    NewStaffGrid({u"ID", u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
      g->SetShowGroupPanel(true);
      g->Columns(1)->SetGroupIndex(0);
    });
  }
  // The group values of the root rows, "<null>" for Null.
  std::string Groups() {
    std::string s;
    for (TdxTreeListNode* node : RootNodes(grid)) {
      const Variant& v = GridNode(node)->Group().Value;
      s += (s.empty() ? "" : ",") + (VarIsNull(v) ? std::string("<null>") : StringToUtf8(VarToStr(v)));
    }
    return s;
  }
};

TEST_F(DxDBGridGroupOrderTest, CaseDecidesWhetherTextsShareAGroupAndNullComesFirstAscending) {
  MakeGrid();
  EXPECT_EQ(Groups(), "<null>,ABC,abc,b");
  grid->SetOptionsBehavior(grid->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoCaseInsensitive});
  grid->ReloadGrid();
  Pump();
  ASSERT_EQ(grid->GetCount(), 3);
  EXPECT_EQ(grid->GetItem(1)->GetCount(), 2);
  EXPECT_EQ(grid->GetItem(0)->GetCount(), 1);
}

TEST_F(DxDBGridGroupOrderTest, ADescendingGroupColumnPutsNullLast) {
  MakeGrid();
  grid->Columns(1)->SetSorted(csDown);
  grid->ReloadGrid();
  Pump();
  EXPECT_EQ(Groups(), "b,abc,ABC,<null>");
}

TEST_F(DxDBGridGroupOrderTest, AClickOnAGroupBoxTogglesItsLevelsOrder) {
  MakeGrid();
  const RECT box = grid->GetGroupBoxRect(0);
  const POINT at = grid->ClientToScreen(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
  SimulateClick(TSimButton::Left, at);
  Pump();
  EXPECT_EQ(grid->Columns(1)->Sorted(), csDown);
  EXPECT_EQ(Groups(), "b,abc,ABC,<null>");
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, at);
  Pump();
  EXPECT_EQ(grid->Columns(1)->Sorted(), csUp);
  EXPECT_EQ(Groups(), "<null>,ABC,abc,b");
}

TEST_F(DxDBGridGroupOrderTest, ThePanelsHeightFollowsTheGroupingAndItsSwitch) {
  MakeGrid();
  const int headerRow = grid->GetGroupPanelHeight() - 16;
  grid->Columns(1)->SetGroupIndex(-1);
  Pump();
  EXPECT_EQ(grid->GetGroupPanelHeight(), headerRow - headerRow / 2 + 16);
  grid->SetShowGroupPanel(false);
  Pump();
  EXPECT_EQ(grid->GetGroupPanelHeight(), 0);
}

}  // namespace
