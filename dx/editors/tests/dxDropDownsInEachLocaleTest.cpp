// The calendar's and the calculator's locale-bound behaviour, ru-RU beside en-US: the week's ends
// by the locale's first day, the decimal key and the pasted amount in the locale's form, and a
// settings change while the editor is shown reaching the next opening.
#include "dx/editors/dxCalculator.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/NumberText.h"

namespace {

class DxDropDownsInEachLocaleTest : public DxEditorsLocaleTest {};

TEST_F(DxDropDownsInEachLocaleTest, CalendarWeekKeysEndTheWeekByTheLocalesFirstDay) {
  // Wednesday 10 April 2024: its week runs Monday 8 .. Sunday 14 in ru-RU, Sunday 7 .. Saturday 13
  // in en-US; its month 1 .. 30 in both.
  struct TCase {
    const char* locale;
    UINT key;
    UINT modifiers;
    Word day;
  };
  const TCase cases[] = {
      {"ru-RU", VK_HOME, 0, 8}, {"ru-RU", VK_END, 0, 14}, {"en-US", VK_HOME, 0, 7},  {"en-US", VK_END, 0, 13},
      {"ru-RU", VK_HOME, 2, 1}, {"en-US", VK_END, 2, 30},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + (c.key == VK_HOME ? " Home" : " End") + (c.modifiers ? " with Ctrl" : ""));
    SwitchLocale(c.locale);
    auto* edit = MakeShown<TdxInplaceDateEdit>(
        [](TdxInplaceDateEdit& e) { e.SetEditValue(VarFromDateTime(EncodeDate(2024, 4, 10))); });
    Key(VK_F4);
    ASSERT_NE(edit->Calendar(), nullptr);
    Key(c.key, c.modifiers);
    Key(VK_RETURN);
    EXPECT_EQ(edit->GetDate(), EncodeDate(2024, 4, c.day));
    ExpectNoErrors();
  }
}

TEST_F(DxDropDownsInEachLocaleTest, CalculatorFollowsASettingsChangeWhileItsEditorIsShown) {
  SwitchLocale("en-US");
  auto* edit = MakeShown<TdxInplaceCalcEdit>();
  Key(VK_F4);
  ASSERT_NE(edit->CalculatorPopup(), nullptr);
  EXPECT_EQ(StringToUtf8(edit->CalculatorPopup()->KeyRecord(cbDecimal).Caption), ".");
  Type("1.5");
  EXPECT_EQ(StringToUtf8(edit->Text()), "1.5");
  Key(VK_ESCAPE);

  SwitchLocale("ru-RU");
  EXPECT_EQ(StringToUtf8(edit->Text()), "1,5");
  Key(VK_F4);
  EXPECT_EQ(StringToUtf8(edit->CalculatorPopup()->KeyRecord(cbDecimal).Caption), ",");
  Type("+1,25=");
  EXPECT_EQ(StringToUtf8(edit->Text()), "2,75");
  ExpectNoErrors();
}

TEST_F(DxDropDownsInEachLocaleTest, CalculatorPasteReadsAnAmountWrittenWithTheLocalesCurrency) {
  struct TCase {
    const char* locale;
    const char16_t* clipboard;
    const char* shown;
  };
  const TCase cases[] = {
      {"en-US", u"$12.5", "12.5"},  {"en-US", u" 7.25 $ ", "7.25"}, {"ru-RU", u"12,5 р.", "12,5"},
      {"ru-RU", u"р.3", "3"},       {"en-US", u"twelve", "0"},      {"ru-RU", u"12.5", "0"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + StringToUtf8(c.clipboard));
    SwitchLocale(c.locale);
    auto* edit = MakeShown<TdxInplaceCalcEdit>();
    Key(VK_F4);
    ASSERT_NE(edit->CalculatorPopup(), nullptr);
    Clipboard()->SetAsText(c.clipboard);
    Key('V', 2);
    EXPECT_EQ(StringToUtf8(edit->Text()), c.shown);
    // The pasted amount is the number being entered: an operation goes on from it.
    Type("+1=");
    double sum = 0;
    ASSERT_TRUE(TryStrToFloat(edit->Text(), sum)) << StringToUtf8(edit->Text());
    EXPECT_DOUBLE_EQ(sum, StrToFloat(Utf8ToString(c.shown)) + 1);
    Key(VK_ESCAPE);
    ExpectNoErrors();
  }
}

}  // namespace
