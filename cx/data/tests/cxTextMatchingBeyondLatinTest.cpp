// LIKE, leading-text and variant comparison on Cyrillic, emoji and combining marks, under en-US
// and under ru-RU: a character the user sees as one is one character to every wildcard.
#include <gtest/gtest.h>

#include <string>

#include "cx/data/cxDataUtils.h"
#include "cx/data/cxLike.h"
#include "cx/data/cxVariants.h"
#include "platform/rtl/FormatSettings.h"

namespace non_latin_matching {

class LocaleGuard {
 public:
  explicit LocaleGuard(const char* name) : saved_(FormatSettings()) { SetLocale(name); }
  ~LocaleGuard() { SetFormatSettings(saved_); }
  LocaleGuard(const LocaleGuard&) = delete;
  LocaleGuard& operator=(const LocaleGuard&) = delete;

 private:
  TFormatSettings saved_;
};

const char* const kLocales[] = {"en-US", "ru-RU"};

struct LikeCase {
  const char16_t* text;
  const char16_t* pattern;
  bool matches;
};

// U+1F600 is a surrogate pair; e + U+0301 is one letter written with a combining acute.
const LikeCase kLikeCases[] = {
    {u"Москва", u"Мос%", true},
    {u"москва", u"Мос%", false},  // the match itself keeps case
    {u"Москва", u"%скв%", true},
    {u"Москва", u"М_сква", true},
    {u"a\U0001F600c", u"a_c", true},
    {u"a\U0001F600c", u"a__c", false},
    {u"\U0001F600", u"_", true},
    {u"\U0001F600\U0001F601", u"_\U0001F601", true},
    {u"\U0001F600x", u"\U0001F600%", true},
    {u"x\U0001F600", u"%\U0001F600", true},
    {u"\U0001F600", u"\U0001F601", false},
    {u"caf\u0065\u0301", u"caf_", true},
    {u"caf\u0065\u0301", u"caf__", false},
    {u"caf\u0065\u0301s", u"caf_s", true},
    {u"Ёж\u0301", u"Ё_", true},
    {u"Ёж\u0301", u"Ё__", false},
};

TEST(TextMatchingBeyondLatin, LikeCountsWhatTheUserSeesAsOneCharacter) {
  for (const char* locale : kLocales) {
    LocaleGuard guard(locale);
    for (const LikeCase& c : kLikeCases) {
      EXPECT_EQ(cxLikeMatch(std::u16string_view(c.text), std::u16string_view(c.pattern), u'%', u'_'), c.matches)
          << locale << " text " << std::u16string(c.text).size() << " units, pattern index "
          << (&c - kLikeCases);
    }
  }
}

TEST(TextMatchingBeyondLatin, StrippedWildcardsKeepASurrogatePairWhole) {
  // A wildcard that is itself outside the basic plane cannot exist (one code unit), but a pattern
  // ending in an emoji must keep the emoji when the wildcard before it goes.
  String text = u"%\U0001F600%";
  EXPECT_EQ(cxStripLikeWildcards(text, u'%'), 3);
  EXPECT_EQ(text, u"\U0001F600");
}

struct StartsCase {
  const char16_t* s;
  const char16_t* t;
  bool leading;
  bool result;
};

const StartsCase kStartsCases[] = {
    {u"Москва", u"мос", true, true},     {u"Москва", u"МОСКВА", false, true},
    {u"ёлка", u"ЁЛ", true, true},         {u"Ёлка", u"ел", true, false},
    {u"Straße", u"STRA", true, true},     {u"\U0001F600abc", u"\U0001F600A", true, true},
    {u"\U0001F600", u"\U0001F601", true, false}, {u"Мос", u"москва", true, false},
};

TEST(TextMatchingBeyondLatin, LeadingTextIgnoresCyrillicCaseInEitherLocale) {
  for (const char* locale : kLocales) {
    LocaleGuard guard(locale);
    for (const StartsCase& c : kStartsCases) {
      EXPECT_EQ(cxTextStartsWith(c.s, c.t, c.leading), c.result) << locale << " case " << (&c - kStartsCases);
    }
  }
}

TEST(TextMatchingBeyondLatin, WideStringComparisonIsOrdinalAndStableAcrossLocales) {
  // Orderings must not move with the locale: a sorted or grouped list would reorder after a
  // settings change otherwise.
  const Variant a(u"Яблоко"), b(u"абрикос");
  for (const char* locale : kLocales) {
    LocaleGuard guard(locale);
    EXPECT_EQ(cxVariantCompare(a, b), -1) << locale;  // upper-case Я (U+042F) before а (U+0430)
    EXPECT_EQ(cxVariantCompare(b, a), 1) << locale;
    EXPECT_EQ(cxVariantCompare(Variant(u"Ёж"), Variant(u"Ёж")), 0) << locale;
    EXPECT_TRUE(cxVariantsEqual(Variant(u"\U0001F600"), Variant(u"\U0001F600"))) << locale;
    EXPECT_FALSE(cxVariantsEqual(Variant(u"e\u0301"), Variant(u"e"))) << locale;
  }
}

}  // namespace non_latin_matching
