/*
 * Hands out room for texts from shared blocks of 65536 characters: Add takes the place at next_,
 * then moves next_ forward and lowers left_ by the same count, so the two together describe the
 * unused tail of the current shared block.
 */
#include "platform/data/TextArena.h"

#include <algorithm>
#include <utility>

TTextArena::TTextArena(TTextArena&& Other) noexcept
    : blocks_(std::move(Other.blocks_)),
      next_(std::exchange(Other.next_, nullptr)),
      left_(std::exchange(Other.left_, 0)),
      reserved_(std::exchange(Other.reserved_, 0)) {
  Other.blocks_.clear();
}

TTextArena& TTextArena::operator=(TTextArena&& Other) noexcept {
  if (this != &Other) {
    // Frees the blocks this arena held until now, so addresses it gave out before the assignment
    // end here.
    blocks_ = std::move(Other.blocks_);
    Other.blocks_.clear();
    next_ = std::exchange(Other.next_, nullptr);
    left_ = std::exchange(Other.left_, 0);
    reserved_ = std::exchange(Other.reserved_, 0);
  }
  return *this;
}

char16_t* TTextArena::NewBlock(std::size_t Chars) {
  blocks_.push_back(std::make_unique_for_overwrite<char16_t[]>(Chars));
  reserved_ += Chars;
  return blocks_.back().get();
}

char16_t* TTextArena::Add(std::u16string_view Text) {
  char16_t* place;
  if (Text.size() > kBlockChars / 4) {
    // A long text gets a block of its own, so the current block's free room is not given up.
    place = NewBlock(Text.size());
  } else {
    // What is left of the old block is given up, at most 16383 characters, because longer texts
    // than 16384 never come here.
    if (Text.size() > left_) {
      next_ = NewBlock(kBlockChars);
      left_ = kBlockChars;
    }
    place = next_;
    next_ += Text.size();
    left_ -= Text.size();
  }
  std::copy(Text.begin(), Text.end(), place);
  return place;
}

void TTextArena::Clear() {
  blocks_.clear();
  blocks_.shrink_to_fit();
  next_ = nullptr;
  left_ = 0;
  reserved_ = 0;
}
