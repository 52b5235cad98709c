// The strings of a text node, one per column, packed into one allocation: a million nodes with a few
// short texts each must stay small. A block of up to 512 bytes is a room of the tree list's pools,
// rounded to 8 bytes, not a heap block with its header and 16-byte rounding. A text that many nodes
// hold alike (a name) is kept once for all of them (TdxSharedTexts), the block holding its number.
// Reading gives a copy or a view; every change rebuilds the block, but removing the last text, which
// only lowers the count (its room goes with the next rebuild).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/rtl/Types.h"

class TdxNodeStrings {
 public:
  TdxNodeStrings() = default;
  ~TdxNodeStrings() { Clear(); }
  TdxNodeStrings(const TdxNodeStrings& Other);
  TdxNodeStrings& operator=(const TdxNodeStrings& Other);

  int Count() const {
    if (Packed()) return static_cast<int>((word_ >> kPackedCountShift) & kPackedCountMask);
    return word_ ? static_cast<int>(BlockOf(word_)[0]) : 0;
  }
  // Empty beyond the list.
  String Get(int Index) const { return String(View(Index)); }
  // The text in place, valid until the list changes: a filter reads a million of them.
  std::u16string_view View(int Index) const;
  // Grows the list with empty entries until it has Index.
  void Set(int Index, const String& Text);
  // Index may be Count (appends); Index beyond Count grows the list first.
  void Insert(int Index, const String& Text);
  void Delete(int Index);
  void Clear() { Replace(0); }
  // Where the texts lie, for a walk that asks the caches ahead; nullptr when they are packed into
  // the list itself.
  const void* Block() const { return Packed() ? nullptr : BlockOf(word_); }
  // Replaces every entry at once: one block written, whatever the count. Known, when given, holds
  // for each part its shared number, held (taken without a look at the text), or kNotShared.
  void Assign(const std::u16string_view* Parts, int Count, const uint32_t* Known = nullptr);
  // The shared number entry Index holds; TdxSharedTexts::kNotShared for a text in the block itself.
  uint32_t SharedNumber(int Index) const;

 private:
  // Layout: [count][room][len 0][chars 0 ...][len 1][chars 1 ...] ... in 16-bit units; a length
  // takes one unit, or two for a text of 0x8000 units or more; a shared text's entry is its number
  // alone, in one unit or two. The room is the pool room's size in 8-byte words, 0 for a block of
  // the heap, with the top bit set when an entry is a shared text's.
  //
  // Up to five entries, each empty or a shared text numbered below 4095, need no block: they are
  // packed into the word that points to a block otherwise (a block is 8-byte aligned, so the
  // lowest bit tells), 12 bits each (0 for an empty text, else the number plus one), above a count.
  static constexpr uintptr_t kPackedTag = 1;
  static constexpr unsigned kPackedCountShift = 1;
  static constexpr uintptr_t kPackedCountMask = 7;
  static constexpr unsigned kPackedFirstShift = 4;
  static constexpr unsigned kPackedBits = 12;
  static constexpr int kMostPacked = 5;
  static_assert(kPackedFirstShift + kMostPacked * kPackedBits <= 64 && sizeof(uintptr_t) == 8);
  static constexpr uintptr_t kPackedEntryMask = (uintptr_t{1} << kPackedBits) - 1;
  bool Packed() const { return word_ & kPackedTag; }
  // Packed entry Index: 0 for an empty text, else the shared text's number plus one.
  static uint32_t PackedEntry(uintptr_t Word, int Index) {
    return static_cast<uint32_t>((Word >> (kPackedFirstShift + static_cast<unsigned>(Index) * kPackedBits)) &
                                 kPackedEntryMask);
  }
  // Gives one more holder to (or takes one from) each shared text of packed entries.
  static void ChangePackedHolders(uintptr_t Word, bool Add);
  static char16_t* BlockOf(uintptr_t Word) { return reinterpret_cast<char16_t*>(Word); }
  // Takes Word (a block, packed entries or 0) and lets the old one go.
  void Replace(uintptr_t Word);
  static void Free(uintptr_t Word);
  uintptr_t word_ = 0;
  size_t BlockSize() const;
  // Writes a new block holding Parts.
  void Write(const std::u16string_view* Parts, int Count, const uint32_t* Known = nullptr);
  // Views into the current block, padded with empty views to at least MinCount entries.
  void Split(std::u16string_view* Parts, int Count) const;
};

// The texts of one node while many of them change: filling every column through Set would write
// the block once per column. Loads the node's current texts, takes the changes and writes the
// block once. Its strings keep their capacity from node to node, so a bulk fill seldom allocates.
class TdxNodeStringsBuffer {
 public:
  void Load(const TdxNodeStrings& Strings);
  int Count() const { return count_; }
  // Empty beyond the list.
  String Get(int Index) const { return String(View(Index)); }
  std::u16string_view View(int Index) const;
  // Grows the list with empty entries until it has Index, as TdxNodeStrings::Set does.
  void Set(int Index, std::u16string_view Text);
  // As Set, keeping the view alone: the text must stay where it is until WriteTo, which then
  // copies it once, into the block.
  void SetInPlace(int Index, std::u16string_view Text);
  // As SetInPlace, with the text's shared number, held by the caller until WriteTo: the block takes
  // the number without a look at the text.
  void SetShared(int Index, uint32_t Number);
  // Copies the texts kept in place into the buffer's own rooms.
  void KeepPlaced();
  void WriteTo(TdxNodeStrings& Strings);

 private:
  // Entry i is texts_[i], or placed_[i] when isPlaced_[i] (its shared number known_[i] when
  // isPlaced_[i] is kShared).
  static constexpr unsigned char kPlaced = 1;
  static constexpr unsigned char kShared = 2;
  void Grow(int Index);
  std::vector<String> texts_;
  std::vector<std::u16string_view> placed_;
  std::vector<unsigned char> isPlaced_;
  std::vector<uint32_t> known_;
  std::vector<std::u16string_view> views_;
  std::vector<uint32_t> knownViews_;
  int count_ = 0;
};
