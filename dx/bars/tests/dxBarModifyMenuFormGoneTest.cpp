// At design time the customizing form's "... modify" buttons drop a menu down. Customizing ends
// (the form is freed) while that menu is open: the menu goes with it and nothing is left that
// refers to the freed button.
#include <gtest/gtest.h>

#include "dx/bars/dxBarCheckableButton.h"
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarDesignMenu.h"
#include "dx/bars/tests/dxBarCustomizingTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarModifyMenuFormGoneTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    MakeFloatingBar(20, 20, {u"Open", u"Save"});
  }
  void TearDown() override {
    if (TdxBarDesignMenu* menu = OpenDesignMenu()) menu->CloseMenu();
    EndDesignTimeCustomizing(manager);
    DxBarUiTest::TearDown();
  }
  static POINT CentreOnScreen(TControl* Control) {
    return Control->ClientToScreen(POINT{Control->Width() / 2, Control->Height() / 2});
  }
};

TEST_F(DxBarModifyMenuFormGoneTest, EndingCustomizingWithAModifyMenuOpenTakesTheMenuAlong) {
  struct TCase {
    const char* name;
    TdxBarCheckableButton* TdxBarCustomizingForm::*button;
  } cases[] = {{"categories", &TdxBarCustomizingForm::CategoriesPopupButton},
               {"commands", &TdxBarCustomizingForm::CommandsPopupButton}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TdxBarCustomizingForm* customizing = StartDesignTimeCustomizing(manager);
    ASSERT_NE(customizing, nullptr);
    Pump();
    TdxBarCheckableButton* button = customizing->*c.button;
    ASSERT_NE(button, nullptr);
    ClickAt(CentreOnScreen(button));
    ASSERT_NE(OpenDesignMenu(), nullptr);
    const POINT where = CentreOnScreen(button);

    manager->SetCustomizing(false);
    Pump();
    EXPECT_EQ(GetCustomizingForm(), nullptr);
    EXPECT_EQ(OpenDesignMenu(), nullptr);
    // A press where the button was, with the mouse down as the menu would have closed.
    ClickAt(where);
    Key(VK_ESCAPE);
    manager->SetDesigning(false, false);
  }
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
