// A row shortened for its end ellipsis keeps whole characters: an emoji (a surrogate pair, with a
// skin tone), a letter with its combining accent, a Cyrillic letter written as base and breve. What
// is drawn must be some whole-character prefix of the text followed by "...".
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/foundation/cxTextLayout.h"
#include "platform/forms/Graphic.h"

namespace ellipsis_whole {

// The offsets at which a character the user sees as one begins (enough for these texts: pairs,
// combining marks, skin tones).
std::vector<int> CharacterStarts(const String& T) {
  std::vector<int> starts;
  for (int i = 0; i < static_cast<int>(T.size()); ++i) {
    const char16_t c = T[i];
    const bool low = c >= 0xDC00 && c <= 0xDFFF;
    const bool mark = c >= 0x0300 && c <= 0x036F;
    const bool tone = c == 0xD83C && i + 1 < static_cast<int>(T.size()) && T[i + 1] >= 0xDFFB && T[i + 1] <= 0xDFFF;
    if (!low && !mark && !tone) starts.push_back(i);
  }
  starts.push_back(static_cast<int>(T.size()));
  return starts;
}

class EllipsisKeepsCharactersWhole : public testing::Test {
 protected:
  static constexpr int kWidth = 300, kHeight = 30;
  std::unique_ptr<TBitmap> bitmap_ = std::make_unique<TBitmap>();

  void SetUp() override {
    bitmap_->SetSize(kWidth, kHeight);
    bitmap_->Canvas()->Font()->SetName(u"Liberation Sans");
    bitmap_->Canvas()->Font()->SetSize(12);
  }
  TCanvas* Canvas() { return bitmap_->Canvas(); }
  void Clear() {
    Canvas()->Brush()->SetColor(clWhite);
    Canvas()->FillRect(RECT{0, 0, kWidth, kHeight});
  }
  std::vector<TColor> Pixels() {
    std::vector<TColor> p;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) p.push_back(Canvas()->Pixels(x, y));
    return p;
  }
  std::vector<TColor> Laid(const String& AText, int ARight) {
    Clear();
    RECT r{2, 2, ARight, kHeight - 2};
    Canvas()->Brush()->SetStyle(bsClear);
    cxDrawMultilineText(Canvas(), AText, r, cxtlEndEllipsis | cxtlSingleLine | cxtlNoClip);
    return Pixels();
  }
  // The text's first characters followed by the ellipsis, drawn by hand.
  std::vector<TColor> ByHand(const String& APrefix) {
    Clear();
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->TextOut(2, 2, APrefix);
    Canvas()->TextOut(2 + (APrefix.empty() ? 0 : Canvas()->TextWidth(APrefix)), 2, u"...");
    return Pixels();
  }
};

TEST_F(EllipsisKeepsCharactersWhole, InEveryWidth) {
  const String texts[] = {
      u"ab😀😀😀😀😀😀",
      u"x👍🏽👍🏽👍🏽👍🏽👍🏽",
      u"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301",
      u"и\u0306и\u0306и\u0306и\u0306и\u0306и\u0306и\u0306",
  };
  for (const String& text : texts) {
    const std::vector<int> starts = CharacterStarts(text);
    const int full = Canvas()->TextWidth(text);
    const int ellipsis = Canvas()->TextWidth(u"...");
    for (int right = 2 + ellipsis + 1; right < 2 + full; right += 2) {
      SCOPED_TRACE(testing::Message() << "text #" << (&text - texts) << ", width " << right - 2);
      const std::vector<TColor> laid = Laid(text, right);
      bool matched = false;
      for (int start : starts)
        if (start > 0 && start < static_cast<int>(text.size()) && ByHand(text.substr(0, start)) == laid) matched = true;
      EXPECT_TRUE(matched) << "what was drawn is not whole characters and an ellipsis";
    }
  }
}

}  // namespace ellipsis_whole
