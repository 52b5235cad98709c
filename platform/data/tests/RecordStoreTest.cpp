// The record store gives back every value as it was written, whatever the column keeps it as
// (a text in its cell or in the arena, a number in its slot), across overwrites, copies, a move of
// the store and more texts than one arena block holds; and a cleared or closed store lets its
// memory go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/CollationRanks.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/data/RecordStore.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/String.h"

namespace {

struct TRoundTrip {
  TFieldType type;
  Variant written;
  TVarType readType;
};

TEST(RecordStoreTest, EveryFieldTypeGivesBackItsValueAndNull) {
  const String longText(100000, u'ж');
  const std::vector<TRoundTrip> cases = {
      {ftSmallint, Variant(SmallInt(-32768)), varSmallint},
      {ftInteger, Variant(Integer(-2147483647 - 1)), varInteger},
      {ftWord, Variant(Word(65535)), varWord},
      {ftAutoInc, Variant(Integer(7)), varInteger},
      {ftLargeint, Variant(Int64(-9000000000000000000)), varInt64},
      {ftBoolean, Variant(true), varBoolean},
      {ftFloat, Variant(-1.25e-300), varDouble},
      {ftCurrency, Variant(12.5), varDouble},
      {ftBCD, Variant(Currency::FromScaled(-123456789)), varCurrency},
      {ftDate, VarFromDateTime(45000.0), varDate},
      {ftDateTime, VarFromDateTime(-693593.75), varDate},
      {ftWideString, Variant(String()), varOleStr},
      {ftWideString, Variant(String(u"abcd")), varOleStr},
      {ftWideString, Variant(String(u"abcde")), varOleStr},
      {ftString, Variant(S("Ёлкин Пётр")), varOleStr},
      {ftWideString, Variant(S("\xF0\x9D\x84\x9E clef")), varOleStr},  // a surrogate pair
      {ftMemo, Variant(longText), varOleStr},
      {ftBlob, VarFromAnsiString(AnsiString("\0\x01\xFF", 3)), varString},
  };
  std::vector<TFieldType> types;
  for (const TRoundTrip& c : cases) types.push_back(c.type);
  TRecordStore store;
  store.Reset(types);
  const TRecordId values = store.AppendRow();
  const TRecordId nulls = store.AppendRow();
  for (int col = 0; col < store.ColumnCount(); ++col) {
    store.SetValue(values, col, cases[col].written);
    store.SetValue(nulls, col, cases[col].written);
    store.SetValue(nulls, col, Null());
  }
  for (int col = 0; col < store.ColumnCount(); ++col) {
    SCOPED_TRACE("column " + std::to_string(col));
    const Variant read = store.GetValue(values, col);
    EXPECT_EQ(read.Type(), cases[col].readType);
    EXPECT_TRUE(read == cases[col].written);
    EXPECT_FALSE(store.IsNull(values, col));
    EXPECT_TRUE(store.IsNull(nulls, col));
    EXPECT_TRUE(VarIsNull(store.GetValue(nulls, col)));
  }
  // An empty text is a value, not a null.
  EXPECT_TRUE(store.GetText(values, 11).empty());
  EXPECT_EQ(store.GetText(values, 16).size(), longText.size());
}

// A store of two text columns; with OwnTexts, its cells hold their own texts (first filled with
// more distinct texts than a column numbers).
TRecordStore TwoTextColumns(bool OwnTexts) {
  TRecordStore store;
  store.Reset({ftWideString, ftWideString});
  for (int i = 0; OwnTexts && i < 70000; ++i) {
    const TRecordId row = store.AppendRow();
    store.SetText(row, 0, Utf8ToString(std::to_string(i)));
    store.SetText(row, 1, Utf8ToString(std::to_string(-i)));
  }
  EXPECT_EQ(store.DistinctTexts(0) == nullptr, OwnTexts);
  return store;
}

TEST(RecordStoreTest, TextsSurviveOverwritesCopiesAndAMove) {
  for (bool ownTexts : {false, true}) {
    SCOPED_TRACE(ownTexts ? "own texts" : "numbered texts");
    TRecordStore store = TwoTextColumns(ownTexts);
    const TRecordId a = store.AppendRow();
    const TRecordId b = store.AppendRow();
    // Each step goes from one storage to another: arena, shorter, in the cell, back out.
    for (const char16_t* text : {u"Константинопольский", u"Иванов", u"Ян", u"", u"abcd", u"Petrovich", u"x"}) {
      store.SetText(a, 0, text);
      EXPECT_EQ(store.GetText(a, 0), text);
    }
    store.SetText(b, 0, u"Long enough for the arena");
    // Written from its own characters, in the cell and in the arena.
    store.SetText(a, 0, store.GetText(a, 0));
    store.SetText(b, 0, store.GetText(b, 0).substr(5));
    EXPECT_EQ(store.GetText(a, 0), u"x");
    EXPECT_EQ(store.GetText(b, 0), u"enough for the arena");
    store.CopyCell(store, b, 0, a, 1);
    store.CopyCell(store, a, 0, b, 1);
    store.SetNull(a, 0);
    EXPECT_TRUE(store.GetText(a, 0).empty());

    TRecordStore moved = std::move(store);
    EXPECT_EQ(moved.GetText(a, 1), u"enough for the arena");
    EXPECT_EQ(moved.GetText(b, 1), u"x");
    EXPECT_TRUE(moved.IsNull(a, 0));
    EXPECT_EQ(moved.GetText(b, 0), u"enough for the arena");
  }
}

// A column read in its own order repeats its texts row after row; a text of the same length, an
// empty one and a null between the runs keep their own numbers.
TEST(RecordStoreTest, RunsOfEqualTextsShareANumberAndOthersKeepTheirOwn) {
  TRecordStore store;
  store.Reset({ftWideString});
  const std::vector<const char16_t*> written = {u"Анна", u"Анна", u"Анны", u"Анна", nullptr, u"Анна", u"", u""};
  for (const char16_t* text : written) {
    const TRecordId row = store.AppendRow();
    if (text) store.SetText(row, 0, text);
  }
  for (TRecordId row = 0; row < written.size(); ++row) {
    EXPECT_EQ(store.IsNull(row, 0), written[row] == nullptr) << row;
    if (written[row]) {
      EXPECT_EQ(store.GetText(row, 0), written[row]) << row;
    }
  }
  ASSERT_NE(store.DistinctTexts(0), nullptr);
  EXPECT_EQ(store.DistinctTexts(0)->size(), 3u);
  EXPECT_EQ(store.TextNumber(5, 0), store.TextNumber(0, 0));
  EXPECT_NE(store.TextNumber(2, 0), store.TextNumber(1, 0));
}

TEST(RecordStoreTest, ManyTextsStayWhereTheyWereWritten) {
  TRecordStore store;
  store.Reset({ftWideString});
  auto textOf = [](int i) { return u"Person №" + Utf8ToString(std::to_string(i)); };
  const int rows = 60000;  // several arena blocks
  for (int i = 0; i < rows; ++i) store.SetText(store.AppendRow(), 0, textOf(i));
  for (int i = 0; i < rows; i += 997) ASSERT_EQ(store.GetText(TRecordId(i), 0), textOf(i)) << i;
  EXPECT_EQ(store.GetText(TRecordId(rows - 1), 0), textOf(rows - 1));
}

// Past some 65,000 distinct texts, most of them in one cell each, the column stops numbering its
// texts and gives each cell its own; cells that shared a text must not share its later edits, and
// the collation ranks must order them as before.
TEST(RecordStoreTest, AColumnOfMostlyDistinctTextsGivesEachCellItsOwn) {
  TRecordStore store;
  store.Reset({ftWideString});
  const char16_t* const firstTexts[] = {u"Яковлев", u"shared text", u"shared text", u"Ёж", u"абв", u"Абв"};
  for (const char16_t* text : firstTexts) store.SetText(store.AppendRow(), 0, text);
  const std::vector<TRecordId> firstRows = {0, 1, 2, 3, 4, 5};
  const std::vector<std::uint32_t> numberedRanks = CollationRanks(store, 0, firstRows, true);
  ASSERT_NE(store.DistinctTexts(0), nullptr);

  auto textOf = [](int i) { return u"Unique " + Utf8ToString(std::to_string(i)); };
  const int rows = 70000;
  for (int i = 0; i < rows; ++i) store.SetText(store.AppendRow(), 0, textOf(i));
  EXPECT_EQ(store.DistinctTexts(0), nullptr);
  for (int i = 0; i < rows; i += 997) ASSERT_EQ(store.GetText(TRecordId(6 + i), 0), textOf(i)) << i;
  for (TRecordId row : firstRows) EXPECT_EQ(store.GetText(row, 0), firstTexts[row]);

  store.SetText(1, 0, u"other");
  EXPECT_EQ(store.GetText(1, 0), u"other");
  EXPECT_EQ(store.GetText(2, 0), u"shared text");
  store.SetText(1, 0, u"shared text");

  const std::vector<std::uint32_t> ownRanks = CollationRanks(store, 0, firstRows, true);
  for (TRecordId a : firstRows)
    for (TRecordId b : firstRows)
      EXPECT_EQ(numberedRanks[a] < numberedRanks[b], ownRanks[a] < ownRanks[b]) << a << " " << b;
  EXPECT_EQ(ownRanks[4], ownRanks[5]);  // equal without case
}

class TStoreProbe : public TMemoryDataSet {
 public:
  using TMemoryDataSet::TMemoryDataSet;
  using TDataSet::Store;
};

TEST(RecordStoreTest, AClearedOrClosedStoreLetsItsMemoryGo) {
  TStoreProbe ds(nullptr);
  ds.AddFieldDef(u"ID", ftInteger);
  ds.AddFieldDef(u"NAME", ftWideString, 40);
  for (int i = 0; i < 20000; ++i) ds.AddRow({i, u"Name number " + Utf8ToString(std::to_string(i))});
  ds.Open();
  const std::size_t open = ds.Store().MemoryBytes();
  EXPECT_GT(open, 20000u * (8 + 8 + 4 + 2));
  ds.Close();
  EXPECT_LT(ds.Store().MemoryBytes(), 1024u);
  ds.Open();
  ds.Last();
  EXPECT_EQ(ds.FieldByName(u"NAME")->AsString(), u"Name number 19999");
  EXPECT_GE(ds.Store().MemoryBytes(), open / 2);

  TRecordStore store;
  store.Reset({ftInteger, ftWideString});
  for (int i = 0; i < 1000; ++i) store.SetText(store.AppendRow(), 1, u"text " + Utf8ToString(std::to_string(i)));
  EXPECT_GT(store.MemoryBytes(), 1000u * 2 * 8);
  // A value handed out keeps its text after the store lets go of its own.
  const Variant read = store.GetValue(999, 1);
  store.Clear();
  EXPECT_LT(store.MemoryBytes(), 1024u);
  EXPECT_EQ(VarOleStrView(read), u"text 999");
  EXPECT_EQ(store.ColumnCount(), 2);
  EXPECT_EQ(store.IdCount(), 0u);
}

TEST(RecordStoreTest, AnIntegerBeyond32BitsKeepsTheColumnsEarlierValues) {
  TRecordStore store;
  store.Reset({ftLargeint, ftInteger});
  const std::vector<Int64> written = {0, -1, 2147483647, -2147483647 - 1, 5};
  for (const Int64 value : written) store.SetInt(store.AppendRow(), 0, value);
  store.SetInt(2, 0, Int64{1} << 40);
  store.SetInt(store.AppendRow(), 0, -(Int64{1} << 50));
  store.SetNull(4, 0);
  const std::vector<Int64> expected = {0, -1, Int64{1} << 40, -2147483647 - 1, 0, -(Int64{1} << 50)};
  for (TRecordId row = 0; row < expected.size(); ++row) {
    EXPECT_EQ(store.GetInt(row, 0), expected[row]) << row;
    EXPECT_EQ(store.IsNull(row, 0), row == 4) << row;
    EXPECT_TRUE(store.IsNull(row, 1)) << row;
  }
  EXPECT_EQ(store.GetValue(5, 0), Variant(-(Int64{1} << 50)));
}

TEST(RecordStoreTest, AMillionRowsOfSmallIntegersCostAboutFourBytesACell) {
  TRecordStore store;
  store.Reset({ftInteger, ftInteger, ftLargeint, ftDate});
  constexpr std::size_t kRows = 1000000;
  store.Reserve(kRows);
  for (std::size_t i = 0; i < kRows; ++i) {
    const TRecordId row = store.AppendRow();
    for (int col = 0; col < 3; ++col) store.SetInt(row, col, static_cast<Int64>(i) * (col + 1));
    if (i % 2) store.SetFloat(row, 3, 40000.0 + static_cast<double>(i % 1000));
  }
  // Three 4-byte integers, an 8-byte date, a null bit each and the row's deleted flag.
  EXPECT_LT(store.MemoryBytes(), kRows * (3 * 4 + 8 + 1 + 1) + 4096);
  EXPECT_EQ(store.GetInt(999999, 2), 2999997);
  EXPECT_TRUE(store.IsNull(999998, 3));
  EXPECT_DOUBLE_EQ(store.GetFloat(999999, 3), 40999.0);
}

// A list's names: three text columns whose texts repeat cost two bytes a cell beside the few texts.
TEST(RecordStoreTest, RepeatedNamesCostTwoBytesACell) {
  TRecordStore store;
  store.Reset({ftWideString, ftWideString, ftWideString});
  constexpr std::size_t kRows = 300000;
  store.Reserve(kRows);
  for (std::size_t i = 0; i < kRows; ++i) {
    const TRecordId row = store.AppendRow();
    for (int col = 0; col < 3; ++col)
      store.SetText(row, col, u"Фамилия " + IntToStr(static_cast<int>((i * (col + 1)) % 400)));
  }
  // Three numbers of two bytes, their null bits and the row's deleted flag; the 400 texts of each
  // column beside them.
  EXPECT_LT(store.MemoryBytes(), kRows * (3 * 2 + 1 + 1) + 3 * 400 * 200);
  EXPECT_EQ(store.GetText(299999, 2), u"Фамилия 397");
}

// Past 65,536 distinct texts, still numbered while they are under half the rows, the cells take
// four bytes: every text written before and after reads back.
TEST(RecordStoreTest, NumberedTextsPastSixteenBitsKeepEveryCellsText) {
  TRecordStore store;
  store.Reset({ftWideString});
  constexpr int kSixteenBits = 65536, kRepeated = 3 * kSixteenBits, kRows = kRepeated + 100;
  // The first rows repeat 65,536 texts; the last hundred are new ones.
  const auto text = [](int i) { return u"Имя " + IntToStr(i < kRepeated ? i % kSixteenBits : i); };
  for (int i = 0; i < kRows; ++i) store.SetText(store.AppendRow(), 0, text(i));
  store.SetText(5, 0, text(kRows - 1));
  ASSERT_NE(store.DistinctTexts(0), nullptr) << "the column stopped numbering its texts";
  for (int i = 0; i < kRows; ++i)
    ASSERT_EQ(store.GetText(static_cast<TRecordId>(i), 0), text(i == 5 ? kRows - 1 : i)) << i;
  EXPECT_EQ(store.TextNumber(static_cast<TRecordId>(kRows - 1), 0), static_cast<std::uint32_t>(kSixteenBits + 99));
}

// A number's or a date's column nobody fills costs its null bits alone; its first value, late in
// the rows, leaves every earlier cell null.
TEST(RecordStoreTest, NumberAndDateColumnsHoldNoCellsUntilTheirFirstValue) {
  TRecordStore store;
  store.Reset({ftInteger, ftDateTime, ftLargeint});
  constexpr std::size_t kRows = 200000;
  store.Reserve(kRows);
  for (std::size_t i = 0; i < kRows; ++i) store.SetInt(store.AppendRow(), 2, static_cast<Int64>(i));
  // The filled column's cells (its values fit in 32 bits), the null bits and the row's deleted flag.
  const std::size_t empty = store.MemoryBytes();
  EXPECT_LT(empty, kRows * (4 + 1) + kRows * 3 / 8 + 65536) << "the empty columns hold cells";
  store.SetInt(kRows - 2, 0, -7);
  store.SetFloat(kRows - 1, 1, 40000.5);
  store.SetInt(store.AppendRow(), 0, Int64{1} << 40);
  for (const TRecordId row : {TRecordId{0}, TRecordId{kRows / 2}, TRecordId{kRows - 3}}) {
    EXPECT_TRUE(store.IsNull(row, 0) && store.IsNull(row, 1)) << row;
    EXPECT_EQ(store.GetInt(row, 0), 0);
    EXPECT_EQ(store.GetValue(row, 1), Null());
  }
  EXPECT_EQ(store.GetInt(kRows - 2, 0), -7);
  EXPECT_DOUBLE_EQ(store.GetFloat(kRows - 1, 1), 40000.5);
  EXPECT_EQ(store.GetInt(kRows, 0), Int64{1} << 40);
  EXPECT_EQ(store.GetInt(kRows - 1, 2), static_cast<Int64>(kRows - 1));
  store.SetNull(kRows - 2, 0);
  EXPECT_EQ(store.GetValue(kRows - 2, 0), Null());
}

}  // namespace
