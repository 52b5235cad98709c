// The editing engine and the line layout of the edit classes, without windows.
#include <gtest/gtest.h>

#include "platform/forms/native/TextEngine.h"
#include "platform/forms/native/TextLayout.h"
#include "platform/rtl/String.h"

namespace {

// Every unit 8 pixels wide, as the fixed-metrics test font.
void Fixed8(const Char*, int n, std::vector<int>& ext) {
  // Each entry is the running right edge of unit i, not its own width, so three units give 8, 16,
  // 24. The pixel numbers in the layout tests follow from this.
  ext.resize(n);
  for (int i = 0; i < n; ++i) ext[i] = 8 * (i + 1);
}

// The mode goes in before the text, so the text is assigned to an engine already set for one line
// or several. The assignment leaves no undo step and a clear modified flag, so tests start from a
// fresh state.
TTextEngine Engine(const String& text, bool multi = false) {
  TTextEngine e;
  e.SetMultiLine(multi);
  e.SetText(text);
  return e;
}

}  // namespace

// The three typed letters form one undo step and X a second one, so two undos empty the text and
// two redos bring it back in the order it was typed.
TEST(TextEngineTest, TypingRunsAreUndoneTogetherAndRedone) {
  TTextEngine e;
  for (Char c : String(u"abc")) e.TypeChar(c);
  e.SetSel(0, 0);  // a caret move ends the run
  e.TypeChar(u'X');
  EXPECT_EQ(e.Text(), u"Xabc");
  ASSERT_TRUE(e.Undo());
  EXPECT_EQ(e.Text(), u"abc");
  ASSERT_TRUE(e.Undo());
  EXPECT_EQ(e.Text(), u"");
  EXPECT_FALSE(e.CanUndo());
  ASSERT_TRUE(e.Redo());
  EXPECT_EQ(e.Text(), u"abc");
  // Redo puts the caret behind the restored run, although it stood at 0 when X was typed.
  EXPECT_EQ(e.Caret(), 3);
  ASSERT_TRUE(e.Redo());
  EXPECT_EQ(e.Text(), u"Xabc");
  EXPECT_FALSE(e.CanRedo());
}

// The backspaces at 5 take "o" and then "l" and leave the caret at 3, so the forward delete takes
// the space. A change of direction starts a new undo step even though the caret has not been moved
// by hand.
TEST(TextEngineTest, BackspaceAndDeleteRunsAndNewEditDropsRedo) {
  TTextEngine e = Engine(u"hello world");
  e.SetSel(5, 5);
  e.DeleteBackward();
  e.DeleteBackward();
  EXPECT_EQ(e.Text(), u"hel world");
  e.DeleteForward();
  EXPECT_EQ(e.Text(), u"helworld");
  e.Undo();  // the forward delete
  EXPECT_EQ(e.Text(), u"hel world");
  e.Undo();  // both backspaces at once
  EXPECT_EQ(e.Text(), u"hello world");
  EXPECT_TRUE(e.CanRedo());
  e.SetSel(0, 0);
  e.TypeChar(u'!');
  EXPECT_FALSE(e.CanRedo());
}

TEST(TextEngineTest, UndoRestoresTheSelectionAroundAReplacement) {
  TTextEngine e = Engine(u"one two three");
  // The anchor comes first and the caret second, so the range is 4 to 8. The replacement starts at
  // the lower end and puts the caret at 4 + 2 = 6; undo must bring back the direction as well as
  // the range.
  e.SetSel(8, 4);  // "two " selected backwards
  e.ReplaceSel(u"2 ");
  EXPECT_EQ(e.Text(), u"one 2 three");
  EXPECT_EQ(e.Caret(), 6);
  e.Undo();
  EXPECT_EQ(e.Text(), u"one two three");
  EXPECT_EQ(e.Anchor(), 8);
  EXPECT_EQ(e.Caret(), 4);
}

// Two ReplaceSel calls are two steps, unlike typed characters. With room for one, the second
// pushes out the first, so undo stops at "a" and cannot reach the empty text.
TEST(TextEngineTest, UndoDepthOneKeepsOnlyTheLastStep) {
  TTextEngine e;
  e.SetUndoDepth(1);
  e.ReplaceSel(u"a");
  e.ReplaceSel(u"b");
  e.Undo();
  EXPECT_EQ(e.Text(), u"a");
  EXPECT_FALSE(e.CanUndo());
}

TEST(TextEngineTest, ReplacementWithoutUndoEmptiesTheHistory) {
  TTextEngine e;
  e.TypeChar(u'a');
  // The false argument records no step for "b" and also drops the earlier step of the typed "a",
  // which no longer fits the text as it stands.
  e.ReplaceSel(u"b", false);
  EXPECT_EQ(e.Text(), u"ab");
  EXPECT_FALSE(e.CanUndo());
  EXPECT_TRUE(e.Modified());
}

TEST(TextEngineTest, FiltersOfInsertedText) {
  struct Case {
    const char* name;
    bool multi;
    TTextCase textCase;
    int limit;
    const char* typed;
    const char* expect;
    bool limitHit;
  } cases[] = {
      {"upper, Cyrillic too", false, TTextCase::Upper, 100, "abc ёжик", "ABC ЁЖИК", false},
      {"lower", false, TTextCase::Lower, 100, "ÀБВ Q", "àбв q", false},
      {"single line stops at the break", false, TTextCase::Normal, 100, "first\r\nsecond", "first", false},
      {"multi-line keeps breaks", true, TTextCase::Normal, 100, "a\r\nb", "a\r\nb", false},
      {"limit cuts", false, TTextCase::Normal, 4, "abcdef", "abcd", true},
      {"limit never splits CR LF", true, TTextCase::Normal, 2, "a\r\nb", "a", true},
  };
  // LimitHit tells a cut by the limit from text dropped for another reason: "second" is lost at
  // the line break without setting it. In the last case two units would leave "a" and a lone CR,
  // so the whole pair goes and one unit stays.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTextEngine e;
    e.SetMultiLine(c.multi);
    e.SetCharCase(c.textCase);
    e.SetLimit(c.limit);
    e.ReplaceSel(S(c.typed));
    EXPECT_EQ(StringToUtf8(e.Text()), c.expect);
    EXPECT_EQ(e.LimitHit(), c.limitHit);
  }
}

// The limit counts the length after the edit: typing at the end would give 4, while replacing one
// selected unit gives 3 - 1 + 1 = 3 and passes.
TEST(TextEngineTest, LimitRefusesTypingButAllowsReplacingASelection) {
  TTextEngine e = Engine(u"abc");
  e.SetLimit(3);
  e.SetSel(3, 3);
  EXPECT_FALSE(e.TypeChar(u'd'));
  EXPECT_TRUE(e.LimitHit());
  e.SetSel(0, 1);
  EXPECT_TRUE(e.TypeChar(u'z'));
  EXPECT_EQ(e.Text(), u"zbc");
  // Assigned text is never cut by the limit.
  e.SetText(u"longer than three");
  EXPECT_EQ(e.Length(), 17);
}

// The pair takes positions 2 and 3, so 3 lies inside it and the caret falls back to 2. Moves step
// over both units, and one backspace from 4 removes both.
TEST(TextEngineTest, CaretNeverStopsInsideACrLfPair) {
  TTextEngine e = Engine(u"ab\r\ncd", true);
  e.SetSel(3, 3);
  EXPECT_EQ(e.Caret(), 2);
  EXPECT_EQ(e.NextPos(2), 4);
  EXPECT_EQ(e.PrevPos(4), 2);
  e.SetSel(4, 4);
  e.DeleteBackward();
  EXPECT_EQ(e.Text(), u"abcd");
}

// A character outside the basic plane is two units the limit never splits: with room for one unit
// its first half is refused, and the second half that follows it is not left alone in the text.
TEST(TextEngineTest, LimitNeverKeepsHalfASurrogatePair) {
  const String pair = u"\xD83D\xDE00";
  TTextEngine e = Engine(u"ab");
  e.SetLimit(3);
  e.SetSel(2, 2);
  EXPECT_FALSE(e.TypeChar(pair[0]));
  EXPECT_TRUE(e.LimitHit());
  EXPECT_FALSE(e.TypeChar(pair[1]));
  EXPECT_EQ(e.Text(), u"ab");
  // "ab" and "x" make 3 and the pair would make 5, past the limit of 4. ReplaceSel still returns
  // true because "x" went in.
  e.SetLimit(4);
  e.SetSel(0, 0);
  EXPECT_TRUE(e.ReplaceSel(u"x" + pair));
  EXPECT_EQ(e.Text(), u"xab") << "a pasted pair past the limit goes whole";
  // Here the pair fits exactly, 3 + 2 = 5, so its first half is accepted and the second can
  // follow.
  e.SetLimit(5);
  e.SetSel(3, 3);
  EXPECT_TRUE(e.TypeChar(pair[0]));
  EXPECT_TRUE(e.TypeChar(pair[1]));
  EXPECT_EQ(e.Text(), u"xab" + pair);
  e.SetSel(4, 4);
  EXPECT_EQ(e.Caret(), 3) << "the caret never stands inside the pair";
}

// The words start at 0, 7 and 12. NextWord skips both spaces after "alpha", PrevWord from inside a
// word goes to that word's own start, and the end from WordAt is exclusive. The word delete at 12
// therefore removes 7 to 12, "beta " with its space.
TEST(TextEngineTest, WordMovementAndWordAt) {
  TTextEngine e = Engine(u"alpha  beta gamma");
  EXPECT_EQ(e.NextWord(0), 7);
  EXPECT_EQ(e.NextWord(7), 12);
  EXPECT_EQ(e.PrevWord(12), 7);
  EXPECT_EQ(e.PrevWord(9), 7);
  int s, en;
  e.WordAt(9, &s, &en);
  EXPECT_EQ(s, 7);
  EXPECT_EQ(en, 11);
  e.SetSel(12, 12);
  e.DeleteBackward(true);
  EXPECT_EQ(e.Text(), u"alpha  gamma");
}

TEST(TextEngineTest, ModifiedFlagFollowsEditsAndIsClearedByAssignment) {
  TTextEngine e = Engine(u"x");
  EXPECT_FALSE(e.Modified());
  e.SetSel(1, 1);
  e.TypeChar(u'y');
  EXPECT_TRUE(e.Modified());
  // Undo counts as an edit: the flag is set again even though the text is back to the assigned
  // "x".
  e.SetModified(false);
  e.Undo();
  EXPECT_TRUE(e.Modified());
  e.SetText(u"z");
  EXPECT_FALSE(e.Modified());
  EXPECT_FALSE(e.CanUndo());
}

TEST(EditLayoutTest, HardBreaksMakeLinesAndAnEmptyLastLine) {
  String text = u"ab\r\ncde\nf\r";
  TEditLayout l;
  l.Build(text, true, false, 1000, &Fixed8);
  ASSERT_EQ(l.LineCount(), 4);
  EXPECT_EQ(l.Line(0).start, 0);
  EXPECT_EQ(l.Line(0).end, 2);
  EXPECT_EQ(l.Line(1).start, 4);
  EXPECT_EQ(l.Line(2).start, 8);
  EXPECT_EQ(l.Line(3).start, 10);
  EXPECT_EQ(l.Line(3).end, 10);
  EXPECT_EQ(l.LineFromChar(5), 1);
  EXPECT_EQ(l.LineFromChar(10), 3);
  // A single-line layout is one line whatever the text holds.
  l.Build(text, false, false, 1000, &Fixed8);
  EXPECT_EQ(l.LineCount(), 1);
}

TEST(EditLayoutTest, WordWrapBreaksAfterSpacesAndSplitsLongWords) {
  // Ten units fit in 80 pixels.
  String text = u"one two three four\r\nabcdefghijklmnop";
  TEditLayout l;
  // "one two " takes 8 units and "three" would reach 13, so it moves down. The 16-letter word has
  // no space to break at and is cut after 10 units.
  l.Build(text, true, true, 80, &Fixed8);
  std::vector<String> lines;
  for (int i = 0; i < l.LineCount(); ++i)
    lines.push_back(text.substr(l.Line(i).start, l.Line(i).end - l.Line(i).start));
  std::vector<String> expect = {u"one two ", u"three four", u"abcdefghij", u"klmnop"};
  EXPECT_EQ(lines, expect);
  EXPECT_TRUE(l.Line(0).wrapped);
  EXPECT_FALSE(l.Line(1).wrapped);  // exactly as wide as the width: it fits
  EXPECT_TRUE(l.Line(2).wrapped);
  // The position where a wrapped line ends shows at the start of the next line.
  EXPECT_EQ(l.LineFromChar(8), 1);
  EXPECT_EQ(l.LineWidth(0), 56);  // the hanging space is not counted
}

TEST(EditLayoutTest, CharFromXPicksTheNearestBoundary) {
  String text = u"abcd";
  TEditLayout l;
  l.Build(text, false, false, 100, &Fixed8);
  // Boundaries lie at 0, 8, 16, 24 and 32, and a tie goes to the right one: 3 is nearer 0, while 4
  // is halfway and gives 1. Positions outside the text are held to 0 and 4.
  struct {
    int x, expect;
  } cases[] = {{-5, 0}, {3, 0}, {4, 1}, {11, 1}, {12, 2}, {31, 4}, {500, 4}};
  for (auto c : cases) EXPECT_EQ(l.CharFromX(0, c.x), c.expect) << c.x;
  EXPECT_EQ(l.XInLine(0, 3), 24);
}
