// The amount editor in each locale: an amount typed in the locale's form (its decimal separator,
// or the '.' and ',' keys that stand for it, its thousands separator) is stored exactly, and a change
// of the regional settings while the editor is shown, focused and holding the amount shows it in the
// new form, as text and in the display format, and keeps it when validated.
#include "dx/editors/dxCurrencyEdit.h"
#include "dx/editors/dxEditorRoutines.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "platform/rtl/NumberText.h"

namespace {

using DxCurrencyEditLocaleTest = DxEditorsLocaleTest;

TEST_F(DxCurrencyEditLocaleTest, TypedAmountsAreStoredExactlyAndFollowALocaleChange) {
  struct Case {
    const char16_t* typed;  // in NumberInLocale's form
    const char16_t* keys;   // typed as they stand; none: the typed text in the locale's form
    const char16_t* shown;  // after validation, in NumberInLocale's form
    double value;
    bool thousands;
  } const cases[] = {
      {u"1234.56", nullptr, u"1234.56", 1234.56, false},
      {u"-0.5", nullptr, u"-0.5", -0.5, false},
      {u"7.25", u"7.25", u"7.25", 7.25, false},
      {u"7.25", u"7,25", u"7.25", 7.25, false},
      {u"12,345.6", nullptr, u"12345.6", 12345.6, true},
  };
  for (size_t i = 0; i < kDxLocaleCount; ++i) {
    const TDxLocaleStep step = DxLocaleStep(i);
    for (const Case& c : cases) {
      SCOPED_TRACE(step.Trace() + ", " + StringToUtf8(c.typed) + (c.keys ? " typed " + StringToUtf8(c.keys) : ""));
      SetLocale(step.locale);
      auto* edit = MakeShown<TdxInplaceCurrencyEdit>(
          [&](TdxInplaceCurrencyEdit& AEdit) { AEdit.UseThousandSeparator = c.thousands; });
      TypeOver(c.keys ? String(c.keys) : NumberInLocale(c.typed), false);
      EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(NumberInLocale(c.typed)));
      Key(VK_RETURN);
      EXPECT_EQ(edit->GetValue(), c.value) << "typed: " << StringToUtf8(edit->Text());

      SwitchLocale(step.next);
      EXPECT_EQ(edit->GetValue(), c.value) << "read in the new form: " << StringToUtf8(edit->Text());
      EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(NumberInLocale(c.shown))) << "shown in the new form";
      Variant display;
      edit->GetEditValue(display, false);
      EXPECT_EQ(StringToUtf8(display.AsString()),
                StringToUtf8(FormatFloat(GetDefaultCurrencyDisplayFormat(), c.value)));
      TouchAndValidate(edit);
      EXPECT_EQ(edit->GetValue(), c.value) << "kept through the change";
      ExpectNoErrors();
    }
  }
}

}  // namespace
