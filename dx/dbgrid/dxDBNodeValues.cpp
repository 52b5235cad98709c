#include "dx/dbgrid/dxDBNodeValues.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBTL.h"
#include "dx/treelist/dxTLNodeAllocator.h"

// The data-aware nodes and their value rooms live in the tree list's pools, aligned for 8 bytes.
static_assert(alignof(TdxDBGridNode) <= kTreeListRoomAlignment && alignof(TdxDBTreeListNode) <= kTreeListRoomAlignment &&
              alignof(TdxNodeColumnValue) <= kTreeListRoomAlignment);
// Entries move between rooms as bytes; a boxed value's Variant moves with its pointer.
static_assert(std::is_trivially_copyable_v<TdxNodeColumnValue> && std::is_trivially_destructible_v<TdxNodeColumnValue>);
static_assert(sizeof(TdxNodeColumnValue) == 12);
// A million record rows: what few of them need (images, previews, group data) is kept apart, in a
// table by node, not behind a pointer in each. The row's next members lie over the value list's
// padding, or the row would take 112.
static_assert(sizeof(TdxDBGridNode) <= 104);

TdxNodeColumnValue::TdxNodeColumnValue(uint16_t Column, bool LookupKey, bool TextFromValue, const Variant& Value)
    : Column(Column), LookupKey(LookupKey), TextFromValue(TextFromValue), kind_(0), payload_{0, 0} {
  const TVarType kind = VarType(Value);
  kind_ = static_cast<uint8_t>(kind);
  switch (kind) {
    case varEmpty:
    case varNull: break;
    case varBoolean: Store<Int64>(Value.AsBoolean() ? 1 : 0); break;
    case varShortInt:
    case varByte:
    case varSmallint:
    case varWord:
    case varInteger:
    case varLongWord:
    case varInt64: Store<Int64>(Value.AsInt64()); break;
    case varCurrency: Store<Int64>(Value.AsCurrency().Scaled()); break;
    case varSingle:
    case varDouble: Store<double>(Value.AsDouble()); break;
    case varDate: Store<double>(Value.AsDateTime()); break;
    case varObject:
      kind_ = kObject;
      Store<TObject*>(Value.AsObject());
      break;
    default:
      kind_ = kBoxed;
      Store<Variant*>(new Variant(Value));
  }
}

Variant TdxNodeColumnValue::Value() const {
  switch (kind_) {
    case varEmpty: return Variant();
    case varNull: return Null();
    case varBoolean: return Variant(Load<Int64>() != 0);
    case varShortInt: return Variant(static_cast<int8_t>(Load<Int64>()));
    case varByte: return Variant(static_cast<uint8_t>(Load<Int64>()));
    case varSmallint: return Variant(static_cast<int16_t>(Load<Int64>()));
    case varWord: return Variant(static_cast<uint16_t>(Load<Int64>()));
    case varInteger: return Variant(static_cast<int32_t>(Load<Int64>()));
    case varLongWord: return Variant(static_cast<uint32_t>(Load<Int64>()));
    case varInt64: return Variant(static_cast<int64_t>(Load<Int64>()));
    case varCurrency: return Variant(Currency::FromScaled(Load<Int64>()));
    case varSingle: return Variant(static_cast<float>(Load<double>()));
    case varDouble: return Variant(Load<double>());
    case varDate: return VarFromDateTime(Load<double>());
    case kObject: return Variant(Load<TObject*>());
    default: return *BoxedValue();
  }
}

namespace {

constexpr size_t kMostEntries = std::numeric_limits<uint16_t>::max();
constexpr int32_t kMostColumn = std::numeric_limits<uint16_t>::max();

}  // namespace

TdxNodeValueList::~TdxNodeValueList() {
  if (!entries_) return;
  for (TdxNodeColumnValue& entry : Entries()) Release(entry);
  FreeTreeListNode(entries_, RoomSize(capacity_));
}

void TdxNodeValueList::Release(TdxNodeColumnValue& Entry) {
  if (Entry.Boxed()) delete Entry.BoxedValue();
}

void TdxNodeValueList::Reserve(size_t Count) {
  if (Count <= Capacity()) return;
  if (Count > kMostEntries)
    throw std::length_error("A node keeps at most 65535 column values");
  auto* entries = static_cast<TdxNodeColumnValue*>(AllocateTreeListNode(RoomSize(Count)));
  if (entries_) {
    std::memcpy(static_cast<void*>(entries), entries_, count_ * sizeof(TdxNodeColumnValue));
    FreeTreeListNode(entries_, RoomSize(capacity_));
  }
  entries_ = entries;
  capacity_ = static_cast<uint16_t>(Count);
}

void TdxNodeValueList::Add(int32_t Column, bool LookupKey, bool TextFromValue, const Variant& Value) {
  if (Column < 0 || Column > kMostColumn)
    throw std::out_of_range("A node keeps column values of columns 0 to 65535 only");
  if (Size() == Capacity()) Reserve(std::clamp<size_t>(Capacity() * 2, 4, std::max(kMostEntries, Size() + 1)));
  const TdxNodeColumnValue entry(static_cast<uint16_t>(Column), LookupKey, TextFromValue, Value);
  // After the entries of this column and the ones before it: a load adds in column order, so the
  // search stops at once.
  size_t at = count_;
  while (at > 0 && entries_[at - 1].Column > Column) --at;
  std::memmove(static_cast<void*>(entries_ + at + 1), entries_ + at, (count_ - at) * sizeof(TdxNodeColumnValue));
  std::memcpy(static_cast<void*>(entries_ + at), &entry, sizeof entry);
  ++count_;
}

void TdxNodeValueList::SortByColumn() {
  std::stable_sort(entries_, entries_ + count_,
                   [](const TdxNodeColumnValue& A, const TdxNodeColumnValue& B) { return A.Column < B.Column; });
}

std::span<TdxNodeColumnValue> TdxNodeValueList::ColumnEntries(int Column) {
  // A column at the end (one being filled or removed across a million rows) is told by the last
  // entry alone, which spares the halving's reads of the rest.
  if (count_ == 0 || entries_[count_ - 1].Column < Column) return {entries_ + count_, entries_ + count_};
  if (entries_[count_ - 1].Column == Column) {
    size_t first = count_ - 1;
    while (first > 0 && entries_[first - 1].Column == Column) --first;
    return {entries_ + first, entries_ + count_};
  }
  struct TByColumn {
    bool operator()(const TdxNodeColumnValue& A, int B) const { return A.Column < B; }
    bool operator()(int A, const TdxNodeColumnValue& B) const { return A < B.Column; }
  };
  auto [begin, end] = std::equal_range(entries_, entries_ + count_, Column, TByColumn());
  return {begin, end};
}

std::span<const TdxNodeColumnValue> TdxNodeValueList::ColumnEntries(int Column) const {
  return const_cast<TdxNodeValueList*>(this)->ColumnEntries(Column);
}

void TdxNodeValueList::RemoveColumn(int Column) {
  const std::span<TdxNodeColumnValue> removed = ColumnEntries(Column);
  if (removed.empty()) return;
  for (TdxNodeColumnValue& entry : removed) Release(entry);
  TdxNodeColumnValue* const end = entries_ + count_;
  std::memmove(static_cast<void*>(removed.data()), removed.data() + removed.size(),
               static_cast<size_t>(end - (removed.data() + removed.size())) * sizeof(TdxNodeColumnValue));
  count_ = static_cast<uint16_t>(count_ - removed.size());
}
