#include "dx/dbgrid/dxDBNodeValues.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBTL.h"
#include "dx/treelist/dxTLNodeAllocator.h"

// The data-aware nodes and their value rooms live in the tree list's pools, aligned for 8 bytes.
static_assert(alignof(TdxDBGridNode) <= kTreeListRoomAlignment && alignof(TdxDBTreeListNode) <= kTreeListRoomAlignment &&
              alignof(TdxNodeColumnValue) <= kTreeListRoomAlignment);
// Entries move between rooms as bytes; a boxed value's Variant moves with its pointer.
static_assert(std::is_trivially_copyable_v<TdxNodeColumnValue> && std::is_trivially_destructible_v<TdxNodeColumnValue>);
static_assert(sizeof(TdxNodeColumnValue) == 16);
// A million record rows: what few of them need (images, previews, group data) is kept apart.
static_assert(sizeof(TdxDBGridNode) <= 120);

TdxNodeColumnValue::TdxNodeColumnValue(int32_t Column, bool LookupKey, bool TextFromValue, const Variant& Value)
    : Column(Column), LookupKey(LookupKey), TextFromValue(TextFromValue), kind_(VarType(Value)), integer_(0) {
  switch (kind_) {
    case varEmpty:
    case varNull: break;
    case varBoolean: integer_ = Value.AsBoolean() ? 1 : 0; break;
    case varShortInt:
    case varByte:
    case varSmallint:
    case varWord:
    case varInteger:
    case varLongWord:
    case varInt64: integer_ = Value.AsInt64(); break;
    case varCurrency: integer_ = Value.AsCurrency().Scaled(); break;
    case varSingle:
    case varDouble: real_ = Value.AsDouble(); break;
    case varDate: real_ = Value.AsDateTime(); break;
    case varObject: object_ = Value.AsObject(); break;
    default:
      kind_ = kBoxed;
      boxed_ = new Variant(Value);
  }
}

Variant TdxNodeColumnValue::Value() const {
  switch (kind_) {
    case varEmpty: return Variant();
    case varNull: return Null();
    case varBoolean: return Variant(integer_ != 0);
    case varShortInt: return Variant(static_cast<int8_t>(integer_));
    case varByte: return Variant(static_cast<uint8_t>(integer_));
    case varSmallint: return Variant(static_cast<int16_t>(integer_));
    case varWord: return Variant(static_cast<uint16_t>(integer_));
    case varInteger: return Variant(static_cast<int32_t>(integer_));
    case varLongWord: return Variant(static_cast<uint32_t>(integer_));
    case varInt64: return Variant(static_cast<int64_t>(integer_));
    case varCurrency: return Variant(Currency::FromScaled(integer_));
    case varSingle: return Variant(static_cast<float>(real_));
    case varDouble: return Variant(real_);
    case varDate: return VarFromDateTime(real_);
    case varObject: return Variant(object_);
    default: return *boxed_;
  }
}

TdxNodeValueList::~TdxNodeValueList() {
  if (!block_) return;
  for (TdxNodeColumnValue& entry : Entries()) Release(entry);
  FreeTreeListNode(block_, RoomSize(block_->Capacity));
}

void TdxNodeValueList::Release(TdxNodeColumnValue& Entry) {
  if (Entry.Boxed()) delete Entry.boxed_;
}

void TdxNodeValueList::Reserve(size_t Count) {
  if (Count <= Capacity()) return;
  auto* block = static_cast<THeader*>(AllocateTreeListNode(RoomSize(Count)));
  const size_t count = Size();
  block->Count = static_cast<uint32_t>(count);
  block->Capacity = static_cast<uint32_t>(Count);
  if (block_) {
    std::memcpy(static_cast<void*>(block + 1), Data(), count * sizeof(TdxNodeColumnValue));
    FreeTreeListNode(block_, RoomSize(block_->Capacity));
  }
  block_ = block;
}

void TdxNodeValueList::Add(int32_t Column, bool LookupKey, bool TextFromValue, const Variant& Value) {
  if (Size() == Capacity()) Reserve(std::max<size_t>(4, Capacity() * 2));
  const TdxNodeColumnValue entry(Column, LookupKey, TextFromValue, Value);
  std::memcpy(static_cast<void*>(Data() + block_->Count), &entry, sizeof entry);
  ++block_->Count;
}

void TdxNodeValueList::RemoveColumn(int Column) {
  if (!block_) return;
  TdxNodeColumnValue* entries = Data();
  size_t kept = 0;
  for (size_t i = 0; i < block_->Count; ++i) {
    if (entries[i].Column == Column)
      Release(entries[i]);
    else
      entries[kept++] = entries[i];
  }
  block_->Count = static_cast<uint32_t>(kept);
}
