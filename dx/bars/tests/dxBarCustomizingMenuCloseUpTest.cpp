// At design time the customizing menu of a link, closed without choosing, clears the selection
// the right click made on the bar; while the program customizes the selection stays.
#include <gtest/gtest.h>

#include "dx/bars/dxBarCustomizingPopup.h"
#include "dx/bars/tests/dxBarCustomizingTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

// Opens the customizing menu with a right click on the second link of a floating bar and compares
// the selection before and after Escape. One loop runs the sequence at design time and then at run
// time on the same bar, so the two passes differ only in how customizing was started. TearDown
// closes a menu left open by a failed check before it ends customizing.
class DxBarCustomizingMenuCloseUpTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    tools = MakeFloatingBar(20, 20, {u"Open", u"Save"});
  }
  void TearDown() override {
    if (TdxBarCustomizingPopup* popup = OpenCustomizingPopup()) popup->CloseMenu();
    EndDesignTimeCustomizing(manager);
    DxBarUiTest::TearDown();
  }
  TdxBar* tools = nullptr;
};

TEST_F(DxBarCustomizingMenuCloseUpTest, ClosingTheMenuAtDesignTimeClearsTheSelectionOfItsLink) {
  for (bool designing : {true, false}) {
    SCOPED_TRACE(designing ? "design time" : "run time");
    if (designing) {
      ASSERT_NE(StartDesignTimeCustomizing(manager), nullptr);
    } else {
      manager->SetCustomizing(true);
    }
    Pump();
    TdxBarItemLink* save = tools->ItemLinks()->Items(1);
    clock->Advance(1000);
    SimulateClick(TSimButton::Right, CentreOf(ScreenRectOf(save)));
    Pump();
    ASSERT_NE(OpenCustomizingPopup(), nullptr);
    ASSERT_EQ(manager->SelectedItem(), save->Control());
    Key(VK_ESCAPE);
    EXPECT_EQ(OpenCustomizingPopup(), nullptr);
    if (designing) {
      EXPECT_EQ(manager->SelectedItem(), nullptr);
      EXPECT_EQ(tools->Control()->SelectedControl(), nullptr);
    } else {
      EXPECT_EQ(manager->SelectedItem(), save->Control());
    }
    // This serves the run-time pass too: it turns customizing off and sets designing to false
    // whichever way the pass began.
    EndDesignTimeCustomizing(manager);
    Pump();
  }
}

}  // namespace
