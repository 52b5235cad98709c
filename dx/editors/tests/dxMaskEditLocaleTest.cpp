// The mask editor in each locale with a date mask, its literals saved and not: a date typed in the
// locale's form (its digits, or digits and separators) is stored exactly, and a change of the
// regional settings while the editor is shown, focused and holding the date shows the locale's
// separators in place of the old ones and keeps the digits when validated.
#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"

namespace {

using DxMaskEditLocaleTest = DxEditorsLocaleTest;

TEST_F(DxMaskEditLocaleTest, TypedDatesAreStoredExactlyAndFollowALocaleChange) {
  struct Case {
    const char16_t* mask;
    const char16_t* keys;    // '/' stands for the locale's date separator
    const char16_t* shown;   // in DateSeparatorsInLocale's form
    const char16_t* stored;  // the text a host stores, in the same form
  } const cases[] = {
      {u"!99/99/00;1;_", u"070324", u"07/03/24", u"07/03/24"},
      {u"!99/99/00;1;_", u"07/03/24", u"07/03/24", u"07/03/24"},
      {u"!99/99/00;1;_", u"7/3/24", u"7_/3_/24", u"7 /3 /24"},
      {u"!99/99/00;0;_", u"070324", u"07/03/24", u"070324"},
      {u"00/00/0000;1;_", u"07/03/2024", u"07/03/2024", u"07/03/2024"},
  };
  for (size_t i = 0; i < kDxLocaleCount; ++i) {
    const TDxLocaleStep step = DxLocaleStep(i);
    for (const Case& c : cases) {
      SCOPED_TRACE(step.Trace() + ", " + StringToUtf8(c.mask) + " typed " + StringToUtf8(c.keys));
      SetLocale(step.locale);
      auto* edit = MakeShown<TdxInplaceMaskEdit>([&](TdxInplaceMaskEdit& AEdit) { AEdit.SetEditMask(c.mask); });
      TypeOver(DateSeparatorsInLocale(c.keys), false);
      Key(VK_RETURN);
      EXPECT_EQ(StringToUtf8(edit->GetEditText()), StringToUtf8(DateSeparatorsInLocale(c.shown)));
      EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(DateSeparatorsInLocale(c.stored)));

      SwitchLocale(step.next);
      EXPECT_EQ(StringToUtf8(edit->GetEditText()), StringToUtf8(DateSeparatorsInLocale(c.shown)))
          << "shown in the new form";
      TouchAndValidate(edit);
      EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(DateSeparatorsInLocale(c.stored)))
          << "kept through the change";
      ExpectNoErrors();
    }
  }
}

}  // namespace
