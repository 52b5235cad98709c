// Numbers distinct texts from 0 in the order they first come, in a flat open-addressed table of
// (hash, number) pairs: a million look-ups stay within a table the size of the distinct texts,
// where a node-based map missed the cache on each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

class TTextNumbers {
 public:
  // Text's number. A text not seen before is kept as Keep(Text) gives it: a view of the same
  // characters that outlives the table (the caller's copy, or Text itself when it stays put).
  template <class Keep>
  std::uint32_t Number(std::u16string_view Text, Keep&& KeepText) {
    // A run of equal texts (a column read in its own order) is numbered without a hash.
    if (last_ < texts_.size() && texts_[last_].size() == Text.size() &&
        std::memcmp(texts_[last_].data(), Text.data(), Text.size() * sizeof(char16_t)) == 0)
      return last_;
    if ((texts_.size() + 1) * 2 > table_.size()) Grow();
    const std::size_t hash = std::hash<std::u16string_view>{}(Text);
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      Entry& e = table_[at];
      if (e.number == 0) {
        texts_.push_back(KeepText(Text));
        e = {tag, static_cast<std::uint32_t>(texts_.size())};
        return last_ = e.number - 1;
      }
      if (e.tag == tag && texts_[e.number - 1] == Text) return last_ = e.number - 1;
    }
  }
  std::uint32_t Number(std::u16string_view Text) {
    return Number(Text, [](std::u16string_view Same) { return Same; });
  }
  // By number.
  const std::vector<std::u16string_view>& Texts() const { return texts_; }
  std::size_t MemoryBytes() const {
    return table_.capacity() * sizeof(Entry) + texts_.capacity() * sizeof(std::u16string_view);
  }

 private:
  struct Entry {
    std::uint32_t tag = 0;
    std::uint32_t number = 0;  // plus one; 0 is a free entry
  };

  void Grow();

  std::vector<Entry> table_;
  std::size_t mask_ = 0;
  std::vector<std::u16string_view> texts_;
  std::uint32_t last_ = 0;  // the number given last (none while texts_ is empty)
};
