// The characters of a store column's texts in large blocks that never move: a text's address holds
// until the arena is cleared, a million texts cost a few hundred allocations, and growing never
// copies what is already there (a single pool doubled its capacity and copied at each step).
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class TTextArena {
 public:
  TTextArena() = default;
  TTextArena(const TTextArena&) = delete;
  TTextArena& operator=(const TTextArena&) = delete;
  // The source is left empty: its free room belongs to the blocks it gave away.
  TTextArena(TTextArena&& Other) noexcept;
  TTextArena& operator=(TTextArena&& Other) noexcept;

  // A copy of Text; its characters may be overwritten in place by a text no longer than it.
  char16_t* Add(std::u16string_view Text);
  // Frees every block.
  void Clear();
  std::size_t BytesReserved() const { return reserved_ * sizeof(char16_t); }

 private:
  static constexpr std::size_t kBlockChars = 64 * 1024;

  char16_t* NewBlock(std::size_t Chars);

  std::vector<std::unique_ptr<char16_t[]>> blocks_;
  char16_t* next_ = nullptr;  // free room of the current block
  std::size_t left_ = 0;
  std::size_t reserved_ = 0;
};
