/*
 * Keeps one counted copy of each short text that repeats, and hands out numbers for it. Acquire
 * tries a number the caller knows, then the number last given at the same place, and only then
 * hashes the text, looks it up in the slot table and numbers it if it was sighted before. Release
 * undoes this: the last holder gone empties the slot and puts the number on the heap of free ones.
 * The public calls that touch the counts or the table take the one lock, and the private helpers
 * expect it to be held. TdxSharedTextMap sits on top and keeps a hold of its own on each number it
 * learns.
 */
#include "dx/treelist/dxTLSharedTexts.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

std::size_t HashOfText(std::u16string_view Text) { return std::hash<std::u16string_view>{}(Text); }

}  // namespace

TdxSharedTexts& TdxSharedTexts::Instance() {
  static TdxSharedTexts& texts = *new TdxSharedTexts;
  return texts;
}

std::size_t TdxSharedTexts::Count() const {
  std::lock_guard guard(lock_);
  return live_;
}

void TdxSharedTexts::Acquire(std::span<const std::u16string_view> Texts, std::span<std::uint32_t> Numbers,
                             std::span<const char16_t> Rewritten, std::span<const std::uint32_t> Known) {
  std::lock_guard guard(lock_);
  const std::less<const char16_t*> before;
  for (std::size_t i = 0; i < Texts.size(); ++i) {
    // A known number is used unchecked, so it must have a holder throughout the call; a
    // TdxSharedTextMap gives that guarantee by its own hold. Storing it in recent_ lets the next
    // row find it even without Known.
    if (i < Known.size() && Known[i] != kNotShared) {
      ++EntryOf(Known[i]).Holders;
      Numbers[i] = Known[i];
      if (i < recent_.size()) recent_[i] = Known[i];
      continue;
    }
    const char16_t* at = Texts[i].data();
    // std::less orders pointers into unrelated arrays, which the built-in < does not promise; the
    // text may lie in quite another buffer than Rewritten.
    const bool rewritten = !Rewritten.empty() && !before(at, Rewritten.data()) &&
                           before(at, Rewritten.data() + Rewritten.size());
    // recent_ holds no count, so its number may since have been freed or given to another text.
    // The characters are compared before it is trusted.
    if (i < recent_.size() && IsHeldText(recent_[i], Texts[i])) {
      ++EntryOf(recent_[i]).Holders;
      Numbers[i] = recent_[i];
      continue;
    }
    Numbers[i] = AcquireOne(Texts[i], !rewritten);
    if (i < recent_.size()) recent_[i] = Numbers[i];
  }
}

// A freed number keeps its entry with Holders 0 and no characters, so the count is tested before
// the characters are read.
bool TdxSharedTexts::IsHeldText(std::uint32_t Number, std::u16string_view Text) const {
  if (Number == kNotShared || Number >= numbersGiven_) return false;
  const TEntry& e = chunks_[Number >> kChunkBits][Number & (kChunkSize - 1)];
  return e.Holders > 0 && e.Length == Text.size() &&
         std::memcmp(e.Chars.get(), Text.data(), Text.size() * sizeof(char16_t)) == 0;
}

void TdxSharedTexts::AddHolders(std::span<const std::uint32_t> Numbers) {
  std::lock_guard guard(lock_);
  for (const std::uint32_t number : Numbers) ++EntryOf(number).Holders;
}

void TdxSharedTexts::Release(std::span<const std::uint32_t> Numbers) {
  std::lock_guard guard(lock_);
  for (const std::uint32_t number : Numbers)
    if (--EntryOf(number).Holders == 0) Forget(number);
}

// Probes from the hash's home slot onwards, wrapping at the end: with 1024 slots, home 1023 is
// followed by slot 0. The table must not be empty, and the loop ends because AcquireOne keeps at
// least half the slots free.
std::size_t TdxSharedTexts::FindSlot(std::u16string_view Text, std::uint32_t Hash) const {
  for (std::size_t at = Hash & slotMask_;; at = (at + 1) & slotMask_) {
    const TSlot& slot = slots_[at];
    if (slot.NumberPlusOne == 0) return at;
    if (slot.Hash == Hash) {
      const TEntry& e = chunks_[(slot.NumberPlusOne - 1) >> kChunkBits][(slot.NumberPlusOne - 1) & (kChunkSize - 1)];
      if (std::u16string_view(e.Chars.get(), e.Length) == Text) return at;
    }
  }
}

std::uint32_t TdxSharedTexts::AcquireOne(std::u16string_view Text, bool Sighted) {
  if (Text.empty() || Text.size() > kLongestShared) return kNotShared;
  const std::size_t hash = HashOfText(Text);
  const auto slotHash = static_cast<std::uint32_t>(hash);
  // Before the first text is numbered there are no slots, and FindSlot would read past an empty
  // vector.
  if (!slots_.empty()) {
    const TSlot& slot = slots_[FindSlot(Text, slotHash)];
    if (slot.NumberPlusOne) {
      ++EntryOf(slot.NumberPlusOne - 1).Holders;
      return slot.NumberPlusOne - 1;
    }
  }
  // A text seen for the first time stays in its block: most of the texts that never repeat do.
  if (!Sighted) return kNotShared;
  if (sightings_.empty()) sightings_.resize(kSightings);
  // The hash's upper half picks the cell and the mark keeps the hash itself, its low bit set so
  // that no mark equals an empty cell's 0. Another text falling into the same cell overwrites the
  // mark, and the first one must then be sighted twice again.
  std::uint64_t& sighting = sightings_[(hash >> 32) & (kSightings - 1)];
  const std::uint64_t mark = static_cast<std::uint64_t>(hash) | 1;
  if (sighting != mark) {
    sighting = mark;
    return kNotShared;
  }
  // Grows before the table would be more than half full: 1024 slots take 512 texts, and the 513th
  // doubles them. This comes before the FindSlot below, since growing moves the slots.
  if ((live_ + 1) * 2 > slots_.size()) GrowSlots();
  const std::uint32_t number = NewNumber(Text);
  if (number == kNotShared) return kNotShared;
  slots_[FindSlot(Text, slotHash)] = {slotHash, number + 1};
  ++live_;
  ++EntryOf(number).Holders;
  return number;
}

// Gives a number with its text copied and no holder yet; AcquireOne adds the slot and the first
// holder. With no free number and all of them given out, the answer is kNotShared and the text
// stays in its block.
std::uint32_t TdxSharedTexts::NewNumber(std::u16string_view Text) {
  std::uint32_t number;
  if (!freeNumbers_.empty()) {
    std::pop_heap(freeNumbers_.begin(), freeNumbers_.end(), std::greater<>());
    number = freeNumbers_.back();
    freeNumbers_.pop_back();
  } else {
    if (numbersGiven_ == kMostNumbers) return kNotShared;
    number = numbersGiven_++;
    auto& chunk = chunks_[number >> kChunkBits];
    if (!chunk) chunk = std::make_unique<TEntry[]>(kChunkSize);
  }
  TEntry& e = EntryOf(number);
  e.Chars = std::make_unique_for_overwrite<char16_t[]>(Text.size());
  std::copy(Text.begin(), Text.end(), e.Chars.get());
  e.Length = static_cast<std::uint32_t>(Text.size());
  e.Holders = 0;
  return number;
}

void TdxSharedTexts::Forget(std::uint32_t Number) {
  TEntry& e = EntryOf(Number);
  const std::u16string_view text(e.Chars.get(), e.Length);
  // Backward-shift removal: each later slot of the run moves into the gap unless its home lies
  // between the gap and itself, so every look-up still finds its text before a free slot.
  std::size_t gap = FindSlot(text, static_cast<std::uint32_t>(HashOfText(text)));
  for (std::size_t at = (gap + 1) & slotMask_; slots_[at].NumberPlusOne; at = (at + 1) & slotMask_) {
    const std::size_t home = slots_[at].Hash & slotMask_;
    // The second form serves a run that wraps round the table's end. With the gap at 1022 and the
    // slot at 1, homes 1023, 0 and 1 stay, while home 1000 moves into the gap.
    const bool staysPut = gap <= at ? (gap < home && home <= at) : (gap < home || home <= at);
    if (staysPut) continue;
    slots_[gap] = slots_[at];
    gap = at;
  }
  slots_[gap] = {};
  e.Chars.reset();
  e.Length = 0;
  --live_;
  freeNumbers_.push_back(Number);
  std::push_heap(freeNumbers_.begin(), freeNumbers_.end(), std::greater<>());
}

void TdxSharedTexts::GrowSlots() {
  std::vector<TSlot> old = std::move(slots_);
  // The size starts at 1024 and doubles, so it stays a power of two and size - 1 works as a mask.
  slots_.assign(std::max<std::size_t>(old.size() * 2, 1024), TSlot{});
  slotMask_ = slots_.size() - 1;
  for (const TSlot& slot : old) {
    if (!slot.NumberPlusOne) continue;
    // The stored hash places the slot again without reading its text, and as all the texts differ,
    // the first free slot will do.
    std::size_t at = slot.Hash & slotMask_;
    while (slots_[at].NumberPlusOne) at = (at + 1) & slotMask_;
    slots_[at] = slot;
  }
}

TdxSharedTextMap::~TdxSharedTextMap() { ReleaseAll(); }

TdxSharedTextMap& TdxSharedTextMap::operator=(TdxSharedTextMap&& Other) noexcept {
  // Without this test, assigning a map to itself would release its holds and lose its numbers.
  if (this == &Other) return *this;
  ReleaseAll();
  numbers_ = std::move(Other.numbers_);
  held_ = std::move(Other.held_);
  return *this;
}

// held_ has one item for each key learnt, so a number learnt under two keys is released twice,
// matching its two holds.
void TdxSharedTextMap::ReleaseAll() {
  if (!held_.empty()) TdxSharedTexts::Instance().Release(held_);
  held_.clear();
  numbers_.clear();
}

std::uint32_t TdxSharedTextMap::Find(std::uint32_t Key) const {
  return Key < numbers_.size() ? numbers_[Key] : TdxSharedTexts::kNotShared;
}

void TdxSharedTextMap::Learn(std::uint32_t Key, std::uint32_t Number) {
  // The first number learnt for a key stays; learning it again would take a second hold.
  if (Number == TdxSharedTexts::kNotShared || Find(Key) != TdxSharedTexts::kNotShared) return;
  // Grows to at least double: with 64 places, key 100 makes 128, and the new places read as not
  // learnt.
  if (Key >= numbers_.size())
    numbers_.resize(std::max<std::size_t>(Key + 1, numbers_.size() * 2), TdxSharedTexts::kNotShared);
  // Room first, so that the push after the hold cannot fail; doubled, since a column may hold
  // hundreds of thousands of distinct texts and a room grown one by one would copy them all each time.
  if (held_.size() == held_.capacity()) held_.reserve(std::max<std::size_t>(16, held_.capacity() * 2));
  TdxSharedTexts::Instance().AddHolders({&Number, 1});
  numbers_[Key] = Number;
  held_.push_back(Number);
}
