/*
 * Drives a spin edit's two buttons by simulated mouse, arrow keys and elapsed time, and checks the
 * value, button states, mouse capture, repeat timer and drawn pixels that result. The fixture
 * gives the edit a fixed place and size, so literal coordinates can stand for its text, the form
 * and points outside. A press steps at once and starts the repeat, moving off the button pauses
 * it, and the release ends it. Tests that count steps do so from the starting value of 0. The last
 * two tests look at the drawing, first through a recording theme provider and then in five button
 * styles.
 */
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/tests/cxSpinEditButtonsFixture.h"
#include "platform/display/testing/CheckedScreens.h"
#include "cx/foundation/dxThemeManager.h"
#include "platform/gdi/VsStyle.h"
#include "platform/gdi/testing/TestThemeProvider.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace {

class CxSpinEditButtonsTest : public SpinEditButtonsFixture {
 protected:
  // The base fixture only builds the controls. The form is shown and its messages handled here,
  // before any test reads button bounds or pixels.
  void SetUp() override {
    SpinEditButtonsFixture::SetUp();
    form->Show();
    Pump();
  }
  int Value() { return spin->Value().AsInteger(); }
};

TEST_F(CxSpinEditButtonsTest, TheUpperButtonSitsAboveTheLowerInOneColumnBesideTheText) {
  TcxCustomEditViewInfo* viewInfo = spin->EditViewInfo();
  ASSERT_EQ(viewInfo->ButtonCount(), 2);
  const RECT& lower = viewInfo->Button(0)->Bounds;
  const RECT& upper = viewInfo->Button(1)->Bounds;
  EXPECT_EQ(upper.left, lower.left);
  EXPECT_EQ(upper.right, lower.right);
  // The frame takes 2 pixels on each side of the 120 by 24 edit, so the column ends at 118. Right
  // and bottom edges are exclusive, which is why the upper button's bottom and the lower one's top
  // are both 12.
  EXPECT_EQ(upper.right, 120 - 2);
  // 20 pixels inside the client extent, split in halves.
  EXPECT_EQ(upper.top, 2);
  EXPECT_EQ(upper.bottom, 12);
  EXPECT_EQ(lower.top, 12);
  EXPECT_EQ(lower.bottom, 22);
  EXPECT_EQ(viewInfo->ClientRect.right, upper.left);
  const RECT inner = spin->InnerControl()->BoundsRect();
  EXPECT_TRUE(EqualRect(&inner, &viewInfo->ClientRect)) << "the inner edit leaves the buttons free";
}

TEST_F(CxSpinEditButtonsTest, AClickOnEachButtonStepsOnce) {
  const POINT up = Centre(1);
  const POINT down = Centre(0);
  Click(spin, up.x, up.y);
  EXPECT_EQ(Value(), 1);
  Click(spin, up.x, up.y);
  Click(spin, down.x, down.y);
  EXPECT_EQ(Value(), 1);
  // The value went 1, 2, 1. No click may leave the repeat running after its release.
  EXPECT_FALSE(spin->IsRepeatTimerRunning());
}

TEST_F(CxSpinEditButtonsTest, AHeldButtonRepeatsAfter400msThenEvery100msAndOnlyWhileThePointerIsOnIt) {
  const POINT down = Centre(0);
  MoveTo(spin, down.x, down.y);
  Down(spin, down.x, down.y);
  EXPECT_EQ(State(0), ebsPressed);
  EXPECT_EQ(Value(), -1) << "one step at the press";
  struct Step {
    int advance;
    int expected;
  };
  // The advances add up to 390, 410, 490, 510 and 610 ms after the press. The repeats fall at 400,
  // 500 and 600 ms, so each entry checks just before or just after one of them.
  const Step steps[] = {{390, -1}, {20, -2}, {80, -2}, {20, -3}, {100, -4}};
  for (const Step& s : steps) {
    Advance(s.advance);
    EXPECT_EQ(Value(), s.expected) << "after " << s.advance;
  }
  // This point is in the text area. The mouse button is still down, yet the spin button must no
  // longer look pressed.
  MoveTo(spin, 20, 12);
  EXPECT_EQ(State(0), ebsNormal);
  const int offValue = Value();
  Advance(300);
  EXPECT_EQ(Value(), offValue) << "no steps while the pointer is off the button";
  Up(spin, 20, 12);
  EXPECT_FALSE(spin->IsRepeatTimerRunning());
  // At the repeat's pace 300 ms would bring three steps, long enough to show that the release
  // ended it.
  Advance(300);
  EXPECT_EQ(Value(), offValue) << "none after the release";
  KeepCheckedWindow(spin->Handle());
}

TEST_F(CxSpinEditButtonsTest, TheRepeatPausesOffTheHeldButtonAndGoesOnWhenThePointerReturns) {
  const POINT down = Centre(0);
  MoveTo(spin, down.x, down.y);
  Down(spin, down.x, down.y);
  // Without the capture, the moves below that go beyond the edit would not reach it, and it could
  // not tell that the pointer had left.
  EXPECT_EQ(GetCapture(), spin->Handle()) << "the edit holds the mouse while a button is held";
  Advance(410);
  ASSERT_EQ(Value(), -2);
  // Over the other button, over the text, on the form and off the form.
  for (const POINT off : {Centre(1), POINT{20, 12}, POINT{200, 12}, POINT{-100, 12}}) {
    MoveTo(spin, off.x, off.y);
    EXPECT_EQ(State(0), ebsNormal);
    EXPECT_EQ(State(1), ebsNormal);
    const int offValue = Value();
    Advance(300);
    EXPECT_EQ(Value(), offValue) << "paused off the button at " << off.x;
    MoveTo(spin, down.x, down.y);
    EXPECT_EQ(State(0), ebsPressed) << "drawn pressed again";
    EXPECT_EQ(Value(), offValue) << "coming back is no new press";
    Advance(300);
    // Any span of 300 ms holds three repeats 100 ms apart, so each round takes exactly three
    // steps: from -2 to -5, -8, -11 and -14.
    EXPECT_EQ(Value(), offValue - 3) << "the repeat goes on every 100 ms after " << off.x;
  }
  Up(spin, down.x, down.y);
  EXPECT_FALSE(spin->IsRepeatTimerRunning());
  EXPECT_EQ(GetCapture(), nullptr);
}

// The press brings the focus in from another control; a trip to the edit's own text area, near its
// corner, and back: the repeat goes on at its pace.
TEST_F(CxSpinEditButtonsTest, ARepeatStartedByThePressThatFocusesTheEditGoesOnAfterATripToItsText) {
  auto* other = Add<TEdit>(form, 200, 10, 80, 21);
  other->SetFocus();
  Pump();
  ASSERT_FALSE(spin->Focused());
  const POINT down = Centre(0);
  // The press comes while another control has the focus, so the focus changes in the middle of it.
  // That change must cost neither the capture nor the repeat.
  Down(spin, down.x, down.y);
  ASSERT_TRUE(spin->Focused());
  EXPECT_EQ(GetCapture(), spin->Handle()) << "the press keeps the mouse";
  ASSERT_EQ(Value(), -1);
  Advance(400);
  ASSERT_EQ(Value(), -2);
  Advance(100);
  ASSERT_EQ(Value(), -3);
  MoveTo(spin, 5, 5);
  Advance(300);
  ASSERT_EQ(Value(), -3) << "no steps off the button";
  MoveTo(spin, down.x, down.y);
  EXPECT_EQ(State(0), ebsPressed);
  // The trip ended 800 ms after the press, so 110 ms more reaches 910 and passes the single repeat
  // due at 900. A repeat begun afresh with its 400 ms delay would still show -3.
  Advance(110);
  EXPECT_EQ(Value(), -4) << "the next step within 110 ms";
  const RECT& lower = spin->EditViewInfo()->Button(0)->Bounds;
  // The button's top left corner tells the two drawings apart: shadow colour when pressed, light
  // colour when normal.
  EXPECT_EQ(ScreenPixel(spin, lower.left, lower.top), ColorToRGB(clBtnShadow)) << "drawn pressed";
  KeepCheckedWindow(spin->Handle());
  Up(spin, down.x, down.y);
  EXPECT_FALSE(spin->IsRepeatTimerRunning());
  EXPECT_EQ(ScreenPixel(spin, lower.left, lower.top), ColorToRGB(cl3DLight)) << "drawn normal";
}

TEST_F(CxSpinEditButtonsTest, AReadOnlySpinEditStartsNoRepeatTimer) {
  spin->Properties()->SetReadOnly(true);
  const POINT up = Centre(1);
  Down(spin, up.x, up.y);
  // Checked while the button is still held, since a release stops the timer in any case.
  EXPECT_FALSE(spin->IsRepeatTimerRunning());
  Up(spin, up.x, up.y);
}

TEST_F(CxSpinEditButtonsTest, AHeldArrowKeyDrawsItsButtonPressedUntilReleased) {
  spin->SetFocus();
  Pump();
  SimulateKeyDown(VK_UP);
  Pump();
  EXPECT_EQ(spin->ArrowKeyState(), 1);
  EXPECT_EQ(State(1), ebsPressed);
  EXPECT_EQ(State(0), ebsNormal);
  EXPECT_EQ(Value(), 1);
  // The mouse cannot press the other button while the key holds one.
  const POINT down = Centre(0);
  // The refused press must not step either: a step down here would make the value 1 instead of 2
  // after the next key repeat.
  Down(spin, down.x, down.y);
  EXPECT_NE(State(0), ebsPressed);
  Up(spin, down.x, down.y);
  SimulateKeyDown(VK_UP);  // held down: the keyboard repeats
  Pump();
  EXPECT_EQ(Value(), 2);
  SimulateKeyUp(VK_UP);
  Pump();
  EXPECT_EQ(spin->ArrowKeyState(), 0);
  EXPECT_EQ(State(1), ebsNormal);
}

// With visual styles the buttons are the Spin class's up and down parts, one pixel apart.
TEST_F(CxSpinEditButtonsTest, ThemedSpinButtonsAreTheSpinPartsInTheirStates) {
  TestThemeProvider provider;
  ScopedThemeProvider scope(&provider);
  // Themes opened before the test provider was installed are closed, so that the edit's drawing
  // goes through the provider.
  dxCloseAllThemes();
  spin->Style()->LookAndFeel()->SetNativeStyle(true);
  Pump();
  TcxCustomEditViewInfo* viewInfo = spin->EditViewInfo();
  ASSERT_EQ(viewInfo->ButtonCount(), 2);
  EXPECT_EQ(viewInfo->Button(0)->Bounds.top - viewInfo->Button(1)->Bounds.bottom, 1);
  const POINT up = Centre(1);
  Down(spin, up.x, up.y);
  // Draws recorded up to the press are dropped, so the counts below belong to one repaint: each
  // part drawn once, with only the upper one pressed.
  provider.ClearDraws();
  spin->Repaint();
  int upDraws = 0, downDraws = 0;
  for (const auto& draw : provider.Draws()) {
    if (draw.className != u"Spin") continue;
    if (draw.part == SPNP_UP) {
      ++upDraws;
      EXPECT_EQ(draw.state, UPS_PRESSED);
    } else if (draw.part == SPNP_DOWN) {
      ++downDraws;
      EXPECT_EQ(draw.state, DNS_NORMAL);
    }
  }
  EXPECT_EQ(upDraws, 1);
  EXPECT_EQ(downDraws, 1);
  Up(spin, up.x, up.y);
  // The edit leaves the native style and the themes are closed while the provider still exists, so
  // nothing opened from it is used after the scope ends.
  spin->Style()->LookAndFeel()->SetNativeStyle(false);
  dxCloseAllThemes();
}

TEST_F(CxSpinEditButtonsTest, SpinEditsInEachLookDrawBothArrows) {
  const TcxEditButtonStyle styles[] = {bts3D, btsFlat, btsSimple, btsHotFlat, btsUltraFlat};
  int top = 40;
  std::vector<TcxSpinEdit*> edits;
  for (TcxEditButtonStyle style : styles) {
    auto* edit = Add<TcxSpinEdit>(form, 10, top, 120, 24);
    edit->SetAutoSize(false);
    edit->SetBounds(10, top, 120, 24);
    edit->Style()->SetButtonStyle(style);
    edits.push_back(edit);
    top += 30;
  }
  Pump();
  for (TcxSpinEdit* edit : edits) {
    edit->Repaint();
    for (int index : {0, 1}) {
      const RECT& b = edit->EditViewInfo()->Button(index)->Bounds;
      int ink = 0;
      // The two start crossed over, so the first ink pixel sets both. This top is the first inked
      // row of the button and hides the outer one, which has finished placing the edits.
      int top = b.bottom, bottom = b.top;
      // Two pixels are left out on every side, so that a frame in the text colour is not counted
      // as arrow.
      for (int y = b.top + 2; y < b.bottom - 2; ++y)
        for (int x = b.left + 2; x < b.right - 2; ++x)
          if (ScreenPixel(edit, x, y) == ColorToRGB(clBtnText)) {
            ++ink;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
          }
      EXPECT_GT(ink, 2) << "style " << edit->Style()->ButtonStyle() << " button " << index;
      // An arrow is wider at its base: the upper points up, the lower down.
      auto rowInk = [&](int y) {
        int n = 0;
        for (int x = b.left + 2; x < b.right - 2; ++x) n += ScreenPixel(edit, x, y) == ColorToRGB(clBtnText);
        return n;
      };
      // For the upper arrow, rows of 1, 3 and 5 pixels would give 1 < 5. Ink in a single row fails
      // both strict comparisons, because top and bottom are then the same row.
      if (index == 1)
        EXPECT_LT(rowInk(top), rowInk(bottom)) << "style " << edit->Style()->ButtonStyle();
      else
        EXPECT_GT(rowInk(top), rowInk(bottom)) << "style " << edit->Style()->ButtonStyle();
    }
  }
  KeepCheckedScreen();
}

}  // namespace
