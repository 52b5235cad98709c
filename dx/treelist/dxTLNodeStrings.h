// The strings of a text node, one per column, packed into one allocation: a million nodes with a few
// short texts each must stay small. A block of up to 512 bytes is a room of the tree list's pools,
// rounded to 8 bytes, not a heap block with its header and 16-byte rounding. Reading gives a copy or
// a view; every change rebuilds the block, but removing the last text, which only lowers the count
// (its room goes with the next rebuild).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/rtl/Types.h"

class TdxNodeStrings {
 public:
  TdxNodeStrings() = default;
  TdxNodeStrings(const TdxNodeStrings& Other);
  TdxNodeStrings& operator=(const TdxNodeStrings& Other);

  int Count() const { return block_ ? static_cast<int>(block_[0]) : 0; }
  // Empty beyond the list.
  String Get(int Index) const { return String(View(Index)); }
  // The text in place, valid until the list changes: a filter reads a million of them.
  std::u16string_view View(int Index) const;
  // Grows the list with empty entries until it has Index.
  void Set(int Index, const String& Text);
  // Index may be Count (appends); Index beyond Count grows the list first.
  void Insert(int Index, const String& Text);
  void Delete(int Index);
  void Clear() { block_.reset(); }
  // Where the texts lie, for a walk that asks the caches ahead.
  const void* Block() const { return block_.get(); }
  // Replaces every entry at once: one block written, whatever the count.
  void Assign(const std::u16string_view* Parts, int Count);

 private:
  // Layout: [count][room][len 0][chars 0 ...][len 1][chars 1 ...] ... in 16-bit units; a length
  // takes one unit, or two for a text of 0x8000 units or more. The room is the pool room's size in
  // 8-byte words, 0 for a block of the heap.
  struct TBlockFree {
    void operator()(char16_t* Block) const;
  };
  std::unique_ptr<char16_t[], TBlockFree> block_;
  size_t BlockSize() const;
  // Writes a new block holding Parts.
  void Write(const std::u16string_view* Parts, int Count);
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
  // Copies the texts kept in place into the buffer's own rooms.
  void KeepPlaced();
  void WriteTo(TdxNodeStrings& Strings);

 private:
  // Entry i is texts_[i], or placed_[i] when isPlaced_[i].
  void Grow(int Index);
  std::vector<String> texts_;
  std::vector<std::u16string_view> placed_;
  std::vector<unsigned char> isPlaced_;
  std::vector<std::u16string_view> views_;
  int count_ = 0;
};
