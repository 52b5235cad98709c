/*
 * Runs the functions that parse an edit mask and fit text to it, on plain strings and with no
 * editor window. Table tests pair a mask with an input and the result wanted, from reading the
 * mask's fields and character kinds to formatting, stripping and checking whole texts. Date and
 * time separators depend on the locale, so each test runs once per locale and takes its expected
 * separators from the format settings in force. Those settings outlast a test, so the fixture
 * saves them before it and puts them back after it.
 */
#include <gtest/gtest.h>

#include "dx/editors/dxMaskRoutines.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/String.h"

namespace {

String S(const char* utf8) { return Utf8ToString(utf8); }

class DxMaskRoutinesTest : public ::testing::TestWithParam<const char*> {
 protected:
  // The settings are saved before the locale changes; the other way round, TearDown would put back
  // the test's own locale.
  void SetUp() override {
    saved_ = FormatSettings();
    SetLocale(GetParam());
  }
  void TearDown() override { SetFormatSettings(saved_); }
  // The locale's separators in place of "." (date) and ":" (time) in an expected text.
  String Local(const char* utf8) {
    // Only "." and "|" are replaced: "12|30" becomes "12:30" where the time separator is ":".
    String s = S(utf8);
    for (Char& c : s) {
      if (c == u'.') c = FormatSettings().DateSeparator;
      if (c == u'|') c = FormatSettings().TimeSeparator;
    }
    return s;
  }
  TFormatSettings saved_;
};

// Test names may hold only letters, digits and underscores, so "ru-RU" cannot serve as one and the
// first letter picks the name. A further locale needs a name of its own here, since names must be
// unique.
INSTANTIATE_TEST_SUITE_P(Locales, DxMaskRoutinesTest, ::testing::Values("ru-RU", "en-US"),
                         [](const auto& info) { return std::string(info.param[0] == 'r' ? "Russian" : "English"); });

TEST_P(DxMaskRoutinesTest, FieldsGiveTheSaveFlagAndTheBlank) {
  struct Case {
    const char* mask;
    bool save;
    Char blank;
  };
  // A field left out or empty falls back to true and "_". In "a\;0" the escaped semicolon is a
  // literal, so the "0" after it is no save flag.
  const Case cases[] = {
      {"000", true, u'_'},           {"000;0;_", false, u'_'},     {"000;1;*", true, u'*'},
      {"!99/99/00;1;_", true, u'_'}, {"999;0", false, u'_'},        {"999;", true, u'_'},
      {"a\\;0", true, u'_'},         {"(999) 000-0000;1; ", true, u' '},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadMaskSaveFlag(S(c.mask)), c.save) << c.mask;
    EXPECT_EQ(ReadMaskBlank(S(c.mask)), c.blank) << c.mask;
  }
}

TEST_P(DxMaskRoutinesTest, CharacterKindsAndPositions) {
  // The mask has fourteen characters, counted from one, but its text has eight, counted from zero:
  // two letters, "-", two digits, ":", two digits. The directive, the escape and the fields take
  // no place in the text.
  const String mask = S(">LL\\-00:00;0;_");
  EXPECT_EQ(GetMaskCharType(mask, 1), mcDirective);
  EXPECT_EQ(GetMaskCharType(mask, 2), mcMask);
  EXPECT_EQ(GetMaskCharType(mask, 4), mcDirective);  // the escape
  EXPECT_EQ(GetMaskCharType(mask, 5), mcLiteral);    // the escaped "-"
  EXPECT_EQ(GetMaskCharType(mask, 8), mcIntlLiteral);
  EXPECT_EQ(GetMaskCharType(mask, 11), mcFieldSeparator);
  EXPECT_EQ(GetMaskCharType(mask, 12), mcField);
  EXPECT_EQ(MaskCharCount(mask), 8);
  EXPECT_EQ(TextPosToMaskPos(mask, 0), 2);
  EXPECT_EQ(TextPosToMaskPos(mask, 2), 5);
  EXPECT_EQ(TextPosToMaskPos(mask, 8), -1);
  // Not the inverse of the calls above: text offset 2 leads to mask position 5, which leads back
  // to 3, the same place counted from one.
  EXPECT_EQ(MaskPosToTextPos(mask, 5), 3);
  EXPECT_TRUE(IsLiteralPosition(mask, 2));
  EXPECT_TRUE(IsLiteralPosition(mask, 5));
  EXPECT_FALSE(IsLiteralPosition(mask, 4));
  EXPECT_TRUE(GetMaskDirectives(mask, 2).Contains(mdUpperCase));
  // "<" and ">" together cancel out, so neither case directive is left at the "0".
  EXPECT_TRUE(GetMaskDirectives(S("<>0"), 3).Empty());
}

TEST_P(DxMaskRoutinesTest, ApplyMaskFormatFillsFromTheLeftOrTheRight) {
  struct Case {
    const char* mask;
    const char* value;
    const char* expected;  // "." is the date separator, "|" the time separator
  };
  // "0107" has four digits for six positions, so two blanks are left over: at the end, or at the
  // start when "!" fills from the right. Characters beyond the last position are dropped, as in
  // "12345" for "000".
  const Case cases[] = {
      {"!99/99/00;1;_", "", "__.__.__"},
      {"99/99/00;1;_", "", "__.__.__"},
      {"99/99/00;1;_", "0107", "01.07.__"},
      {"!99/99/00;1;_", "0107", "__.01.07"},
      {"(999) 000-0000;1;_", "4951234567", "(495) 123-4567"},
      {"(999) 000-0000;1;_", "495", "(495) ___-____"},
      {"00:00;1;_", "1230", "12|30"},
      {"000;0;_", "12345", "123"},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplyMaskFormat(S(c.mask), S(c.value), u'_'), Local(c.expected)) << c.mask;
}

TEST_P(DxMaskRoutinesTest, StripMaskDropsLiteralsAndOuterBlanks) {
  EXPECT_EQ(StripMask(S("99/99/00;1;_"), Local("01.07.__"), u'_'), u"0107");
  EXPECT_EQ(StripMask(S("!99/99/00;1;_"), Local("__.01.07"), u'_'), u"0107");
  // A blank between typed characters becomes a space, which keeps the later ones in place, while
  // blanks at either end are dropped.
  EXPECT_EQ(StripMask(S("(999) 000-0000;1;_"), S("(4_5) 123-4567"), u'_'), u"4 51234567");
  EXPECT_EQ(StripMask(S("000;0;_"), S("___"), u'_'), u"");
}

TEST_P(DxMaskRoutinesTest, AlignToLiteralsPadsAndCutsEachField) {
  const String mask = S("99/99/0000;1;_");
  // A field ends at the separator found in the text: "1" is padded to "1_", "123" is cut to "12"
  // and a missing field is all blanks. Under "!" the padding goes in front.
  EXPECT_EQ(AlignToLiterals(mask, Local("1.7.2024"), u'_'), Local("1_.7_.2024"));
  EXPECT_EQ(AlignToLiterals(mask, Local("123.4"), u'_'), Local("12.4_.____"));
  EXPECT_EQ(AlignToLiterals(mask, S(""), u'_'), Local("__.__.____"));
  EXPECT_EQ(AlignToLiterals(S("!99/99/0000;1;_"), Local("1.7.2024"), u'_'), Local("_1._7.2024"));
  // The field is the first two characters, widened to four, and the rest moves along. Under "!"
  // the cut takes the front, so "abcd" keeps "cd".
  EXPECT_EQ(FitSubField(S("000"), S("ab|cd"), 0, 2, 4, u'_'), u"ab__|cd");
  EXPECT_EQ(FitSubField(S("!000"), S("abcd|"), 0, 4, 2, u'_'), u"cd|");
}

// Which characters each kind of position takes, and what it makes of them.
TEST_P(DxMaskRoutinesTest, EachPositionAcceptsItsKindOfCharacter) {
  struct Case {
    const char* mask;
    int pos;
    const char* typed;
    bool accepted;
    const char* stored;
  };
  // Positions count from one and include directives, so the "L" of ">L" is at 2. At a literal, as
  // in the last case, the typed character is accepted but the literal is stored.
  const Case cases[] = {
      {"0", 1, "7", true, "7"},   {"0", 1, "a", false, ""},   {"9", 1, " ", false, ""},
      {"#", 1, "+", true, "+"},   {"#", 1, " ", true, " "},   {"#", 1, "x", false, ""},
      {"L", 1, "ж", true, "ж"},   {"L", 1, "5", false, ""},   {"l", 1, "Q", true, "Q"},
      {"A", 1, "5", true, "5"},   {"a", 1, "-", false, ""},   {"C", 1, "-", true, "-"},
      {">L", 2, "ж", true, "Ж"},  {"<L", 2, "Q", true, "q"},  {"<>L", 3, "q", true, "q"},
      {"00-00", 3, "5", true, "-"},
  };
  for (const Case& c : cases) {
    Char fitted = 0;
    const bool accepted = AcceptMaskChar(S(c.mask), c.pos, S(c.typed)[0], fitted);
    EXPECT_EQ(accepted, c.accepted) << c.mask << " " << c.typed;
    if (accepted) {
      EXPECT_EQ(String(1, fitted), S(c.stored)) << c.mask << " " << c.typed;
    }
  }
}

// What a position stored (a letter's case changed) it takes again where it stands: "ÿ" under ">"
// becomes "Ÿ", a letter of the Western code page outside its upper half.
TEST_P(DxMaskRoutinesTest, AStoredCharacterIsAcceptedWhereItStands) {
  for (const char* mask : {">L", "<L", ">A", "<a", ">l"}) {
    // The bound stays below 0xFFFF because a 16-bit Char wraps to zero after it, and a loop with
    // <= would never end.
    for (Char typed = 1; typed < 0xFFFF; ++typed) {
      Char fitted = 0, again = 0;
      if (!AcceptMaskChar(S(mask), 2, typed, fitted)) continue;
      ASSERT_TRUE(AcceptMaskChar(S(mask), 2, fitted, again))
          << mask << " U+" << std::hex << static_cast<int>(typed) << " stored as U+" << static_cast<int>(fitted);
      EXPECT_EQ(again, fitted) << mask << " U+" << std::hex << static_cast<int>(typed);
    }
  }
  // The loop skips refused characters and would pass if every one were refused; this fixed pair
  // cannot be skipped.
  Char fitted = 0;
  ASSERT_TRUE(AcceptMaskChar(S(">L"), 2, u'\u00FF', fitted));
  EXPECT_EQ(fitted, u'\u0178');
}

TEST_P(DxMaskRoutinesTest, CompletenessLooksAtRequiredPositionsOnly) {
  int missing = 0;
  EXPECT_TRUE(IsMaskTextComplete(S("000;0;_"), S("123"), u'_', false, missing));
  // On failure the last argument receives the offset of the gap, counted from zero: 2 for "12_".
  EXPECT_FALSE(IsMaskTextComplete(S("000;0;_"), S("12_"), u'_', false, missing));
  EXPECT_EQ(missing, 2);
  // With true, a space and not "_" marks a gap, so "12_" passes and "1 3" fails at offset 1.
  EXPECT_TRUE(IsMaskTextComplete(S("000;0;_"), S("12_"), u'_', true, missing));
  EXPECT_FALSE(IsMaskTextComplete(S("000;0;_"), S("1 3"), u'_', true, missing));
  EXPECT_EQ(missing, 1);
  EXPECT_TRUE(IsMaskTextComplete(S("CC9"), S("  _"), u'_', false, missing));
}

}  // namespace
