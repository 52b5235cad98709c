// Options that steer where the focus goes as the dataset moves: seeking the detail row of a group's
// first record, and a new record started in the first column.
#include <gtest/gtest.h>

#include "StaffGridTestSupport.h"

namespace {

// Checks where the grid puts its focus after the dataset moves to another record or starts a new
// one. Both tests build a fresh grid for each case over the same staff dataset, move the dataset
// or press a key, pump the messages and then read the focused node or column.
class DxDBGridFocusOptionsTest : public StaffGridTest {
 protected:
  void SetUp() override { OpenStaff(kStaffTwoDepartments); }
  void TearDown() override {
    // A failed assertion can leave a test before its own Cancel, so a pending new record is
    // dropped here before the base class tears down.
    if (staff && staff->State() == dsInsert) staff->Cancel();
    StaffGridTest::TearDown();
  }
};

TEST_F(DxDBGridFocusOptionsTest, SeekingTheDetailFocusesTheFirstRecordsRowNotItsGroupRow) {
  for (bool seek : {false, true}) {
    SCOPED_TRACE(seek ? "seek detail" : "without");
    NewStaffGrid({u"ID", u"DEPT", u"SAL"}, [seek](TdxDBGrid* g) {
      if (seek) g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoSeekDetail});
      g->Columns(1)->SetGroupIndex(0);
    });
    staff->Locate(u"ID", 3, {});  // the first record of department B
    Pump();
    ASSERT_NE(grid->FocusedNode(), nullptr);
    // A node with children is the group row, one without is the record's own row.
    ASSERT_EQ(grid->FocusedNode()->HasChildren(), !seek);
    // The key is 3 in both cases, so it cannot tell the two rows apart; the check for children
    // does that.
    EXPECT_EQ(FocusedNodeKey(grid), 3);
    if (seek) {
      EXPECT_TRUE(grid->FocusedNode()->Parent()->Expanded()) << "the record row is shown";
    }
  }
}

TEST_F(DxDBGridFocusOptionsTest, ANewRecordStartsInTheFirstColumnWithResetColumnFocus) {
  struct {
    const char* name;
    bool loadAll;
    bool byKey;
  } const cases[] = {
      {"load-all, the dataset's Insert", true, false},
      {"load-all, the Insert key", true, true},
      {"dataset window, the dataset's Insert", false, false},
      {"dataset window, the Insert key", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    grid = NewBoundGrid(staff, {u"ID", u"DEPT", u"SAL"}, [&](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      if (c.loadAll) g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoResetColumnFocus});
    });
    grid->SetFocus();
    // Starts away from column 0, so that ending there proves the focus was moved.
    grid->SetFocusedColumn(2);
    Pump();
    if (c.byKey)
      SimulateKeyPress(VK_INSERT);
    else
      staff->Insert();
    Pump();
    ASSERT_EQ(staff->State(), dsInsert);
    EXPECT_EQ(grid->GetFocusedColumn(), 0);
    // The editor is closed before the new record is cancelled, and the dataset leaves insert state
    // before the next case builds its grid.
    grid->HideEditor();
    staff->Cancel();
    Pump();
  }
}

}  // namespace
