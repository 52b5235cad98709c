/*
 * Checks the text forms in which grid values are stored: bytes as pairs of hex digits, booleans as
 * words, and sets as bracketed lists of names. It covers the plain conversions and the borderline
 * input, separating malformed text that is tolerated from text that throws.
 */
#include <gtest/gtest.h>

#include "cx/grid/cxGridStoredValues.h"

TEST(CxGridStoredValues, HexTextRoundTripsAndKeepsItsBorderlineRules) {
  EXPECT_EQ(StringToHexString("A"), S("41"));
  EXPECT_EQ(StringToHexString(AnsiString("\x00\xff\x10", 3)), S("00FF10"));
  EXPECT_EQ(StringToHexString(""), String());
  EXPECT_EQ(HexStringToString(u"00ff10"), AnsiString("\x00\xff\x10", 3));
  EXPECT_EQ(HexStringToString(u"414"), AnsiString("A")) << "an odd last digit is ignored";
  EXPECT_EQ(HexStringToString(u"41G"), AnsiString("A")) << "an unpaired last character is not read, digit or not";
  EXPECT_THROW(HexStringToString(u"4G"), EcxHexStringConvertError);
}

TEST(CxGridStoredValues, BooleansAndSets) {
  EXPECT_TRUE(StringToBoolean(u"true"));
  EXPECT_FALSE(StringToBoolean(u"FALSE"));
  EXPECT_THROW(StringToBoolean(u"yes"), EPropertyConvertError);

  const std::vector<String> names{u"fcoCaseInsensitive", u"fcoShowOperatorDescription", u"fcoSoftNull"};
  EXPECT_EQ(SetToString(0, names), S("[]"));
  // Bit i stands for names[i], so 0b101 gives the first and third names, while bit 3 below has no
  // name and throws.
  EXPECT_EQ(SetToString(0b101, names), S("[fcoCaseInsensitive,fcoSoftNull]"));
  EXPECT_THROW(SetToString(0b1000, names), EPropertyConvertError);
  struct Case {
    const char16_t* text;
    unsigned expected;
  };
  // Names match without regard to case and unknown ones are skipped. The blank after the comma
  // counts as part of the second name, which then matches nothing, so only bit 2 is set.
  for (const Case& c : {Case{u"[]", 0}, Case{u"[FCOSOFTNULL]", 0b100}, Case{u"[fcoSoftNull, fcoCaseInsensitive]", 0b100},
                        Case{u"[nothing,fcoCaseInsensitive]", 0b1}})
    EXPECT_EQ(StringToSet(c.text, names), c.expected) << StringToUtf8(c.text);
  EXPECT_THROW(StringToSet(u"fcoSoftNull", names), EPropertyConvertError);
  EXPECT_THROW(StringToSet(u"", names), EPropertyConvertError);
  EXPECT_THROW(StringToSet(u"[fcoSoftNull", names), EPropertyConvertError);
  EXPECT_THROW(StringToSet(u"fcoSoftNull]", names), EPropertyConvertError);
}
