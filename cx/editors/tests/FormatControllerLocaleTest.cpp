// The global format controller in each locale, reached by a settings change while an editor
// listens: every format it derives, and amounts and dates written with them.
#include <gtest/gtest.h>

#include <iterator>

#include "cx/editors/cxFormats.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/String.h"

namespace {

class LocaleTableListener : public IcxFormatControllerListener {
 public:
  void FormatChanged() override { ++count; }
  int count = 0;
};

// One row of the table: the locale to switch to and what the global controller must then return.
struct FormatControllerLocaleCase {
  const char* locale;
  const char16_t* currencyFormat;
  const char16_t* negativeAmount;  // -1234.5 in the currency format
  const char16_t* dateEditFormat;
  const char16_t* dateDisplayFormat;
  const char16_t* standardMask;
  const char16_t* editedDate;  // 7 March 2024 in the date edit format
  // Counted from Sunday as 0, so the Monday of ru-RU and sv-SE is 1.
  int firstWeekDay;
};

TEST(FormatControllerLocaleTable, EachLocaleGivesItsFormatsAfterASettingsChange) {
  const FormatControllerLocaleCase cases[] = {
      {"ru-RU", u",0.00 р'.';-,0.00 р'.'", u"-1\u00A0234,50 р.", u"dd.MM.yyyy", u"dd.MM.yyyy", u"!99.99.9999;1; ",
       u"07.03.2024", 1},
      {"en-US", u"$,0.00;-$,0.00", u"-$1,234.50", u"MM/dd/yyyy", u"MM/dd/yyyy", u"!99/99/9999;1; ", u"03/07/2024",
       0},
      {"sv-SE", u",0.00 kr;-,0.00 kr", u"-1\u00A0234,50 kr", u"yyyy-MM-dd", u"yyyy-MM-dd", u"!9999-99-99;1; ",
       u"2024-03-07", 1},
  };
  // Has to be a copy, because each SetLocale below changes the global settings.
  const TFormatSettings saved = FormatSettings();
  LocaleTableListener listener;
  TcxFormatController* controller = GetFormatController();
  controller->AddListener(&listener);
  // Runs before the listener and the saved copy are destroyed. The listener is removed first, so
  // restoring the settings does not tell it anything, and Refresh then derives the controller's
  // formats from the restored settings.
  TScopeExit restore([&] {
    controller->RemoveListener(&listener);
    SetFormatSettings(saved);
    controller->Refresh();
  });
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Each locale is reached from the one before it, the first from the last.
    const FormatControllerLocaleCase& c = cases[i];
    // The row before this one, wrapping round: for i = 0 it is (0 + 3 - 1) % 3 = 2, so ru-RU is
    // reached from sv-SE. The size is added before subtracting because the index is unsigned and
    // would underflow at 0.
    SCOPED_TRACE(std::string(cases[(i + std::size(cases) - 1) % std::size(cases)].locale) + " to " + c.locale);
    SetLocale(cases[(i + std::size(cases) - 1) % std::size(cases)].locale);
    // Drops the notices caused by reaching the previous locale, so only the switch under test is
    // counted.
    listener.count = 0;
    SetLocale(c.locale);
    EXPECT_EQ(listener.count, 1) << "the listener is told once";
    EXPECT_EQ(StringToUtf8(controller->CurrencyDisplayFormat()), StringToUtf8(c.currencyFormat));
    // A negative amount uses the section after the semicolon: "-$,0.00" gives -$1,234.50. The
    // comma and point in the pattern stand for the locale's own marks, so sv-SE writes a no-break
    // space and a comma instead.
    EXPECT_EQ(StringToUtf8(FormatFloat(controller->CurrencyDisplayFormat(), -1234.5)), StringToUtf8(c.negativeAmount));
    EXPECT_EQ(StringToUtf8(controller->DateEditFormat()), StringToUtf8(c.dateEditFormat));
    EXPECT_EQ(StringToUtf8(controller->DateDisplayFormat()), StringToUtf8(c.dateDisplayFormat));
    EXPECT_EQ(StringToUtf8(controller->StandardDateEditMask()), StringToUtf8(c.standardMask));
    // Day 7 and month 3 both need a leading zero and differ from each other, so lost padding or a
    // swapped order would show: 07.03.2024 against 03/07/2024.
    EXPECT_EQ(StringToUtf8(FormatDateTime(controller->DateEditFormat(), EncodeDate(2024, 3, 7))),
              StringToUtf8(c.editedDate));
    EXPECT_EQ(controller->FirstWeekDay(), c.firstWeekDay);
  }
}

}  // namespace
