/*
 * Grows the look-up table, 1024 entries at first and then doubled, so that mask_ stays all ones;
 * texts are hashed again because a tag keeps only the upper hash bits.
 */
#include "platform/data/TextNumbers.h"

#include <algorithm>
#include <utility>

void TTextNumbers::Grow() {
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
