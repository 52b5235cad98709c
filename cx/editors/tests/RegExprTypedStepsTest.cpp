// A regular-expression mask fed one typed character at a time: what it accepts, when the text is
// complete, stepping back, and the characters it fills in and takes out by itself.
#include <gtest/gtest.h>

#include <vector>

#include "cx/editors/cxRegExpr.h"
#include "platform/rtl/FormatSettings.h"

namespace regexpr_typed_steps {

// Restores the locale's separators after a test changes them.
class SeparatorsGuard {
 public:
  SeparatorsGuard() : saved_(FormatSettings()) {}
  ~SeparatorsGuard() { SetFormatSettings(saved_); }
  static void Set(Char ADate, Char ATime) {
    TFormatSettings s = FormatSettings();
    s.DateSeparator = ADate;
    s.TimeSeparator = ATime;
    SetFormatSettings(s);
  }

 private:
  TFormatSettings saved_;
};

// A compiled expression that records what its completion inserts and deletes, as an editor's text.
struct Typist {
  explicit Typist(const String& APattern, bool AUpdateOn = false, bool ACaseInsensitive = false) {
    r.SetCaseInsensitive(ACaseInsensitive);
    r.OnAutoInsert = [this](Char c) { text.push_back(c); };
    r.OnAutoDelete = [this] {
      ++deletes;
      if (!text.empty()) text.pop_back();
    };
    r.Compile(APattern);
    r.SetUpdateOn(AUpdateOn);
  }
  // Types each character; stops at the first refused one and returns how many were taken.
  size_t Type(const String& AChars) {
    size_t n = 0;
    for (Char c : AChars) {
      // The completion inside Next appends what it fills in after the typed character.
      const size_t at = text.size();
      if (!r.Next(c)) break;
      text.insert(at, 1, c);
      ++n;
    }
    return n;
  }
  // Backspace as the editor does it: the expression steps back, the editor drops the typed char.
  bool Back() {
    if (!r.Prev()) return false;
    if (!text.empty()) text.pop_back();
    return true;
  }

  TcxRegExpr r;
  String text;
  int deletes = 0;
};

struct MatchCase {
  const char16_t* Pattern;
  const char16_t* Text;
  size_t Accepted;  // characters taken before the first refused one
  bool Final;       // the text taken so far is complete
};

}  // namespace regexpr_typed_steps

using namespace regexpr_typed_steps;

TEST(RegExprTypedSteps, PatternsAcceptTheirTextsCharacterByCharacter) {
  SeparatorsGuard guard;
  SeparatorsGuard::Set(u'.', u':');
  const std::vector<MatchCase> cases = {
      {u"\\d+(\\.\\d\\d)?", u"12.34", 5, true},
      {u"\\d+(\\.\\d\\d)?", u"12.3", 4, false},
      {u"\\d+(\\.\\d\\d)?", u"1.234", 4, true},
      {u"(ab)\\1", u"abab", 4, true},
      {u"(a|b)\\1", u"ab", 2, true},  // a reference repeats the sub-pattern, not the matched text
      {u"'a b'", u"a b", 3, true},
      {u"a b", u"ab", 2, true},
      {u"''''", u"'", 1, true},
      {u"[a-]", u"-", 1, true},
      {u"[-a]", u"-", 1, true},
      {u"[.]", u"x", 0, false},  // a dot in a set is a literal dot
      {u"[.]", u".", 1, true},
      {u"\\x41", u"A", 1, true},
      {u"\\w+", u"a_Z9-", 4, true},
      {u"\\W", u"_", 0, false},
      {u"\\s\\S", u"\t\v", 2, true},  // 11 is not a space, so it is a non-space
      {u"\\D", u"5", 0, false},
      {u"[^a-c]", u"b", 0, false},
      {u"[^a-c]", u"d", 1, true},
      {u"\\d\\d:\\d\\d", u"12:30", 5, true},
      {u"\\d\\d/\\d\\d", u"01.02", 5, true},  // '/' is the date separator, '.' here
      {u"\\d\\d/\\d\\d", u"01/02", 2, false},
      {u"\\d\\d\\/\\d\\d", u"01/02", 5, true},  // an escaped '/' is the character itself
      {u"a*", u"", 0, true},
      {u"(a?)", u"", 0, false},
      {u"a|bc", u"bc", 2, true},
      {u"(a|b)+c", u"abbac", 5, true},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.Pattern) + " / " + StringToUtf8(c.Text));
    Typist t(c.Pattern);
    EXPECT_EQ(t.Type(c.Text), c.Accepted);
    EXPECT_EQ(t.r.IsFinal(), c.Final);
  }
}

TEST(RegExprTypedSteps, LetterCaseFollowsThePatternOnlyWhenCaseInsensitive) {
  Typist insensitive(u"Ab", false, true);
  Char c = u'a';
  EXPECT_TRUE(insensitive.r.Next(c));
  EXPECT_EQ(c, u'A');
  Typist sensitive(u"Ab");
  c = u'a';
  EXPECT_FALSE(sensitive.r.Next(c));
  EXPECT_TRUE(sensitive.r.IsStart());
  EXPECT_EQ(sensitive.r.Automat()->HistoryCount(), 0);
  EXPECT_FALSE(sensitive.r.Prev());
  // Ranges compare codes only, whatever the case flag.
  Typist range(u"[a-c]", false, true);
  c = u'B';
  EXPECT_FALSE(range.r.Next(c));
  // Cyrillic letters change case through the locale's upper-casing.
  Typist cyrillic(u"Ж", false, true);
  c = u'ж';
  EXPECT_TRUE(cyrillic.r.Next(c));
  EXPECT_EQ(c, u'Ж');
}

TEST(RegExprTypedSteps, PrevAndResetWalkTheHistory) {
  Typist t(u"abc");
  EXPECT_FALSE(t.r.Prev());
  EXPECT_EQ(t.Type(u"ab"), 2u);
  EXPECT_FALSE(t.r.IsStart());
  EXPECT_TRUE(t.r.Prev());
  Char c = u'c';
  EXPECT_FALSE(t.r.Next(c));  // back after 'a': 'b' comes next
  c = u'b';
  EXPECT_TRUE(t.r.Next(c));
  t.r.Reset();
  EXPECT_TRUE(t.r.IsStart());
  EXPECT_EQ(t.r.Automat()->HistoryCount(), 0);
  EXPECT_FALSE(t.r.Prev());
  c = u'a';
  EXPECT_TRUE(t.r.Next(c));
}

TEST(RegExprTypedSteps, CompletionInsertsTheTimeSeparatorAndBackspaceTakesItWithTheDigit) {
  SeparatorsGuard guard;
  SeparatorsGuard::Set(u'/', u'.');
  Typist t(u"\\d\\d:\\d\\d", true);
  EXPECT_EQ(t.Type(u"12"), 2u);
  EXPECT_EQ(StringToUtf8(t.text), "12.");
  EXPECT_FALSE(t.r.IsFinal());
  EXPECT_TRUE(t.Back());
  EXPECT_EQ(t.deletes, 1);
  EXPECT_EQ(StringToUtf8(t.text), "1");
  // Back after '1': one more digit, and the separator comes again.
  EXPECT_EQ(t.Type(u"5"), 1u);
  EXPECT_EQ(StringToUtf8(t.text), "15.");
  EXPECT_EQ(t.Type(u"30"), 2u);
  EXPECT_TRUE(t.r.IsFinal());
}

TEST(RegExprTypedSteps, CompletionStopsAtAFinalPositionOrAChoice) {
  Typist money(u"\\d+(\\.\\d\\d)?", true);
  EXPECT_FALSE(money.r.IsFinal());
  EXPECT_EQ(money.Type(u"7"), 1u);
  EXPECT_TRUE(money.r.IsFinal());
  EXPECT_EQ(StringToUtf8(money.text), "7");  // final: nothing filled in although '.' could follow
  EXPECT_EQ(money.Type(u"."), 1u);
  EXPECT_EQ(StringToUtf8(money.text), "7.");  // a choice of digits follows

  // A run of literals after a typed character comes in full and goes in full.
  Typist run(u"\\d'-+'\\d", true);
  EXPECT_EQ(run.Type(u"4"), 1u);
  EXPECT_EQ(StringToUtf8(run.text), "4-+");
  EXPECT_TRUE(run.Back());
  EXPECT_EQ(run.deletes, 2);
  EXPECT_EQ(StringToUtf8(run.text), "");
  EXPECT_TRUE(run.r.IsStart());
}

TEST(RegExprTypedSteps, SwitchingCompletionOnFillsTheLeadingLiteralsAtOnce) {
  Typist t(u"'ab'\\d");
  EXPECT_EQ(StringToUtf8(t.text), "");
  t.r.SetUpdateOn(true);
  EXPECT_EQ(StringToUtf8(t.text), "ab");
  // Completion on before the compile fills them in at the compile.
  TcxRegExpr r;
  String filled;
  r.OnAutoInsert = [&](Char c) { filled.push_back(c); };
  r.SetUpdateOn(true);
  r.Compile(u"'x'\\d");
  EXPECT_EQ(StringToUtf8(filled), "x");
  // Without a callback the completion still moves on.
  TcxRegExpr silent;
  silent.SetUpdateOn(true);
  silent.Compile(u"'x'\\d");
  Char c = u'5';
  EXPECT_TRUE(silent.Next(c));
  EXPECT_TRUE(silent.IsFinal());
}

TEST(RegExprTypedSteps, ASlashAndTheDateSeparatorAreOneCharOnlyWhenTheyAgree) {
  SeparatorsGuard guard;
  for (const Char separator : {u'.', u'/'}) {
    SCOPED_TRACE(static_cast<int>(separator));
    SeparatorsGuard::Set(separator, u':');
    Typist t(u"\\d(\\/|/)", true);
    EXPECT_EQ(t.Type(u"1"), 1u);
    EXPECT_EQ(StringToUtf8(t.text), separator == u'/' ? "1/" : "1");
  }
}

TEST(RegExprTypedSteps, FilterTextKeepsTheGivenCharactersFromThePresentPosition) {
  Typist t(u"Ab\\d", false, true);
  EXPECT_EQ(StringToUtf8(t.r.FilterText(u"a?b7")), "ab7");
  EXPECT_TRUE(t.r.IsFinal());
  EXPECT_EQ(t.r.Automat()->HistoryCount(), 3);
  // No reset first: from the end nothing more is taken.
  EXPECT_EQ(StringToUtf8(t.r.FilterText(u"ab7")), "");
}

TEST(RegExprTypedSteps, BackspaceOverATypedLiteralAfterACompleteTextTakesOnlyThatLiteral) {
  // After a digit the text is complete, so the optional '-' is not filled in; typed by hand, it goes
  // alone.
  Typist t(u"\\d'-'?", true);
  EXPECT_EQ(t.Type(u"1"), 1u);
  EXPECT_EQ(StringToUtf8(t.text), "1");
  EXPECT_EQ(t.Type(u"-"), 1u);
  EXPECT_TRUE(t.Back());
  EXPECT_EQ(t.deletes, 0);
  EXPECT_EQ(StringToUtf8(t.text), "1");
  EXPECT_FALSE(t.r.IsStart());
  EXPECT_TRUE(t.r.IsFinal());
}
