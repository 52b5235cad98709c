// Texts that many nodes hold alike (a list's surnames, first names, places), kept once for the nodes
// of every tree list: a node's text block then holds the text's number, one or two units, instead of
// its characters. Each number counts the blocks that hold it; the last one gone frees the text and
// its number serves the next text.
//
// A text is numbered only from its second sighting (a table of the hashes lately seen tells), and
// only a short one: a column of texts that never repeat would cost a table entry each and save
// nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <array>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

// The shared numbers of texts a load knows by numbers of its own (a record store's numbers of a
// column's distinct texts), learnt as its nodes' blocks are written: a text met again is taken by
// its number, without reading or hashing its characters. Each number learnt is held until the map
// goes.
class TdxSharedTextMap {
 public:
  TdxSharedTextMap() = default;
  ~TdxSharedTextMap();
  TdxSharedTextMap(TdxSharedTextMap&& Other) noexcept = default;
  TdxSharedTextMap& operator=(TdxSharedTextMap&& Other) noexcept;
  TdxSharedTextMap(const TdxSharedTextMap&) = delete;
  TdxSharedTextMap& operator=(const TdxSharedTextMap&) = delete;

  // The shared number of the text the load numbers Key; TdxSharedTexts::kNotShared when not learnt.
  std::uint32_t Find(std::uint32_t Key) const;
  // Number (kNotShared for a text kept in its block: nothing learnt) is the shared number of Key's text.
  void Learn(std::uint32_t Key, std::uint32_t Number);

 private:
  void ReleaseAll();
  std::vector<std::uint32_t> numbers_;
  std::vector<std::uint32_t> held_;
};

class TdxSharedTexts {
 public:
  static constexpr std::uint32_t kNotShared = 0xFFFFFFFFu;
  // Numbers above this do not fit a block's entry.
  static constexpr std::uint32_t kMostNumbers = std::uint32_t{1} << 24;
  static constexpr std::size_t kLongestShared = 64;

  // Never destroyed: forms freed by the exit handlers still give their nodes' texts back.
  static TdxSharedTexts& Instance();

  // Numbers[i] is the number of Texts[i] with one more holder, or kNotShared for a text kept in the
  // block itself. A text lying in Rewritten (the block being written again) is its holder's already:
  // it is not sighted again. Known[i], when given and not kNotShared, is Texts[i]'s number, held:
  // it is taken as it is, without a look at the text.
  void Acquire(std::span<const std::u16string_view> Texts, std::span<std::uint32_t> Numbers,
               std::span<const char16_t> Rewritten = {}, std::span<const std::uint32_t> Known = {});
  // One more holder of each number (a block copied).
  void AddHolders(std::span<const std::uint32_t> Numbers);
  void Release(std::span<const std::uint32_t> Numbers);
  // The text in place: valid while the number has a holder.
  std::u16string_view Text(std::uint32_t Number) const {
    const TEntry& e = chunks_[Number >> kChunkBits][Number & (kChunkSize - 1)];
    return {e.Chars.get(), e.Length};
  }
  // The texts held now, by any number of holders.
  std::size_t Count() const;

 private:
  static constexpr unsigned kChunkBits = 12;
  static constexpr std::uint32_t kChunkSize = std::uint32_t{1} << kChunkBits;
  static constexpr std::size_t kMaxChunks = kMostNumbers / kChunkSize;
  static constexpr std::size_t kSightings = std::size_t{1} << 16;

  struct TEntry {
    std::unique_ptr<char16_t[]> Chars;
    std::uint32_t Length = 0;
    std::uint32_t Holders = 0;
  };
  // Open addressing on the hash's low bits, which also place the slot; 0 numbers a free slot.
  struct TSlot {
    std::uint32_t Hash = 0;
    std::uint32_t NumberPlusOne = 0;
  };

  TdxSharedTexts() { recent_.fill(kNotShared); }
  std::uint32_t AcquireOne(std::u16string_view Text, bool Sighted);
  // Whether Number is held now and numbers Text.
  bool IsHeldText(std::uint32_t Number, std::u16string_view Text) const;
  TEntry& EntryOf(std::uint32_t Number) { return chunks_[Number >> kChunkBits][Number & (kChunkSize - 1)]; }
  // The slot holding Text, or the free slot where it would go.
  std::size_t FindSlot(std::u16string_view Text, std::uint32_t Hash) const;
  std::uint32_t NewNumber(std::u16string_view Text);
  void Forget(std::uint32_t Number);
  void GrowSlots();

  mutable std::mutex lock_;
  // Chunks never move, so a text is read without the lock while its holder lives.
  std::array<std::unique_ptr<TEntry[]>, kMaxChunks> chunks_;
  std::uint32_t numbersGiven_ = 0;
  // A min-heap: the least free number is given first, so numbers stay small (a small number packs
  // into a node's word, or takes one unit of its block).
  std::vector<std::uint32_t> freeNumbers_;
  std::vector<TSlot> slots_;
  std::size_t slotMask_ = 0;
  std::size_t live_ = 0;
  std::vector<std::uint64_t> sightings_;
  // The number Acquire gave last at each of the first places of its texts: the nodes of a list
  // read in its order hold the same first names row after row, found again without a hash.
  std::array<std::uint32_t, 16> recent_;
};
