// A look-and-feel button held down: its pressed colour, given and given back to the painter; and the
// second press of a double click, which is a press like the first.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_button_pressed_colour {

class CxButtonPressedColour : public CxShownFormTest {
 protected:
  TcxButton* Button(int ATop) {
    auto* b = Add<TcxButton>(form_, 10, ATop, 120, 40);
    b->SetUseSystemPaint(false);
    b->SetCaption(u"Go");
    b->Font()->SetName(kFixedTestFontName);
    b->Font()->SetHeight(-16);
    Pump();
    return b;
  }
  int CountOnScreen(TcxButton* b, TColor AColor) {
    int n = 0;
    for (TColor c : ScreenPixels(b, {0, 0, b->Width(), b->Height()})) n += c == ColorToRGB(AColor);
    return n;
  }
};

TEST_F(CxButtonPressedColour, PressedColourFillsTheButtonWhileHeld) {
  TcxButton* b = Button(10);
  b->Colors()->SetPressed(clAqua);
  Pump();
  EXPECT_EQ(CountOnScreen(b, clAqua), 0);
  Down(b, 60, 20);
  EXPECT_GT(CountOnScreen(b, clAqua), 120 * 40 / 2);
  Up(b, 60, 20);
  EXPECT_EQ(CountOnScreen(b, clAqua), 0);
  // Given back to the painter: the pressed look of a button that never had a colour.
  b->Colors()->SetPressed(clNone);
  TcxButton* plain = Button(60);
  clock_->Advance(1000);  // a press of its own, not the second half of a double click
  Down(b, 60, 20);
  const auto held = ScreenPixels(b, {0, 0, 120, 40});
  Up(b, 60, 20);
  Down(plain, 60, 20);
  EXPECT_EQ(ScreenPixels(plain, {0, 0, 120, 40}), held);
  Up(plain, 60, 20);
}

// The second press of a double click is a press like the first: drawn pressed, and it clicks.
TEST_F(CxButtonPressedColour, SecondPressOfADoubleClickIsAPress) {
  TcxButton* b = Button(10);
  b->Colors()->SetPressed(clAqua);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  Click(b, 60, 20);
  Down(b, 60, 20);
  EXPECT_GT(CountOnScreen(b, clAqua), 120 * 40 / 2);
  Up(b, 60, 20);
  EXPECT_EQ(clicks, 2);
}

}  // namespace cx_button_pressed_colour
