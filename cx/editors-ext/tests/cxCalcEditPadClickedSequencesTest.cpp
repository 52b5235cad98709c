// The calc edit's drop-down pad clicked as a user computes with it: the sums, percents, memory and
// errors it leaves in the edit and the value stored once the pad is closed; the equals key with
// QuickClose, and keys held down.
#include <string>
#include <vector>

#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"

namespace cx_calc_edit_pad_clicked_sequences_test {

// Clicks the buttons of the drop-down calculator and checks the text in the edit at once, then the
// stored value after the pad is closed and the edit left. A test shows the edit empty, opens the
// pad with OpenPad and only then presses buttons, since Press reads their places from the open
// pad. The loops delete the form after each case, so no memory, error or pending operation carries
// over to the next.
class CxCalcEditPadClickedSequencesTest : public CxShownEditTest<TcxCalcEdit> {
 protected:
  CxCalcEditPadClickedSequencesTest() : CxShownEditTest<TcxCalcEdit>(Placement{500, 160, {300, 10}}) {}
  void OpenPad() {
    Key(VK_DOWN, 4);  // Alt+Down
    ASSERT_TRUE(edit_->DroppedDown());
  }
  // Looks up the button's rectangle at each press and clicks its middle in the pad's own
  // coordinates, so the tests do not depend on how the pad is laid out.
  void Press(TcxCalcButtonKind AKind) {
    TcxPopupCalculator* pad = edit_->Calculator();
    const RECT r = pad->Button(AKind).Bounds;
    Click(pad, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void PressAll(const std::vector<TcxCalcButtonKind>& AKinds) {
    for (TcxCalcButtonKind kind : AKinds) Press(kind);
  }
};

TEST_F(CxCalcEditPadClickedSequencesTest, ClickedSequencesLeaveTheirResultInTheEditAndItsValue) {
  struct Sequence {
    const char* name;
    std::vector<TcxCalcButtonKind> buttons;
    const char* shown;
    double stored;
  };
  // An operator pressed after a full sum computes it at once: 2 + 3 * shows 5. Percent needs no
  // equals key and depends on the operator: after 50 +, 10 % is a tenth of 50, giving 50 + 5 = 55;
  // after 50 *, it is 0.1, giving 5. Back on -5 leaves 0, not a lone minus sign. After an error
  // digits are ignored until CE is pressed, hence "Error" with the 8 and "4" without it.
  const std::vector<Sequence> sequences = {
      {"2 + 3 =", {cbNum2, cbAdd, cbNum3, cbEqual}, "5", 5},
      {"2 + 3 *", {cbNum2, cbAdd, cbNum3, cbMul}, "5", 5},
      {"50 + 10 %", {cbNum5, cbNum0, cbAdd, cbNum1, cbNum0, cbPercent}, "55", 55},
      {"50 * 10 %", {cbNum5, cbNum0, cbMul, cbNum1, cbNum0, cbPercent}, "5", 5},
      {"3 MS C MR + 2 =", {cbNum3, cbMS, cbClear, cbMR, cbAdd, cbNum2, cbEqual}, "5", 5},
      {"5 +/- Back", {cbNum5, cbSign, cbBack}, "0", 0},
      {"12 Back", {cbNum1, cbNum2, cbBack}, "1", 1},
      {"1 . 2 5 * 4 =", {cbNum1, cbDecimal, cbNum2, cbNum5, cbMul, cbNum4, cbEqual}, "5", 5},
      {"7 / 0 = 8 (error kept)", {cbNum7, cbDiv, cbNum0, cbEqual, cbNum8}, "Error", 0},
      {"7 / 0 = CE 4", {cbNum7, cbDiv, cbNum0, cbEqual, cbCancel, cbNum4}, "4", 4},
      {"4 +/- sqrt", {cbNum4, cbSign, cbSqrt}, "Error", 0},
  };
  for (const Sequence& s : sequences) {
    SCOPED_TRACE(s.name);
    ShowEdit(Null());
    OpenPad();
    PressAll(s.buttons);
    EXPECT_EQ(StringToUtf8(edit_->Text()), s.shown);
    // Enter closes the pad and leaving the edit stores the value, so the stored number is read
    // only after both. A multiplication still waiting for its second number does not alter the 5.
    Key(VK_RETURN);
    EXPECT_FALSE(edit_->DroppedDown());
    Leave();
    // The edit started from Null, so this shows that a value was really stored; for the error
    // cases it is a true 0.
    ASSERT_FALSE(VarIsNull(edit_->EditValue()));
    EXPECT_DOUBLE_EQ(edit_->EditValue().AsDouble(), s.stored);
    delete form_;
    Forget(form_);
    Pump();
  }
}

TEST_F(CxCalcEditPadClickedSequencesTest, TheEqualsKeyClosesThePadOnlyWithQuickClose) {
  for (const bool quick : {false, true}) {
    SCOPED_TRACE(quick ? "QuickClose" : "no QuickClose");
    ShowEdit(Null());
    edit_->ActiveProperties()->SetQuickClose(quick);
    OpenPad();
    PressAll({cbNum6, cbMul, cbNum7});
    SimulateText(u"=");
    Pump();
    EXPECT_EQ(edit_->DroppedDown(), !quick);
    EXPECT_EQ(StringToUtf8(edit_->Text()), "42");
    // With QuickClose the equals key has already closed the pad, so Enter is needed only in the
    // other case.
    if (!quick) Key(VK_RETURN);
    Leave();
    EXPECT_DOUBLE_EQ(edit_->EditValue().AsDouble(), 42);
    delete form_;
    Forget(form_);
    Pump();
  }
}

TEST_F(CxCalcEditPadClickedSequencesTest, AHeldDigitTypesOnceWhileAHeldBackspaceRepeats) {
  ShowEdit(Null());
  OpenPad();
  SimulateText(u"1234");
  Pump();
  // A key held down repeats its key-down and its character until released.
  for (int i = 0; i < 3; ++i) SimulateKeyDown('5');
  SimulateKeyUp('5');
  Pump();
  EXPECT_EQ(StringToUtf8(edit_->Text()), "12345");
  // Three key-downs take off three digits, 12345 to 12, whereas the same three for the digit 5
  // added only one.
  for (int i = 0; i < 3; ++i) SimulateKeyDown(VK_BACK);
  SimulateKeyUp(VK_BACK);
  Pump();
  EXPECT_EQ(StringToUtf8(edit_->Text()), "12");
  Key(VK_RETURN);
  Leave();
  EXPECT_DOUBLE_EQ(edit_->EditValue().AsDouble(), 12);
}

}  // namespace cx_calc_edit_pad_clicked_sequences_test
