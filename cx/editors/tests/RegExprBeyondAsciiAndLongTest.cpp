// Regular-expression masks with letters outside ASCII, characters outside the BMP, and patterns of
// a few thousand positions, whose steps must stay one state wide and whose forced runs complete
// and step back as one.
#include <gtest/gtest.h>

#include "cx/editors/cxRegExpr.h"

namespace {

// Offers each unit of the text; returns what the automaton kept (rewritten to the pattern's case).
String FeedUnits(TcxRegExpr& expr, const String& text, int* refused = nullptr) {
  String kept;
  for (Char c : text) {
    Char typed = c;
    if (expr.Next(typed))
      kept += typed;
    else if (refused)
      ++*refused;
  }
  return kept;
}

TEST(RegExprBeyondAscii, CaseInsensitiveLettersTakeThePatternsCaseOutsideLatin1) {
  TcxRegExpr expr;
  expr.SetCaseInsensitive(true);
  expr.Compile(String(u"\u0436\u00FF\u0174"));
  int refused = 0;
  EXPECT_EQ(FeedUnits(expr, u"\u0416\u0178\u0175", &refused), String(u"\u0436\u00FF\u0174"));
  EXPECT_EQ(refused, 0);
  EXPECT_TRUE(expr.IsFinal());
}

TEST(RegExprBeyondAscii, CaseSensitivePatternRefusesTheOtherCase) {
  TcxRegExpr expr;
  expr.Compile(String(u"\u0436"));
  Char typed = u'\u0416';
  EXPECT_FALSE(expr.Next(typed));
  EXPECT_EQ(typed, u'\u0416');
  EXPECT_TRUE(expr.IsStart());
}

TEST(RegExprBeyondAscii, AnyCharacterTakesAWholePairAndStepsBackOverIt) {
  TcxRegExpr expr;
  expr.Compile(String(u".x"));
  EXPECT_EQ(FeedUnits(expr, u"\U0001F600x"), String(u"\U0001F600x"));
  EXPECT_TRUE(expr.IsFinal());
  ASSERT_TRUE(expr.Prev());
  ASSERT_TRUE(expr.Prev());
  ASSERT_TRUE(expr.Prev());
  EXPECT_TRUE(expr.IsStart());
  EXPECT_FALSE(expr.Prev());
}

TEST(RegExprBeyondAscii, QuotedPairIsMatchedUnitByUnit) {
  TcxRegExpr expr;
  expr.Compile(String(u"'\U0001F600'\\d"));
  int refused = 0;
  EXPECT_EQ(FeedUnits(expr, u"\U0001F6007", &refused), String(u"\U0001F6007"));
  EXPECT_EQ(refused, 0);
  EXPECT_TRUE(expr.IsFinal());
}

// A pattern of a few thousand positions compiles and runs; each step holds one state.
TEST(RegExprLongTexts, LongPatternRunsOneStatePerStep) {
  String pattern;
  for (int i = 0; i < 2000; ++i) pattern += u"\\d-";
  TcxRegExpr expr;
  expr.Compile(pattern);
  for (int i = 0; i < 2000; ++i) {
    Char d = static_cast<Char>(u'0' + i % 10);
    ASSERT_TRUE(expr.Next(d)) << i;
    ASSERT_EQ(expr.Automat()->Current().Count(), 1) << i;
    Char dash = u'-';
    ASSERT_TRUE(expr.Next(dash)) << i;
  }
  EXPECT_TRUE(expr.IsFinal());
}

TEST(RegExprLongTexts, CompletionFillsALongForcedRunAndTakesItBackAsOne) {
  String forced(3000, u'x');
  TcxRegExpr expr;
  String inserted;
  int deleted = 0;
  expr.OnAutoInsert = [&](Char c) { inserted += c; };
  expr.OnAutoDelete = [&] { ++deleted; };
  expr.Compile(String(u"\\d") + forced + u"\\d");
  expr.SetUpdateOn(true);
  EXPECT_TRUE(inserted.empty());
  Char d = u'1';
  ASSERT_TRUE(expr.Next(d));
  EXPECT_EQ(inserted, forced);
  ASSERT_TRUE(expr.Prev());
  EXPECT_EQ(deleted, 3000);
  EXPECT_TRUE(expr.IsStart());
}

}  // namespace
