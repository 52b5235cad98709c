#include "dx/treelist/dxTLNodeStrings.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <stdexcept>
#include <vector>

#include "dx/treelist/dxTLNodeAllocator.h"
#include "dx/treelist/dxTLSharedTexts.h"
#include "platform/rtl/ScopeExit.h"

namespace {

// The count and the room's size come before the entries.
constexpr size_t kHeaderUnits = 2;
constexpr size_t kRoomWordBytes = 8;
constexpr size_t kMostPooledBytes = 512;

// An uninitialised block of Units, its header's room written.
char16_t* NewBlock(size_t Units) {
  const size_t bytes = Units * sizeof(char16_t);
  if (bytes > kMostPooledBytes) {
    auto* block = new char16_t[Units];
    block[1] = 0;
    return block;
  }
  const size_t words = (bytes + kRoomWordBytes - 1) / kRoomWordBytes;
  auto* block = static_cast<char16_t*>(AllocateTreeListNode(words * kRoomWordBytes));
  block[1] = static_cast<char16_t>(words);
  return block;
}

// An entry starts with one unit, or two, telling what follows: below 0x8000 the length of the text
// whose characters follow (nearly every cell text); from 0x8000 a length of up to 2^30 units in two;
// from 0xC000 the number of a shared text in the unit's low bits, and from 0xE000 one in two units.
constexpr size_t kShortLengthLimit = 0x8000;
constexpr char16_t kLongLengthMark = 0x8000;
constexpr char16_t kSharedMark = 0xC000;
constexpr char16_t kLongSharedMark = 0xE000;
constexpr size_t kLongestText = (size_t{1} << 30) - 1;
constexpr uint32_t kShortSharedLimit = 0x2000;
// The header's room unit: the room's size in words, and whether any entry is a shared text's.
constexpr char16_t kHoldsSharedFlag = 0x8000;
constexpr char16_t kRoomMask = 0x7FFF;

struct TEntry {
  size_t Units;  // the entry's units in the block, characters included
  uint32_t Shared;  // TdxSharedTexts::kNotShared for characters in the block
  std::u16string_view Text;
};

TEntry ReadEntry(const char16_t* p) {
  const char16_t first = p[0];
  if (first < kLongLengthMark) return {1u + first, TdxSharedTexts::kNotShared, {p + 1, first}};
  if (first < kSharedMark) {
    const size_t n = (static_cast<size_t>(first & 0x3FFF) << 16) | p[1];
    return {2 + n, TdxSharedTexts::kNotShared, {p + 2, n}};
  }
  const uint32_t number = first < kLongSharedMark ? static_cast<uint32_t>(first & 0x1FFF)
                                                  : (static_cast<uint32_t>(first & 0x1FFF) << 16) | p[1];
  return {first < kLongSharedMark ? 1u : 2u, number, TdxSharedTexts::Instance().Text(number)};
}

size_t EntryUnits(size_t Length, uint32_t Shared) {
  if (Shared != TdxSharedTexts::kNotShared) return Shared < kShortSharedLimit ? 1 : 2;
  return (Length < kShortLengthLimit ? 1 : 2) + Length;
}

// Writes the entry's leading units; the caller copies the characters of a text not shared.
size_t WriteEntryHead(char16_t* p, size_t Length, uint32_t Shared) {
  if (Shared != TdxSharedTexts::kNotShared) {
    if (Shared < kShortSharedLimit) {
      p[0] = static_cast<char16_t>(kSharedMark | Shared);
      return 1;
    }
    p[0] = static_cast<char16_t>(kLongSharedMark | (Shared >> 16));
    p[1] = static_cast<char16_t>(Shared & 0xFFFF);
    return 2;
  }
  if (Length < kShortLengthLimit) {
    p[0] = static_cast<char16_t>(Length);
    return 1;
  }
  p[0] = static_cast<char16_t>(kLongLengthMark | (Length >> 16));
  p[1] = static_cast<char16_t>(Length & 0xFFFF);
  return 2;
}

// The shared numbers of a block's or a write's entries: few, so on the stack.
class TSharedNumbers {
 public:
  explicit TSharedNumbers(size_t Count) : heap_(Count > kOnStack ? Count : 0), count_(Count) {}
  std::span<uint32_t> All() { return {heap_.empty() ? stack_.data() : heap_.data(), count_}; }

 private:
  static constexpr size_t kOnStack = 16;
  std::array<uint32_t, kOnStack> stack_;
  std::vector<uint32_t> heap_;
  size_t count_;
};

// The shared numbers among a block's first Count entries.
template <class Each>
void ForEachShared(const char16_t* Block, int Count, Each&& Visit) {
  size_t pos = kHeaderUnits;
  for (int i = 0; i < Count; ++i) {
    const TEntry e = ReadEntry(Block + pos);
    if (e.Shared != TdxSharedTexts::kNotShared) Visit(e.Shared);
    pos += e.Units;
  }
}

// Gives one more holder to (or takes one from) each shared text of the block's first Count entries.
void ChangeHolders(const char16_t* Block, int Count, bool Add) {
  if (!(Block[1] & kHoldsSharedFlag)) return;
  TSharedNumbers numbers(static_cast<size_t>(Count));
  size_t n = 0;
  ForEachShared(Block, Count, [&](uint32_t Number) { numbers.All()[n++] = Number; });
  if (Add)
    TdxSharedTexts::Instance().AddHolders(numbers.All().first(n));
  else
    TdxSharedTexts::Instance().Release(numbers.All().first(n));
}

}  // namespace

void TdxNodeStrings::ChangePackedHolders(uintptr_t Word, bool Add) {
  const auto count = static_cast<int>((Word >> kPackedCountShift) & kPackedCountMask);
  std::array<uint32_t, kMostPacked> numbers;
  size_t n = 0;
  for (int i = 0; i < count; ++i)
    if (const uint32_t entry = PackedEntry(Word, i)) numbers[n++] = entry - 1;
  if (Add)
    TdxSharedTexts::Instance().AddHolders(std::span(numbers).first(n));
  else
    TdxSharedTexts::Instance().Release(std::span(numbers).first(n));
}

void TdxNodeStrings::Free(uintptr_t Word) {
  if (!Word) return;
  if (Word & kPackedTag) {
    ChangePackedHolders(Word, false);
    return;
  }
  char16_t* block = BlockOf(Word);
  ChangeHolders(block, static_cast<int>(block[0]), false);
  if (const size_t words = block[1] & kRoomMask)
    FreeTreeListNode(block, words * kRoomWordBytes);
  else
    delete[] block;
}

void TdxNodeStrings::Replace(uintptr_t Word) {
  const uintptr_t old = word_;
  word_ = Word;
  Free(old);
}

TdxNodeStrings::TdxNodeStrings(const TdxNodeStrings& Other) { *this = Other; }

TdxNodeStrings& TdxNodeStrings::operator=(const TdxNodeStrings& Other) {
  if (this == &Other) return *this;
  if (!Other.word_ || Other.Packed()) {
    if (Other.Packed()) ChangePackedHolders(Other.word_, true);
    Replace(Other.word_);
    return *this;
  }
  const char16_t* source = BlockOf(Other.word_);
  const size_t size = Other.BlockSize();
  char16_t* block = NewBlock(size);
  block[0] = source[0];
  block[1] = static_cast<char16_t>(block[1] | (source[1] & kHoldsSharedFlag));
  std::memcpy(block + kHeaderUnits, source + kHeaderUnits, (size - kHeaderUnits) * sizeof(char16_t));
  ChangeHolders(block, static_cast<int>(block[0]), true);
  Replace(reinterpret_cast<uintptr_t>(block));
  return *this;
}

size_t TdxNodeStrings::BlockSize() const {
  const char16_t* block = BlockOf(word_);
  size_t pos = kHeaderUnits;
  for (int i = 0; i < Count(); ++i) pos += ReadEntry(block + pos).Units;
  return pos;
}

void TdxNodeStrings::Split(std::u16string_view* Parts, int Count) const {
  const int have = this->Count();
  if (Packed()) {
    for (int i = 0; i < Count; ++i) Parts[i] = View(i);
    return;
  }
  size_t pos = kHeaderUnits;
  for (int i = 0; i < Count; ++i) {
    if (i < have) {
      const TEntry e = ReadEntry(BlockOf(word_) + pos);
      Parts[i] = e.Text;
      pos += e.Units;
    } else {
      Parts[i] = {};
    }
  }
}

void TdxNodeStrings::Write(const std::u16string_view* Parts, int Count, const uint32_t* Known) {
  if (Count == 0) {
    Replace(0);
    return;
  }
  const auto count = static_cast<size_t>(Count);
  for (size_t i = 0; i < count; ++i)
    if (Parts[i].size() > kLongestText) throw std::length_error("A node's text holds at most 2^30 characters");
  TSharedNumbers shared(count);
  const std::span<uint32_t> numbers = shared.All();
  // The node's own texts, written again beside a changed one, are no new sightings.
  std::span<const char16_t> rewritten;
  if (word_ && !Packed()) rewritten = {BlockOf(word_), BlockSize()};
  TdxSharedTexts::Instance().Acquire({Parts, count}, numbers, rewritten,
                                     Known ? std::span<const uint32_t>(Known, count) : std::span<const uint32_t>());

  constexpr uint32_t kMostPackedNumber = kPackedEntryMask - 1;
  bool packs = Count <= kMostPacked;
  for (size_t i = 0; packs && i < count; ++i)
    packs = Parts[i].empty() || numbers[i] <= kMostPackedNumber;
  if (packs) {
    uintptr_t word = kPackedTag | (static_cast<uintptr_t>(Count) << kPackedCountShift);
    for (size_t i = 0; i < count; ++i)
      if (!Parts[i].empty()) word |= static_cast<uintptr_t>(numbers[i] + 1) << (kPackedFirstShift + i * kPackedBits);
    Replace(word);  // the old texts (which Parts may be) go only now
    return;
  }

  // The numbers are held from here: a block that fails to come gives them back.
  bool written = false;
  const TScopeExit releaseUnwritten([&] {
    if (written) return;
    std::vector<uint32_t> held;
    for (const uint32_t number : numbers)
      if (number != TdxSharedTexts::kNotShared) held.push_back(number);
    TdxSharedTexts::Instance().Release(held);
  });
  size_t size = kHeaderUnits;
  bool holdsShared = false;
  for (size_t i = 0; i < count; ++i) {
    size += EntryUnits(Parts[i].size(), numbers[i]);
    holdsShared |= numbers[i] != TdxSharedTexts::kNotShared;
  }
  char16_t* room = NewBlock(size);
  room[0] = static_cast<char16_t>(Count);
  if (holdsShared) room[1] = static_cast<char16_t>(room[1] | kHoldsSharedFlag);
  size_t pos = kHeaderUnits;
  for (size_t i = 0; i < count; ++i) {
    pos += WriteEntryHead(room + pos, Parts[i].size(), numbers[i]);
    if (numbers[i] == TdxSharedTexts::kNotShared)
      pos = static_cast<size_t>(std::copy(Parts[i].begin(), Parts[i].end(), room + pos) - room);
  }
  written = true;
  Replace(reinterpret_cast<uintptr_t>(room));  // the old block (which Parts may point into) goes only now
}

void TdxNodeStrings::Assign(const std::u16string_view* Parts, int Count, const uint32_t* Known) {
  Write(Parts, std::max(Count, 0), Known);
}

uint32_t TdxNodeStrings::SharedNumber(int Index) const {
  if (Index < 0 || Index >= Count()) return TdxSharedTexts::kNotShared;
  if (Packed()) {
    const uint32_t entry = PackedEntry(word_, Index);
    return entry ? entry - 1 : TdxSharedTexts::kNotShared;
  }
  const char16_t* block = BlockOf(word_);
  size_t pos = kHeaderUnits;
  for (int i = 0; i < Index; ++i) pos += ReadEntry(block + pos).Units;
  return ReadEntry(block + pos).Shared;
}

std::u16string_view TdxNodeStrings::View(int Index) const {
  if (Index < 0 || Index >= Count()) return {};
  if (Packed()) {
    const uint32_t entry = PackedEntry(word_, Index);
    return entry ? TdxSharedTexts::Instance().Text(entry - 1) : std::u16string_view();
  }
  const char16_t* block = BlockOf(word_);
  size_t pos = kHeaderUnits;
  for (int i = 0; i < Index; ++i) pos += ReadEntry(block + pos).Units;
  return ReadEntry(block + pos).Text;
}

void TdxNodeStrings::Set(int Index, const String& Text) {
  if (Index < 0) return;
  int count = std::max(Count(), Index + 1);
  std::vector<std::u16string_view> parts(count);
  Split(parts.data(), count);
  parts[Index] = Text;
  Write(parts.data(), count);
}

void TdxNodeStrings::Insert(int Index, const String& Text) {
  if (Index < 0) return;
  int count = std::max(Count(), Index);
  std::vector<std::u16string_view> parts(count);
  Split(parts.data(), count);
  parts.insert(parts.begin() + Index, Text);
  Write(parts.data(), count + 1);
}

void TdxNodeStrings::Delete(int Index) {
  if (Index < 0 || Index >= Count()) return;
  // The last text keeps its room until the block is next written: removing the last column from
  // every row need not copy each row's other texts.
  if (Index > 0 && Index == Count() - 1) {
    if (Packed()) {
      const unsigned shift = kPackedFirstShift + static_cast<unsigned>(Index) * kPackedBits;
      const uint32_t entry = PackedEntry(word_, Index);
      word_ &= ~((kPackedEntryMask << shift) | (kPackedCountMask << kPackedCountShift));
      word_ |= static_cast<uintptr_t>(Index) << kPackedCountShift;
      if (entry) {
        const uint32_t number = entry - 1;
        TdxSharedTexts::Instance().Release({&number, 1});
      }
      return;
    }
    char16_t* block = BlockOf(word_);
    size_t pos = kHeaderUnits;
    for (int i = 0; i < Index; ++i) pos += ReadEntry(block + pos).Units;
    const uint32_t shared = ReadEntry(block + pos).Shared;
    block[0] = static_cast<char16_t>(Index);
    if (shared != TdxSharedTexts::kNotShared) TdxSharedTexts::Instance().Release({&shared, 1});
    return;
  }
  int count = Count();
  std::vector<std::u16string_view> parts(count);
  Split(parts.data(), count);
  parts.erase(parts.begin() + Index);
  Write(parts.data(), count - 1);
}

void TdxNodeStringsBuffer::Load(const TdxNodeStrings& Strings) {
  // One pass over the block: reading entry by entry walks it from its start for each, which a node
  // of hundreds of columns pays for every column filled.
  const int count = Strings.Count();
  if (texts_.size() < static_cast<size_t>(count)) {
    texts_.resize(static_cast<size_t>(count));
    placed_.resize(static_cast<size_t>(count));
    isPlaced_.resize(static_cast<size_t>(count));
    known_.resize(static_cast<size_t>(count));
  }
  std::fill(isPlaced_.begin(), isPlaced_.begin() + count, 0);
  const auto* block = static_cast<const char16_t*>(Strings.Block());
  if (!block) {
    for (int i = 0; i < count; ++i) texts_[static_cast<size_t>(i)].assign(Strings.View(i));
    count_ = count;
    return;
  }
  size_t pos = kHeaderUnits;
  for (int i = 0; i < count; ++i) {
    const TEntry e = ReadEntry(block + pos);
    texts_[static_cast<size_t>(i)].assign(e.Text);
    pos += e.Units;
  }
  count_ = count;
}

std::u16string_view TdxNodeStringsBuffer::View(int Index) const {
  if (Index < 0 || Index >= count_) return {};
  const auto i = static_cast<size_t>(Index);
  return isPlaced_[i] ? placed_[i] : std::u16string_view(texts_[i]);
}

void TdxNodeStringsBuffer::Grow(int Index) {
  if (Index < count_) return;
  if (static_cast<size_t>(Index) >= texts_.size()) {
    texts_.resize(static_cast<size_t>(Index) + 1);
    placed_.resize(static_cast<size_t>(Index) + 1);
    isPlaced_.resize(static_cast<size_t>(Index) + 1);
    known_.resize(static_cast<size_t>(Index) + 1);
  }
  for (int i = count_; i < Index; ++i) {
    texts_[static_cast<size_t>(i)].clear();
    isPlaced_[static_cast<size_t>(i)] = 0;
  }
  count_ = Index + 1;
}

void TdxNodeStringsBuffer::Set(int Index, std::u16string_view Text) {
  if (Index < 0) return;
  Grow(Index);
  texts_[static_cast<size_t>(Index)].assign(Text);
  isPlaced_[static_cast<size_t>(Index)] = 0;
}

void TdxNodeStringsBuffer::SetInPlace(int Index, std::u16string_view Text) {
  if (Index < 0) return;
  Grow(Index);
  placed_[static_cast<size_t>(Index)] = Text;
  isPlaced_[static_cast<size_t>(Index)] = kPlaced;
}

void TdxNodeStringsBuffer::SetShared(int Index, uint32_t Number) {
  if (Index < 0) return;
  Grow(Index);
  placed_[static_cast<size_t>(Index)] = TdxSharedTexts::Instance().Text(Number);
  isPlaced_[static_cast<size_t>(Index)] = kShared;
  known_[static_cast<size_t>(Index)] = Number;
}

void TdxNodeStringsBuffer::KeepPlaced() {
  for (size_t i = 0; i < static_cast<size_t>(count_); ++i) {
    if (!isPlaced_[i]) continue;
    texts_[i].assign(placed_[i]);
    isPlaced_[i] = 0;
  }
}

void TdxNodeStringsBuffer::WriteTo(TdxNodeStrings& Strings) {
  views_.resize(static_cast<size_t>(count_));
  knownViews_.resize(static_cast<size_t>(count_));
  bool anyKnown = false;
  for (int i = 0; i < count_; ++i) {
    const auto at = static_cast<size_t>(i);
    views_[at] = View(i);
    const bool known = isPlaced_[at] == kShared;
    knownViews_[at] = known ? known_[at] : TdxSharedTexts::kNotShared;
    anyKnown |= known;
  }
  Strings.Assign(views_.data(), count_, anyKnown ? knownViews_.data() : nullptr);
  // Written: nothing is left to read, and no text kept in place is looked at again.
  count_ = 0;
}
