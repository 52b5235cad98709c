// The calc editor on a host: its calculator ended by Escape, a click elsewhere, the editor hidden or
// its form freed, never leaving its error in the cell.
#include "dx/editors/dxCalculator.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"

namespace {

class DxCalcEditUserInputTest : public DxEditorsTest {
 protected:
  TdxInplaceCalcEdit* MakeShownCalc() {
    return ShowOnNewHost<TdxInplaceCalcEdit>();
  }
  static bool CalculatorShown(TdxInplaceCalcEdit* Edit) {
    return Edit->CalculatorPopup() && Edit->CalculatorPopup()->HandleAllocated() &&
           IsWindowVisible(Edit->CalculatorPopup()->Handle());
  }
};

TEST_F(DxCalcEditUserInputTest, OpenCalculatorEndsByKeysAndInterruptions) {
  enum Cut { Escape, ClickElsewhere, Hidden, FormFreed };
  for (Cut cut : {Escape, ClickElsewhere, Hidden, FormFreed}) {
    SCOPED_TRACE(int(cut));
    auto* edit = MakeShownCalc();
    edit->SetEditValue(Variant(Utf8ToString("5")));
    Key(VK_F4);
    ASSERT_TRUE(CalculatorShown(edit));
    Type("/");
    Type("0");
    Type("=");  // "Error" in the cell while the calculator is open
    HWND calculator = edit->CalculatorPopup()->Handle();
    if (cut == FormFreed) {
      FreeForm(GetParentForm(shownHost_));
      Pump();
      EXPECT_FALSE(IsWindow(calculator) && IsWindowVisible(calculator));
      continue;
    }
    if (cut == Escape)
      Key(VK_ESCAPE);
    else if (cut == ClickElsewhere)
      Click(shownHost_, 250, 150);
    else
      edit->HideEdit();
    Pump();
    EXPECT_FALSE(IsWindowVisible(calculator));
    EXPECT_FALSE(edit->DropDownShown);
    EXPECT_EQ(edit->Text(), u"0");  // the error is never left in the cell
    EXPECT_TRUE(shownHost_->KeysHandedOver.empty());
    FreeForm(GetParentForm(shownHost_));
  }
}

}  // namespace
