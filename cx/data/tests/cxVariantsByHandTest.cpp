// Value ordering, equality, the stream encoding of values and LIKE matching, checked on the cases
// that sorting, filtering and stored filters meet.
#include <gtest/gtest.h>

#include <string>

#include "cx/data/cxDataUtils.h"
#include "cx/data/cxLike.h"
#include "cx/data/cxVariants.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/Streams.h"

namespace {

// Writes the value with cxWriteVariant and returns the bytes as spaced hex. The comparison test
// uses it to label a failing pair, the encoding test as the result itself.
std::string VbhEncoded(const Variant& AValue) {
  TMemoryStream stream;
  cxWriteVariant(&stream, AValue);
  return Hex(StreamBytes(stream));
}

}  // namespace

TEST(VariantsByHand, CompareOrdersNullsMixedKindsAndArrays) {
  struct Case {
    Variant a, b;
    int sign;
  };
  // The two text and number rows both expect -1, so swapping the operands does not flip the
  // answer: this comparison alone cannot drive a sort over mixed kinds. Text goes by character
  // code, so "a" (97) comes after "B" (66).
  const Case cases[] = {
      {Null(), Null(), 0},
      {Null(), Variant(5), -1},
      {Variant(5), Null(), 1},
      {Wide("abc"), Variant(5), -1},
      {Variant(5), Wide("abc"), -1},
      {Wide("a"), Wide("B"), 1},
      {VarArrayOf({Variant(1), Variant(2)}), VarArrayOf({Variant(1), Variant(3)}), -1},
      {VarArrayOf({Variant(1), Variant(2), Variant(3)}), VarArrayOf({Variant(1), Variant(2)}), 1},
      {VarArrayOf({Variant(1)}), Variant(1), 1},
      {Variant(2), Variant(10.5), -1},
  };
  for (const Case& c : cases) {
    // Just the sign is checked, because arrays of unequal length may return the difference of
    // their bounds, not merely 1 or -1.
    int r = cxVariantCompare(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << VbhEncoded(c.a) << " vs " << VbhEncoded(c.b);
  }
  EXPECT_TRUE(cxVariantsEqual(Variant(true), Wide("True")));
  EXPECT_FALSE(cxVariantsEqual(Variant(true), Null()));
  EXPECT_TRUE(cxVariantsEqual(Variant(1), Variant(1.0)));
}

TEST(VariantsByHand, EncodingsAreByteForByteAndReadBack) {
  struct Case {
    Variant value;
    const char* hex;
  };
  // A tag byte comes first, then the payload with its low byte first. -129 does not fit a signed
  // byte, so it takes tag 03 and FF7F stored as 7F FF. The array row is tag 01, its count as an
  // encoded integer (02 02), then each element with its own tag.
  const Case cases[] = {
      {Variant(100), "02 64"},
      {Variant(-129), "03 7F FF"},
      {Variant(40000), "04 40 9C 00 00"},
      {Variant(-5), "02 FB"},
      {Null(), "00"},
      {Variant(true), "09"},
      {VarArrayOf({Variant(7), Ansi("x")}), "01 02 02 02 07 06 01 78"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VbhEncoded(c.value), c.hex);
    TMemoryStream stream;
    LoadBytes(stream, FromHex(c.hex));
    Variant back = cxReadVariant(&stream);
    EXPECT_EQ(VbhEncoded(back), c.hex);
    // Ending exactly at the end shows that the reader took the whole payload and no less.
    EXPECT_EQ(stream.Position(), stream.Size());
  }
  EXPECT_EQ(VbhEncoded(Variant()), "0D");
  // 255 is the largest length one byte can hold. 300 is 012C in hex, so it needs the four-byte
  // form, 2C 01 00 00.
  std::string s255(255, 'q'), s300(300, 'q');
  EXPECT_EQ(VbhEncoded(VarFromAnsiString(s255)).substr(0, 5), "06 FF");
  EXPECT_EQ(VbhEncoded(VarFromAnsiString(s300)).substr(0, 14), "0C 2C 01 00 00");
}

TEST(VariantsByHand, LikeMatchingAndWildcardStripping) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  };
  // The pattern has to cover the whole text, so "ab" and "_" fail on "abc", while % may also stand
  // for nothing.
  const Case cases[] = {
      {"abc", "a%", true},   {"abc", "%b%", true}, {"abc", "a_c", true},  {"abc", "A%", false},
      {"", "%", true},       {"abc", "abc%%", true}, {"abc", "ab", false}, {"abc", "_", false},
      {"abc", "%c", true},   {"abc", "%a", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cxLikeMatch(S(c.text), S(c.pattern), u'%', u'_'), c.match) << c.text << " LIKE " << c.pattern;
    EXPECT_EQ(cxLikeMatch(AnsiString(c.text), AnsiString(c.pattern), '%', '_'), c.match)
        << c.text << " LIKE " << c.pattern;
  }
  struct Strip {
    const char* text;
    const char* stripped;
    int result;
  };
  // The result tells which ends lost wildcards: 1 the tail, 2 the head, 3 both, 0 neither. Text
  // made of wildcards alone shrinks to a single one and reports 0.
  const Strip strips[] = {{"%%abc%%%", "abc", 3}, {"abc%", "abc", 1}, {"%abc", "abc", 2}, {"%%", "%", 0}, {"a", "a", 0}};
  for (const Strip& s : strips) {
    String text = S(s.text);
    EXPECT_EQ(cxStripLikeWildcards(text, u'%'), s.result) << s.text;
    EXPECT_EQ(StringToUtf8(text), s.stripped) << s.text;
  }
  EXPECT_TRUE(cxTextStartsWith(S("Moscow"), S("mos"), true));
  EXPECT_FALSE(cxTextStartsWith(S("Moscow"), S("mos"), false));
  EXPECT_FALSE(cxTextStartsWith(S("Moscow"), S(""), true));
}
