#include "platform/data/RowSortCodes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/data/CollationRanks.h"
#include "platform/data/DataSet.h"

namespace {

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;

std::uint64_t OrderedImage(Int64 Value) { return static_cast<std::uint64_t>(Value) ^ kSignBit; }

std::uint64_t OrderedImage(double Value) {
  if (Value == 0) Value = 0;  // -0 and +0 compare equal
  const auto bits = std::bit_cast<std::uint64_t>(Value);
  return bits & kSignBit ? ~bits : bits | kSignBit;
}

// One key's code for a row, read when the sort asks for it: a text's collation rank (by its number
// in a column that numbers its texts, else by row id), a number's distance above the column's least
// value plus one; 0 for a null, which sorts first. Nothing is kept a row beyond a text column's
// ranks where the store does not number its texts.
struct TKeyCodes {
  const TRecordStore* Store = nullptr;
  int Column = 0;
  bool Descending = false;
  enum class TKind { NumberedText, RankedRows, Integer, Floating } Kind = TKind::Integer;
  std::vector<std::uint32_t> Ranks;  // by text number, or by row id
  std::uint64_t Least = 0;
  std::uint64_t Top = 0;

  std::uint64_t Code(TRecordId Row) const {
    std::uint64_t code = 0;
    switch (Kind) {
      case TKind::NumberedText:
        code = Store->IsNull(Row, Column) ? 0 : Ranks[Store->TextNumber(Row, Column)];
        break;
      case TKind::RankedRows:
        code = Ranks[Row];
        break;
      case TKind::Integer:
        code = Store->IsNull(Row, Column) ? 0 : OrderedImage(Store->GetInt(Row, Column)) - Least + 1;
        break;
      case TKind::Floating:
        code = Store->IsNull(Row, Column) ? 0 : OrderedImage(Store->GetFloat(Row, Column)) - Least + 1;
        break;
    }
    return Descending ? Top - code : code;
  }
};

// Keys packed side by side, the first key in the highest bits.
struct TSortWord {
  std::vector<const TKeyCodes*> Keys;
  std::vector<int> Bits;  // each key's width
  int Width = 0;

  std::uint64_t Code(TRecordId Row) const {
    // A key as wide as the word stands alone in it: only the keys after the first shift it.
    std::uint64_t code = Keys.front()->Code(Row);
    for (std::size_t i = 1; i < Keys.size(); ++i) code = (code << Bits[i]) | Keys[i]->Code(Row);
    return code;
  }
};

// Numbers coded as their distance above the column's least value, plus one.
bool NumberCodes(TKeyCodes& Key, const std::vector<TRecordId>& Rows) {
  const TRecordStore& store = *Key.Store;
  const bool floating = store.ColumnKind(Key.Column) == TStoreKind::Float ||
                        store.ColumnKind(Key.Column) == TStoreKind::DateTime;
  Key.Kind = floating ? TKeyCodes::TKind::Floating : TKeyCodes::TKind::Integer;
  std::uint64_t least = std::numeric_limits<std::uint64_t>::max(), most = 0;
  bool any = false;
  for (TRecordId row : Rows) {
    if (store.IsNull(row, Key.Column)) continue;
    std::uint64_t image;
    if (floating) {
      const double value = store.GetFloat(row, Key.Column);
      if (std::isnan(value)) return false;  // equal to everything: no order to code
      image = OrderedImage(value);
    } else {
      image = OrderedImage(store.GetInt(row, Key.Column));
    }
    least = std::min(least, image);
    most = std::max(most, image);
    any = true;
  }
  if (!any) return true;
  if (most - least == std::numeric_limits<std::uint64_t>::max()) return false;  // no room for the null
  Key.Least = least;
  Key.Top = most - least + 1;
  return true;
}

void TextCodes(TKeyCodes& Key, const TSortKey& Sort, const std::vector<TRecordId>& Rows) {
  const TRecordStore& store = *Key.Store;
  if (const std::vector<std::u16string_view>* distinct = store.DistinctTexts(Sort.Column)) {
    Key.Kind = TKeyCodes::TKind::NumberedText;
    Key.Ranks = CollationRanksOfTexts(*distinct, Sort.CaseInsensitive);
    for (TRecordId row : Rows)
      if (!store.IsNull(row, Sort.Column))
        Key.Top = std::max<std::uint64_t>(Key.Top, Key.Ranks[store.TextNumber(row, Sort.Column)]);
    return;
  }
  Key.Kind = TKeyCodes::TKind::RankedRows;
  Key.Ranks = CollationRanks(store, Sort.Column, Rows, Sort.CaseInsensitive);
  for (TRecordId row : Rows) Key.Top = std::max<std::uint64_t>(Key.Top, Key.Ranks[row]);
}

bool CodesOfKey(TKeyCodes& Key, const TRecordStore& Store, const TSortKey& Sort,
                const std::vector<TRecordId>& Rows) {
  Key.Store = &Store;
  Key.Column = Sort.Column;
  Key.Descending = Sort.Descending;
  switch (Store.ColumnKind(Sort.Column)) {
    case TStoreKind::Text:
      TextCodes(Key, Sort, Rows);
      return true;
    case TStoreKind::Bytes:
      return false;
    default:
      return NumberCodes(Key, Rows);
  }
}

// A stable LSD radix sort of Rows by Word's codes, read from the store again at each pass: the rows
// move between Rows and Scratch alone, so the sort holds one more row id a row, not a code.
void RadixSortByCode(const TSortWord& Word, std::vector<TRecordId>& Rows, std::vector<TRecordId>& Scratch) {
  constexpr int kDigitBits = 11;
  constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
  const int passes = (Word.Width + kDigitBits - 1) / kDigitBits;
  std::vector<std::array<std::size_t, kBuckets>> counts(passes);
  for (auto& count : counts) count.fill(0);
  for (const TRecordId row : Rows) {
    const std::uint64_t code = Word.Code(row);
    for (int pass = 0; pass < passes; ++pass) ++counts[pass][(code >> (pass * kDigitBits)) & (kBuckets - 1)];
  }
  for (int pass = 0; pass < passes; ++pass) {
    std::array<std::size_t, kBuckets>& count = counts[pass];
    if (std::find(count.begin(), count.end(), Rows.size()) != count.end()) continue;  // one digit for all
    Scratch.resize(Rows.size());
    std::size_t offset = 0;
    for (std::size_t& slot : count) offset += std::exchange(slot, offset);
    const int shift = pass * kDigitBits;
    for (const TRecordId row : Rows) Scratch[count[(Word.Code(row) >> shift) & (kBuckets - 1)]++] = row;
    Rows.swap(Scratch);
  }
}

}  // namespace

void SortRowIds(std::vector<TRecordId>& Rows, TRecordId IdCount) {
  std::vector<bool> held(IdCount);
  for (TRecordId row : Rows) held[row] = true;
  std::size_t i = 0;
  for (TRecordId row = 0; row < IdCount; ++row)
    if (held[row]) Rows[i++] = row;
}

bool SortRowsByCodes(const TRecordStore& Store, const std::vector<TSortKey>& Keys,
                     std::vector<TRecordId>& Rows) {
  std::vector<TKeyCodes> keys(Keys.size());
  for (std::size_t i = 0; i < Keys.size(); ++i)
    if (!CodesOfKey(keys[i], Store, Keys[i], Rows)) return false;
  std::vector<TSortWord> words;
  for (const TKeyCodes& key : keys) {
    const int bits = std::bit_width(key.Top);
    if (bits == 0) continue;  // every cell null: the key orders nothing
    if (words.empty() || words.back().Width + bits > 64) words.emplace_back();
    TSortWord& word = words.back();
    word.Keys.push_back(&key);
    word.Bits.push_back(bits);
    word.Width += bits;
  }
  SortRowIds(Rows, Store.IdCount());
  // The last word first: each stable pass keeps the order of the words after it among equals.
  std::vector<TRecordId> scratch;
  for (auto word = words.rbegin(); word != words.rend(); ++word) RadixSortByCode(*word, Rows, scratch);
  return true;
}
