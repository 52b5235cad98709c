/*
 * Pins the exact results of comparing variants, testing them for blank, building them into arrays
 * and moving them through streams. Most tests walk a table of cases and label a failure with the
 * case's name or bytes. The stream tests write into a TMemoryStream, compare the bytes as hex,
 * rewind and read back, so writer and reader are held to the same format. The reader is also fed
 * malformed bytes, where it has to raise EReadError instead of returning a value. Each test builds
 * its own values and streams, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cx/data/cxVariants.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Object.h"

namespace {

// The expected result is compared exactly, not by sign, so a change in the size of an answer fails
// as well.
struct CompareCase {
  const char* name;
  Variant a, b;
  int expected;
};

TEST(cxVariantCompare, OrdersNullsNumbersStringsAndArrays) {
  // Arrays compare their high bounds when the lengths differ, and the raw difference comes back:
  // four elements against two gives 3 - 1 = 2. An array comes after a number, whichever side it
  // stands on, while text against a number gives -1 both ways.
  const CompareCase cases[] = {
      {"null null", Null(), Null(), 0},
      {"null first", Null(), Variant(5), -1},
      {"null last", Variant(5), Null(), 1},
      {"text vs number", Ansi("abc"), Variant(5), -1},
      {"number vs text", Variant(5), Ansi("abc"), -1},
      {"ordinal case", Ansi("a"), Ansi("B"), 1},
      {"wide ordinal case", Wide("a"), Wide("B"), 1},
      {"numeric kinds", Variant(1), Variant(1.0), 0},
      {"numbers", Variant(2), Variant(1.5), 1},
      {"booleans", Variant(false), Variant(true), -1},
      {"arrays by element", VarArrayOf({1, 2}), VarArrayOf({1, 3}), -1},
      {"arrays by high bound", VarArrayOf({1, 2, 3}), VarArrayOf({1, 2}), 1},
      {"high bound difference unclipped", VarArrayOf({1, 2, 3, 4}), VarArrayOf({1, 2}), 2},
      {"equal arrays", VarArrayOf({1, Ansi("x")}), VarArrayOf({1, Ansi("x")}), 0},
      {"array vs scalar", VarArrayOf({1}), Variant(5), 1},
      {"scalar vs array", Variant(5), VarArrayOf({1}), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(cxVariantCompare(c.a, c.b), c.expected) << c.name;
}

// A boolean equals the text "True" or "False" and no other spelling such as "yes". Null equals
// just Null here, not a boolean.
TEST(cxVariantsEqual, ComparesBooleansAsText) {
  EXPECT_TRUE(cxVariantsEqual(Variant(true), Ansi("True")));
  EXPECT_TRUE(cxVariantsEqual(Variant(false), Wide("False")));
  EXPECT_FALSE(cxVariantsEqual(Variant(true), Ansi("yes")));
  EXPECT_FALSE(cxVariantsEqual(Variant(true), Null()));
  EXPECT_TRUE(cxVariantsEqual(Variant(1), Variant(1.0)));
  EXPECT_TRUE(cxVariantsEqual(Null(), Null()));
  EXPECT_TRUE(cxVariantCompareEqual(Ansi("x"), Wide("x")));
}

// Blank means Null or a string of length zero. A space, a zero and an unassigned Variant() all
// count as values, so Variant() and Null() cannot be swapped in callers.
TEST(cxVarIsBlank, NullAndEmptyTextsOnly) {
  EXPECT_TRUE(cxVarIsBlank(Null()));
  EXPECT_TRUE(cxVarIsBlank(Ansi("")));
  EXPECT_TRUE(cxVarIsBlank(Wide("")));
  EXPECT_FALSE(cxVarIsBlank(Ansi(" ")));
  EXPECT_FALSE(cxVarIsBlank(Variant(0)));
  EXPECT_FALSE(cxVarIsBlank(Variant()));
}

// Checks the properties a sort relies on, over every pair and triple of the sample.
// cxVariantCompare cannot offer them, since it answers -1 for text against a number in both
// directions.
TEST(cxVariantCompareOrdered, IsAStrictWeakOrderOnMixedKinds) {
  TObject object1, object2;
  // The sample mixes kinds that tend to break an order. If text were read as a number only beside
  // a number, "10" would come before "9", "9" before 10, and 10 would equal "10", which is a
  // cycle. NaN is here because it compares false with everything, itself included.
  std::vector<Variant> values = {Null(),
                                 Variant(),
                                 Variant(5),
                                 Variant(2.5),
                                 Ansi("10"),
                                 Ansi("9"),
                                 Ansi("abc"),
                                 Wide("abd"),
                                 Variant(true),
                                 Variant(NAN),
                                 Variant(10),
                                 VarArrayOf({1}),
                                 VarArrayOf({Ansi("a"), 2}),
                                 Variant(&object1),
                                 Variant(&object2),
                                 VarFromDateTime(3.0)};
  auto less = [](const Variant& a, const Variant& b) { return cxVariantCompareOrdered(a, b) < 0; };
  for (const auto& a : values) {
    EXPECT_FALSE(less(a, a));
    for (const auto& b : values) {
      // Swapping the operands must negate the result exactly, which also forces 0 when a value
      // meets itself.
      EXPECT_EQ(cxVariantCompareOrdered(a, b), -cxVariantCompareOrdered(b, a));
      for (const auto& c : values) {
        if (less(a, b) && less(b, c)) {
          EXPECT_TRUE(less(a, c));
        }
        // Being neither less nor greater must carry over from a to b to c as well; a sort may
        // otherwise leave equal values apart.
        bool eqAB = !less(a, b) && !less(b, a), eqBC = !less(b, c) && !less(c, b);
        if (eqAB && eqBC) {
          EXPECT_TRUE(!less(a, c) && !less(c, a));
        }
      }
    }
  }
  // Comparable values keep their order.
  EXPECT_EQ(cxVariantCompareOrdered(Variant(2), Variant(2.5)), -1);
  EXPECT_EQ(cxVariantCompareOrdered(Null(), Variant(1)), -1);
  EXPECT_EQ(cxVariantCompareOrdered(Ansi("a"), Ansi("B")), 1);
}

// A between array holds its two limits at indexes 0 and 1. A list array starts with one value and
// gains one at the end for each call.
TEST(cxVarArrays, BetweenAndInListArrays) {
  Variant v;
  cxVarBetweenArrayCreate(Variant(1), Variant(5), v);
  EXPECT_EQ(VarArrayLowBound(v, 1), 0);
  EXPECT_EQ(VarArrayHighBound(v, 1), 1);
  EXPECT_EQ(VarArrayGet(v, {1}).AsInteger(), 5);
  cxVarListArrayCreate(Ansi("a"), v);
  cxVarListArrayAddValue(v, Ansi("b"));
  cxVarListArrayAddValue(v, Ansi("c"));
  // This one stops the test on failure, since the lines below read index 2.
  ASSERT_EQ(VarArrayHighBound(v, 1), 2);
  EXPECT_EQ(VarArrayGet(v, {0}).AsString(), u"a");
  EXPECT_EQ(VarArrayGet(v, {2}).AsString(), u"c");
}

// A list of many values grows in linear time (the whole array is not copied for each value), and
// a copy taken before keeps its values.
TEST(cxVarArrays, InListGrowsInPlaceAndLeavesCopiesAlone) {
  Variant v;
  cxVarListArrayCreate(Variant(0), v);
  const Variant before = v;
  // Copying the whole array at each step would take about 200000 * 200000 / 2, or twenty billion,
  // element copies, so a return to that shows up as a test that hardly ends.
  constexpr int kValues = 200000;
  for (int i = 1; i < kValues; ++i) cxVarListArrayAddValue(v, Variant(i));
  ASSERT_EQ(VarArrayHighBound(v, 1), kValues - 1);
  EXPECT_EQ(VarArrayGet(v, {kValues - 1}).AsInteger(), kValues - 1);
  EXPECT_EQ(VarArrayGet(v, {12345}).AsInteger(), 12345);
  // The copy was taken at one element, so its high bound must still be 0 although v has grown
  // since.
  EXPECT_EQ(VarArrayHighBound(before, 1), 0);
  // Adds a value read from the list itself. The list already holds kValues elements, so the new
  // one lands at index kValues.
  cxVarListArrayAddValue(v, VarArrayGet(v, {0}));
  EXPECT_EQ(VarArrayGet(v, {kValues}).AsInteger(), 0);
}

// readType is the kind that comes back, which may differ from the kind written, because the stream
// keeps the size an integer needs and not its original type.
struct EncodingCase {
  const char* name;
  Variant value;
  const char* bytes;
  TVarType readType;
};

TEST(cxWriteVariant, EncodesEveryKindByteForByte) {
  // Integers take the smallest signed form that holds them: the byte 200 is above 127 and becomes
  // two bytes, the word 65535 is above 32767 and becomes four. Currency is stored as
  // ten-thousandths, so 1.5 is 15000, or 3A98. Doubles are widened to the ten-byte extended
  // format, while dates stay eight-byte doubles. A wide string's length counts characters, not
  // bytes.
  const EncodingCase cases[] = {
      {"small integer", Variant(100), "02 64", varShortInt},
      {"negative small", Variant(-5), "02 FB", varShortInt},
      {"two bytes", Variant(-129), "03 7F FF", varSmallint},
      {"four bytes", Variant(40000), "04 40 9C 00 00", varInteger},
      {"smallint kind", Variant(static_cast<SmallInt>(5)), "02 05", varShortInt},
      {"byte kind", Variant(static_cast<Byte>(200)), "03 C8 00", varSmallint},
      {"shortint written back", Variant(static_cast<ShortInt>(-7)), "02 F9", varShortInt},
      {"word written back", Variant(static_cast<Word>(65535)), "04 FF FF 00 00", varInteger},
      {"empty", Variant(), "0D", varEmpty},
      {"null", Null(), "00", varNull},
      {"true", Variant(true), "09", varBoolean},
      {"false", Variant(false), "08", varBoolean},
      {"double 1", Variant(1.0), "05 00 00 00 00 00 00 00 80 FF 3F", varDouble},
      {"double 0.1", Variant(0.1), "05 00 D0 CC CC CC CC CC CC FB 3F", varDouble},
      {"double -2.5", Variant(-2.5), "05 00 00 00 00 00 00 00 A0 00 C0", varDouble},
      {"double 0", Variant(0.0), "05 00 00 00 00 00 00 00 00 00 00", varDouble},
      {"single", Variant(1.5f), "0F 00 00 C0 3F", varSingle},
      {"currency", Variant(Currency(1.5)), "10 98 3A 00 00 00 00 00 00", varCurrency},
      {"date", VarFromDateTime(1.5), "11 00 00 00 00 00 00 F8 3F", varDate},
      {"wide", Wide("ab"), "12 02 00 00 00 61 00 62 00", varOleStr},
      {"ansi", Ansi("x"), "06 01 78", varString},
      {"int64 as text", Variant(static_cast<Int64>(5)), "06 01 35", varString},
      {"array", VarArrayOf({7, Ansi("x")}), "01 02 02 02 07 06 01 78", varArray | varVariant},
      {"nested array", VarArrayOf({VarArrayOf({1}), Null()}), "01 02 02 01 02 01 02 01 00",
       varArray | varVariant},
      {"empty array", VarArrayCreate({0, -1}, varVariant), "01 02 00", varArray | varVariant},
  };
  for (const auto& c : cases) {
    TMemoryStream stream;
    cxWriteVariant(&stream, c.value);
    EXPECT_EQ(Hex(StreamBytes(stream)), c.bytes) << c.name;
    // Writing leaves the position at the end, so the stream is rewound before it is read.
    stream.SetPosition(0);
    Variant back = cxReadVariant(&stream);
    EXPECT_EQ(back.Type(), c.readType) << c.name;
    EXPECT_EQ(stream.Position(), stream.Size()) << c.name;
    // An Int64 is written as text and comes back as a string, so it is left out of the value
    // comparison. Arrays are checked by their bytes, type and final position.
    if (!VarIsArray(c.value) && c.value.Type() != varInt64) {
      EXPECT_EQ(cxVariantCompare(back, c.value), 0) << c.name;
    }
  }
}

// Covers the edges of the double range: 5e-324 is the smallest positive double, and -1e-308 is
// also too small for the normal form, so the widening to ten bytes and back has to handle both
// without rounding.
TEST(cxWriteVariant, ExtendedRoundTripKeepsDoublesExactly) {
  for (double d : {0.1, 1e308, -1e-308, 5e-324, 123456.789, -0.0, 1.0 / 3.0}) {
    TMemoryStream stream;
    cxWriteVariant(&stream, Variant(d));
    stream.SetPosition(0);
    double back = cxReadVariant(&stream).AsDouble();
    // The sign is checked on its own because -0.0 == 0.0 holds, and the comparison below would
    // miss a lost minus.
    EXPECT_EQ(std::signbit(back), std::signbit(d));
    EXPECT_EQ(back, d);
  }
}

TEST(cxWriteVariant, StringLengthsChooseTheShortOrLongForm) {
  TMemoryStream s255, s300;
  cxWriteVariant(&s255, VarFromAnsiString(std::string(255, 'a')));
  cxWriteVariant(&s300, VarFromAnsiString(std::string(300, 'b')));
  auto b255 = StreamBytes(s255), b300 = StreamBytes(s300);
  EXPECT_EQ(Hex({b255.begin(), b255.begin() + 2}), "06 FF");
  // One tag byte, one length byte and 255 characters make 257. The long form has four length
  // bytes, hence 1 + 4 + 300 = 305 below.
  EXPECT_EQ(b255.size(), 257u);
  EXPECT_EQ(Hex({b300.begin(), b300.begin() + 5}), "0C 2C 01 00 00");
  EXPECT_EQ(b300.size(), 305u);
  s300.SetPosition(0);
  EXPECT_EQ(cxReadVariant(&s300).AsAnsiString(), std::string(300, 'b'));
}

TEST(cxWriteVariant, RefusesWhatItCannotWriteBeforeWritingAnything) {
  Variant twoD = VarArrayCreate({0, 1, 0, 1}, varVariant);
  TObject object;
  // In the second value the two-dimensional array sits behind a writable 1. A writer that met it
  // on the way would already have put out the array's tag and first element, so the size of 0
  // requires the whole value to be checked beforehand.
  for (const Variant& v : std::vector<Variant>{twoD, VarArrayOf({1, twoD}), Variant(&object)}) {
    TMemoryStream stream;
    EXPECT_THROW(cxWriteVariant(&stream, v), EWriteError);
    EXPECT_EQ(stream.Size(), 0);
  }
}

TEST(cxReadVariant, RejectsBadTagsTruncationAndImpossibleLengths) {
  for (const char* tag : {"07", "0A", "0B", "0E", "13", "FF"}) {
    TMemoryStream stream;
    LoadBytes(stream, FromHex(tag));
    try {
      cxReadVariant(&stream);
      ADD_FAILURE() << tag;
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), u"Stream read error");
      // Just the tag has been consumed when the error is raised.
      EXPECT_EQ(stream.Position(), 1);
    }
  }
  // The first three rows and the last end before their declared content does. The others declare
  // lengths the stream cannot hold: FF FF FF 7F is 2147483647, and FF FF FF FF is -1 when read as
  // signed. 3FFFFFFF wide characters would need twice as many bytes, so the check must also
  // survive the doubling.
  for (const char* bytes :
       {"04 40 9C", "05 00 00", "06 05 61 62", "0C FF FF FF 7F", "0C FF FF FF FF", "12 FF FF FF 3F 61 00",
        "12 FE FF FF FF", "01 04 FF FF FF 7F 02 01", "01 02 03 02 01"}) {
    TMemoryStream stream;
    LoadBytes(stream, FromHex(bytes));
    EXPECT_THROW(cxReadVariant(&stream), EReadError) << bytes;
  }
  TMemoryStream stream;
  // cxReadString takes a bare four-byte length with no tag, so it needs its own length check.
  LoadBytes(stream, FromHex("FF FF FF 7F"));
  EXPECT_THROW(cxReadString(&stream), EReadError);
}

// Arrays in arrays take three bytes a level: a short hostile file must not exhaust the stack.
TEST(cxReadVariant, ArraysNestedPastTheLimitAreRefused) {
  // Each level is an array tag and a count of one, and the innermost value is true. Two levels
  // give 01 02 01 01 02 01 09.
  auto nested = [](int levels) {
    std::vector<Byte> bytes;
    for (int i = 0; i < levels; ++i) bytes.insert(bytes.end(), {0x01, 0x02, 0x01});
    bytes.push_back(0x09);
    return bytes;
  };
  {
    TMemoryStream stream;
    LoadBytes(stream, nested(cxMaxReadVariantDepth));
    Variant v = cxReadVariant(&stream);
    // Unwraps one array per pass. Reaching the boolean after exactly that many passes shows that
    // the deepest accepted nesting is read in full.
    for (int i = 0; i < cxMaxReadVariantDepth; ++i) v = VarArrayGet(v, {0});
    EXPECT_TRUE(v.AsBoolean());
  }
  // Tries the first depth over the limit and one far beyond it, about 900 KB of input, where the
  // reader has to give up early instead of recursing to the bottom.
  for (int levels : {cxMaxReadVariantDepth + 1, 300000}) {
    TMemoryStream stream;
    LoadBytes(stream, nested(levels));
    try {
      cxReadVariant(&stream);
      ADD_FAILURE() << levels;
    } catch (const EReadError& e) {
      // The expected text holds the number 100 literally and does not follow
      // cxMaxReadVariantDepth.
      EXPECT_EQ(e.Message(), u"Filter values nest deeper than 100 arrays");
    }
  }
}

// These calls write no tags, so nothing in the stream tells a reader what comes next: values must
// be read in the order and with the types they were written. The small integer -2 and the word
// 0xFFFE even leave the same two bytes, FE FF.
TEST(cxStreamPrimitives, FixedSizesAndStrings) {
  TMemoryStream stream;
  cxWriteString(&stream, "ab");
  cxWriteWideString(&stream, u"Ж");
  cxWriteBoolean(&stream, true);
  cxWriteByte(&stream, 0xAB);
  cxWriteSmallInt(&stream, -2);
  cxWriteWord(&stream, 0xFFFE);
  cxWriteInteger(&stream, -2);
  cxWriteLargeInt(&stream, 1);
  cxWriteFloat(&stream, 1.0);
  cxWriteCurrency(&stream, Currency(1));
  EXPECT_EQ(Hex(StreamBytes(stream)),
            "02 00 00 00 61 62 01 00 00 00 16 04 01 AB FE FF FE FF FE FF FF FF 01 00 00 00 00 00 00 00 "
            "00 00 00 00 00 00 F0 3F 10 27 00 00 00 00 00 00");
  stream.SetPosition(0);
  EXPECT_EQ(cxReadString(&stream), "ab");
  EXPECT_EQ(cxReadWideString(&stream), u"Ж");
  EXPECT_TRUE(cxReadBoolean(&stream));
  EXPECT_EQ(cxReadByte(&stream), 0xAB);
  EXPECT_EQ(cxReadSmallInt(&stream), -2);
  EXPECT_EQ(cxReadWord(&stream), 0xFFFE);
  EXPECT_EQ(cxReadInteger(&stream), -2);
  EXPECT_EQ(cxReadLargeInt(&stream), 1);
  EXPECT_EQ(cxReadFloat(&stream), 1.0);
  EXPECT_EQ(cxReadCurrency(&stream), Currency(1));
  // Everything has been read by now, so one more byte has to raise an error and not return a zero.
  EXPECT_THROW(cxReadByte(&stream), EReadError);
}

}  // namespace
