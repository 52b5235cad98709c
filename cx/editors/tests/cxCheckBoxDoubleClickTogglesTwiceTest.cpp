// A check box clicked twice in quick succession toggles twice and reports two clicks, never a
// double click.
#include <gtest/gtest.h>

#include "cx/editors/cxCheckBox.h"
#include "cx/editors/tests/ShownEditForm.h"
#include "platform/rtl/Clock.h"

namespace {

class CxCheckBoxDoubleClick : public ShownEditForm {
 protected:
  // With a virtual clock the time between the two clicks is set by the test and does not depend on
  // how fast the machine runs.
  VirtualClockScope clock_;
};

TEST_F(CxCheckBoxDoubleClick, TwoQuickClicksToggleTwiceWithoutADoubleClick) {
  auto* box = Place<TcxCheckBox>(10, 10);
  box->Properties()->SetCaption(u"Box");
  Settle();
  int clicks = 0, doubleClicks = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  box->OnDblClick = [&](TObject*) { ++doubleClicks; };
  const RECT check = static_cast<TcxCustomCheckBoxViewInfo*>(box->EditViewInfo())->CheckRect;
  // Simulated clicks take screen coordinates, so the middle of the check is converted from the
  // box's own.
  const POINT at = box->ClientToScreen(POINT{(check.left + check.right) / 2, (check.top + check.bottom) / 2});

  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, at);
  Settle();
  EXPECT_EQ(box->State(), cbsChecked);
  // This step is a twentieth of the one before the first click, at the same point, so the pair is
  // close enough to be a double click for a control that reports them.
  clock_->Advance(50);
  SimulateClick(TSimButton::Left, at);
  Settle();

  EXPECT_EQ(box->State(), cbsUnchecked);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(doubleClicks, 0);
}

}  // namespace
