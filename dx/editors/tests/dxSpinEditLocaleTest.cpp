// The spin editor in each locale, with whole and with fractional values: a number typed in the
// locale's form is stored exactly, and a change of the regional settings while the editor is shown,
// focused and holding the number shows it in the new form and keeps it when validated or stepped.
#include "dx/editors/dxSpinEdit.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"

namespace {

using DxSpinEditLocaleTest = DxEditorsLocaleTest;

TEST_F(DxSpinEditLocaleTest, TypedNumbersAreStoredExactlyAndFollowALocaleChange) {
  struct Case {
    TdxValueType type;
    const char16_t* shown;  // in NumberInLocale's form
    const char16_t* keys;   // typed as they stand; none: the shown text in the locale's form
    double value;
  } const cases[] = {
      {vtFloat, u"-12.5", nullptr, -12.5},
      {vtFloat, u"3.75", u"3.75", 3.75},
      {vtFloat, u"0.125", u"0,125", 0.125},
      {vtInt, u"42", nullptr, 42},
  };
  for (size_t i = 0; i < kDxLocaleCount; ++i) {
    const TDxLocaleStep step = DxLocaleStep(i);
    for (const Case& c : cases) {
      SCOPED_TRACE(step.Trace() + ", " + StringToUtf8(c.shown) + (c.keys ? " typed " + StringToUtf8(c.keys) : ""));
      SetLocale(step.locale);
      auto* edit = MakeShown<TdxInplaceSpinEdit>([&](TdxInplaceSpinEdit& AEdit) { AEdit.SetIsFloat(c.type == vtFloat); });
      TypeOver(c.keys ? String(c.keys) : NumberInLocale(c.shown), false);
      Key(VK_RETURN);
      EXPECT_EQ(edit->GetValue(), c.value) << "typed: " << StringToUtf8(edit->Text());

      SwitchLocale(step.next);
      EXPECT_EQ(edit->GetValue(), c.value) << "read in the new form: " << StringToUtf8(edit->Text());
      EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(NumberInLocale(c.shown))) << "shown in the new form";
      TouchAndValidate(edit);
      EXPECT_EQ(edit->GetValue(), c.value) << "kept through the change";
      // A step starts from the same number.
      Key(VK_UP);
      EXPECT_EQ(edit->GetValue(), c.value + 1);
      ExpectNoErrors();
    }
  }
}

}  // namespace
