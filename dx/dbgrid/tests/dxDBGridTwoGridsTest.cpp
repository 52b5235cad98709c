// Two load-all grids on one dataset: a record focused in one is focused in the other, which keeps
// its rows (no reload).
#include <gtest/gtest.h>

#include "StaffGridTestSupport.h"

namespace {

class DxDBGridTwoGridsTest : public StaffGridTest {
 protected:
  void SetUp() override { OpenStaff(kStaffTwoDepartments); }
};

TEST_F(DxDBGridTwoGridsTest, ARecordFocusedInOneGridIsFocusedInTheOtherWithoutAReload) {
  TdxDBGrid* first = NewStaffGrid({u"ID", u"DEPT"});
  TdxDBGrid* second = NewStaffGrid({u"ID", u"SAL"});
  const UInt64 made = second->NodesMade();
  for (int row : {2, 0, 3}) {
    first->SetFocusedAbsoluteIndex(row);
    Pump();
    EXPECT_EQ(staff->FieldByName(u"ID")->AsInteger(), row + 1);
    EXPECT_EQ(FocusedNodeKey(second), row + 1);
  }
  EXPECT_EQ(second->NodesMade(), made);
}

}  // namespace
