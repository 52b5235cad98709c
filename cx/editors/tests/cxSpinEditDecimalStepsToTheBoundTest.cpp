// A float spin edit stepped by tenths up to its maximum in ru-RU and en-US: the sums show as the
// tenths a user expects, the last step reaches the bound (whose sum is a hair above it in binary),
// and a settings change while the edit is shown keeps the value and shows it anew.
#include <gtest/gtest.h>

#include "cx/editors/cxSpinEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/rtl/FormatSettings.h"

namespace {

class CxSpinEditDecimalSteps : public CxControlsTest {
 protected:
  void TearDown() override {
    CxControlsTest::TearDown();
    SetLocale("ru-RU");
  }
  TcxSpinEdit* ShowSpin() {
    TForm* form = MakeForm(100, 100, 300, 200);
    auto* spin = Add<TcxSpinEdit>(form, 10, 10, 120, 24);
    spin->ActiveProperties()->SetValueType(vtFloat);
    spin->ActiveProperties()->SetIncrement(0.1);
    spin->ActiveProperties()->SetMinValue(0);
    spin->ActiveProperties()->SetMaxValue(0.3);
    spin->SetValue(Variant(0.0));
    form->Show();
    spin->SetFocus();
    Pump();
    return spin;
  }
};

TEST_F(CxSpinEditDecimalSteps, TenthsStepUpToTheMaximumInEitherLocale) {
  for (const char* locale : {"ru-RU", "en-US"}) {
    SCOPED_TRACE(locale);
    TearDown();
    SetLocale(locale);
    SetUp();
    TcxSpinEdit* spin = ShowSpin();
    const bool comma = FormatSettings().DecimalSeparator == u',';
    Key(VK_UP);
    EXPECT_EQ(spin->Text(), comma ? u"0,1" : u"0.1");
    Key(VK_UP);
    EXPECT_EQ(spin->Text(), comma ? u"0,2" : u"0.2");
    Key(VK_UP);
    EXPECT_EQ(spin->Text(), comma ? u"0,3" : u"0.3") << "0.2 + 0.1 is the maximum, not beyond it";
    Key(VK_UP);
    EXPECT_EQ(spin->Text(), comma ? u"0,3" : u"0.3") << "no step past the maximum";
    Key(VK_TAB);
    EXPECT_NEAR(spin->GetValue().AsDouble(), 0.3, 1e-12);
  }
}

TEST_F(CxSpinEditDecimalSteps, ASettingsChangeWhileShownRewritesTheTextAndStepsGoOn) {
  SetLocale("ru-RU");
  TcxSpinEdit* spin = ShowSpin();
  Key(VK_UP);
  Key(VK_UP);
  ASSERT_EQ(spin->Text(), u"0,2");
  SetLocale("en-US");
  Pump();
  EXPECT_EQ(spin->Text(), u"0.2");
  Key(VK_DOWN);
  EXPECT_EQ(spin->Text(), u"0.1");
  SimulateText(u"5");  // the caret is at the end after a step
  Pump();
  EXPECT_EQ(spin->Text(), u"0.15");
  SetLocale("ru-RU");
  Pump();
  EXPECT_EQ(spin->Text(), u"0,15");
  Key(VK_TAB);
  EXPECT_NEAR(spin->GetValue().AsDouble(), 0.15, 1e-12);
}

}  // namespace
