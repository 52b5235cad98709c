/*
 * Pins down how a mask text is compiled into a row of positions and how those positions then treat
 * characters. Compile comes first in each test, since checking, formatting and validating all work
 * on the items it leaves behind. Describe turns these items back into a short notation, which lets
 * one table row state a whole compiled mask. One mask object serves all rows of a table, so every
 * row also relies on Compile dropping the results of the row before. Check, Format and the two
 * validity tests change the text they are given, which is why the loops hand them copies.
 */
#include <gtest/gtest.h>

#include "cx/editors/cxStandardMask.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/String.h"

namespace {

// Describes the compiled items as text: a literal as itself, a class position as its mask letter,
// followed by ^ (upper), v (lower) for case control.
String Describe(const TcxStandardMask& mask) {
  String text;
  for (int i = 0; i < mask.Count(); ++i) {
    TcxStandardMaskCustomItem* item = mask.Items(i);
    // Literals are handled first and skip the rest, because optional and case control are read
    // through the class-position type only.
    if (auto* literal = dynamic_cast<TcxStandardMaskLiteralItem*>(item)) {
      text += u'=';
      text += literal->Literal;
      continue;
    }
    auto* many = dynamic_cast<TcxStandardMaskManyItem*>(item);
    Char letter = u'?';
    // These casts are not exclusive: each later match overwrites the letter, so their order
    // decides the result if an item answers to more than one type. A '?' left in the text shows an
    // item of no known class.
    if (dynamic_cast<TcxStandardMaskAlphaItem*>(item)) letter = u'L';
    if (dynamic_cast<TcxStandardMaskAlphaNumericItem*>(item)) letter = u'A';
    if (dynamic_cast<TcxStandardMaskASCIIItem*>(item)) letter = u'C';
    if (dynamic_cast<TcxStandardMaskNumericItem*>(item)) letter = u'0';
    if (dynamic_cast<TcxStandardMaskNumericSymbolItem*>(item)) letter = u'#';
    // An optional position is written in lower case by setting bit 0x20: 'L' (0x4C) becomes 'l'
    // (0x6C). '0' already has that bit and so needs its own case, '9'; '#' (0x23) has it too and
    // stays '#' either way.
    text += many->Optional ? static_cast<Char>(letter == u'0' ? u'9' : letter | 0x20) : letter;
    // Any value other than 0 and 1 means no case control and adds no mark.
    if (many->CaseControl == 0) text += u'^';
    if (many->CaseControl == 1) text += u'v';
  }
  return text;
}

class StandardMaskTest : public ::testing::Test {
 protected:
  // The locale must be fixed before any mask is compiled, because '/' in a mask becomes the
  // locale's date separator; the tables here expect '.'.
  void SetUp() override { SetLocale("ru-RU"); }
  TcxStandardMask mask;
};

// The items column uses the notation of Describe, and empty is the text of a mask in which nothing
// has been typed.
struct CompileCase {
  const char16_t* mask;
  const char16_t* items;
  const char16_t* empty;
  Char blank;
  bool exclamation;
};

TEST_F(StandardMaskTest, CompilesFieldsLiteralsTailAndCaseDirectives) {
  // In the second row the leading '!' sets the flag and takes no position, and the tail ";1;_"
  // gives the blank without leaving any literal. In ">L<>l" the "<>" ends case control, so the
  // last position has no mark.
  const CompileCase cases[] = {
      {u"", u"", u"", u'_', false},
      {u"!(999)000-0000;1;_", u"=(999=)000=-0000", u"(___)___-____", u'_', true},
      {u"00/00/00;0;*", u"00=.00=.00", u"**.**.**", u'*', false},
      {u"99:99", u"99=:99", u"__:__", u'_', false},
      {u">LL<ll", u"L^L^lvlv", u"____", u'_', false},
      {u">L<>l", u"L^l", u"__", u'_', false},
      {u"Aa Cc #", u"Aa= Cc= #", u"__ __ _", u'_', false},
      // A tail ';X' is skipped; ';' followed by two or four characters is literal.
      {u"a;b", u"a", u"_", u'_', false},
      {u"0;12", u"0=;=1=2", u"_;12", u'_', false},
      {u"0;1;2;", u"0=;=1=;=2=;", u"_;1;2;", u'_', false},
      {u"0;1x_", u"0=;=1=x=_", u"_;1x_", u'_', false},
      // '\' makes the next character literal; a trailing one is dropped.
      {u"\\0\\L9", u"=0=L9", u"0L_", u'_', false},
      {u"9\\", u"9", u"_", u'_', false},
      {u"\\\\", u"=\\", u"\\", u'_', false},
      // '!' counts only in the first position.
      {u"9!9", u"9=!9", u"_!_", u'_', false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.mask));
    mask.Compile(c.mask);
    EXPECT_EQ(Describe(mask), c.items);
    EXPECT_EQ(mask.GetEmptyString(), c.empty);
    EXPECT_EQ(mask.Blank(), c.blank);
    EXPECT_EQ(mask.ExclamationMark(), c.exclamation);
    // Mask() gives back the source text whole, with its tail, escapes and directives, not the part
    // that became positions.
    EXPECT_EQ(mask.Mask(), c.mask);
  }
}

TEST_F(StandardMaskTest, SeparatorsAreReadAtCompileTime) {
  SetLocale("en-US");
  mask.Compile(u"00/00");
  EXPECT_EQ(mask.GetEmptyString(), u"__/__");
  // The separator is stored as a literal when the mask is compiled, so changing the locale alone
  // leaves the slash; only the second Compile turns it into a dot.
  SetLocale("ru-RU");
  EXPECT_EQ(mask.GetEmptyString(), u"__/__");
  mask.Compile(u"00/00");
  EXPECT_EQ(mask.GetEmptyString(), u"__.__");
}

TEST_F(StandardMaskTest, ClearAndRecompileStartAfresh) {
  // This mask sets both a blank of '*' and the exclamation flag, neither of which the next one
  // mentions, so both must fall back to their defaults.
  mask.Compile(u"!00;1;*");
  mask.Compile(u"00");
  EXPECT_EQ(mask.Blank(), u'_');
  EXPECT_FALSE(mask.ExclamationMark());
  mask.Clear();
  EXPECT_EQ(mask.Count(), 0);
  EXPECT_EQ(mask.Mask(), u"");
}

// The after column is the character as Check leaves it, which can differ from the typed one even
// when it is refused.
struct CheckCase {
  const char16_t* mask;
  Char typed;
  bool accepted;
  Char after;
};

TEST_F(StandardMaskTest, ItemsCheckTheirClassAndConvertCase) {
  const CheckCase cases[] = {
      {u"L", u'a', true, u'a'},
      {u"L", u'1', false, u'1'},
      {u"L", u'\u0436', false, u'\u0436'},
      {u"A", u'7', true, u'7'},
      {u"A", u'-', false, u'-'},
      {u"C", u' ', true, u' '},
      {u"C", u'_', true, u'_'},
      {u"0", u'5', true, u'5'},
      {u"0", u'x', false, u'x'},
      {u"#", u'+', true, u'+'},
      {u"#", u'-', true, u'-'},
      {u"#", u'.', false, u'.'},
      {u">L", u'b', true, u'B'},
      {u"<L", u'B', true, u'b'},
      {u">C", u'\u0436', true, u'\u0436'},
      // Case control applies even when the test fails.
      {u">0", u'q', false, u'Q'},
      {u"x", u'x', true, u'x'},
      {u"x", u'X', false, u'X'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.mask) + " " + StringToUtf8(String(1, c.typed)));
    mask.Compile(c.mask);
    // Check takes the character by reference and may rewrite it, so it works on a copy and the
    // table row stays as written.
    Char ch = c.typed;
    EXPECT_EQ(mask.Items(0)->Check(ch), c.accepted);
    EXPECT_EQ(ch, c.after);
  }
}

struct FormatCase {
  const char16_t* mask;
  const char16_t* text;
  const char16_t* formatted;
};

TEST_F(StandardMaskTest, FormatOffersEachCharacterToTheFirstFreePosition) {
  // For "1a2b" in "LL", '1' fits no position and is dropped, 'a' takes the first, '2' is dropped
  // and 'b' takes the second. For "123" in "(000)", the literals are filled in by the mask, so
  // text with and without them ends up the same.
  const FormatCase cases[] = {
      {u"", u"abc", u""},
      {u"99", u"1 2", u"1_"},  // the space uses up the second position, '2' is dropped
      {u"(000)", u"(123)", u"(123)"},
      {u"(000)", u"123", u"(123)"},
      {u"!(999)000-0000;1;_", u"5551234567", u"(555)123-4567"},
      {u"!(999)000-0000;1;_", u"(555)123-4567", u"(555)123-4567"},
      {u">LL<ll", u"abCD", u"ABcd"},
      {u"00.00", u"1", u"1_.__"},
      {u"LL", u"1a2b", u"ab"},
      {u">L<>L", u"ab", u"AB"},  // the filled upper-case position still upper-cases what passes it
      {u"0-0", u"1x-2", u"1-2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.mask) + " " + StringToUtf8(c.text));
    mask.Compile(c.mask);
    String text = c.text;
    mask.Format(text);
    EXPECT_EQ(text, c.formatted);
  }
}

// A mask of 10,000 characters formats its text as its short start does.
TEST_F(StandardMaskTest, ALongMaskFormatsLikeItsStart) {
  String longMask, blank;
  // Each group compiles to four positions, upper letter, lower letter, digit and dash, so its
  // blank text is "___-" and the 2000 groups make 8000 positions.
  for (int i = 0; i < 2000; ++i) longMask += u">L<l0-", blank += u"___-";
  for (const char16_t* text : {u"aB1-cD2-", u"aB1cD2", u"aB1 c", u"a-1"}) {
    SCOPED_TRACE(StringToUtf8(text));
    // Two groups give eight positions, which is why the first eight characters of the long result
    // are compared with the whole short one.
    mask.Compile(u">L<l0-" u">L<l0-");
    String shortText = text;
    mask.Format(shortText);
    mask.Compile(longMask);
    String longText = text;
    mask.Format(longText);
    EXPECT_EQ(longText.substr(0, 8), shortText);
    // Comparing inside EXPECT_TRUE keeps thousands of characters out of a failure message.
    EXPECT_TRUE(longText.substr(8) == blank.substr(8)) << "the rest stays blank";
  }
  // The editor formats its whole text, as long as the mask, on each change.
  String whole = blank;
  // One letter is put over the first blank, as an edit would do. The blanks after it must hold
  // their places, and the letter comes out in upper case.
  whole[0] = u'q';
  mask.Format(whole);
  EXPECT_EQ(whole.substr(0, 4), u"Q__-");
  EXPECT_TRUE(whole.substr(4) == blank.substr(4));
}

struct ValidCase {
  const char16_t* mask;
  const char16_t* text;
  bool fullValid;
  bool valid;
};

TEST_F(StandardMaskTest, FullValidNeedsRequiredPositionsValidAllowsBlanks) {
  // In "09" only the first position is required, so "1_" is complete. A text longer than the mask
  // or with a wrong literal fails both tests, while a shorter one fails only the full test.
  const ValidCase cases[] = {
      {u"", u"", true, true},
      {u"(000)", u"(123)", true, true},
      {u"(000)", u"(1_3)", false, true},  // a blank in a required position
      {u"(000)", u"(1 3)", false, true},
      {u"09", u"1_", true, true},
      {u"(000)", u"(1", false, true},  // shorter text
      {u"(000)", u"(1234)", false, false},
      {u"(000)", u"[123)", false, false},
      {u"00;0;*", u"1*", false, true},
      {u"99;0;*", u"1*", true, true},
      {u"99;0;*", u"1_", false, false},  // '_' is not the blank of this mask
      {u"LL", u"a1", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.mask) + " " + StringToUtf8(c.text));
    mask.Compile(c.mask);
    // Both tests may rewrite their argument, so each gets its own copy; otherwise the second would
    // see text already converted by the first.
    String full = c.text;
    EXPECT_EQ(mask.IsFullValid(full), c.fullValid);
    String weak = c.text;
    EXPECT_EQ(mask.IsValid(weak), c.valid);
  }
}

// Callers that need the text as typed must keep a copy, since a validity test alone turns "ab"
// into "AB".
TEST_F(StandardMaskTest, ValidationConvertsTheCallersTextInPlace) {
  mask.Compile(u">LL");
  String text = u"ab";
  EXPECT_TRUE(mask.IsFullValid(text));
  EXPECT_EQ(text, u"AB");
}

}  // namespace
