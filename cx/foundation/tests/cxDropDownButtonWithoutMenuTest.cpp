// A drop-down button without a menu: a click opens nothing and leaves nothing pending, so the
// button made standard afterwards looks pressed while a press is held, as one never clicked does.
#include "cx/foundation/cxButtons.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

class DropDownButtonWithoutMenu : public CxControlsTest {
 protected:
  TcxButton* ShownButton(TcxButtonKind AKind) {
    TForm* form = MakeForm(100, 100, 300, 200);
    TcxButton* button = Add<TcxButton>(form, 20, 20, 120, 30);
    button->SetUseSystemPaint(false);
    button->SetKind(AKind);
    form->Show();
    Pump();
    return button;
  }
  // The button's face while the left button is held on it, and after the release.
  std::pair<std::vector<TColor>, std::vector<TColor>> HeldAndReleased(TcxButton* AButton) {
    const RECT face{0, 0, AButton->Width(), AButton->Height()};
    clock_->Advance(1000);
    Down(AButton, 60, 15);
    std::vector<TColor> held = ScreenPixels(AButton, face);
    Up(AButton, 60, 15);
    return {held, ScreenPixels(AButton, face)};
  }
};

TEST_F(DropDownButtonWithoutMenu, AClickLeavesNothingPending) {
  TcxButton* button = ShownButton(cxbkDropDown);
  Click(button, 60, 15);
  Pump();
  EXPECT_FALSE(button->MenuShowing());
  EXPECT_FALSE(button->DropDownPending());
}

TEST_F(DropDownButtonWithoutMenu, MadeStandardAfterAClickItLooksPressedWhileHeld) {
  TcxButton* clicked = ShownButton(cxbkDropDown);
  Click(clicked, 60, 15);
  Pump();
  clicked->SetKind(cxbkStandard);
  Pump();
  const auto [held, released] = HeldAndReleased(clicked);
  EXPECT_NE(held, released);

  // The same as a standard button never clicked as a drop-down.
  TcxButton* plain = ShownButton(cxbkStandard);
  const auto [plainHeld, plainReleased] = HeldAndReleased(plain);
  EXPECT_EQ(held, plainHeld);
  EXPECT_EQ(released, plainReleased);
}

}  // namespace
