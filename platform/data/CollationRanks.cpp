#include "platform/data/CollationRanks.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <functional>
#include <utility>

#include "platform/rtl/Collation.h"

namespace {

// Numbers distinct texts in the order they first come, in a flat open-addressed table of (hash,
// number) pairs: a million look-ups stay within a table the size of the distinct texts, where a
// node-based map missed the cache on each.
class TTextNumbers {
 public:
  std::uint32_t Number(std::u16string_view Text) {
    if ((texts_.size() + 1) * 2 > table_.size()) Grow();
    const std::uint64_t hash = std::hash<std::u16string_view>{}(Text);
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      Entry& e = table_[at];
      if (e.number == 0) {
        texts_.push_back(Text);
        e = {tag, static_cast<std::uint32_t>(texts_.size())};
        return e.number - 1;
      }
      if (e.tag == tag && texts_[e.number - 1] == Text) return e.number - 1;
    }
  }
  const std::vector<std::u16string_view>& Texts() const { return texts_; }

 private:
  struct Entry {
    std::uint32_t tag = 0;
    std::uint32_t number = 0;  // plus one; 0 is a free entry
  };

  void Grow() {
    std::vector<Entry> old = std::move(table_);
    table_.assign(std::max<std::size_t>(1024, old.size() * 2), Entry{});
    mask_ = table_.size() - 1;
    for (const Entry& e : old) {
      if (e.number == 0) continue;
      std::size_t at = std::hash<std::u16string_view>{}(texts_[e.number - 1]) & mask_;
      while (table_[at].number != 0) at = (at + 1) & mask_;
      table_[at] = e;
    }
  }

  std::vector<Entry> table_;
  std::size_t mask_ = 0;
  std::vector<std::u16string_view> texts_;
};

}  // namespace

std::vector<std::uint32_t> CollationRanks(const TRecordStore& Store, int Column,
                                          const std::vector<TRecordId>& Rows, bool IgnoreCase) {
  std::vector<std::uint32_t> ranks(Store.IdCount(), 0);
  // First each row gets its distinct text's number (plus one); the views point into the store,
  // which nothing writes while this runs.
  TTextNumbers numbers;
  for (TRecordId row : Rows) {
    if (Store.IsNull(row, Column)) continue;
    ranks[row] = numbers.Number(Store.GetText(row, Column)) + 1;
  }
  const std::vector<std::u16string_view>& texts = numbers.Texts();
  std::vector<std::string> keys(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) keys[i] = CollationSortKey(texts[i], IgnoreCase);
  std::vector<std::uint32_t> byKey(texts.size());
  std::iota(byKey.begin(), byKey.end(), 0u);
  std::sort(byKey.begin(), byKey.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
  std::vector<std::uint32_t> rankOfNumber(texts.size());
  std::uint32_t rank = 0;
  for (std::size_t i = 0; i < byKey.size(); ++i) {
    if (i == 0 || keys[byKey[i]] != keys[byKey[i - 1]]) ++rank;
    rankOfNumber[byKey[i]] = rank;
  }
  for (TRecordId row : Rows)
    if (ranks[row]) ranks[row] = rankOfNumber[ranks[row] - 1];
  return ranks;
}
