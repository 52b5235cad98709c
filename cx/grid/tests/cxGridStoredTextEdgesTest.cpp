// The texts stored view properties travel in, at their edges: hex text of odd length whose last
// character is no digit, lower-case digits, empty texts; sets with blanks and in mixed case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/grid/cxGridStoredValues.h"

namespace {

TEST(CxGridStoredTextEdges, HexTextReadsDigitPairsAndIgnoresAnUnpairedLastCharacter) {
  const struct {
    const char16_t* hex;
    std::string bytes;
  } cases[] = {
      {u"", ""}, {u"4", ""}, {u"41G", "A"}, {u"6162", "ab"}, {u"6a6B", "jk"}, {u"00FF", std::string("\x00\xFF", 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.hex));
    const AnsiString bytes = HexStringToString(c.hex);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
  }
  for (const char16_t* bad : {u"G1", u"4 41", u"-1"}) EXPECT_THROW(HexStringToString(bad), EcxHexStringConvertError);
  EXPECT_EQ(StringToHexString(AnsiString("\x00\x7F\x80", 3)), u"007F80");
}

TEST(CxGridStoredTextEdges, SetTextsMatchNamesWithoutCaseAndSkipUnknownOrPaddedPieces) {
  const std::vector<String> names{u"fcoCaseInsensitive", u"fcoShowOperatorDescription", u"fcoSoftNull",
                                  u"fcoSoftCompare"};
  const struct {
    const char16_t* text;
    unsigned set;
  } cases[] = {
      {u"[]", 0},
      {u"[FCOSOFTNULL]", 4},
      {u"[fcoSoftNull,fcoSoftNull]", 4},
      {u"[fcoSoftCompare,nonsense,fcoCaseInsensitive]", 9},
      {u"[ fcoSoftNull]", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.text));
    EXPECT_EQ(StringToSet(c.text, names), c.set);
  }
  for (const char16_t* bad : {u"", u"fcoSoftNull", u"[fcoSoftNull", u"fcoSoftNull]"})
    EXPECT_ANY_THROW(StringToSet(bad, names)) << StringToUtf8(bad);
  EXPECT_EQ(StringToSet(SetToString(15, names), names), 15u);
}

}  // namespace
