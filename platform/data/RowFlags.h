// One flag a row, eight rows a byte's worth of bits: a store of a million rows and a handful of
// columns keeps each column's null flags in 125 KB, not a megabyte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TRowFlags {
 public:
  bool Get(std::size_t Row) const { return (words_[Row / kBits] >> (Row % kBits)) & 1u; }
  void Set(std::size_t Row) { words_[Row / kBits] |= Bit(Row); }
  void Reset(std::size_t Row) { words_[Row / kBits] &= ~Bit(Row); }
  // A new row at the end, its flag set.
  void AppendSet() {
    if (count_ % kBits == 0) words_.push_back(0);
    Set(count_++);
  }
  void Reserve(std::size_t Rows) { words_.reserve((Rows + kBits - 1) / kBits); }
  // Drops every row and gives the memory back.
  void Free() {
    std::vector<std::uint64_t>().swap(words_);
    count_ = 0;
  }
  std::size_t MemoryBytes() const { return words_.capacity() * sizeof(std::uint64_t); }

 private:
  static constexpr std::size_t kBits = 64;
  static std::uint64_t Bit(std::size_t Row) { return std::uint64_t{1} << (Row % kBits); }
  std::vector<std::uint64_t> words_;
  std::size_t count_ = 0;
};
