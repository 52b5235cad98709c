// Rows broken by width for Cyrillic, accented letters written with combining marks, emoji with skin
// tones, family sequences and flags: a row never starts inside a character the user sees as one,
// the rows follow one another through the text, and word break keeps Cyrillic words together.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cx/foundation/cxTextLayout.h"
#include "platform/forms/Graphic.h"

namespace text_rows_whole {

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsJoiner(char16_t c) { return c == 0x200D; }
bool IsMark(char16_t c) { return (c >= 0x0300 && c <= 0x036F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x20E3; }
bool IsSkinTone(const String& T, int I) {
  return T[I] == 0xD83C && I + 1 < static_cast<int>(T.size()) && T[I + 1] >= 0xDFFB && T[I + 1] <= 0xDFFF;
}
bool IsRegionalIndicator(const String& T, int I) {
  return T[I] == 0xD83C && I + 1 < static_cast<int>(T.size()) && T[I + 1] >= 0xDDE6 && T[I + 1] <= 0xDDFF;
}
// Whether a row may start at I: not inside a surrogate pair, not on a mark or a skin tone that
// belongs to the character before, not next to a joiner, not between the two halves of a flag.
bool IsCharacterStart(const String& T, int I) {
  if (I == 0) return true;
  if (IsLowSurrogate(T[I]) || IsMark(T[I]) || IsJoiner(T[I]) || IsJoiner(T[I - 1]) || IsSkinTone(T, I)) return false;
  if (IsRegionalIndicator(T, I)) {
    int before = 0;
    for (int j = I - 2; j >= 0 && IsRegionalIndicator(T, j); j -= 2) ++before;
    return before % 2 == 0;
  }
  return true;
}

// Spaces, a tab and a line end are dropped where one row ends and the next begins.
bool IsSkippedBetweenRows(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

class TextRowsKeepCharactersWhole : public testing::Test {
 protected:
  std::unique_ptr<TBitmap> bitmap_ = std::make_unique<TBitmap>();
  TCanvas* canvas_ = nullptr;
  void SetUp() override {
    bitmap_->SetSize(400, 200);
    canvas_ = bitmap_->Canvas();
    canvas_->Font()->SetName(u"Liberation Sans");
    canvas_->Font()->SetSize(10);
  }
  TcxTextRows Rows(const String& AText, int AWidth, int AFlags) {
    TcxTextParams params = cxPrepareTextParams(canvas_, AFlags);
    TcxTextRows rows;
    int count = 0;
    cxMakeTextRows(canvas_, AText, RECT{0, 0, AWidth, 10000}, params, rows, count);
    rows.resize(static_cast<size_t>(count));
    return rows;
  }
};

TEST_F(TextRowsKeepCharactersWhole, InEveryWidthAndBreakMode) {
  const String texts[] = {
      u"Привет мир, как дела у Ёлки",
      u"и\u0306и\u0306и\u0306 е\u0308лка и\u0306од",
      u"e\u0301e\u0301e\u0301e\u0301 cafe\u0301",
      u"😀😀😀 👍🏽👍🏽👍🏽 ok",
      u"👨\u200D👩\u200D👧👨\u200D👩\u200D👧 семья",
      u"🇷🇺🇺🇸🇩🇪🇫🇷 флаги",
      u"1\uFE0F\u20E32\uFE0F\u20E3 ❤\uFE0F❤\uFE0F",
      u"строка\r\nвторая😀\r\n\r\nи\u0306",
  };
  for (const String& text : texts) {
    for (int flags : {cxtlWordBreak, cxtlWordBreak | cxtlCharBreak, cxtlCharBreak}) {
      for (int width = 1; width <= 260; width += 3) {
        SCOPED_TRACE(testing::Message() << "flags " << flags << ", width " << width << ", text #"
                                        << (&text - texts));
        TcxTextRows rows = Rows(text, width, flags);
        ASSERT_FALSE(rows.empty());
        int next = 0;
        for (const TcxTextRow& row : rows) {
          ASSERT_GE(row.StartOffset, next) << "rows overlap";
          for (int i = next; i < row.StartOffset; ++i)
            ASSERT_TRUE(IsSkippedBetweenRows(text[i])) << "characters lost between rows at " << i;
          ASSERT_TRUE(IsCharacterStart(text, row.StartOffset)) << "a row starts inside a character at "
                                                              << row.StartOffset;
          ASSERT_EQ(row.Text, text.data() + row.StartOffset);
          const int end = row.StartOffset + row.TextLength;
          ASSERT_LE(end, static_cast<int>(text.size()));
          if (end < static_cast<int>(text.size()) && text[end] != u'\r' && text[end] != u'\n') {
            ASSERT_TRUE(IsCharacterStart(text, end)) << "a row ends inside a character at " << end;
          }
          next = end;
        }
        for (int i = next; i < static_cast<int>(text.size()); ++i)
          ASSERT_TRUE(IsSkippedBetweenRows(text[i])) << "the end of the text was lost";
      }
    }
  }
}

TEST_F(TextRowsKeepCharactersWhole, WordBreakKeepsCyrillicWordsTogether) {
  const String text = u"Привет мир";
  const int firstWithSpace = canvas_->TextWidth(u"Привет ");
  const int withOneMore = canvas_->TextWidth(u"Привет м");
  TcxTextRows rows = Rows(text, (firstWithSpace + withOneMore) / 2 + 1, cxtlWordBreak);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].TextLength, 7);
  EXPECT_EQ(rows[1].StartOffset, 7);
  EXPECT_EQ(rows[1].TextLength, 3);
}

// A word of emoji wider than the row, without character break, stays whole on its own row.
TEST_F(TextRowsKeepCharactersWhole, AnEmojiWordWithoutCharBreakStaysOnOneRow) {
  const String text = u"ab 😀👍🏽😀👍🏽 cd";
  const int width = canvas_->TextWidth(u"ab ") + 2;
  TcxTextRows rows = Rows(text, width, cxtlWordBreak);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[1].StartOffset, 3);
  EXPECT_EQ(String(rows[1].Text, static_cast<size_t>(rows[1].TextLength)).substr(0, 12),
            String(u"😀👍🏽😀👍🏽"));
}

}  // namespace text_rows_whole
