// Where a toolbar made with New on the customizing form floats: beside the form, on the work area.
#include <gtest/gtest.h>

#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/tests/dxBarCustomizingTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

// Moves one open customizing form to three positions, adds a toolbar from each and compares its
// floating corner with the form's bounds. Tear-down leaves customizing mode before the base
// fixture's own tear-down.
class DxBarNewToolbarPlacementTest : public DxBarUiTest {
 protected:
  void TearDown() override {
    manager->SetCustomizing(false);
    Pump();
    DxBarUiTest::TearDown();
  }
};

TEST_F(DxBarNewToolbarPlacementTest, ANewToolbarFloatsBesideTheFormInsideTheWorkArea) {
  manager->SetCustomizing(true);
  Pump();
  TdxBarCustomizingForm* customizing = GetCustomizingForm();
  ASSERT_NE(customizing, nullptr);
  // With the form at 500 the toolbar is expected at 500 - 50 = 450. At 20 that would give -30, so
  // the right side is expected instead, 10 past the form's edge. A top of -30 must come out as 10.
  struct TCase {
    const char* name;
    int formLeft, formTop;
    bool besideRight;
    int floatTop;
  } cases[] = {{"room at the left", 500, 200, false, 200},
               {"near the left edge", 20, 150, true, 150},
               {"above the work area", 500, -30, false, 10}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    customizing->SetBounds(c.formLeft, c.formTop, customizing->Width(), customizing->Height());
    Pump();
    // Toolbars from earlier cases stay in the manager, so the old count is also the index of the
    // one added next.
    const int before = manager->Bars()->Count();
    clock->Advance(1000);
    SimulateNewToolbar(customizing, String(), false);
    Pump();
    ASSERT_EQ(manager->Bars()->Count(), before + 1);
    TdxBar* added = manager->Bars()->Items(before);
    EXPECT_EQ(added->FloatTop(), c.floatTop);
    if (c.besideRight)
      EXPECT_EQ(added->FloatLeft(), c.formLeft + customizing->Width() + 10);
    else
      EXPECT_EQ(added->FloatLeft(), c.formLeft - 50);
    EXPECT_TRUE(added->Visible());
  }
}

}  // namespace
