// The texts stored view properties travel as: hexadecimal bytes, Booleans and bracketed name sets,
// with the errors a damaged stored text must raise instead of giving a wrong value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/grid/cxGridStoredValues.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/String.h"

namespace value_text_conversion {

const std::vector<String> kFilterOptionNames = {u"fcoCaseInsensitive", u"fcoShowOperatorDescription",
                                                u"fcoSoftNull", u"fcoSoftCompare"};

TEST(CxGridValueTextConversion, HexTextOfBytesRoundTripsEveryByte) {
  AnsiString all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const String hex = StringToHexString(all);
  ASSERT_EQ(hex.size(), 512u);
  EXPECT_EQ(hex.substr(0, 6), u"000102");
  EXPECT_EQ(hex.substr(506), u"FDFEFF");  // upper-case digits
  EXPECT_EQ(HexStringToString(hex), all);
  EXPECT_EQ(StringToHexString("A"), u"41");
  EXPECT_EQ(StringToHexString(""), u"");
}

TEST(CxGridValueTextConversion, HexTextIsReadPairByPair) {
  struct Case {
    const char16_t* text;
    AnsiString bytes;
  };
  const Case cases[] = {
      {u"4142", "AB"}, {u"414", "A"}, {u"4", ""}, {u"", ""}, {u"6a6B", "jk"}, {u"00ff", std::string("\0\xFF", 2)},
  };
  for (const Case& c : cases) EXPECT_EQ(HexStringToString(c.text), c.bytes) << StringToUtf8(c.text);
}

TEST(CxGridValueTextConversion, HexTextWithANonDigitRaises) {
  // The bad digit may stand first or second in its pair; a bad odd last character is never read.
  for (const char16_t* text : {u"4G", u"G4", u"41 42", u"-1", u"4\u00C4", u"0x41"})
    EXPECT_THROW(HexStringToString(text), EcxHexStringConvertError) << StringToUtf8(text);
  EXPECT_EQ(HexStringToString(u"41G"), "A");
}

TEST(CxGridValueTextConversion, BooleanTextsInAnyCase) {
  for (const char16_t* text : {u"true", u"True", u"TRUE", u"tRuE"}) EXPECT_TRUE(StringToBoolean(text));
  for (const char16_t* text : {u"false", u"False", u"FALSE"}) EXPECT_FALSE(StringToBoolean(text));
  for (const char16_t* text : {u"yes", u"", u" TRUE", u"TRUE ", u"1", u"0"})
    EXPECT_THROW(StringToBoolean(text), EPropertyConvertError) << StringToUtf8(text);
}

TEST(CxGridValueTextConversion, SetTextListsNamesInElementOrder) {
  EXPECT_EQ(SetToString(0b0101, kFilterOptionNames), u"[fcoCaseInsensitive,fcoSoftNull]");
  EXPECT_EQ(SetToString(0, kFilterOptionNames), u"[]");
  EXPECT_EQ(SetToString(0b1111, kFilterOptionNames),
            u"[fcoCaseInsensitive,fcoShowOperatorDescription,fcoSoftNull,fcoSoftCompare]");
  std::vector<String> many;
  for (int i = 0; i < 32; ++i) many.push_back(u"e" + IntToStr(i));
  EXPECT_EQ(SetToString(0x80000001u, many), u"[e0,e31]");
  // An element with no name is no set this list can describe.
  EXPECT_THROW(SetToString(0b10000, kFilterOptionNames), EPropertyConvertError);
  EXPECT_THROW(SetToString(1, {}), EPropertyConvertError);
}

TEST(CxGridValueTextConversion, SetTextIsReadByName) {
  struct Case {
    const char16_t* text;
    unsigned set;
  };
  const Case cases[] = {
      {u"[]", 0},
      {u"[fcoSoftNull, fcoSoftCompare]", 0b0100},  // the blank makes the second piece unknown
      {u"[fcoSoftCompare,fcoCaseInsensitive]", 0b1001},
      {u"[FCOSOFTNULL,fcosoftcompare]", 0b1100},
      {u"[fcoSoftNull,,nothing,fcoSoftNull]", 0b0100},
      {u"[ fcoSoftNull]", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(StringToSet(c.text, kFilterOptionNames), c.set) << StringToUtf8(c.text);
  // A written set reads back as itself.
  for (unsigned set = 0; set < 16; ++set)
    EXPECT_EQ(StringToSet(SetToString(set, kFilterOptionNames), kFilterOptionNames), set) << set;
}

TEST(CxGridValueTextConversion, SetTextWithoutBracketsRaises) {
  for (const char16_t* text : {u"", u"[", u"]", u"fcoSoftNull", u"[fcoSoftNull", u"fcoSoftNull]", u" []"})
    EXPECT_THROW(StringToSet(text, kFilterOptionNames), EPropertyConvertError) << StringToUtf8(text);
}

}  // namespace value_text_conversion
