// Rows broken by character never split what the user sees as one character: an emoji (a surrogate pair)
// and a letter with its combining mark stay on one row, at every width.
#include <gtest/gtest.h>

#include "cx/foundation/cxTextLayout.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/rtl/String.h"

namespace {

bool IsHighSurrogate(Char c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(Char c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsCombiningMark(Char c) { return c >= 0x0300 && c <= 0x036F; }

TEST(TextRowsClusters, CharacterBreakKeepsEmojiAndCombiningMarksWhole) {
  const char* texts[] = {
      "a\xF0\x9F\x98\x80" "b\xF0\x9F\x98\x80" "c\xF0\x9F\x98\x81" "d",
      "a\xD0\xB5\xCC\x88" "b\xD0\xB5\xCC\x88" "c\xD0\xB5\xCC\x88" "d",
  };
  TTestCanvas canvas(200, 200);
  TcxTextParams params = cxPrepareTextParams(canvas.Cx(), cxtlWordBreak | cxtlCharBreak | cxtlCalcRect);
  for (const char* utf8 : texts) {
    const String text = S(utf8);
    for (int width = 4; width <= 40; ++width) {
      SCOPED_TRACE(testing::Message() << utf8 << " width " << width);
      TcxTextRows rows;
      int count = 0;
      cxMakeTextRows(canvas.Cx(), text, RECT{0, 0, width, 1000}, params, rows, count);
      int total = 0;
      for (int i = 0; i < count; ++i) {
        const TcxTextRow& row = rows[static_cast<size_t>(i)];
        ASSERT_GT(row.TextLength, 0);
        EXPECT_FALSE(IsHighSurrogate(row.Text[row.TextLength - 1]));
        EXPECT_FALSE(IsLowSurrogate(row.Text[0]));
        EXPECT_FALSE(IsCombiningMark(row.Text[0]));
        total += row.TextLength;
      }
      EXPECT_EQ(total, static_cast<int>(text.size()));
    }
  }
}

}  // namespace
