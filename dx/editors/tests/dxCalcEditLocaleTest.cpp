// The calc editor in each locale: a number typed in the locale's form, or worked out on the
// calculator, is stored exactly, and a change of the regional settings while the editor is shown,
// focused and holding the number shows it in the new form, keeps it when validated, and the
// calculator goes on from it.
#include "dx/editors/dxCalculator.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/rtl/NumberText.h"

namespace {

using DxCalcEditLocaleTest = DxEditorsLocaleTest;

// The number a host reads from the editor's text, in the current locale.
double CalcEditNumber(TdxInplaceCalcEdit* AEdit) {
  double value = 0;
  EXPECT_TRUE(TryStrToFloat(AEdit->Text(), value)) << StringToUtf8(AEdit->Text());
  return value;
}

TEST_F(DxCalcEditLocaleTest, NumbersAreStoredExactlyAndFollowALocaleChange) {
  struct Case {
    const char16_t* shown;       // in NumberInLocale's form
    const char16_t* calculator;  // keys typed into the opened calculator; none: typed into the editor
    double value;
  } const cases[] = {
      {u"3.25", nullptr, 3.25},
      {u"-1234.5", nullptr, -1234.5},
      {u"4.5", u"1.5*3=", 4.5},
  };
  for (size_t i = 0; i < kDxLocaleCount; ++i) {
    const TDxLocaleStep step = DxLocaleStep(i);
    for (const Case& c : cases) {
      SCOPED_TRACE(step.Trace() + ", " + StringToUtf8(c.shown) + (c.calculator ? " on the calculator" : ""));
      SetLocale(step.locale);
      auto* edit = MakeShown<TdxInplaceCalcEdit>();
      if (c.calculator) {
        Key(VK_F4);
        SimulateText(NumberInLocale(c.calculator));
        Pump();
        Key(VK_RETURN);
      } else {
        TypeOver(NumberInLocale(c.shown), false);
      }
      Key(VK_RETURN);
      EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(NumberInLocale(c.shown)));
      EXPECT_EQ(CalcEditNumber(edit), c.value);

      SwitchLocale(step.next);
      EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(NumberInLocale(c.shown))) << "shown in the new form";
      EXPECT_EQ(CalcEditNumber(edit), c.value) << "read in the new form";
      TouchAndValidate(edit);
      EXPECT_EQ(CalcEditNumber(edit), c.value) << "kept through the change";
      // The calculator reads the number in the new form and goes on from it.
      Key(VK_F4);
      SimulateText(u"+1=");
      Pump();
      Key(VK_RETURN);
      EXPECT_EQ(CalcEditNumber(edit), c.value + 1);
      ExpectNoErrors();
    }
  }
}

// The open calculator's pad as the screen shows it.
std::vector<COLORREF> CalculatorPixels(TdxInplaceCalcEdit* AEdit) {
  TdxPopupCalculator* calculator = AEdit->CalculatorPopup();
  if (!calculator || !calculator->HandleAllocated()) return {};
  RECT shown;
  GetWindowRect(calculator->Handle(), &shown);
  return ReadScreenPixels(shown);
}

TEST_F(DxCalcEditLocaleTest, AnOpenCalculatorShowsTheNewDecimalSeparator) {
  SetLocale("en-US");
  auto* edit = MakeShown<TdxInplaceCalcEdit>();
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  SwitchLocale("ru-RU");
  ASSERT_TRUE(edit->DropDownShown);
  const std::vector<COLORREF> switched = CalculatorPixels(edit);
  Key(VK_ESCAPE);
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  EXPECT_EQ(edit->CalculatorPopup()->KeyRecord(cbDecimal).Caption, String(u","));
  EXPECT_TRUE(switched == CalculatorPixels(edit)) << "drawn as one opened in the new locale";
  Key(VK_ESCAPE);
}

// A calculator placed on a form, not dropped from an editor, hears the change through the form.
TEST_F(DxCalcEditLocaleTest, ACalculatorOnAFormShowsTheNewDecimalSeparator) {
  SetLocale("en-US");
  auto shownCalculator = [this] {
    TTestContainer* host = MakeHost();
    auto* calculator = new TCustomdxCalculator(host);
    calculator->SetParent(host);
    calculator->SetBounds(10, 10, 190, 140);
    calculator->Show();
    calculator->LayoutKeys();
    Pump();
    return calculator;
  };
  TCustomdxCalculator* before = shownCalculator();
  ASSERT_EQ(before->KeyRecord(cbDecimal).Caption, String(u"."));
  SwitchLocale("ru-RU");
  EXPECT_EQ(before->KeyRecord(cbDecimal).Caption, String(u","));
  TCustomdxCalculator* after = shownCalculator();
  EXPECT_EQ(after->KeyRecord(cbDecimal).Caption, before->KeyRecord(cbDecimal).Caption);
}

}  // namespace
