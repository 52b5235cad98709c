/*
 * Turns text cells into integers that sort like their collation keys. CollationRanks gathers the
 * column's distinct texts, from the store's own numbering or by numbering them here, has
 * CollationRanksOfTexts rank them, then maps those ranks back onto the rows. Null cells keep the
 * initial 0.
 */
#include "platform/data/CollationRanks.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

#include "platform/data/TextNumbers.h"
#include "platform/rtl/Collation.h"

std::vector<std::uint32_t> CollationRanksOfTexts(const std::vector<std::u16string_view>& Texts,
                                                 bool IgnoreCase) {
  std::vector<std::string> keys(Texts.size());
  for (std::size_t i = 0; i < Texts.size(); ++i) keys[i] = CollationSortKey(Texts[i], IgnoreCase);
  std::vector<std::uint32_t> byKey(Texts.size());
  std::iota(byKey.begin(), byKey.end(), 0u);
  std::sort(byKey.begin(), byKey.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
  std::vector<std::uint32_t> ranks(Texts.size());
  std::uint32_t rank = 0;
  // Walks the texts in key order and raises the rank only where the key changes: sorted keys a, a,
  // b give 1, 1, 2.
  for (std::size_t i = 0; i < byKey.size(); ++i) {
    if (i == 0 || keys[byKey[i]] != keys[byKey[i - 1]]) ++rank;
    ranks[byKey[i]] = rank;
  }
  return ranks;
}

std::vector<std::uint32_t> CollationRanks(const TRecordStore& Store, int Column,
                                          const std::vector<TRecordId>& Rows, bool IgnoreCase) {
  std::vector<std::uint32_t> ranks(Store.IdCount(), 0);
  if (const std::vector<std::u16string_view>* distinct = Store.DistinctTexts(Column)) {
    // The store numbered the texts already.
    const std::vector<std::uint32_t> rankOfNumber = CollationRanksOfTexts(*distinct, IgnoreCase);
    for (TRecordId row : Rows)
      if (!Store.IsNull(row, Column)) ranks[row] = rankOfNumber[Store.TextNumber(row, Column)];
    return ranks;
  }
  // First each row gets its distinct text's number (plus one); the views point into the store,
  // which nothing writes while this runs.
  TTextNumbers numbers;
  for (TRecordId row : Rows) {
    if (Store.IsNull(row, Column)) continue;
    // The added one keeps 0 free to mean null until the second pass.
    ranks[row] = numbers.Number(Store.GetText(row, Column)) + 1;
  }
  const std::vector<std::uint32_t> rankOfNumber = CollationRanksOfTexts(numbers.Texts(), IgnoreCase);
  // Replaces numbers by ranks in place, so Rows must hold each id once; a repeated id would be
  // translated twice.
  for (TRecordId row : Rows)
    if (ranks[row]) ranks[row] = rankOfNumber[ranks[row] - 1];
  return ranks;
}
