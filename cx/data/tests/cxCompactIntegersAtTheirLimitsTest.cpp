// Stored integers at the edges of their compact forms: the last value of one width and the first of
// the next, the widest 32-bit values, and an array whose element count itself needs two bytes.
#include <gtest/gtest.h>

#include <climits>

#include "cx/data/cxVariants.h"
#include "cx/data/tests/TestHelpers.h"

namespace {

TEST(cxCompactIntegers, EachWidthEndsAndTheNextBeginsWhereItShould) {
  const struct {
    int value;
    const char* bytes;
    TVarType readType;
  } cases[] = {
      {127, "02 7F", varShortInt},
      {-128, "02 80", varShortInt},
      {128, "03 80 00", varSmallint},
      {-129, "03 7F FF", varSmallint},
      {32767, "03 FF 7F", varSmallint},
      {-32768, "03 00 80", varSmallint},
      {32768, "04 00 80 00 00", varInteger},
      {-32769, "04 FF 7F FF FF", varInteger},
      {INT_MAX, "04 FF FF FF 7F", varInteger},
      {INT_MIN, "04 00 00 00 80", varInteger},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    TMemoryStream stream;
    cxWriteVariant(&stream, Variant(c.value));
    EXPECT_EQ(Hex(StreamBytes(stream)), c.bytes);
    stream.SetPosition(0);
    const Variant back = cxReadVariant(&stream);
    EXPECT_EQ(back.Type(), c.readType);
    EXPECT_EQ(back.AsInteger(), c.value);
  }
}

TEST(cxCompactIntegers, AnArrayOfMoreThan127ElementsCountsThemInTwoBytes) {
  Variant list;
  cxVarListArrayCreate(Variant(0), list);
  for (int i = 1; i < 128; ++i) cxVarListArrayAddValue(list, Variant(i));
  TMemoryStream stream;
  cxWriteVariant(&stream, list);
  const auto bytes = StreamBytes(stream);
  EXPECT_EQ(Hex({bytes.begin(), bytes.begin() + 4}), "01 03 80 00");
  stream.SetPosition(0);
  const Variant back = cxReadVariant(&stream);
  ASSERT_TRUE(VarIsArray(back));
  EXPECT_EQ(VarArrayHighBound(back, 1), 127);
  EXPECT_EQ(VarArrayGet(back, {127}).AsInteger(), 127);
  EXPECT_EQ(cxVariantCompare(back, list), 0);
  EXPECT_EQ(stream.Position(), stream.Size());
}

}  // namespace
