// The regular-expression automaton run one character at a time: which positions are final with
// blocks that repeat or may match nothing, and characters forced by alternatives that agree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/editors/cxRegExpr.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace editors_outside_regexpr_automaton_test {

// Feeds AText; the number of characters accepted before the first refusal.
int AcceptedLength(TcxRegExpr& r, const std::u16string& AText) {
  int n = 0;
  for (char16_t ch : AText) {
    Char c = ch;
    if (!r.Next(c)) break;
    ++n;
  }
  return n;
}

TEST(EditorsRegExprAutomaton, WholeTextsAcceptedAndFinal) {
  struct {
    const char16_t* pattern;
    const char16_t* text;
    bool accepted;  // every character taken
    bool final;
  } cases[] = {
      {u"a*", u"", true, true},
      {u"(a?)", u"", true, false},
      {u"\\d+(\\.\\d\\d)?", u"", true, false},
      {u"\\d+(\\.\\d\\d)?", u"1", true, true},
      {u"\\d+(\\.\\d\\d)?", u"12.3", true, false},
      {u"\\d+(\\.\\d\\d)?", u"12.34", true, true},
      {u"\\d+(\\.\\d\\d)?", u"12.345", false, true},
      {u"(ab)+c", u"ababc", true, true},
      {u"(ab)+c", u"abac", false, false},
      {u"(a|b)*c", u"c", true, true},
      {u"(a|b)*c", u"abbac", true, true},
      {u"x(a*)y", u"xy", true, true},
      {u"x(a*|b)y", u"xby", true, true},
      {u"((a)?b)?c", u"c", true, true},
      {u"((a)?b)?c", u"bc", true, true},
      {u"((a)?b)?c", u"ac", false, false},
      {u"ab|cd", u"cd", true, true},
      {u"ab|cd", u"ad", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(String(c.pattern)) + " / " + StringToUtf8(String(c.text)));
    TcxRegExpr r;
    r.Compile(String(c.pattern));
    const std::u16string text = c.text;
    EXPECT_EQ(AcceptedLength(r, text) == static_cast<int>(text.size()), c.accepted);
    EXPECT_EQ(r.IsFinal(), c.final);
  }
}

TEST(EditorsRegExprAutomaton, CommonLetterOfTwoAlternativesIsForced) {
  TcxRegExpr r;
  r.Compile(String(u"[ax](bc|bd)"));
  std::u16string inserted;
  r.OnAutoInsert = [&](Char c) { inserted.push_back(c); };
  r.SetUpdateOn(true);
  EXPECT_TRUE(inserted.empty());
  EXPECT_EQ(AcceptedLength(r, u"a"), 1);
  EXPECT_EQ(inserted, u"b");
  Char c = u'd';
  EXPECT_TRUE(r.Next(c));
  EXPECT_TRUE(r.IsFinal());
}

}  // namespace editors_outside_regexpr_automaton_test

namespace editors_outside_regexpr_automaton_test {

// A literal '/' beside the date separator is one forced character (and the 'b' after it with it)
// only when the locale's separator is '/' as well.
TEST(EditorsRegExprAutomaton, LiteralSlashAndDateSeparatorForceOnlyWhenTheyAgree) {
  for (auto [locale, forced] : {std::pair{"en-US", true}, std::pair{"ru-RU", false}}) {
    SCOPED_TRACE(locale);
    LocaleScope scope(locale);
    TcxRegExpr r;
    r.Compile(String(u"a(\\/|/)b"));
    std::u16string inserted;
    r.OnAutoInsert = [&](Char c) { inserted.push_back(c); };
    r.SetUpdateOn(true);
    inserted.clear();
    EXPECT_EQ(AcceptedLength(r, u"xa"), 0);
    r.Reset();
    inserted.clear();
    Char c = u'a';
    ASSERT_TRUE(r.Next(c));
    EXPECT_EQ(inserted, forced ? u"/b" : u"");
  }
}

}  // namespace editors_outside_regexpr_automaton_test
