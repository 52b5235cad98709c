// A node's packed strings: short and long texts side by side (lengths below and from 0x8000 units are
// stored differently) read back whole through every change of the list.
#include <gtest/gtest.h>

#include <vector>

#include "dx/treelist/dxTLNodeStrings.h"

namespace {

String TextOfLength(size_t n, char16_t fill) {
  String text(n, fill);
  if (n) text.back() = u'#';  // a cut or a shifted text shows at its end
  return text;
}

std::vector<String> ReadAll(const TdxNodeStrings& strings) {
  std::vector<String> texts;
  for (int i = 0; i < strings.Count(); ++i) texts.push_back(strings.Get(i));
  return texts;
}

}  // namespace

TEST(DxTLNodeStrings, TextsOfEveryLengthClassReadBackThroughChanges) {
  const size_t lengths[] = {0, 1, 0x7FFF, 0x8000, 0x10000, 0x12345, 3};
  std::vector<String> expected;
  TdxNodeStrings strings;
  for (size_t i = 0; i < std::size(lengths); ++i) {
    expected.push_back(TextOfLength(lengths[i], static_cast<char16_t>(u'a' + i)));
    strings.Set(static_cast<int>(i), expected.back());
  }
  EXPECT_EQ(ReadAll(strings), expected);

  const TdxNodeStrings copy(strings);
  EXPECT_EQ(ReadAll(copy), expected);

  strings.Insert(0, TextOfLength(0x9000, u'z'));
  expected.insert(expected.begin(), TextOfLength(0x9000, u'z'));
  strings.Delete(4);  // the 0x8000 one
  expected.erase(expected.begin() + 4);
  strings.Set(2, u"short");
  expected[2] = u"short";
  strings.Set(9, TextOfLength(0x7FFF, u'y'));  // beyond the end: empty texts fill the gap
  expected.resize(9);
  expected.push_back(TextOfLength(0x7FFF, u'y'));
  EXPECT_EQ(ReadAll(strings), expected);
  EXPECT_EQ(strings.Get(10), String());

  // The last text removed (its room stays in the block), then texts set, inserted, copied and read
  // into a buffer again: nothing of the removed one shows.
  strings.Delete(9);
  expected.pop_back();
  strings.Delete(8);
  expected.pop_back();
  EXPECT_EQ(ReadAll(strings), expected);
  EXPECT_EQ(strings.Get(8), String());
  const TdxNodeStrings shorter(strings);
  EXPECT_EQ(ReadAll(shorter), expected);
  strings.Set(9, u"end");
  expected.resize(9);
  expected.push_back(u"end");
  strings.Insert(1, u"one");
  expected.insert(expected.begin() + 1, u"one");
  EXPECT_EQ(ReadAll(strings), expected);
  TdxNodeStringsBuffer buffer;
  buffer.Load(strings);
  ASSERT_EQ(buffer.Count(), static_cast<int>(expected.size()));
  for (int i = 0; i < buffer.Count(); ++i) EXPECT_EQ(buffer.Get(i), expected[static_cast<size_t>(i)]) << i;
  while (strings.Count() > 0) strings.Delete(strings.Count() - 1);
  EXPECT_EQ(strings.Block(), nullptr);
}

TEST(DxTLNodeStrings, BlocksAroundThePooledSizeReadBackThroughCopiesAndRemovals) {
  // Two texts whose block (2 header units, a length unit each) is under, at and just over the
  // largest pooled room (256 units), then grown and shrunk across it.
  for (const size_t first : {240u, 247u, 248u, 249u, 252u}) {
    SCOPED_TRACE(first);
    TdxNodeStrings strings;
    strings.Set(0, TextOfLength(first, u'a'));
    strings.Set(1, u"tail");
    const TdxNodeStrings copy(strings);
    strings.Set(0, TextOfLength(first + 8, u'b'));
    strings.Delete(1);
    const TdxNodeStrings shorter(strings);
    strings.Set(1, TextOfLength(3, u'c'));
    EXPECT_EQ(ReadAll(copy), (std::vector<String>{TextOfLength(first, u'a'), u"tail"}));
    EXPECT_EQ(ReadAll(shorter), std::vector<String>{TextOfLength(first + 8, u'b')});
    EXPECT_EQ(ReadAll(strings), (std::vector<String>{TextOfLength(first + 8, u'b'), TextOfLength(3, u'c')}));
  }
}
