#include "platform/data/RowSortCodes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "platform/data/CollationRanks.h"
#include "platform/data/DataSet.h"

namespace {

// One key's code for every row of the sort (indexed by row id): 0 for a null, which sorts first.
struct TKeyCodes {
  std::vector<std::uint64_t> Codes;
  std::uint64_t Top = 0;
};

// Keys packed side by side, the first key in the highest bits.
struct TSortWord {
  std::vector<std::uint64_t> Codes;
  int Bits = 0;
};

struct TSortEntry {
  std::uint64_t Key;
  TRecordId Row;
};

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;

std::uint64_t OrderedImage(Int64 Value) { return static_cast<std::uint64_t>(Value) ^ kSignBit; }

std::uint64_t OrderedImage(double Value) {
  if (Value == 0) Value = 0;  // -0 and +0 compare equal
  const auto bits = std::bit_cast<std::uint64_t>(Value);
  return bits & kSignBit ? ~bits : bits | kSignBit;
}

// Numbers coded as their distance above the column's least value, plus one.
std::optional<TKeyCodes> NumberCodes(const TRecordStore& Store, int Column, const std::vector<TRecordId>& Rows) {
  const bool floating =
      Store.ColumnKind(Column) == TStoreKind::Float || Store.ColumnKind(Column) == TStoreKind::DateTime;
  TKeyCodes key;
  key.Codes.assign(Store.IdCount(), 0);
  std::uint64_t least = std::numeric_limits<std::uint64_t>::max(), most = 0;
  bool any = false;
  for (TRecordId row : Rows) {
    if (Store.IsNull(row, Column)) continue;
    std::uint64_t image;
    if (floating) {
      const double value = Store.GetFloat(row, Column);
      if (std::isnan(value)) return std::nullopt;  // equal to everything: no order to code
      image = OrderedImage(value);
    } else {
      image = OrderedImage(Store.GetInt(row, Column));
    }
    key.Codes[row] = image;
    least = std::min(least, image);
    most = std::max(most, image);
    any = true;
  }
  if (!any) return key;
  if (most - least == std::numeric_limits<std::uint64_t>::max()) return std::nullopt;  // no room for the null
  for (TRecordId row : Rows)
    if (!Store.IsNull(row, Column)) key.Codes[row] = key.Codes[row] - least + 1;
  key.Top = most - least + 1;
  return key;
}

TKeyCodes TextCodes(const TRecordStore& Store, const TSortKey& Key, const std::vector<TRecordId>& Rows) {
  const std::vector<std::uint32_t> ranks = CollationRanks(Store, Key.Column, Rows, Key.CaseInsensitive);
  TKeyCodes key;
  key.Codes.assign(ranks.begin(), ranks.end());
  for (TRecordId row : Rows) key.Top = std::max<std::uint64_t>(key.Top, ranks[row]);
  return key;
}

std::optional<TKeyCodes> CodesOfKey(const TRecordStore& Store, const TSortKey& Key,
                                    const std::vector<TRecordId>& Rows) {
  std::optional<TKeyCodes> key;
  switch (Store.ColumnKind(Key.Column)) {
    case TStoreKind::Text:
      key = TextCodes(Store, Key, Rows);
      break;
    case TStoreKind::Bytes:
      return std::nullopt;
    default:
      key = NumberCodes(Store, Key.Column, Rows);
      break;
  }
  if (key && Key.Descending)
    for (TRecordId row : Rows) key->Codes[row] = key->Top - key->Codes[row];
  return key;
}

std::optional<std::vector<TSortWord>> PackedWords(const TRecordStore& Store, const std::vector<TSortKey>& Keys,
                                                  const std::vector<TRecordId>& Rows) {
  std::vector<TSortWord> words;
  for (const TSortKey& sortKey : Keys) {
    std::optional<TKeyCodes> key = CodesOfKey(Store, sortKey, Rows);
    if (!key) return std::nullopt;
    const int bits = std::bit_width(key->Top);
    if (bits == 0) continue;  // every cell null: the key orders nothing
    if (words.empty() || words.back().Bits + bits > 64) {
      words.push_back({std::move(key->Codes), bits});
      continue;
    }
    TSortWord& word = words.back();
    for (TRecordId row : Rows) word.Codes[row] = (word.Codes[row] << bits) | key->Codes[row];
    word.Bits += bits;
  }
  return words;
}

// A stable LSD radix sort by the low Bits of the entries' keys.
void RadixSortByKey(std::vector<TSortEntry>& Entries, std::vector<TSortEntry>& Scratch, int Bits) {
  constexpr int kDigitBits = 11;
  constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
  const int passes = (Bits + kDigitBits - 1) / kDigitBits;
  std::vector<std::array<std::size_t, kBuckets>> counts(passes);
  for (auto& count : counts) count.fill(0);
  for (const TSortEntry& entry : Entries)
    for (int pass = 0; pass < passes; ++pass) ++counts[pass][(entry.Key >> (pass * kDigitBits)) & (kBuckets - 1)];
  Scratch.resize(Entries.size());
  for (int pass = 0; pass < passes; ++pass) {
    std::array<std::size_t, kBuckets>& count = counts[pass];
    if (std::find(count.begin(), count.end(), Entries.size()) != count.end()) continue;  // one digit for all
    std::size_t offset = 0;
    for (std::size_t& slot : count) offset += std::exchange(slot, offset);
    const int shift = pass * kDigitBits;
    for (const TSortEntry& entry : Entries) Scratch[count[(entry.Key >> shift) & (kBuckets - 1)]++] = entry;
    Entries.swap(Scratch);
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

bool SortRowsByCodes(const TRecordStore& Store, const std::vector<TSortKey>& Keys, std::vector<TRecordId>& Rows) {
  std::optional<std::vector<TSortWord>> words = PackedWords(Store, Keys, Rows);
  if (!words) return false;
  SortRowIds(Rows, Store.IdCount());
  std::vector<TSortEntry> entries(Rows.size()), scratch;
  for (std::size_t i = 0; i < Rows.size(); ++i) entries[i].Row = Rows[i];
  // The last word first: each stable pass keeps the order of the words after it among equals.
  for (auto word = words->rbegin(); word != words->rend(); ++word) {
    for (TSortEntry& entry : entries) entry.Key = word->Codes[entry.Row];
    RadixSortByKey(entries, scratch, word->Bits);
  }
  for (std::size_t i = 0; i < Rows.size(); ++i) Rows[i] = entries[i].Row;
  return true;
}
