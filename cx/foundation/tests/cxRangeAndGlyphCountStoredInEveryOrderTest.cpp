// Values that hold one another in check, read from a form file in every order it may give them: a
// scroll bar's Min, Max, Position and PageSize, and a button's glyph strip beside its image count.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/cxScrollBar.h"
#include "platform/classes/testing/FormText.h"
#include "platform/forms/Forms.h"

namespace stored_every_order {

// Strips leading spaces only; a line that is empty or all spaces gives an empty string.
String Trimmed(const String& S) {
  size_t b = S.find_first_not_of(u' ');
  return b == String::npos ? String() : S.substr(b);
}

// Splits at line feeds and keeps empty pieces, so joining the result with line feeds restores the
// text exactly. The loop runs while start equals the size too: "a" followed by a line feed gives
// "a" and an empty last line.
std::vector<String> Lines(const String& Text) {
  std::vector<String> lines;
  size_t start = 0;
  while (start <= Text.size()) {
    size_t end = Text.find(u'\n', start);
    if (end == String::npos) end = Text.size();
    lines.push_back(Text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The form text with the lines of the named properties put in the order given (by the order of
// the names); the lines stay where the first of them stood. A property's value that runs over
// several lines (a bitmap's data) moves with it.
String Reordered(const String& Text, const std::vector<String>& Names) {
  // Lines are sorted into one block per name, with everything else going to rest. With lines A,
  // Max, Min, B and the names Min, Max, rest holds A and B, insertAt is 1, and the result is A,
  // Min, Max, B.
  std::vector<String> lines = Lines(Text);
  std::vector<std::vector<String>> picked(Names.size());
  std::vector<String> rest;
  size_t insertAt = String::npos;
  for (size_t i = 0; i < lines.size(); ++i) {
    String t = Trimmed(lines[i]);
    // Including the equals sign keeps a name from matching a longer one that begins with it.
    // Nesting is not looked at, so the text should hold a listed property for one object only; a
    // second match would join the same block.
    auto found = std::find_if(Names.begin(), Names.end(),
                              [&](const String& N) { return t.rfind(N + u" = ", 0) == 0; });
    if (found == Names.end()) {
      rest.push_back(lines[i]);
      continue;
    }
    // An index into rest, not into lines, since the picked lines are left out of rest.
    if (insertAt == String::npos) insertAt = rest.size();
    auto& block = picked[static_cast<size_t>(found - Names.begin())];
    block.push_back(lines[i]);
    // The number of leading spaces on the property's own line.
    const size_t indent = lines[i].size() - t.size();
    // Continuation lines are indented deeper than the property's own line.
    while (i + 1 < lines.size() && lines[i + 1].size() - Trimmed(lines[i + 1]).size() > indent) block.push_back(lines[++i]);
  }
  EXPECT_NE(insertAt, String::npos);
  std::vector<String> out(rest.begin(), rest.begin() + static_cast<long>(insertAt));
  for (auto& block : picked) {
    // A property missing from the text fails here, so a case must use values that the form writer
    // stores.
    EXPECT_FALSE(block.empty()) << "a property was not written";
    out.insert(out.end(), block.begin(), block.end());
  }
  out.insert(out.end(), rest.begin() + static_cast<long>(insertAt), rest.end());
  String joined;
  for (size_t i = 0; i < out.size(); ++i) joined += (i ? u"\n" : u"") + out[i];
  return joined;
}

// Writes a bar to form text, then reads it back under all 24 orders of its four properties, where
// a value may arrive before the limits it depends on.
TEST(ScrollBarRangeStoredInEveryOrder, ReadsBackTheSameValues) {
  struct TValues {
    int Min, Max, Position, PageSize;
  };
  // The rows include a position past the last full page (400, with 500 - 200 + 1 = 301), negative
  // limits, a page of 0, and a page that fills the range: 1..5 holds 5 values.
  const TValues cases[] = {{10, 500, 400, 200}, {-50, 10, -20, 0}, {200, 300, 250, 50}, {1, 5, 5, 5}};
  for (const TValues& v : cases) {
    auto form = std::make_unique<TForm>(nullptr);
    auto* bar = new TcxScrollBar(form.get());
    bar->SetName(u"Bar");
    bar->SetParent(form.get());
    bar->SetScrollInfo(v.Min, v.Max, v.Position, v.PageSize);
    const String text = FormText(form.get());
    std::vector<String> names = {u"Max", u"Min", u"PageSize", u"Position"};
    // next_permutation stops at the last order in sorted sequence, so it visits all of them only
    // when started from the sorted one.
    std::sort(names.begin(), names.end());
    do {
      SCOPED_TRACE(testing::Message() << v.Min << ".." << v.Max << " at " << v.Position << " page " << v.PageSize
                                      << ", order " << std::string(names[0].begin(), names[0].end()) << ","
                                      << std::string(names[1].begin(), names[1].end()) << ","
                                      << std::string(names[2].begin(), names[2].end()));
      // A new form for each order, so no value left by an earlier reading can hide a failure.
      auto read = std::make_unique<TForm>(nullptr);
      ReadFormText(Reordered(text, names), read.get());
      auto* back = static_cast<TcxScrollBar*>(read->FindComponent(u"Bar"));
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(back->Min(), v.Min);
      EXPECT_EQ(back->Max(), v.Max);
      EXPECT_EQ(back->Position(), v.Position);
      EXPECT_EQ(back->PageSize(), v.PageSize);
      EXPECT_EQ(back->ThumbRect().top, bar->ThumbRect().top);
    } while (std::next_permutation(names.begin(), names.end()));
  }
}

TEST(ButtonGlyphCountStoredInEveryOrder, KeepsTheStoredCount) {
  for (int count : {1, 2, 3}) {
    SCOPED_TRACE(count);
    auto form = std::make_unique<TForm>(nullptr);
    auto* button = new TcxButton(form.get());
    button->SetName(u"Button");
    button->SetParent(form.get());
    TBitmap strip;
    // The strip has room for 64 / 16 = 4 square pictures, which is none of the counts tried. A
    // count worked out from the strip's shape instead of the stored one would show up as a
    // failure.
    strip.SetSize(64, 16);
    button->SetGlyph(&strip);
    button->SetNumGlyphs(count);
    ASSERT_EQ(button->NumGlyphs(), count);
    const String text = FormText(form.get());
    // One empty order means reading the text as written. It stays that way when the count is not
    // in the text, since there is then nothing to swap.
    std::vector<std::vector<String>> orders = {{}};
    if (text.find(u"NumGlyphs = ") != String::npos)
      orders = {{u"Glyph.Data", u"NumGlyphs"}, {u"NumGlyphs", u"Glyph.Data"}};
    for (const std::vector<String>& order : orders) {
      SCOPED_TRACE(order.empty() ? std::string("as written") : std::string(order[0].begin(), order[0].end()) + " first");
      auto read = std::make_unique<TForm>(nullptr);
      ReadFormText(order.empty() ? text : Reordered(text, order), read.get());
      auto* back = static_cast<TcxButton*>(read->FindComponent(u"Button"));
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(back->NumGlyphs(), count);
      EXPECT_EQ(back->Glyph()->Width(), 64);
    }
  }
}

}  // namespace stored_every_order
