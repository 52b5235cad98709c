// The options page of the customizing form writes the manager's options as the user ticks them.
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

// Clicks the check boxes on the form's third page and checks after each click both the manager's
// option and whether the box that depends on it is enabled.
class DxBarCustomizingOptionsTest : public DxBarUiTest {
 protected:
  void ClickOn(TControl* Control) { ClickAt(Control->ClientToScreen(POINT{8, Control->Height() / 2})); }
};

TEST_F(DxBarCustomizingOptionsTest, TickingTheOptionsChangesTheManagerAndEnablesTheDependentBoxes) {
  manager->SetCustomizing(true);
  Pump();
  TdxBarCustomizingForm* customizing = GetCustomizingForm();
  ASSERT_NE(customizing, nullptr);
  customizing->PageControl->SetActivePage(customizing->TabSheet3);
  Pump();
  ASSERT_TRUE(customizing->CBHint1Ex->Checked());

  // The box was asserted to be ticked, so this click clears it; the later click on it ticks it
  // again and must bring the dependent box back.
  ClickOn(customizing->CBHint1Ex);
  EXPECT_FALSE(manager->ShowHint());
  EXPECT_FALSE(customizing->CBHint2Ex->Enabled());

  ClickOn(customizing->CBMenusShowRecentItemsFirst);
  EXPECT_FALSE(manager->MenusShowRecentItemsFirst());
  EXPECT_FALSE(customizing->CBShowFullMenusAfterDelay->Enabled());

  ClickOn(customizing->CBHint1Ex);
  EXPECT_TRUE(manager->ShowHint());
  EXPECT_TRUE(customizing->CBHint2Ex->Enabled());
  KeepCheckedScreen("options");
  manager->SetCustomizing(false);
  Pump();
}
