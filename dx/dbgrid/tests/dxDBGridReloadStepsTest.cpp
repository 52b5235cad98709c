// What a full reload does besides filling rows: a grouped column whose field the reopened dataset
// no longer has leaves the grouping (each record still shown once), and the screen shows the
// hour-glass while the records load when the grid asks for it.
#include <gtest/gtest.h>

#include "StaffGridTestSupport.h"

namespace {

class DxDBGridReloadStepsTest : public StaffGridTest {
 protected:
  void SetUp() override { OpenStaff(kStaffTwoDepartments); }
};

TEST_F(DxDBGridReloadStepsTest, AGroupedFieldGoneUngroupsAndShowsEachRecordOnce) {
  int reloads = 0;
  NewStaffGrid({u"ID", u"DEPT", u"SAL"});
  grid->Columns(1)->SetGroupIndex(0);
  Pump();
  ASSERT_EQ(grid->GroupCount(), 1);
  grid->OnReloadGroupList = [&reloads](TObject*) { ++reloads; };
  staff->Close();
  staff->SQL()->SetText(u"SELECT ID, SAL FROM STAFF ORDER BY ID");
  staff->Open();
  Pump();
  grid->OnReloadGroupList = nullptr;
  EXPECT_EQ(grid->GroupCount(), 0);
  EXPECT_EQ(grid->Columns(1)->GroupIndex(), -1);
  EXPECT_EQ(Rows(grid), "1,2,3,4");
  EXPECT_EQ(grid->RecordCount(), 4);
  EXPECT_EQ(reloads, 2) << "one reload as the link closes, one as it opens";
}

TEST_F(DxDBGridReloadStepsTest, TheHourGlassShowsWhileTheRecordsLoadWhenAskedFor) {
  for (bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "with the hour-glass option" : "without");
    std::vector<TCursor> seen;
    NewStaffGrid({u"ID", u"DEPT"}, [&](TdxDBGrid* g) {
      if (asked) g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoShowHourGlass});
    });
    grid->OnRefreshNodeData = [&seen](TObject*, TdxTreeListNode*) { seen.push_back(Screen->Cursor()); };
    staff->Close();
    staff->Open();
    Pump();
    grid->OnRefreshNodeData = nullptr;
    ASSERT_EQ(seen.size(), 4u);
    for (TCursor cursor : seen) EXPECT_EQ(cursor, asked ? crHourGlass : crDefault);
    EXPECT_EQ(Screen->Cursor(), crDefault) << "the cursor comes back after the load";
  }
}

}  // namespace
