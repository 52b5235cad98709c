// Texts many nodes hold alike are kept once: nodes read their own texts back through copies and
// changes, a shared text lives exactly as long as a node holds it, and a text still held is found
// again (not kept twice) however many others came and went around it in the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dx/treelist/dxTLNodeStrings.h"
#include "dx/treelist/dxTLSharedTexts.h"

namespace {

size_t SharedCount() { return TdxSharedTexts::Instance().Count(); }

String SharedName(const char* Prefix, int Number) {
  const std::string text = std::string(Prefix) + std::to_string(Number);
  return String(text.begin(), text.end());
}

std::vector<String> ReadTexts(const TdxNodeStrings& Strings) {
  std::vector<String> texts;
  for (int i = 0; i < Strings.Count(); ++i) texts.push_back(Strings.Get(i));
  return texts;
}

TdxNodeStrings RowOfTexts(const std::vector<String>& Texts) {
  std::vector<std::u16string_view> parts(Texts.begin(), Texts.end());
  TdxNodeStrings strings;
  strings.Assign(parts.data(), static_cast<int>(parts.size()));
  return strings;
}

}  // namespace

TEST(DxTLSharedTexts, RepeatedNamesAreKeptOnceForAsLongAsANodeHoldsThem) {
  const size_t before = SharedCount();
  std::vector<TdxNodeStrings> rows;
  std::vector<std::vector<String>> expected;
  for (int i = 0; i < 300; ++i) {
    // Two names every row has, one of three, and a text no other row has.
    expected.push_back({u"Shared-surname", SharedName("Shared-first-", i % 3), SharedName("Shared-own-", i), u""});
    rows.push_back(RowOfTexts(expected.back()));
  }
  EXPECT_EQ(SharedCount(), before + 4);

  // Copies, changes and the last text's removal, which keeps the block, each hold or let go.
  rows.push_back(rows[7]);
  expected.push_back(expected[7]);
  rows[1].Set(0, u"Shared-other-surname");
  expected[1][0] = u"Shared-other-surname";
  rows[2].Insert(0, u"Shared-surname");
  expected[2].insert(expected[2].begin(), u"Shared-surname");
  rows[3].Delete(3);
  rows[3].Delete(2);
  expected[3].resize(2);
  for (size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(ReadTexts(rows[i]), expected[i]) << "row " << i;
  TdxNodeStringsBuffer buffer;
  buffer.Load(rows[2]);
  EXPECT_EQ(buffer.Get(1), u"Shared-surname");

  // A row written again beside a changed text does not sight its own texts anew: the texts of the
  // rows changed above are still their own. One row took the other surname, its first sighting;
  // the second comes with the row below.
  EXPECT_EQ(SharedCount(), before + 4);
  const size_t beforeSecond = SharedCount();
  const TdxNodeStrings second = RowOfTexts({u"Shared-other-surname"});
  EXPECT_EQ(SharedCount(), beforeSecond + 1);

  // The first name "Shared-first-0" only the rows cleared here held goes with them.
  for (size_t i = 0; i < rows.size(); ++i)
    if (i % 3 == 0) rows[i].Clear();
  EXPECT_EQ(SharedCount(), beforeSecond);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i % 3 != 0) {
      ASSERT_EQ(ReadTexts(rows[i]), expected[i]) << "row " << i;
    }
  }
  rows.clear();
  EXPECT_EQ(ReadTexts(second), std::vector<String>{u"Shared-other-surname"});
  EXPECT_EQ(SharedCount(), before + 1);
}

TEST(DxTLSharedTexts, TextsStillHeldAreFoundAgainAfterOthersWent) {
  // More names than a one-unit number holds, each in two rows beside a text all rows have; then
  // every third name's rows go and each remaining name gets a third row: it must find its text,
  // not number it again.
  constexpr int kNames = 9000;
  const size_t before = SharedCount();
  std::vector<TdxNodeStrings> rows;
  rows.reserve(3 * kNames);
  for (int i = 0; i < kNames; ++i) {
    rows.push_back(RowOfTexts({SharedName("Held-", i), u"x"}));
    rows.push_back(RowOfTexts({SharedName("Held-", i), u"x"}));
  }
  EXPECT_EQ(SharedCount(), before + kNames + 1);

  for (int i = 0; i < kNames; i += 3) {
    rows[static_cast<size_t>(2 * i)].Clear();
    rows[static_cast<size_t>(2 * i + 1)].Clear();
  }
  const size_t kept = kNames - kNames / 3 + 1;
  EXPECT_EQ(SharedCount(), before + kept);

  for (int i = 0; i < kNames; ++i)
    if (i % 3 != 0) rows.push_back(RowOfTexts({SharedName("Held-", i), u"x"}));
  EXPECT_EQ(SharedCount(), before + kept);
  for (int i = 0; i < kNames; ++i)
    for (int holder = 0; holder < 2; ++holder) {
      const TdxNodeStrings& row = rows[static_cast<size_t>(2 * i + holder)];
      if (i % 3 == 0)
        ASSERT_EQ(row.Count(), 0) << i;
      else
        ASSERT_EQ(ReadTexts(row), (std::vector<String>{SharedName("Held-", i), u"x"})) << i;
    }
  rows.clear();
  EXPECT_EQ(SharedCount(), before);
}

// Rows as a list sorted by name makes them: runs of one first name, then a name of the same length,
// then the first name again after every row that held it went (its number free for another name).
TEST(DxTLSharedTexts, RunsOfOneNameReadBackAsWrittenAndHoldNoMoreThanTheirRows) {
  const size_t before = SharedCount();
  const std::vector<std::vector<String>> written = {
      {u"Run-Анна", u"Run-x"}, {u"Run-Анна", u"Run-x"}, {u"Run-Анна", u"Run-y"},
      {u"Run-Анны", u"Run-y"}, {u"Run-Анны", u"Run-x"}, {u"Run-Анна", u"Run-x"}};
  std::vector<TdxNodeStrings> rows;
  for (const auto& texts : written) rows.push_back(RowOfTexts(texts));
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(ReadTexts(rows[i]), written[i]) << i;
  EXPECT_EQ(SharedCount(), before + 4);

  rows.clear();
  EXPECT_EQ(SharedCount(), before);
  for (const char16_t* name : {u"Run-Анны", u"Run-Анны", u"Run-Оля", u"Run-Оля", u"Run-Анна", u"Run-Анна"})
    rows.push_back(RowOfTexts({name}));
  EXPECT_EQ(ReadTexts(rows[3]), std::vector<String>{u"Run-Оля"});
  EXPECT_EQ(ReadTexts(rows[5]), std::vector<String>{u"Run-Анна"});
  rows.clear();
  EXPECT_EQ(SharedCount(), before);
}

TEST(DxTLSharedTexts, ARowOfSharedNamesNeedsNoBlockUntilItHoldsMore) {
  const size_t before = SharedCount();
  const std::vector<String> names = {u"", u"Packed-surname", u"Packed-first", u"Packed-middle", u""};
  const TdxNodeStrings firstSighting = RowOfTexts(names);
  TdxNodeStrings row = RowOfTexts(names);
  EXPECT_NE(firstSighting.Block(), nullptr) << "names seen once are kept in the block";
  EXPECT_EQ(row.Block(), nullptr) << "shared names and empty texts are packed into the list itself";
  EXPECT_EQ(SharedCount(), before + 3);

  // A copy, the last text's removal and a change among shared names stay packed.
  TdxNodeStrings copy(row);
  row.Delete(4);
  row.Delete(3);
  row.Set(0, u"Packed-first");
  EXPECT_EQ(row.Block(), nullptr);
  EXPECT_EQ(ReadTexts(row), (std::vector<String>{u"Packed-first", u"Packed-surname", u"Packed-first"}));
  EXPECT_EQ(ReadTexts(copy), names);
  TdxNodeStringsBuffer buffer;
  buffer.Load(copy);
  EXPECT_EQ(buffer.Get(3), u"Packed-middle");

  // A sixth entry, or a text not shared, takes a block again.
  copy.Set(5, u"");
  row.Set(1, u"Packed-own");
  EXPECT_NE(copy.Block(), nullptr);
  EXPECT_NE(row.Block(), nullptr);
  EXPECT_EQ(ReadTexts(copy), (std::vector<String>{u"", u"Packed-surname", u"Packed-first", u"Packed-middle", u"", u""}));
  EXPECT_EQ(ReadTexts(row), (std::vector<String>{u"Packed-first", u"Packed-own", u"Packed-first"}));
  copy.Clear();
  row.Clear();
  // The names go with their last holder; the first row kept its own characters.
  EXPECT_EQ(SharedCount(), before);
  EXPECT_EQ(ReadTexts(firstSighting), names);
}

// A load that numbers its texts itself learns their shared numbers from the rows it wrote and gives
// later rows the numbers alone: the rows read back their texts, and the texts live as long as a row
// or the load's map holds them.
TEST(DxTLSharedTexts, TextsGivenByTheNumbersALoadLearntHoldAsLongAsARowOrTheMap) {
  const size_t before = SharedCount();
  const std::vector<String> names = {u"Map-Анна", u"Map-Олег"};
  std::vector<TdxNodeStrings> rows(8);
  std::vector<std::vector<String>> expected;
  {
    TdxSharedTextMap map;
    TdxNodeStringsBuffer buffer;
    for (size_t i = 0; i < rows.size(); ++i) {
      const uint32_t key = static_cast<uint32_t>(i % 2);
      const String own = SharedName("Map-own-", static_cast<int>(i));
      buffer.Load(rows[i]);
      const uint32_t number = map.Find(key);
      if (number != TdxSharedTexts::kNotShared)
        buffer.SetShared(1, number);
      else
        buffer.SetInPlace(1, names[key]);
      buffer.SetInPlace(0, own);
      buffer.WriteTo(rows[i]);
      if (number == TdxSharedTexts::kNotShared) map.Learn(key, rows[i].SharedNumber(1));
      expected.push_back({own, names[key]});
    }
    // Each name was kept in its first row's block, numbered at its second and given by number after.
    EXPECT_EQ(rows[0].SharedNumber(1), TdxSharedTexts::kNotShared);
    EXPECT_NE(map.Find(0), TdxSharedTexts::kNotShared);
    EXPECT_EQ(rows[6].SharedNumber(1), map.Find(0));
    EXPECT_EQ(rows[7].SharedNumber(1), map.Find(1));
    for (size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(ReadTexts(rows[i]), expected[i]) << "row " << i;
    EXPECT_EQ(SharedCount(), before + 2);
    rows.clear();
    EXPECT_EQ(SharedCount(), before + 2) << "the map holds what it learnt";
  }
  EXPECT_EQ(SharedCount(), before);
}
