// The in-place date editor in each locale, with and without its date mask: a date typed in the
// locale's form is stored exactly, and a change of the regional settings while the editor is shown,
// focused and holding a date shows that date in the new form and keeps it when validated.
#include <string>

#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxDateRoutines.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

namespace {

class DxDateEditLocaleTest : public DxEditorsLocaleTest {
 protected:
  // Runs ABody(editor, mask, step) with and without the mask, in each locale, on a fresh editor.
  template <class TBody>
  void ForEachMaskAndLocale(TBody ABody) {
    for (const bool mask : {false, true}) {
      for (size_t i = 0; i < kDxLocaleCount; ++i) {
        const TDxLocaleStep step = DxLocaleStep(i);
        SCOPED_TRACE(step.Trace() + (mask ? ", with the mask" : ", without a mask"));
        SetLocale(step.locale);
        ABody(MakeShown<TdxInplaceDateEdit>([&](TdxInplaceDateEdit& AEdit) { AEdit.SetUseEditMask(mask); }), mask,
              step);
        ExpectNoErrors();
      }
    }
  }
};

TEST_F(DxDateEditLocaleTest, TypedDatesAreStoredExactlyAndFollowALocaleChange) {
  const TDateTime typed = EncodeDate(2024, 3, 7);
  ForEachMaskAndLocale([&](TdxInplaceDateEdit* edit, bool mask, const TDxLocaleStep& step) {
    TypeOver(DateToEditText(mask, typed), mask);
    Key(VK_RETURN);
    EXPECT_EQ(edit->GetDate(), typed) << "typed: " << StringToUtf8(DateToEditText(mask, typed));

    SwitchLocale(step.next);
    EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(DateToEditText(mask, typed))) << "shown in the new form";
    if (mask) {
      EXPECT_EQ(StringToUtf8(edit->EditMask()), StringToUtf8(GetDateEditMask()));
    }
    TouchAndValidate(edit);
    EXPECT_EQ(edit->GetDate(), typed) << "kept through the change";
  });
}

// A date typed and not yet validated when the settings change: read in the form it was typed in,
// shown in the new one, and stored when validated, in place of the date loaded before.
TEST_F(DxDateEditLocaleTest, ADateTypedButNotValidatedIsCarriedThroughALocaleChange) {
  const TDateTime typed = EncodeDate(2024, 3, 7);
  ForEachMaskAndLocale([&](TdxInplaceDateEdit* edit, bool mask, const TDxLocaleStep& step) {
    edit->SetEditValue(VarFromDateTime(typed + 1));
    TypeOver(DateToEditText(mask, typed), mask);

    SwitchLocale(step.next);
    EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(DateToEditText(mask, typed))) << "shown in the new form";
    EXPECT_TRUE(edit->GetModified()) << "still to be stored";
    Key(VK_RETURN);
    EXPECT_EQ(edit->GetDate(), typed);
  });
}

TEST_F(DxDateEditLocaleTest, AnOpenCalendarShowsTheNamesOfTheNewLocale) {
  SetLocale("en-US");
  auto* edit = MakeShown<TdxInplaceDateEdit>();
  edit->SetDate(EncodeDate(2026, 12, 9));
  auto calendarPixels = [edit] {
    RECT shown;
    GetWindowRect(edit->Calendar()->Handle(), &shown);
    return ReadScreenPixels(shown);
  };
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  SwitchLocale("ru-RU");
  ASSERT_TRUE(edit->DropDownShown);
  const std::vector<COLORREF> switched = calendarPixels();
  Key(VK_ESCAPE);
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  EXPECT_TRUE(switched == calendarPixels()) << "drawn as one opened in the new locale: month name, days";
  Key(VK_ESCAPE);
  ExpectNoErrors();
}

}  // namespace
