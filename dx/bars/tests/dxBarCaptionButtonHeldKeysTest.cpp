// Keys typed while the close button of a floating toolbar, or the close button at the end of the
// main menu bar, is held down reach no window; once the press ends, by a release or by the toolbar
// going away under it, the focused edit types again.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "dx/bars/tests/dxBarMDITestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace {

// Gives the form a focused edit whose text shows where typed keys end up: it stays empty while a
// press holds them back, and fills once they flow again.
class DxBarCaptionButtonHeldKeysTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    manager->SetHideFloatingBarsWhenInactive(false);
    edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(150, 150, 150, 24);
    Pump();
    // Focus is set after the edit has been pumped onto the screen, so that later keys have a
    // window to reach.
    edit->SetFocus();
    Pump();
  }
  TEdit* edit = nullptr;
};

TEST_F(DxBarCaptionButtonHeldKeysTest, KeysAreSwallowedWhileTheCloseButtonIsHeld) {
  TdxBar* bar = MakeFloatingBar(600, 300, {u"Float"});
  // Taken while the bar is visible; the release uses the same point.
  const POINT close = CloseButtonOf(bar);
  clock->Advance(1000);
  SimulateMouseDown(TSimButton::Left, close);
  Pump();
  Type(u"ab");
  // Escape must be swallowed like the letters. If it ended the press, the release below would no
  // longer close the bar.
  Key(VK_ESCAPE);
  EXPECT_EQ(edit->Text(), u"");
  EXPECT_TRUE(bar->Visible()) << "Esc does not end the press";
  // Releasing over the button completes the click, and this is what hides the bar.
  SimulateMouseUp(TSimButton::Left, close);
  Pump();
  EXPECT_FALSE(bar->Visible());
  Type(u"c");
  EXPECT_EQ(edit->Text(), u"c");
}

TEST_F(DxBarCaptionButtonHeldKeysTest, ABarGoneUnderTheHeldButtonGivesTheKeysBack) {
  // Three ways for the bar to disappear in the middle of a press. Each must end the hold on the
  // keyboard by itself, because the button that would receive the release is gone.
  const std::pair<const char*, std::function<void(TdxBar*)>> gone[] = {
      {"hidden", [](TdxBar* Bar) { Bar->SetVisible(false); }},
      {"docked", [](TdxBar* Bar) { Bar->SetDockingStyle(dsTop); }},
      {"freed", [](TdxBar* Bar) { delete Bar; }},
  };
  for (const auto& [name, take] : gone) {
    SCOPED_TRACE(name);
    edit->SetText(u"");
    TdxBar* bar = MakeFloatingBar(600, 300, {u"Float"});
    // The point must be stored before the bar is taken away: in the freed case the pointer is
    // invalid after take, and only the point is used from there on.
    const POINT close = CloseButtonOf(bar);
    clock->Advance(1000);
    SimulateMouseDown(TSimButton::Left, close);
    Pump();
    take(bar);
    Pump();
    // The release arrives with no close button under it and must do no harm to the edit's input.
    SimulateMouseUp(TSimButton::Left, close);
    Pump();
    Type(u"xy");
    EXPECT_EQ(edit->Text(), u"xy");
  }
}

TEST_F(DxBarCaptionButtonHeldKeysTest, KeysAreSwallowedWhileTheMainMenusCloseButtonIsHeld) {
  TdxBar* menu = MakeTopBar(u"Menu", 0, true);
  AddButton(menu, u"File");
  menu->SetVisible(true);
  int closeClicks = 0;
  manager->SetShowCloseButton(true);
  manager->OnCloseButtonClick = [&](TObject*) { ++closeClicks; };
  Pump();
  // The button sits at the end of the menu bar and has a rectangle only after the Pump above has
  // laid it out.
  const POINT close = CentreOf(MDICaptionButton(manager, 0));
  clock->Advance(1000);
  SimulateMouseDown(TSimButton::Left, close);
  Pump();
  Type(u"ab");
  EXPECT_EQ(edit->Text(), u"") << "keys reached the edit while the button was held";
  SimulateMouseUp(TSimButton::Left, close);
  Pump();
  // One press and release count as one click, even though keys were typed in between.
  EXPECT_EQ(closeClicks, 1);
  Type(u"c");
  EXPECT_EQ(edit->Text(), u"c");
}

}  // namespace
