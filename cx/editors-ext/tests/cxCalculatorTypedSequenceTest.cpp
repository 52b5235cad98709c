// The calculator pad on a shown form, fed keys as the user types them: each sequence of typed
// characters and keys ends on the text the pad shows, and a press cut short clicks nothing.
#include <gtest/gtest.h>

#include <vector>

#include "cx/editors-ext/cxCalc.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/Input.h"

namespace cx_calculator_typed_sequence {

// A pad whose display is a plain text, as the calc edit's text is for the popup pad.
class TTextPad : public TcxCustomCalculator {
 public:
  using TcxCustomCalculator::TcxCustomCalculator;
  String Display;

 protected:
  String GetDisplayText() override { return Display; }
  void SetDisplayText(const String& Text) override { Display = Text; }
};

// One typed step: a text typed through the keyboard layout, or a key with its modifiers.
struct TStep {
  const char16_t* Text = nullptr;
  UINT Vk = 0;
  UINT Modifiers = 0;
};

struct TCase {
  const char* Name;
  std::vector<TStep> Steps;
  const char16_t* Shown;
};

class CxCalculatorTypedSequenceTest : public CxControlsTest {
 protected:
  TTextPad* ShownPad() {
    TForm* form = MakeForm();
    auto* pad = new TTextPad(form);
    pad->SetParent(form);
    pad->SetBounds(10, 10, 198, 131);
    pad->SetBeepOnError(false);
    form->Show();
    Pump();
    pad->SetFocus();
    Pump();
    return pad;
  }
  static POINT Centre(const TTextPad* APad, TcxCalcButtonKind AKind) {
    const RECT& r = APad->Button(AKind).Bounds;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

TEST_F(CxCalculatorTypedSequenceTest, TypedSequencesShowTheirResult) {
  const std::vector<TCase> cases = {
      {"sum", {{u"2+3="}}, u"5"},
      {"chainedOperationShowsTheIntermediateResult", {{u"2+3*"}}, u"5"},
      {"chainedOperationThenItsOperand", {{u"2+3*4="}}, u"20"},
      {"percentOfTheOperandAdded", {{u"50+10%"}}, u"55"},
      {"percentAsAFactor", {{u"50*10%"}}, u"5"},
      {"divisionByZeroIsAnError", {{u"7/0="}}, u"Error"},
      {"errorIgnoresDigits", {{u"7/0=5+"}}, u"Error"},
      {"escapeLeavesTheError", {{u"7/0="}, {nullptr, VK_ESCAPE}, {u"4"}}, u"4"},
      {"deleteLeavesTheError", {{u"7/0="}, {nullptr, VK_DELETE}}, u"0"},
      {"backOnTwoDigits", {{u"12"}, {nullptr, VK_BACK}}, u"1"},
      {"backOnANegativeDigit", {{u"5"}, {nullptr, VK_F9}, {nullptr, VK_BACK}}, u"0"},
      {"squareRootOfANegativeIsAnError", {{u"4"}, {nullptr, VK_F9}, {u"@"}}, u"Error"},
      {"squareRootAsThePendingOperand", {{u"9+@="}}, u"12"},
      {"reciprocalKey", {{u"4"}, {nullptr, 'R'}, {u"*8="}}, u"2"},
      {"thirteenDigitsKept", {{u"12345678901234"}}, u"1234567890123"},
      {"minusSignDoesNotCountAsADigit", {{u"5"}, {nullptr, VK_F9}, {u"1234567890123"}}, u"-5123456789012"},
      {"memoryStoreAndRecall", {{u"3"}, {nullptr, 'M', 2}, {nullptr, VK_ESCAPE}, {nullptr, 'R', 2}}, u"3"},
      {"memoryAdd", {{u"3"}, {nullptr, 'M', 2}, {u"4"}, {nullptr, 'P', 2}, {nullptr, 'R', 2}}, u"7"},
      {"enterIsEquals", {{u"6*7"}, {nullptr, VK_RETURN}}, u"42"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTextPad* pad = ShownPad();
    for (const TStep& step : c.Steps) {
      if (step.Text)
        SimulateText(String(step.Text));
      else
        SimulateKeyPress(step.Vk, step.Modifiers);
      Pump();
    }
    EXPECT_EQ(pad->Display, String(c.Shown));
  }
}

// A press dragged off its button and released elsewhere clicks nothing and leaves no button down.
TEST_F(CxCalculatorTypedSequenceTest, PressDraggedOffItsButtonClicksNothing) {
  TTextPad* pad = ShownPad();
  const POINT seven = Centre(pad, cbNum7);
  Down(pad, seven.x, seven.y);
  EXPECT_TRUE(pad->Button(cbNum7).Down);
  const POINT off = Centre(pad, cbNum9);
  MoveTo(pad, off.x, off.y);
  EXPECT_FALSE(pad->Button(cbNum7).Down);
  Up(pad, off.x, off.y);
  EXPECT_EQ(pad->Display, String());
  EXPECT_FALSE(pad->Button(cbNum9).Down);
  Click(pad, seven.x, seven.y);
  EXPECT_EQ(pad->Display, String(u"7"));
}

// The form losing activation mid-press ends the press: its release later clicks nothing.
TEST_F(CxCalculatorTypedSequenceTest, PressCutShortByAnotherFormClicksNothing) {
  TTextPad* pad = ShownPad();
  const POINT seven = Centre(pad, cbNum7);
  Down(pad, seven.x, seven.y);
  ASSERT_TRUE(pad->Button(cbNum7).Down);
  TForm* other = MakeForm(600, 400, 200, 150);
  other->Show();
  Pump();
  EXPECT_FALSE(pad->Button(cbNum7).Down);
  Up(pad, seven.x, seven.y);
  EXPECT_EQ(pad->Display, String());
}

}  // namespace cx_calculator_typed_sequence
