// Variant stream encoding of doubles through the 80-bit format (tiny, signed zero, infinities),
// the kinds a read gives back written again, and comparisons across kinds.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "cx/data/cxVariants.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/Streams.h"

namespace variant_stream_floats_test {

// Writes the variant to a fresh stream and returns the bytes as spaced hex, which can be compared
// directly with the literals in the cases.
std::string Encode(const Variant& v) {
  TMemoryStream stream;
  cxWriteVariant(&stream, v);
  return Hex(StreamBytes(stream));
}

// Reads one variant from hex and also checks that it used up all the bytes, so a read that stops
// early fails even when its value looks right. The check is an EXPECT because gtest's ASSERT
// macros cannot be used in a function that returns a value.
Variant Decode(const std::string& hex) {
  TMemoryStream stream;
  LoadBytes(stream, FromHex(hex));
  Variant v = cxReadVariant(&stream);
  EXPECT_EQ(stream.Position(), stream.Size()) << hex;
  return v;
}

// A double and its expected encoding: the tag 05, then the ten bytes of the 80-bit number, lowest
// byte first.
struct DoubleCase {
  double Value;
  const char* Bytes;
};

}  // namespace variant_stream_floats_test

using namespace variant_stream_floats_test;

TEST(cxVariantStreamFloats, DoublesWidenExactlyAndComeBackBitForBit) {
  const double inf = std::numeric_limits<double>::infinity();
  // The ten bytes are a 64-bit mantissa with its leading 1 written out, then the sign and an
  // exponent biased by 16383. For -2.5 = -1.25 * 2^1 the mantissa starts with A0, and the exponent
  // 16384 is 0x4000, or 0xC000 with the sign, giving 00 C0. For 2^-1074 the exponent is 16383 -
  // 1074 = 15309 = 0x3BCD, giving CD 3B.
  const DoubleCase cases[] = {
      {1.0, "05 00 00 00 00 00 00 00 80 FF 3F"},
      {-2.5, "05 00 00 00 00 00 00 00 A0 00 C0"},
      {0.0, "05 00 00 00 00 00 00 00 00 00 00"},
      {-0.0, "05 00 00 00 00 00 00 00 00 00 80"},
      // The smallest subnormal double is an ordinary number in the wider format: 2^-1074.
      {std::numeric_limits<double>::denorm_min(), "05 00 00 00 00 00 00 00 80 CD 3B"},
      // The largest subnormal: 0x000FFFFFFFFFFFFF * 2^-1074.
      {std::bit_cast<double>(0x000FFFFFFFFFFFFFull), "05 00 F0 FF FF FF FF FF FF 00 3C"},
      {std::numeric_limits<double>::min(), "05 00 00 00 00 00 00 00 80 01 3C"},
      {std::numeric_limits<double>::max(), "05 00 F8 FF FF FF FF FF FF FE 43"},
      {inf, "05 00 00 00 00 00 00 00 80 FF 7F"},
      {-inf, "05 00 00 00 00 00 00 00 80 FF FF"},
  };
  for (const DoubleCase& c : cases) {
    std::string bytes = Encode(Variant(c.Value));
    EXPECT_EQ(bytes, c.Bytes) << c.Value;
    Variant back = Decode(bytes);
    ASSERT_EQ(back.Type(), varDouble) << c.Bytes;
    // Bits are compared and not values, because -0.0 == 0.0 holds and a lost sign would go
    // unnoticed.
    EXPECT_EQ(std::bit_cast<UInt64>(back.AsDouble()), std::bit_cast<UInt64>(c.Value)) << c.Bytes;
  }
}

TEST(cxVariantStreamFloats, NaNStaysNaN) {
  Variant back = Decode(Encode(Variant(std::numeric_limits<double>::quiet_NaN())));
  ASSERT_EQ(back.Type(), varDouble);
  // NaN never equals itself, so it gets its own test. Being NaN is what must survive, and its
  // exact bits are not checked.
  EXPECT_TRUE(std::isnan(back.AsDouble()));
}

TEST(cxVariantStreamFloats, SinglesAndSubnormalSinglesKeepTheirBits) {
  for (float f : {1.5f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()}) {
    Variant back = Decode(Encode(Variant(f)));
    ASSERT_EQ(back.Type(), varSingle);
    // A variant holding a single is read through AsDouble. Widening to double is exact, so
    // narrowing gives the original float back, and any bit that differs was lost in the stream.
    float g = static_cast<float>(back.AsDouble());
    EXPECT_EQ(std::bit_cast<uint32_t>(g), std::bit_cast<uint32_t>(f)) << f;
  }
}

// A stored filter is read and written again each time a view's layout is saved: the value must keep
// its bytes, so a number read back from its compact form is written in that form again.
TEST(cxVariantStreamKinds, WhatAReadGivesIsWrittenBackInTheSameBytes) {
  // Integers are listed at the edges of their width, since the writer takes the shortest form that
  // fits: 7F FF is -129, just too small for one byte, and 40 9C is 40000, just too large for a
  // signed 16-bit number. The last entry is an array of two elements, -1 and Null.
  for (const char* bytes : {"02 64", "02 80", "03 7F FF", "03 00 80", "04 40 9C 00 00", "04 00 00 00 80",
                            "10 01 00 00 00 00 00 00 80", "11 00 00 00 00 00 80 76 40", "12 02 00 00 00 3D D8 00 DE",
                            "06 00", "0C 00 00 00 00", "01 02 02 02 FF 00"}) {
    Variant v = Decode(bytes);
    std::string again = Encode(v);
    // An 8-bit string under 256 bytes takes its short form on writing; a long-form empty text too.
    if (std::string(bytes) == "0C 00 00 00 00")
      EXPECT_EQ(again, "06 00");
    else
      EXPECT_EQ(again, bytes);
  }
}

TEST(cxVariantCompareAcrossKinds, OrdersNumbersDatesTextsAndNull) {
  // `Expected` is the exact result and not just a sign, so these comparisons must return -1, 0 or
  // 1.
  struct Case {
    Variant A, B;
    int Expected;
  };
  // Kinds are brought together before comparing, so a Currency of 1.5 equals the double 1.5. Null
  // and Unassigned are not equal: Null comes first, in either argument position.
  const Case cases[] = {
      {Variant(Currency(1.5)), Variant(1.5), 0},
      {VarFromDateTime(45000.0), Variant(45000), 0},
      {Variant(float(0.5f)), Variant(0.5), 0},
      {Ansi("abc"), Wide("abc"), 0},
      {Ansi("abd"), Wide("abc"), 1},
      {Variant(false), Variant(true), -1},
      {Unassigned(), Null(), 1},
      {Null(), Unassigned(), -1},
      {Unassigned(), Unassigned(), 0},
      {Variant(Int64(5000000000LL)), Variant(5), 1},
      {Variant(5), Variant(Int64(5000000000LL)), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(cxVariantCompare(c.A, c.B), c.Expected) << StringToUtf8(VarToStr(c.A));
}

TEST(cxVariantCompareAcrossKinds, ArrayLengthsGiveTheirDifferenceAndNestedArraysCompareInside) {
  // With different lengths the result is the difference itself, 4 - 1 = 3, so callers must test
  // the sign and not compare with 1.
  EXPECT_EQ(cxVariantCompare(VarArrayOf({1, 2, 3, 4}), VarArrayOf({1})), 3);
  EXPECT_EQ(cxVariantCompare(VarArrayOf({1}), VarArrayOf({1, 2, 3, 4})), -3);
  // The outer arrays have the same length and an equal first element, so the nested pair decides,
  // and inside it 3 against 4 gives -1.
  EXPECT_EQ(cxVariantCompare(VarArrayOf({1, VarArrayOf({2, 3})}), VarArrayOf({1, VarArrayOf({2, 4})})), -1);
  EXPECT_EQ(cxVariantCompare(VarArrayOf({Null()}), VarArrayOf({Null()})), 0);
  EXPECT_EQ(cxVariantCompare(Null(), VarArrayOf({1})), -1);
  // Null orders before an array even when the array has no elements, so an empty array is still a
  // value.
  EXPECT_EQ(cxVariantCompare(VarArrayOf({}), Null()), 1);
  EXPECT_EQ(cxVariantCompare(VarArrayOf({}), VarArrayOf({})), 0);
}

TEST(cxVariantsEqualByText, BooleansAgainstTextsAndNumbers) {
  // A boolean matches a text only when it is spelled exactly "True" or "False", so "true" fails.
  // It does not match the number 1 either, although the text "1" does.
  struct Case {
    Variant A, B;
    bool Expected;
  };
  const Case cases[] = {
      {Variant(false), Wide("False"), true},
      {Ansi("True"), Variant(true), true},
      {Variant(true), Wide("true"), false},
      {Variant(true), Variant(1), false},
      {Variant(true), Variant(true), true},
      {Variant(true), Variant(false), false},
      {Null(), Null(), true},
      {Variant(false), Null(), false},
      {Variant(true), VarArrayOf({true}), false},
      {Wide("1"), Variant(1), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cxVariantsEqual(c.A, c.B), c.Expected) << StringToUtf8(VarToStr(c.A)) << " / " << StringToUtf8(VarToStr(c.B));
}

TEST(cxVariantStreamKinds, AnArrayCountTakesFourBytesAfterAnyOtherTagAndANegativeCountIsRefused) {
  // 01 starts an array and 07 is the tag before its count. The count then takes four bytes, 02 00
  // 00 00, which is 2. The elements follow: 02 05 is the number 5 and 00 is Null.
  Variant v = Decode("01 07 02 00 00 00 02 05 00");
  ASSERT_TRUE(VarIsArray(v));
  // The array is indexed from zero, so two elements give a high bound of 1.
  EXPECT_EQ(VarArrayHighBound(v, 1), 1);
  EXPECT_EQ(v.Element(0).AsInteger(), 5);
  EXPECT_TRUE(VarIsNull(v.Element(1)));
  // Each stream holds just a negative count, in one, two and four bytes: -1, -32768 and -1. It
  // must be read as signed and refused, since FF FF FF FF taken as unsigned would ask for
  // 4294967295 elements.
  for (const char* bytes : {"01 02 FF", "01 03 00 80", "01 0D FF FF FF FF"}) {
    TMemoryStream stream;
    LoadBytes(stream, FromHex(bytes));
    EXPECT_THROW(cxReadVariant(&stream), EReadError) << bytes;
  }
}
