// Regular-expression masks at their edges: nested and repeated groups, long alternations and long
// texts fed one character at a time, and the completion of the separators of each locale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/editors/cxRegExpr.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"
#include "platform/rtl/String.h"

namespace regexpr_mask_edges {

std::string U8(const String& s) { return StringToUtf8(s); }
String U16(std::string_view s) { return Utf8ToString(s); }

// The error texts of a failed compile, in order; empty when it compiled.
// Offers each character in turn; the accepted ones, as the automaton leaves them.
std::string Feed(TcxRegExpr& expr, std::string_view text) {
  std::string accepted;
  for (Char c : U16(text))
    if (expr.Next(c)) accepted += StringToUtf8(String(1, c));
  return accepted;
}

TEST(RegExprMaskEdges, LongTextsAndAmbiguousRepetitionsStayUsable) {
  const struct {
    const char* pattern;
    char repeated;
  } cases[] = {
      {"\\d+", '7'},
      {"(a|a)+", 'a'},
      {"((a|a)(a|a)*)+", 'a'},
      {"(a+)+", 'a'},
      {"(\\w|\\d|[0-9]|[a-z]|.)*", 'a'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    TcxRegExpr expr;
    expr.Compile(U16(c.pattern));
    const std::string text(10000, c.repeated);
    EXPECT_EQ(Feed(expr, text), text);
    EXPECT_TRUE(expr.IsFinal());
    for (int i = 0; i < 10000; ++i) ASSERT_TRUE(expr.Prev());
    EXPECT_TRUE(expr.IsStart());
  }
}

TEST(RegExprMaskEdges, ALongAlternationChoosesByItsCharacters) {
  std::string pattern;
  std::vector<std::string> words;
  for (int i = 0; i < 500; ++i) {
    words.push_back("w" + std::to_string(i) + "x");
    pattern += (i ? "|" : "") + words.back();
  }
  TcxRegExpr expr;
  expr.Compile(U16(pattern));
  EXPECT_EQ(Feed(expr, "w499x"), "w499x");
  EXPECT_TRUE(expr.IsFinal());
  expr.Reset();
  // No word goes on from "w50" with a digit: "w50x" is the only one.
  EXPECT_EQ(Feed(expr, "w500"), "w50");
  EXPECT_FALSE(expr.IsFinal());
}

// Completion: what the callbacks heard.
struct Completion {
  std::string inserted;
  int deleted = 0;
  void Attach(TcxRegExpr& expr) {
    expr.OnAutoInsert = [this](Char c) { inserted += StringToUtf8(String(1, c)); };
    expr.OnAutoDelete = [this] { ++deleted; };
  }
};

TEST(RegExprMaskEdges, CompletionInsertsTheSeparatorsOfTheLocaleInForce) {
  for (const char* locale : {"ru-RU", "en-US"}) {
    SCOPED_TRACE(locale);
    LocaleScope kept(locale);
    TcxRegExpr expr;
    Completion heard;
    heard.Attach(expr);
    expr.Compile(u"\\d\\d/\\d\\d:\\d");
    expr.SetUpdateOn(true);
    EXPECT_EQ(Feed(expr, "12"), "12");
    const std::string separator = StringToUtf8(String(1, FormatSettings().DateSeparator));
    EXPECT_EQ(heard.inserted, separator);
    EXPECT_EQ(Feed(expr, "34"), "34");
    EXPECT_EQ(heard.inserted, separator + ":");
    // Back over the forced ':' and the '4' typed before it.
    ASSERT_TRUE(expr.Prev());
    EXPECT_EQ(heard.deleted, 1);
    Char four = u'4';
    EXPECT_TRUE(expr.Next(four));
  }
}

}  // namespace regexpr_mask_edges
