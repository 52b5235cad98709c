// A calc edit told not to beep keeps its drop-down calculator quiet as well, whether it was told
// before its form was shown or while the user works in it; told to beep again, the calculator does.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/tests/cxEditorsOnAFormFixture.h"
#include "platform/win/Shell.h"

class cxCalcEditQuietCalculator : public CxEditorsOnAFormTest {
 protected:
  cxCalcEditQuietCalculator() : CxEditorsOnAFormTest("en-US") {}

  // The beeps of dividing by zero in the drop-down calculator; the popup is closed afterwards.
  int BeepsOfDividingByZero(TcxCalcEdit* AEdit) {
    const int before = MessageBeepCount();
    Key(VK_DOWN, 4);  // Alt+Down
    EXPECT_TRUE(AEdit->DroppedDown());
    Type(u"7/0=");
    EXPECT_EQ(AEdit->Calculator()->State(), ccsError);
    Key(VK_ESCAPE);
    EXPECT_FALSE(AEdit->DroppedDown());
    return MessageBeepCount() - before;
  }
};

TEST_F(cxCalcEditQuietCalculator, WhenToldBeforeShowOrWhileShown) {
  for (const bool whileShown : {false, true}) {
    SCOPED_TRACE(whileShown ? "told while shown" : "told before show");
    auto* edit = Add<TcxCalcEdit>(10, 10, 150, 21);
    if (!whileShown) edit->Properties()->SetBeepOnError(false);
    ShowFocused(edit);
    if (whileShown) edit->Properties()->SetBeepOnError(false);
    EXPECT_EQ(BeepsOfDividingByZero(edit), 0);

    edit->Properties()->SetBeepOnError(true);
    EXPECT_EQ(BeepsOfDividingByZero(edit), 1);
    delete edit;
    Pump();
  }
}
