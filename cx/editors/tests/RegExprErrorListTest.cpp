// What a mask author is told about a faulty regular expression: every error of the failing stage, in
// order, with its line and column, and the compile that follows a failure starting afresh.
#include <gtest/gtest.h>

#include <vector>

#include "cx/editors/cxEditConsts.h"
#include "cx/editors/cxRegExpr.h"
#include "cx/foundation/cxClasses.h"

namespace regexpr_error_list {

// Compiles a table of patterns, each on a fresh TcxRegExpr, and compares the errors carried by the
// thrown EcxRegExprError one for one with the expected list. Expected messages are built from
// resource ids, so a rewording of the resources does not break the table. The remaining tests
// check how a single error is turned into text, that lexer errors end a compile before parsing,
// that one object can be compiled again after a failure, and that stepping an uncompiled object
// raises a plain exception.
struct Expected {
  int Id;
  String Arg;  // replaces "%s"
  int Line = -1;  // -1: not checked
  int Char = -1;
};

// Puts AArg in place of the first "%s" of the resource text; a message without a placeholder comes
// back unchanged and AArg is ignored. With cxSRegExprMissing and ")" this gives "Missing ')'".
String Text(int AId, const String& AArg) {
  String s = cxGetResourceString(AId);
  const auto at = s.find(u"%s");
  if (at != String::npos) s.replace(at, 2, AArg);
  return s;
}

// The errors a compile of APattern raises (empty when it compiles).
std::vector<TcxRegExprError> CompileErrors(const String& APattern) {
  TcxRegExpr r;
  try {
    r.Compile(APattern);
  } catch (const EcxRegExprError& e) {
    // The errors are copied out because the exception object is gone once the handler ends. An
    // exception of another type is not caught here and fails the calling test.
    std::vector<TcxRegExprError> out;
    for (int i = 0; i < e.Errors().Count(); ++i) out.push_back(e.Errors().Items(i));
    EXPECT_FALSE(r.Compiled());
    return out;
  }
  EXPECT_TRUE(r.Compiled());
  return {};
}

// An empty Errors list means that the pattern must compile.
struct Case {
  const char16_t* Pattern;
  std::vector<Expected> Errors;
};

// The spaces belong to the expected message: the three rows about a quote fail without them.
const String kQuote = u" ' ";

}  // namespace regexpr_error_list

using namespace regexpr_error_list;

TEST(RegExprErrorList, EachFaultyPatternReportsItsErrorsInOrderWithPositions) {
  const std::vector<Case> cases = {
      {u"", {{cxSRegExprStreamEmpty, u"", 0, 0}}},
      {u" \r\n\t ", {{cxSRegExprStreamEmpty, u"", 0, 0}}},
      {u"a|", {{cxSRegExprEmptyAlternative, u"", 0, 0}}},
      {u"|a", {{cxSRegExprEmptyAlternative, u"", 1, 1}}},
      {u"a||b", {{cxSRegExprEmptyAlternative, u"", 1, 3}}},
      {u"()", {{cxSRegExprEmptyBlock, u""}}},
      {u"(a", {{cxSRegExprMissing, u")", 0, 0}}},
      {u"a)", {{cxSRegExprUnnecessary, u")", 0, 0}}},
      {u")(", {{cxSRegExprIllegalSymbol, u")"}, {cxSRegExprEmptyAlternative, u""}}},
      {u"*a", {{cxSRegExprIllegalQuantifier, u"*", 1, 1}}},
      {u"+a", {{cxSRegExprIllegalQuantifier, u"+", 1, 1}}},
      {u"?a", {{cxSRegExprIllegalQuantifier, u"?", 1, 1}}},
      {u"a?*", {{cxSRegExprCantUseStar, u""}}},
      {u"(a*)+", {{cxSRegExprCantUsePlus, u""}}},
      {u"a*?", {}},
      {u"a+?", {}},
      {u"a{2}",
       {{cxSRegExprNoParameterQuantifiers, u""}, {cxSRegExprIllegalInteger, u""}, {cxSRegExprIllegalSymbol, u"}"}}},
      {u"a{x}", {{cxSRegExprIllegalSymbol, u"x", 1, 3}}},
      {u"a{'}", {{cxSRegExprIllegalSymbol, kQuote}}},
      {u"a{2", {{cxSRegExprMissing, u"}", 1, 4}}},
      {u"[z-a]", {{cxSRegExprSubrangeOrder, u"", 1, 4}}},
      {u"[a-a]", {{cxSRegExprSubrangeOrder, u""}}},
      {u"[a-c-e]", {{cxSRegExprIllegalSymbol, u"-"}}},
      {u"[a-]", {}},
      {u"[-a]", {}},
      {u"[]", {{cxSRegExprEmptyEnumeration, u""}}},
      {u"[^]", {{cxSRegExprEmptyEnumeration, u""}}},
      {u"[ab", {{cxSRegExprMissing, u"]", 1, 4}}},
      {u"[a-", {{cxSRegExprMissing, u"]"}}},
      {u"\\x4", {{cxSRegExprHexExpected, u"", 1, 4}}},
      {u"\\x4G", {{cxSRegExprHexExpectedFound, u"G", 1, 4}}},
      {u"\\x41", {}},
      {u"(ab)\\2", {{cxSRegExprTooBigReference, u""}}},
      {u"\\1(a)", {{cxSRegExprTooBigReference, u""}}},
      {u"a\r\n\\x4G", {{cxSRegExprHexExpectedFound, u"G", 2, 4}}},
      {u"a\r\n||b", {{cxSRegExprEmptyAlternative, u"", 2, 2}}},
      {u"a\r||b", {{cxSRegExprEmptyAlternative, u"", 2, 4}}},  // a lone CR counts as a column too
      {u"a\r\n'bc", {{cxSRegExprMissing, kQuote, 2, 4}}},
      {u"a\r\n[b-a]\r\n(", {{cxSRegExprMissing, u")", 0, 0}}},
      {u"a\\ b", {{cxSRegExprIncorrectSpace, u"", 1, 3}}},
      {u"'ab", {{cxSRegExprMissing, kQuote, 1, 4}}},
      // Outside sets and braces these are plain characters.
      {u"a]", {}},
      {u"-", {}},
      {u"a}^$,", {}},
      {u"a b", {}},
      {u"(a|b)*c", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.Pattern));
    const std::vector<TcxRegExprError> got = CompileErrors(c.Pattern);
    // Must be an ASSERT, since the loop below indexes both lists with the same i. A mismatch ends
    // the whole test, so later rows are not tried.
    ASSERT_EQ(got.size(), c.Errors.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(StringToUtf8(got[i].Message), StringToUtf8(Text(c.Errors[i].Id, c.Errors[i].Arg)));
      // Only a negative value skips the check; an expected 0 is compared, and so demands an error
      // without a position.
      if (c.Errors[i].Line >= 0) {
        EXPECT_EQ(got[i].Line, c.Errors[i].Line);
      }
      if (c.Errors[i].Char >= 0) {
        EXPECT_EQ(got[i].Char, c.Errors[i].Char);
      }
    }
  }
}

TEST(RegExprErrorList, ErrorTextNamesLineAndColumnOnlyWhenKnown) {
  EXPECT_EQ(StringToUtf8(TcxRegExprError(1, 5, u"bad").GetText()), "Line1, Char5: bad");
  EXPECT_EQ(StringToUtf8(TcxRegExprError(2, 0, u"bad").GetText()), "Line2: bad");
  EXPECT_EQ(StringToUtf8(TcxRegExprError(0, 0, u"bad").GetText()), "bad");
}

TEST(RegExprErrorList, LexingErrorsStopBeforeParsing) {
  // '*' with nothing before it is a parse error; the unclosed set is found by the lexer first.
  const auto got = CompileErrors(u"*[ab");
  // Had the parser run as well, the leading '*' would have added an illegal quantifier error, as
  // it does for "*a".
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Message, Text(cxSRegExprMissing, u"]"));
}

TEST(RegExprErrorList, RecompileAfterFailureStartsAfreshAndKeepsSettings) {
  TcxRegExpr r;
  // Set before the failing compile, so that the step after the good compile shows whether the flag
  // outlived both.
  r.SetCaseInsensitive(true);
  EXPECT_THROW(r.Compile(u"(a"), EcxRegExprError);
  EXPECT_EQ(r.Errors().Count(), 1);
  EXPECT_EQ(r.Stream(), nullptr);
  r.Compile(u"ab");
  EXPECT_TRUE(r.Compiled());
  EXPECT_EQ(r.Errors().Count(), 0);
  ASSERT_NE(r.Stream(), nullptr);
  // The pattern holds a lower-case 'a', so 'A' is taken only while case is ignored, and the step
  // rewrites c to 'a'.
  Char c = u'A';
  EXPECT_TRUE(r.Next(c));  // the case flag survived the recompile
  EXPECT_EQ(c, u'a');
  // A failure after a success leaves it not compiled, with only the new error.
  EXPECT_THROW(r.Compile(u"a)"), EcxRegExprError);
  EXPECT_FALSE(r.Compiled());
  EXPECT_EQ(r.Errors().Count(), 1);
  // The automaton of the earlier "ab" must not stay usable after the failed compile.
  EXPECT_THROW(r.Next(c), Exception);
}

TEST(RegExprErrorList, StepsBeforeACompileRaiseNotCompiled) {
  TcxRegExpr r;
  Char c = u'a';
  const String text = cxGetResourceString(cxSRegExprNotCompiled);
  // Questions about the position, IsFinal and IsStart, must raise just as the moves do. One
  // uncompiled object serves all the calls.
  const std::vector<std::function<void()>> steps = {
      [&] { r.Next(c); }, [&] { r.Prev(); },     [&] { r.Reset(); },
      [&] { r.IsFinal(); }, [&] { r.IsStart(); }, [&] { r.FilterText(u"a"); },
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    try {
      steps[i]();
      // Reached only when the step returned normally.
      ADD_FAILURE() << "no exception";
    } catch (const EcxRegExprError&) {
      // Caught ahead of Exception, so that a compile error cannot pass for the plain exception
      // expected below.
      ADD_FAILURE() << "a compile error instead of the plain one";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), text);
    }
  }
}
