// The custom filter dialog takes the face of its grid's font as it is when the dialog opens, also
// when the font was changed after the grid was shown.
#include <gtest/gtest.h>

#include "CustomFilterDialogScript.h"
#include "StaffGridTestSupport.h"
#include "dx/dbgrid/dxDBGridFilter.h"
#include "platform/gdi/Font.h"

class DxGrFDlgFollowsGridFontTest : public StaffGridTest {
 protected:
  void TearDown() override {
    SetMessagePumpHook(nullptr);
    StaffGridTest::TearDown();
  }
};

TEST_F(DxGrFDlgFollowsGridFontTest, TheDialogTakesTheFaceOfTheGridsFontSetAfterShow) {
  OpenStaff(kStaffTwoDepartments);
  NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) { g->Filter()->SetActive(true); });
  ASSERT_NE(grid->Font()->Name(), String(kFixedTestFontName));
  grid->Font()->SetName(kFixedTestFontName);
  Pump();

  String face;
  WhenCustomFilterDialogShows(clock_, [&face](TfmCustomDialog* Dialog) {
    face = Dialog->Font()->Name();
    SimulateKeyPress(VK_ESCAPE);
  });
  ASSERT_NO_FATAL_FAILURE(OpenFilterList(0));
  TakeFilterEntry(1);  // (Custom...)
  EXPECT_EQ(StringToUtf8(face), StringToUtf8(kFixedTestFontName));
  EXPECT_TRUE(grid->Filter()->IsEmpty());
}
