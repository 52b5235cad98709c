// The time editor in each locale and each of its formats: a time typed over a loaded date-time is
// stored exactly with that date, and a change of the regional settings while the editor is shown,
// focused and holding the time shows it in the new form and keeps it when validated.
#include "dx/editors/dxTimeEdit.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"

namespace {

using DxTimeEditLocaleTest = DxEditorsLocaleTest;

TEST_F(DxTimeEditLocaleTest, TypedTimesAreStoredExactlyAndFollowALocaleChange) {
  const TDateTime day = EncodeDate(2024, 3, 7);
  struct Case {
    TdxTimeEditFormat format;
    const char16_t* typed;  // the digits; the mask holds the separators
    Word hour, minute, second;
  } const cases[] = {
      {tfHourMinSec, u"183015", 18, 30, 15},
      {tfHourMin, u"0945", 9, 45, 0},
      {tfHour, u"23", 23, 0, 0},
  };
  for (size_t i = 0; i < kDxLocaleCount; ++i) {
    const TDxLocaleStep step = DxLocaleStep(i);
    for (const Case& c : cases) {
      SCOPED_TRACE(step.Trace() + ", " + StringToUtf8(c.typed));
      SetLocale(step.locale);
      auto* edit =
          MakeShown<TdxInplaceTimeEdit>([&](TdxInplaceTimeEdit& AEdit) { AEdit.SetTimeEditFormat(c.format); });
      edit->SetEditValue(VarFromDateTime(day + 0.25));
      Pump();
      TypeOver(c.typed, true);
      Key(VK_RETURN);
      const TDateTime typed = day + EncodeTime(c.hour, c.minute, c.second, 0);
      Variant stored;
      edit->GetEditingValue(stored);
      EXPECT_EQ(stored.AsDateTime(), typed) << "typed: " << StringToUtf8(edit->GetEditText());

      SwitchLocale(step.next);
      EXPECT_EQ(StringToUtf8(edit->GetEditText()), StringToUtf8(FormatDateTime(edit->DisplayFormat(), typed)))
          << "shown in the new form";
      TouchAndValidate(edit);
      edit->GetEditingValue(stored);
      EXPECT_EQ(stored.AsDateTime(), typed) << "kept through the change";
      ExpectNoErrors();
    }
  }
}

}  // namespace
