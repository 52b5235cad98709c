#include "dx/treelist/dxTLNodeStrings.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dx/treelist/dxTLNodeAllocator.h"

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

// A length takes one unit below 0x8000 (nearly every cell text), else two with the top bit set on
// the first: texts up to 2^31 units.
constexpr size_t kShortLengthLimit = 0x8000;

struct TStoredLength {
  uint32_t Length;
  size_t Units;
};

TStoredLength ReadLength(const char16_t* p) {
  if (p[0] < kShortLengthLimit) return {p[0], 1};
  return {((static_cast<uint32_t>(p[0]) & 0x7FFF) << 16) | static_cast<uint32_t>(p[1]), 2};
}

size_t LengthUnits(size_t n) { return n < kShortLengthLimit ? 1 : 2; }

size_t WriteLength(char16_t* p, size_t n) {
  if (n < kShortLengthLimit) {
    p[0] = static_cast<char16_t>(n);
    return 1;
  }
  p[0] = static_cast<char16_t>(kShortLengthLimit | (n >> 16));
  p[1] = static_cast<char16_t>(n & 0xFFFF);
  return 2;
}

// Where the entry that starts at Pos ends.
size_t EntryEnd(const char16_t* Block, size_t Pos) {
  const TStoredLength n = ReadLength(Block + Pos);
  return Pos + n.Units + n.Length;
}

}  // namespace

void TdxNodeStrings::TBlockFree::operator()(char16_t* Block) const {
  if (Block[1])
    FreeTreeListNode(Block, Block[1] * kRoomWordBytes);
  else
    delete[] Block;
}

TdxNodeStrings::TdxNodeStrings(const TdxNodeStrings& Other) { *this = Other; }

TdxNodeStrings& TdxNodeStrings::operator=(const TdxNodeStrings& Other) {
  if (this == &Other) return *this;
  if (!Other.block_) {
    block_.reset();
    return *this;
  }
  const size_t size = Other.BlockSize();
  char16_t* block = NewBlock(size);
  block[0] = Other.block_[0];
  std::memcpy(block + kHeaderUnits, Other.block_.get() + kHeaderUnits,
              (size - kHeaderUnits) * sizeof(char16_t));
  block_.reset(block);
  return *this;
}

size_t TdxNodeStrings::BlockSize() const {
  if (!block_) return 0;
  size_t pos = kHeaderUnits;
  for (int i = 0; i < Count(); ++i) pos = EntryEnd(block_.get(), pos);
  return pos;
}

void TdxNodeStrings::Split(std::u16string_view* Parts, int Count) const {
  int have = this->Count();
  size_t pos = kHeaderUnits;
  for (int i = 0; i < Count; ++i) {
    if (i < have) {
      const TStoredLength n = ReadLength(block_.get() + pos);
      Parts[i] = std::u16string_view(block_.get() + pos + n.Units, n.Length);
      pos += n.Units + n.Length;
    } else {
      Parts[i] = {};
    }
  }
}

void TdxNodeStrings::Write(const std::u16string_view* Parts, int Count) {
  if (Count == 0) {
    block_.reset();
    return;
  }
  size_t size = kHeaderUnits;
  for (int i = 0; i < Count; ++i) size += LengthUnits(Parts[i].size()) + Parts[i].size();
  std::unique_ptr<char16_t[], TBlockFree> block(NewBlock(size));
  block[0] = static_cast<char16_t>(Count);
  size_t pos = kHeaderUnits;
  for (int i = 0; i < Count; ++i) {
    pos += WriteLength(block.get() + pos, Parts[i].size());
    pos = static_cast<size_t>(std::copy(Parts[i].begin(), Parts[i].end(), block.get() + pos) - block.get());
  }
  block_ = std::move(block);  // the old block (which Parts may point into) goes only now
}

void TdxNodeStrings::Assign(const std::u16string_view* Parts, int Count) { Write(Parts, std::max(Count, 0)); }

std::u16string_view TdxNodeStrings::View(int Index) const {
  if (Index < 0 || Index >= Count()) return {};
  size_t pos = kHeaderUnits;
  for (int i = 0; i < Index; ++i) pos = EntryEnd(block_.get(), pos);
  const TStoredLength n = ReadLength(block_.get() + pos);
  return {block_.get() + pos + n.Units, n.Length};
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
    block_[0] = static_cast<char16_t>(Index);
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
  }
  std::fill(isPlaced_.begin(), isPlaced_.begin() + count, 0);
  const auto* block = static_cast<const char16_t*>(Strings.Block());
  size_t pos = kHeaderUnits;
  for (int i = 0; i < count; ++i) {
    const TStoredLength n = ReadLength(block + pos);
    texts_[static_cast<size_t>(i)].assign(block + pos + n.Units, n.Length);
    pos += n.Units + n.Length;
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
  isPlaced_[static_cast<size_t>(Index)] = 1;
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
  for (int i = 0; i < count_; ++i) views_[static_cast<size_t>(i)] = View(i);
  Strings.Assign(views_.data(), count_);
  // Written: nothing is left to read, and no text kept in place is looked at again.
  count_ = 0;
}
