// Mask patterns whose parts interact: references to a repeated block and to the block they stand
// in, quoted operators, negated sets, errors inside sets and braces, and a recompile of the same
// expression after a failure and after a success.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/editors/cxRegExpr.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/String.h"

namespace regexpr_references_and_sets_test {

// The whole text is accepted character by character and ends on a final position.
bool Matches(TcxRegExpr& re, const std::u16string& text) {
  re.Reset();
  for (char16_t ch : text) {
    Char c = ch;
    if (!re.Next(c)) return false;
  }
  return re.IsFinal();
}

TEST(RegExprReferencesAndSets, PatternsAcceptExactlyTheirTexts) {
  struct Case {
    const char16_t* pattern;
    std::vector<std::u16string> accepted, refused;
  };
  const Case cases[] = {
      // A reference repeats the sub-pattern with its quantifier.
      {u"(ab)+\\1", {u"abab", u"ababab"}, {u"ab", u"aba"}},
      // A reference to the block it stands in copies what that block holds so far.
      {u"(a\\1)", {u"aa"}, {u"a", u"aaa"}},
      {u"(a|b\\1)c", {u"ac", u"bac", u"bbc"}, {u"bc", u"c"}},
      {u"'a|b'", {u"a|b"}, {u"a", u"b"}},
      {u"[^a-c]x", {u"dx", u"Bx", u"-x"}, {u"bx", u"x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(String(c.pattern)));
    TcxRegExpr re;
    ASSERT_NO_THROW(re.Compile(String(c.pattern)));
    for (const auto& text : c.accepted) EXPECT_TRUE(Matches(re, text)) << StringToUtf8(String(text.c_str()));
    for (const auto& text : c.refused) EXPECT_FALSE(Matches(re, text)) << StringToUtf8(String(text.c_str()));
  }
}

TEST(RegExprReferencesAndSets, ErrorsOfSetsAndBracesInTheirOrder) {
  struct Case {
    const char16_t* pattern;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {u"a{2,}", {"The parameter quantifiers does not support", "Illegal integer value", "Illegal '}'"}},
      {u"[a-c-e]", {"Illegal '-'"}},
      {u"[a-", {"Missing ']'"}},
      {u"[^]", {"Can't create empty enumeration"}},
      {u"a{'}", {"Illegal ' ' '"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(String(c.pattern)));
    TcxRegExpr re;
    std::vector<std::string> messages;
    try {
      re.Compile(String(c.pattern));
    } catch (const EcxRegExprError& e) {
      for (int i = 0; i < e.Errors().Count(); ++i) messages.push_back(StringToUtf8(e.Errors().Items(i).Message));
    }
    EXPECT_EQ(messages, c.errors);
    EXPECT_FALSE(re.Compiled());
  }
}

TEST(RegExprReferencesAndSets, RecompilingStartsAfreshAfterAFailureAndAfterASuccess) {
  TcxRegExpr re;
  re.SetCaseInsensitive(true);
  EXPECT_THROW(re.Compile(String(u"(a")), EcxRegExprError);
  ASSERT_NO_THROW(re.Compile(String(u"Ab")));
  EXPECT_EQ(re.Errors().Count(), 0);
  EXPECT_TRUE(re.CaseInsensitive());
  EXPECT_TRUE(Matches(re, u"ab"));
  // The filtered text keeps the letters as given, not as the pattern writes them.
  re.Reset();
  EXPECT_EQ(re.FilterText(String(u"xab")), String(u"ab"));

  EXPECT_THROW(re.Compile(String(u"a|")), EcxRegExprError);
  EXPECT_FALSE(re.Compiled());
  EXPECT_EQ(re.Stream(), nullptr);
  Char c = u'a';
  EXPECT_THROW(re.Next(c), Exception);
  EXPECT_THROW(re.IsFinal(), Exception);
}

}  // namespace regexpr_references_and_sets_test
