// LIKE patterns with several many-character wildcards over long texts, and the wildcards against
// texts outside Latin letters.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "cx/data/cxLike.h"

namespace like_long_texts {

// A filter a user may type: many runs that all match, and an end that never does. A matcher that
// retries every split of the text for every wildcard never finishes on a text of this size.
TEST(LikePatternsOnLongTexts, ManyWildcardsOverA64KTextAnswerWithoutRetryingEverySplit) {
  const std::u16string text(64 * 1024, u'a');
  struct Case {
    std::u16string pattern;
    bool match;
  };
  for (const Case& c : {Case{u"%a%a%a%a%a%a%b", false}, Case{u"%a%a%a%a%a%a%", true},
                        Case{u"a%a_a%a%a%a", true}, Case{u"%a%a%a%a%a%a%a%a%a_b", false}}) {
    EXPECT_EQ(cxLikeMatch(text, c.pattern, u'%', u'_'), c.match);
    const AnsiString bytes(text.size(), 'a');
    AnsiString pattern;
    for (char16_t ch : c.pattern) pattern.push_back(static_cast<char>(ch));
    EXPECT_EQ(cxLikeMatch(bytes, pattern, '%', '_'), c.match);
  }
}

TEST(LikePatternsOnLongTexts, WildcardsOverCyrillicAndOtherScripts) {
  struct Case {
    std::u16string text, pattern;
    bool match;
  };
  const Case cases[] = {{u"Ёлка", u"_лка", true}, {u"Ёлка", u"ёлка", false}, {u"Пётр", u"П%р", true},
                        {u"Пётр", u"П_тр", true},  {u"", u"%%", true},         {u"", u"_", false},
                        {u"ab", u"%_%_%_", false}, {u"abc", u"%_%_%_", true}};
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cxLikeMatch(cases[i].text, cases[i].pattern, u'%', u'_'), cases[i].match) << "case " << i;
}

}  // namespace like_long_texts
