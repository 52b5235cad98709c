// Wildcard stripping and variant comparison on Cyrillic and emoji, under en-US and under ru-RU:
// texts the settings' code page cannot hold keep their identity.
#include <gtest/gtest.h>

#include "cx/data/cxLike.h"
#include "cx/data/cxVariants.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace non_latin_matching {

const char* const kLocales[] = {"en-US", "ru-RU"};

TEST(TextMatchingBeyondLatin, StrippedWildcardsKeepASurrogatePairWhole) {
  // A wildcard that is itself outside the basic plane cannot exist (one code unit), but a pattern
  // ending in an emoji must keep the emoji when the wildcard before it goes.
  String text = u"%\U0001F600%";
  EXPECT_EQ(cxStripLikeWildcards(text, u'%'), 3);
  EXPECT_EQ(text, u"\U0001F600");
}

TEST(TextMatchingBeyondLatin, TextsTheCodePageCannotHoldStayDistinct) {
  // Under en-US every Cyrillic letter and the emoji have the 8-bit form "?": two different texts
  // must still neither compare equal nor pass for each other in an equality test.
  for (const char* locale : kLocales) {
    LocaleScope guard(locale);
    EXPECT_EQ(cxVariantCompare(Variant(u"Москва"), Variant(u"Лондон")), 1) << locale;
    EXPECT_EQ(cxVariantCompare(Variant(u"Лондон"), Variant(u"Москва")), -1) << locale;
    EXPECT_EQ(cxVariantCompare(Variant(u"Яблоко"), Variant(u"абрикос")), -1) << locale;
    EXPECT_EQ(cxVariantCompare(Variant(u"Ёж"), Variant(u"Ёж")), 0) << locale;
    EXPECT_TRUE(cxVariantsEqual(Variant(u"\U0001F600"), Variant(u"\U0001F600"))) << locale;
    EXPECT_FALSE(cxVariantsEqual(Variant(u"\U0001F600"), Variant(u"\U0001F601"))) << locale;
    EXPECT_FALSE(cxVariantsEqual(Variant(u"e\u0301"), Variant(u"e"))) << locale;
  }
}

}  // namespace non_latin_matching
