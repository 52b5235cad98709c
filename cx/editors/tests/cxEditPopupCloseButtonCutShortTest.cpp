// A press on the pop-up's close button that never gets its release (Esc, another window taking
// the mouse, the owner hidden, the pop-up closed by the program, the edit freed) leaves neither
// the mouse captured nor the button drawn pressed, and a release after it closes nothing.
#include <gtest/gtest.h>

#include "cx/editors/tests/cxPopupEditFixture.h"
#include "platform/win/Focus.h"

namespace {

class PopupCloseButtonCutShort : public CxPopupEditTest {
 protected:
  void SetUp() override {
    CxPopupEditTest::SetUp();
    Props()->SetPopupSysPanelStyle(true);
  }

  POINT CloseButtonCentre() {
    const RECT r = Popup()->EditViewInfo()->CloseButtonRect;
    return At(Popup(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // The close button as the screen shows it.
  std::vector<TColor> CloseButtonLook() { return ScreenPixels(Popup(), Popup()->EditViewInfo()->CloseButtonRect); }
  void PressCloseButton() {
    MoveMouse(CloseButtonCentre());
    SimulateMouseDown(TSimButton::Left, CloseButtonCentre());
  }
  // Opens the pop-up again with the mouse away from it: what its close button shows then.
  void ReopenAndLook(int& AState, std::vector<TColor>& ALook) {
    MoveMouse({1020, 760});
    Pump();
    OpenAndRun({{60,
                 [&] {
                   AState = Popup()->EditViewInfo()->CloseButtonState;
                   ALook = CloseButtonLook();
                 }},
                {80, [&] { ClickAt(At(other, 5, 5)); }}});
  }
};

// The pop-up closes under the held button.
enum class TClosedUnder { ByTheProgram, OwnerFormHidden };

class PopupClosedUnderAHeldCloseButton : public PopupCloseButtonCutShort,
                                         public ::testing::WithParamInterface<TClosedUnder> {};

TEST_P(PopupClosedUnderAHeldCloseButton, LeavesNoCaptureAndTheNextOpeningShowsTheButtonUp) {
  std::vector<TColor> before;
  int pressed = 0;
  bool captured = false;
  HWND popupHandle{};
  bool leftOpen = false;
  OpenAndRun({{60, [&] { before = CloseButtonLook(); }},
              {80, [&] { PressCloseButton(); }},
              {120,
               [&] {
                 pressed = Popup()->EditViewInfo()->CloseButtonState;
                 popupHandle = Popup()->Handle();
                 captured = GetCapture() == popupHandle;
                 if (GetParam() == TClosedUnder::ByTheProgram)
                   edit->SetDroppedDown(false);
                 else
                   form->Hide();
               }},
              // Ends the pop-up's loop when the pop-up stayed open.
              {300,
               [&] {
                 if (!edit->DroppedDown()) return;
                 leftOpen = true;
                 SimulateMouseUp(TSimButton::Left, lastPoint);
                 ClickAt(At(other, 5, 5));
               }}});
  ASSERT_EQ(pressed, cxPopupCloseButtonPressed);
  EXPECT_TRUE(captured);
  EXPECT_FALSE(leftOpen);
  EXPECT_NE(GetCapture(), popupHandle);
  SimulateMouseUp(TSimButton::Left, lastPoint);
  Pump();

  if (!form->Visible()) ShowFocused(form, edit);
  int state = 0;
  std::vector<TColor> after;
  ReopenAndLook(state, after);
  EXPECT_EQ(state, cxPopupCloseButtonNormal);
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Closes, PopupClosedUnderAHeldCloseButton,
                         ::testing::Values(TClosedUnder::ByTheProgram, TClosedUnder::OwnerFormHidden));

// The gesture ends while the pop-up stays: Esc lets go of the mouse, or another window takes it.
enum class TPressCut { Esc, AnotherWindowTakesTheMouse };

class PopupCloseButtonPressCut : public PopupCloseButtonCutShort,
                                 public ::testing::WithParamInterface<TPressCut> {};

TEST_P(PopupCloseButtonPressCut, DrawsTheButtonUpAndItsReleaseClosesNothing) {
  std::vector<TColor> before, afterCut;
  int stateAfterCut = 0;
  bool capturedAfterCut = true, openAfterRelease = false;
  OpenAndRun({{60, [&] { before = CloseButtonLook(); }},
              {80, [&] { PressCloseButton(); }},
              {120,
               [&] {
                 if (GetParam() == TPressCut::Esc)
                   SimulateKeyPress(VK_ESCAPE, 0);
                 else
                   SetCapture(other->Handle());
               }},
              {200,
               [&] {
                 stateAfterCut = Popup()->EditViewInfo()->CloseButtonState;
                 capturedAfterCut = GetCapture() == Popup()->Handle();
                 if (GetParam() == TPressCut::AnotherWindowTakesTheMouse) ReleaseCapture();
               }},
              {240, [&] { SimulateMouseUp(TSimButton::Left, lastPoint); }},
              {280,
               [&] {
                 openAfterRelease = edit->DroppedDown();
                 MoveMouse(At(other, 5, 5));
               }},
              {340, [&] { afterCut = CloseButtonLook(); }},
              {360, [&] { ClickAt(At(other, 5, 5)); }}});
  EXPECT_EQ(stateAfterCut, cxPopupCloseButtonNormal);
  EXPECT_FALSE(capturedAfterCut);
  EXPECT_TRUE(openAfterRelease) << "the press was cut short; its release closes nothing";
  EXPECT_EQ(afterCut, before);
  EXPECT_FALSE(edit->DroppedDown());
}

INSTANTIATE_TEST_SUITE_P(Cuts, PopupCloseButtonPressCut,
                         ::testing::Values(TPressCut::Esc, TPressCut::AnotherWindowTakesTheMouse));

TEST_F(PopupCloseButtonCutShort, TheEditFreedWhileTheButtonIsHeldLeavesNoCapture) {
  OpenAndRun({{60, [&] { PressCloseButton(); }},
              {100,
               [&] {
                 delete edit;
                 edit = nullptr;
               }}});
  EXPECT_EQ(GetCapture(), HWND{});
  EXPECT_TRUE(cxShownPopups().empty());
  SimulateMouseUp(TSimButton::Left, lastPoint);
  Pump();
  EXPECT_EQ(panel->Parent(), form);
}

}  // namespace
