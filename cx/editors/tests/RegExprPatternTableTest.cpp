// Edit-mask regular expressions as a mask author meets them: which patterns are refused with which
// messages (in order, with their positions), and which texts a compiled pattern takes one
// character at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/editors/cxRegExpr.h"

namespace {

// Checks patterns against literal English messages and against sample texts, so a changed wording
// fails here. Refused patterns go through a helper that compiles them and copies out the errors,
// which are compared in order. Accepted patterns are compiled once per row, and each sample text
// is then stepped through the same automaton from a fresh start. The last test steps by hand to
// see how case handling rewrites or refuses a character.
struct RegExprTableError {
  std::u16string message;
  int line = -1;  // -1: the position is not checked
  int column = -1;
};

struct RegExprTableRefusal {
  std::u16string pattern;
  std::vector<RegExprTableError> errors;
};

// Returns an empty list when the pattern compiles, which the caller's size check then reports as a
// failure, since each row expects at least one error.
std::vector<RegExprTableError> RegExprTableCompileErrors(const std::u16string& APattern) {
  TcxRegExpr expr;
  std::vector<RegExprTableError> found;
  try {
    expr.Compile(String(APattern));
  } catch (const EcxRegExprError& e) {
    for (int i = 0; i < e.Errors().Count(); ++i) {
      const TcxRegExprError& error = e.Errors().Items(i);
      found.push_back({error.Message, error.Line, error.Char});
    }
    EXPECT_FALSE(expr.Compiled());
  }
  return found;
}

// Offers the text one character at a time from the start; true when every character was taken
// and the text is complete.
bool RegExprTableTakes(TcxRegExpr& AExpr, const std::u16string& AText, bool ACaseInsensitive = false) {
  // Set on each call because the texts of a row share one automaton, and a flag left by an earlier
  // call would carry over. Reset is needed for the same reason: the text before may have stopped
  // midway.
  AExpr.SetCaseInsensitive(ACaseInsensitive);
  AExpr.Reset();
  // c is a copy, so a step that rewrites the character leaves AText as it was.
  for (Char c : AText)
    if (!AExpr.Next(c)) return false;
  // Taking every character is not enough: "(ab)\1" takes both letters of "ab" but still waits for
  // the repeat. For an empty text the loop does nothing and the start itself must be final, as
  // with "a*?".
  return AExpr.IsFinal();
}

TEST(RegExprPatternTable, RefusedPatternsReportEveryErrorInOrder) {
  const std::u16string blockEmpty = u"The block should not be empty";
  const std::u16string altEmpty = u"The alternative should not be empty";
  const std::u16string subrange = u"The start character of subrange must less than the finish one";
  const std::vector<RegExprTableRefusal> cases = {
      {u"", {{u"The source stream is empty", 0, 0}}},
      {u"  \r\n \t", {{u"The source stream is empty", 0, 0}}},
      {u"a|", {{altEmpty, 0, 0}}},
      {u"|a", {{altEmpty, 1, 1}}},
      {u"a||b", {{altEmpty, 1, 3}}},
      {u"()", {{blockEmpty}}},
      {u"(a", {{u"Missing ')'", 0, 0}}},
      {u"a)", {{u"Unnecessary ')'", 0, 0}}},
      {u")(", {{u"Illegal ')'"}, {altEmpty}}},
      {u"*a", {{u"Illegal quantifier '*'"}}},
      {u"a?*", {{u"The '*' quantifier can't be applied here"}}},
      {u"(a*)+", {{u"The '+' quantifier can't be applied here"}}},
      {u"a{2}",
       {{u"The parameter quantifiers does not support"}, {u"Illegal integer value"}, {u"Illegal '}'"}}},
      {u"[z-a]", {{subrange}}},
      {u"[a-a]", {{subrange}}},
      {u"[]", {{u"Can't create empty enumeration"}}},
      {u"\\x4", {{u"Hexadecimal number expected"}}},
      {u"\\x4G", {{u"Hexadecimal number expected but 'G' found", 1, 4}}},
      {u"a\r\n\\x4G", {{u"Hexadecimal number expected but 'G' found", 2, 4}}},
      {u"(ab)\\2", {{u"Too big reference number"}}},
      {u"a\\ b", {{u"Incorrect space after '\\'"}}},
  };
  for (const RegExprTableRefusal& c : cases) {
    // Copying unit by unit into narrow characters keeps the text intact only because the patterns
    // here are ASCII.
    SCOPED_TRACE(std::string(c.pattern.begin(), c.pattern.end()));
    const std::vector<RegExprTableError> found = RegExprTableCompileErrors(c.pattern);
    ASSERT_EQ(found.size(), c.errors.size());
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].message, c.errors[i].message) << "error " << i;
      if (c.errors[i].line >= 0) {
        EXPECT_EQ(found[i].line, c.errors[i].line) << "error " << i;
      }
      if (c.errors[i].column >= 0) {
        EXPECT_EQ(found[i].column, c.errors[i].column) << "error " << i;
      }
    }
  }
}

TEST(RegExprPatternTable, CompiledPatternsTakeTheirTextsOnly) {
  struct Case {
    std::u16string pattern;
    std::vector<std::u16string> taken;
    // Holds both texts with a character that is turned away and texts that merely stop short. For
    // "\d+(\.\d\d)?" the text "x" fails at its first step, while "1.5" is taken whole but lacks
    // the second decimal.
    std::vector<std::u16string> refused;
  };
  const std::vector<Case> cases = {
      {u"a*?", {u"", u"a", u"aaa"}, {u"b"}},
      {u"[a-]", {u"a", u"-"}, {u"b", u""}},
      {u"[-a]", {u"a", u"-"}, {u"b"}},
      {u"\\x41", {u"A"}, {u"a", u"x41"}},
      {u"(ab)\\1", {u"abab"}, {u"ab", u"aba"}},
      // A reference repeats the sub-pattern, not the text it matched.
      {u"(a|b)\\1", {u"ab", u"ba", u"aa"}, {u"a"}},
      {u"'a b'", {u"a b"}, {u"ab"}},
      {u"a b", {u"ab"}, {u"a b"}},
      {u"\\d+(\\.\\d\\d)?", {u"7", u"12.50"}, {u"", u"1.5", u"x"}},
      {u"[.]", {u"."}, {u"x"}},
      {u"[\\1]", {u"1"}, {u"\\"}},
      {u"\\s\\S", {u" x", u"\tx"}, {u"\vx", u"  "}},
      {u"\\w\\W", {u"_ ", u"z-"}, {u"zz"}},
      {u"[^a-c]", {u"d"}, {u"b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern.begin(), c.pattern.end()));
    TcxRegExpr expr;
    // The texts below need a compiled automaton, so a pattern that throws ends the test here.
    ASSERT_NO_THROW(expr.Compile(String(c.pattern)));
    for (const std::u16string& text : c.taken)
      EXPECT_TRUE(RegExprTableTakes(expr, text)) << std::string(text.begin(), text.end());
    for (const std::u16string& text : c.refused)
      EXPECT_FALSE(RegExprTableTakes(expr, text)) << std::string(text.begin(), text.end());
  }
}

TEST(RegExprPatternTable, CaseInsensitiveStepsTakeThePatternsCaseButRangesCompareCodes) {
  TcxRegExpr letters;
  letters.Compile(String(u"Ab"));
  // Set after compiling: the flag takes effect on the next step without a new compile.
  letters.SetCaseInsensitive(true);
  Char typed = u'a';
  ASSERT_TRUE(letters.Next(typed));
  EXPECT_EQ(typed, u'A');

  // Without going back to the start, the next 'a' would be offered where the pattern expects 'b'
  // and be refused for the wrong reason.
  letters.Reset();
  letters.SetCaseInsensitive(false);
  // Assigned again because the accepted step turned typed into 'A', which the pattern would take
  // even with case respected.
  typed = u'a';
  EXPECT_FALSE(letters.Next(typed));
  EXPECT_TRUE(letters.IsStart()) << "a refused character leaves the position where it was";
  EXPECT_FALSE(letters.Prev());

  TcxRegExpr range;
  range.Compile(String(u"[a-c]"));
  // 'B' is code 66 and the range runs from 97 to 99, so it stays outside even when case is
  // ignored.
  EXPECT_FALSE(RegExprTableTakes(range, u"B", true));
  EXPECT_TRUE(RegExprTableTakes(range, u"b", true));
}

}  // namespace
