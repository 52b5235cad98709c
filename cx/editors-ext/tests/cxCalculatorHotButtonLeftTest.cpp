// The drop-down calculator of a flat look lights the button under the pointer; the light goes out
// when the pointer leaves the pad, onto the form or off the program's windows.
#include "cx/editors-ext/cxCalc.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "platform/win/Input.h"

namespace cx_calculator_hot_button_left_test {

class CxCalculatorHotButtonLeftTest : public CxControlsTest {};

TEST_F(CxCalculatorHotButtonLeftTest, TheLitButtonGoesOutWhenThePointerLeavesThePad) {
  struct Case {
    const char* name;
    TcxLookAndFeelKind kind;
    // Where the pointer goes, on the screen.
    POINT (*away)(TcxCalcEdit* AEdit);
  };
  const Case cases[] = {
      {"ultra flat, onto the form", lfUltraFlat, [](TcxCalcEdit* e) { return At(e->Parent(), 300, 20); }},
      {"ultra flat, off the program's windows", lfUltraFlat, [](TcxCalcEdit*) { return POINT{5, 5}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* form = MakeForm(100, 100, 400, 360);
    auto* edit = Add<TcxCalcEdit>(form, 10, 10, 150, 21);
    edit->Style()->LookAndFeel()->SetKind(c.kind);
    edit->Style()->LookAndFeel()->SetNativeStyle(false);
    form->Show();
    Pump();
    edit->SetFocus();
    Pump();
    Key(VK_F4);
    ASSERT_TRUE(edit->DroppedDown());
    TcxPopupCalculator* calculator = edit->Calculator();
    const auto idle = cxWindowPixels(calculator);

    const RECT& seven = calculator->Button(cbNum7).Bounds;
    SimulateMouseMove(At(calculator, (seven.left + seven.right) / 2, (seven.top + seven.bottom) / 2));
    Advance(50);
    ASSERT_EQ(calculator->HotButton(), cbNum7);
    ASSERT_NE(cxWindowPixels(calculator), idle);

    // The pop-up holds the mouse: no leave message reaches the pad, only the pointer's moves.
    SimulateMouseMove(c.away(edit));
    Advance(50);
    ASSERT_TRUE(edit->DroppedDown()) << "a move is no click";
    EXPECT_EQ(calculator->HotButton(), cbNone);
    EXPECT_EQ(cxWindowPixels(calculator), idle);
    Key(VK_ESCAPE);
  }
}

}  // namespace cx_calculator_hot_button_left_test
