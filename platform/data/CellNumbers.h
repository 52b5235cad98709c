// The cells of a text column that numbers its distinct texts: two bytes a cell while every number
// fits in 16 bits (a list's names repeat: a million rows hold a few thousand), four from the first
// number that does not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TCellNumbers {
 public:
  std::uint32_t operator[](std::size_t Row) const { return wide_ ? wide_numbers_[Row] : narrow_[Row]; }
  void Set(std::size_t Row, std::uint32_t Number) {
    if (!wide_ && Number > 0xFFFFu) Widen();
    if (wide_)
      wide_numbers_[Row] = Number;
    else
      narrow_[Row] = static_cast<std::uint16_t>(Number);
  }
  void PushBack(std::uint32_t Number) {
    if (!wide_ && Number > 0xFFFFu) Widen();
    if (wide_)
      wide_numbers_.push_back(Number);
    else
      narrow_.push_back(static_cast<std::uint16_t>(Number));
  }
  void Reserve(std::size_t Rows) { wide_ ? wide_numbers_.reserve(Rows) : narrow_.reserve(Rows); }
  std::size_t Size() const { return wide_ ? wide_numbers_.size() : narrow_.size(); }
  // The heap the cells hold, capacity included.
  std::size_t MemoryBytes() const {
    return narrow_.capacity() * sizeof(std::uint16_t) + wide_numbers_.capacity() * sizeof(std::uint32_t);
  }
  // No cells, their memory given back, two bytes a cell again.
  void Free() {
    std::vector<std::uint16_t>().swap(narrow_);
    std::vector<std::uint32_t>().swap(wide_numbers_);
    wide_ = false;
  }

 private:
  void Widen() {
    std::vector<std::uint32_t> wide;
    wide.reserve(narrow_.capacity());
    wide.assign(narrow_.begin(), narrow_.end());
    std::vector<std::uint16_t>().swap(narrow_);
    wide_numbers_ = std::move(wide);
    wide_ = true;
  }

  bool wide_ = false;
  std::vector<std::uint16_t> narrow_;
  std::vector<std::uint32_t> wide_numbers_;
};
