// The currency display format made from the locale: the symbol's separators quoted, placed by the
// positive currency format, the negative part a minus before the same pattern.
#include <gtest/gtest.h>

#include "dx/editors/dxEditorRoutines.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/String.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace dxcurrency_format {

struct Case {
  const char* symbol;
  int format;
  int decimals;
  const char* expected;
};

const Case kCases[] = {
    {"$", 0, 2, "$,0.00;-$,0.00"},
    {"$", 1, 2, ",0.00$;-,0.00$"},
    {"$", 2, 2, "$ ,0.00;-$ ,0.00"},
    {"$", 3, 2, ",0.00 $;-,0.00 $"},
    {"р.", 1, 2, ",0.00р'.';-,0.00р'.'"},
    {"a,b.", 0, 2, "a','b'.',0.00;-a','b'.',0.00"},  // each separator quoted on its own
    {"$", 0, 0, "$,0.;-$,0."},
    {"$", 3, 3, ",0.000 $;-,0.000 $"},
    {"", 2, 2, ",0.00;-,0.00"},  // no symbol: no blank either
    {"", 0, 0, ",0.;-,0."},
};

}  // namespace dxcurrency_format

using namespace dxcurrency_format;

TEST(DxDefaultCurrencyFormatTest, SymbolDecimalsAndPlacementFromTheLocale) {
  LocaleScope scope("en-US");
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.symbol) + " format " + std::to_string(c.format) + " decimals " +
                 std::to_string(c.decimals));
    FormatSettings().CurrencyString = Utf8ToString(c.symbol);
    FormatSettings().CurrencyFormat = static_cast<Byte>(c.format);
    FormatSettings().CurrencyDecimals = static_cast<Byte>(c.decimals);
    NotifyFormatSettingsChanged();
    EXPECT_EQ(StringToUtf8(GetDefaultCurrencyDisplayFormat()), c.expected);
  }
}

// Asked after a settings change, the format is the new locale's, not the one seen first.
TEST(DxDefaultCurrencyFormatTest, FollowsASettingsChange) {
  LocaleScope scope("ru-RU");
  const String ru = GetDefaultCurrencyDisplayFormat();
  EXPECT_EQ(StringToUtf8(ru).find('$'), std::string::npos);
  SetLocale("en-US");
  EXPECT_EQ(StringToUtf8(GetDefaultCurrencyDisplayFormat()), "$,0.00;-$,0.00");
  SetLocale("ru-RU");
  EXPECT_EQ(GetDefaultCurrencyDisplayFormat(), ru);
}
