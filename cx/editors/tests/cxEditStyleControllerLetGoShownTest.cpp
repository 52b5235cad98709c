// An edit whose colour only follows its style controller (or its style) shows the window colour
// again once the controller is freed or detached, or once the style's colour is no longer assigned:
// the colour it was lent is not taken for its own.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/ShownEditForm.h"

namespace {

// Adds 1 for each pixel that equals the colour exactly, so a pixel blended with another colour, as
// at smoothed text, is not counted.
int PixelsOf(const std::vector<COLORREF>& APixels, COLORREF AColor) {
  int count = 0;
  for (COLORREF pixel : APixels) count += pixel == AColor;
  return count;
}

// One way of taking the controller's colour from the edit. The controller is passed as a reference
// to the pointer, so a way that deletes it can also null the test's own variable.
struct LetGoCase {
  const char* how;
  std::function<void(TcxTextEdit* AEdit, TcxEditStyleController*& AController)> letGo;
};
// Found by googletest through the argument's type; it prints the name of the case in place of its
// raw bytes.
void PrintTo(const LetGoCase& ACase, std::ostream* AOut) { *AOut << ACase.how; }

class cxEditStyleControllerLetGoShown : public ShownEditForm, public testing::WithParamInterface<LetGoCase> {};

TEST_P(cxEditStyleControllerLetGoShown, EditShowsTheWindowColourAgain) {
  auto* controller = new TcxEditStyleController(Form());
  controller->Style()->SetColor(clRed);
  auto* edit = Place<TcxTextEdit>(10, 10, 200);
  edit->Style()->SetStyleController(controller);
  Settle();
  // Proves that the red really arrived. Without this, the later check for no red pixels would also
  // pass on an edit that had never been red.
  ASSERT_GT(PixelsOf(Pixels(edit), RGB(255, 0, 0)), 100);

  GetParam().letGo(edit, controller);
  Settle();

  EXPECT_EQ(edit->Style()->Color(), clWindow);
  EXPECT_EQ(PixelsOf(Pixels(edit), RGB(255, 0, 0)), 0);
  EXPECT_GT(PixelsOf(Pixels(edit), GetSysColor(COLOR_WINDOW)), 100);
  // Does nothing after the first way, which left the pointer null; the other two ways leave the
  // controller alive and it is freed here.
  delete controller;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, cxEditStyleControllerLetGoShown,
    testing::Values(LetGoCase{"ControllerFreed",
                              [](TcxTextEdit*, TcxEditStyleController*& AController) {
                                delete AController;
                                // Must follow the delete, because the test deletes the same
                                // variable again at its end.
                                AController = nullptr;
                              }},
                    LetGoCase{"ControllerDetached",
                              [](TcxTextEdit* AEdit, TcxEditStyleController*&) {
                                AEdit->Style()->SetStyleController(nullptr);
                              }},
                    LetGoCase{"StyleColourUnassigned",
                              [](TcxTextEdit* AEdit, TcxEditStyleController*&) {
                                // Detaches first, so that once the lime is assigned and its bit
                                // removed there is no controller left to supply a colour, and the
                                // default has to show.
                                AEdit->Style()->SetStyleController(nullptr);
                                AEdit->Style()->SetColor(clLime);
                                AEdit->Style()->SetAssignedValues(AEdit->Style()->AssignedValues() -
                                                                  TcxEditStyleValues{svColor});
                              }}),
    [](const auto& AInfo) { return std::string(AInfo.param.how); });

class cxEditOwnColourShown : public ShownEditForm {};

TEST_F(cxEditOwnColourShown, EditColourOfItsOwnStaysWhenItsControllerGoes) {
  auto* controller = new TcxEditStyleController(Form());
  controller->Style()->SetColor(clRed);
  auto* edit = Place<TcxTextEdit>(10, 10, 200);
  edit->SetColor(clYellow);
  // Clears any svColor bit on the style before the controller is attached. A colour assigned in
  // the style would win over the controller, and the red expected next would never show.
  edit->Style()->SetAssignedValues(edit->Style()->AssignedValues() - TcxEditStyleValues{svColor});
  edit->Style()->SetStyleController(controller);
  Settle();
  ASSERT_GT(PixelsOf(Pixels(edit), RGB(255, 0, 0)), 100);
  delete controller;
  Settle();
  // The counterpart of the cases above: a colour set on the edit itself comes back when the
  // controller goes, so the result is yellow and not the window colour.
  EXPECT_EQ(edit->Style()->Color(), clYellow);
  EXPECT_GT(PixelsOf(Pixels(edit), RGB(255, 255, 0)), 100);
}

}  // namespace
