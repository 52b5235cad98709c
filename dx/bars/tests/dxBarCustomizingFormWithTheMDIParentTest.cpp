// The customizing form of an MDI child's manager goes and comes with the MDI parent that holds the
// child: hiding the parent hides the child without telling it.
#include "dx/bars/tests/dxBarCustomizingTestSupport.h"
#include "dx/bars/tests/dxBarMDIParentFixture.h"

namespace {

using DxBarCustomizingFormWithTheMDIParentTest = DxBarMDIParentTest;

TEST_F(DxBarCustomizingFormWithTheMDIParentTest, HidingAndShowingTheParentHidesAndShowsIt) {
  TdxBarManager* childManager = BarManagerByForm(ShowChild(10));
  childManager->SetCustomizing(true);
  Pump();
  TdxBarCustomizingForm* customizing = GetCustomizingForm();
  ASSERT_NE(customizing, nullptr);
  ExpectCustomizingFormHiddenAndShownWith(form, customizing);
  childManager->SetCustomizing(false);
  Pump();
}

}  // namespace
