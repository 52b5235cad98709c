// Values compared across kinds under either locale: a number held as text is read with the locale's
// decimal separator, and a boolean's text is the same in every locale.
#include <gtest/gtest.h>

#include "cx/data/cxVariants.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

TEST(cxVariantsUnderEachLocale, NumbersAsTextUseTheLocalesSeparatorAndBooleansDoNot) {
  const struct {
    const char* locale;
    const char* oneAndAHalf;
    const char* twoAndAHalf;
  } locales[] = {{"ru-RU", "1,5", "2,5"}, {"en-US", "1.5", "2.5"}};
  for (const auto& l : locales) {
    SCOPED_TRACE(l.locale);
    const LocaleScope locale(l.locale);
    EXPECT_EQ(cxVariantCompare(Wide(l.oneAndAHalf), Variant(1.5)), 0);
    EXPECT_EQ(cxVariantCompare(Variant(1.5), Wide(l.twoAndAHalf)), -1);
    EXPECT_EQ(cxVariantCompare(Ansi(l.twoAndAHalf), Variant(1.5)), 1);
    EXPECT_TRUE(cxVariantsEqual(Variant(true), Wide("True")));
    EXPECT_FALSE(cxVariantsEqual(Variant(false), Wide("True")));
  }
}

}  // namespace
