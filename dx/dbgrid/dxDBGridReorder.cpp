// A load-all grid answering a new order of the same records (its dataset sorted again): the nodes
// are put in the dataset's new order by their keys instead of being freed and filled again. Values,
// texts and footers stay what a reload would give, since the stored records did not change; the
// focus and the top row end where a reload leaves them.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/ScopeExit.h"

namespace {

bool IsIntegerKey(const TField* Key) {
  switch (Key->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
      return true;
    default:
      return false;
  }
}

// Nodes met in a scattered order are fetched this many places ahead, so a walk does not wait on
// memory once a node.
constexpr size_t kPrefetchAhead = 16;

// The loaded nodes by their integer keys, each taken once, held as their places in the list they
// were given in (4 bytes a node). Keys are mostly a table's counter, dense over their range: an
// array indexed by the key then serves instead of hashing a million of them, whose scattered
// look-ups were most of a header click.
class TGridNodesByKey {
 public:
  // False when a key is missing or repeated: the order cannot be told by keys then.
  bool Fill(const std::vector<TdxTreeListNode*>& Nodes) {
    const size_t count = Nodes.size();
    if (count == 0) return true;
    if (count >= kTaken) return false;
    Int64 low = 0, high = 0;
    for (size_t i = 0; i < count; ++i) {
      const Variant& key = GridNode(Nodes[i])->KeyValue;
      if (VarIsEmpty(key) || VarIsNull(key)) return false;
      const Int64 value = key.AsInt64();
      low = i == 0 ? value : std::min(low, value);
      high = i == 0 ? value : std::max(high, value);
    }
    low_ = low;
    const UInt64 span = static_cast<UInt64>(high) - static_cast<UInt64>(low);
    if (span < 2 * count + 1024) {
      dense_.assign(span + 1, kTaken);
      for (size_t i = 0; i < count; ++i) {
        std::uint32_t& place = dense_[static_cast<size_t>(GridNode(Nodes[i])->KeyValue.AsInt64() - low_)];
        if (place != kTaken) return false;
        place = static_cast<std::uint32_t>(i);
      }
    } else {
      sparse_.reserve(count);
      for (size_t i = 0; i < count; ++i)
        if (!sparse_.emplace(GridNode(Nodes[i])->KeyValue.AsInt64(), static_cast<std::uint32_t>(i)).second)
          return false;
    }
    return true;
  }
  // The place of Key's node in the list Fill was given, taken: kTaken when Key was taken before or
  // never loaded.
  std::uint32_t Take(Int64 Key) {
    if (!IsDense()) {
      auto found = sparse_.find(Key);
      return found == sparse_.end() ? kTaken : std::exchange(found->second, kTaken);
    }
    std::uint32_t* room = DenseRoom(Key);
    return room ? std::exchange(*room, kTaken) : kTaken;
  }
  // Keys in a new order land all over the table.
  void PrefetchRoomOf(Int64 Key) {
    if (std::uint32_t* room = IsDense() ? DenseRoom(Key) : nullptr) __builtin_prefetch(room, 1);
  }

  static constexpr std::uint32_t kTaken = UINT32_MAX;

 private:
  bool IsDense() const { return sparse_.empty() && !dense_.empty(); }
  // The dense room of Key, or nullptr when Key lies outside the table.
  std::uint32_t* DenseRoom(Int64 Key) {
    const UInt64 offset = static_cast<UInt64>(Key) - static_cast<UInt64>(low_);
    return Key < low_ || offset >= dense_.size() ? nullptr : &dense_[static_cast<size_t>(offset)];
  }

  Int64 low_ = 0;
  std::vector<std::uint32_t> dense_;
  std::unordered_map<Int64, std::uint32_t> sparse_;
};

}  // namespace

bool TCustomdxDBGrid::CanRearrangeLoadedNodes() {
  if (!IsLoadAllMode() || !loadedContent_ || !dataLink_->Active()) return false;
  // Nodes sorted by the grid itself stand in its order, not the dataset's.
  if (IsAutoSort() && GetSortedColumnCount() > 0) return false;
  // A reload fires these for the load or for each node; rearranging fires none of them.
  if (OnClearNodeData || OnRefreshNodeData || OnBeforeCalcSummary || OnCalcSummary || OnDeletion)
    return false;
  for (int i = 0; i < GetColumnCount(); ++i)
    if (GetDBColumn(i)->OnSummaryFooter) return false;
  // The footer is counted again from the rows, as a reload counts it from the records.
  if (!FootersReadableFromNodes()) return false;
  // A reload lists the selected nodes in the new order; rearranging would keep the old one.
  return GetSelectedCount() == 0 && !InplaceEditor();
}

bool TCustomdxDBGrid::CanReorderLoadedNodes() {
  if (!CanRearrangeLoadedNodes() || !BoundKeyField() || !IsIntegerKey(BoundKeyField())) return false;
  TdxDBGridLoadedContent now = CurrentLoadInputs();
  if (now.ValuesGeneration != loadedContent_->ValuesGeneration) return false;
  now.Generation = loadedContent_->Generation;
  return now == *loadedContent_;
}

bool TCustomdxDBGrid::ReorderLoadedNodes() {
  if (!CanReorderLoadedNodes()) return false;
  if (GroupCount() > 0) return ReorderGroupedNodes();
  TdxTreeListUpdateScope update(this);
  std::vector<TdxTreeListNode*> order;
  if (!PutRecordNodesInDataSetOrder(Roots(), order)) return false;
  RecountFooter(order);
  ReorderRoots(std::move(order));
  // Where a reload leaves them before the focus follows the current record.
  FocusFirstRoot();
  loadedContent_ = CurrentLoadInputs();
  return true;
}

bool TCustomdxDBGrid::ReadKeysInDataSetOrder(std::vector<Int64>& Keys) {
  TDataSet* ds = GetDataSet();
  TField* keyField = BoundKeyField();
  if (ds->ReadIntegerColumn(keyField, Keys)) return true;
  // A key the dataset does not store (a calculated one) is read record by record.
  // The walk's own announcement when the dataset's controls come back is this change, answered here.
  TValueScope<bool> reordering(reorderingNodes_, true);
  TDisableControlsScope disabled(ds);
  TValueScope<bool> internal(internalChange_, true);
  TDataSetPlaceScope back(ds);
  Keys.clear();
  for (ds->First(); !ds->Eof(); ds->Next()) {
    if (keyField->IsNull()) return false;
    Keys.push_back(keyField->AsLargeInt());
  }
  return true;
}

bool TCustomdxDBGrid::PutRecordNodesInDataSetOrder(const std::vector<TdxTreeListNode*>& Records,
                                                   std::vector<TdxTreeListNode*>& Ordered) {
  TGridNodesByKey nodeOfKey;
  if (!nodeOfKey.Fill(Records)) return false;
  Ordered.clear();
  Ordered.reserve(Records.size());
  // Each key found once and every node placed: the same records, only in another order.
  auto place = [&](Int64 Key) {
    const std::uint32_t at = nodeOfKey.Take(Key);
    if (at == TGridNodesByKey::kTaken) return false;
    Ordered.push_back(Records[at]);
    return true;
  };
  // The keys are read from the store as they are needed, so no copy of them all is held beside the
  // nodes' table.
  TDataSet* ds = GetDataSet();
  const std::vector<TRecordId>* rows = ds->StoredRecordRows();
  const int column = ds->StoredValueColumn(BoundKeyField());
  if (rows && column >= 0 && ds->StoredRecords().ColumnKind(column) == TStoreKind::Integer) {
    const TRecordStore& store = ds->StoredRecords();
    if (rows->size() != Records.size()) return false;
    for (size_t i = 0; i < rows->size(); ++i) {
      if (i + kPrefetchAhead < rows->size() && !store.IsNull((*rows)[i + kPrefetchAhead], column))
        nodeOfKey.PrefetchRoomOf(store.GetInt((*rows)[i + kPrefetchAhead], column));
      if (store.IsNull((*rows)[i], column) || !place(store.GetInt((*rows)[i], column))) return false;
    }
  } else {
    std::vector<Int64> keys;
    if (!ReadKeysInDataSetOrder(keys) || keys.size() != Records.size()) return false;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (i + kPrefetchAhead < keys.size()) nodeOfKey.PrefetchRoomOf(keys[i + kPrefetchAhead]);
      if (!place(keys[i])) return false;
    }
  }
  for (size_t i = 0; i < Ordered.size(); ++i) {
    if (i + kPrefetchAhead < Ordered.size())
      __builtin_prefetch(&GridNode(Ordered[i + kPrefetchAhead])->RecordIndex, 1);
    GridNode(Ordered[i])->RecordIndex = static_cast<int>(i);
  }
  return true;
}

bool TCustomdxDBGrid::UngroupLoadedNodes() {
  if (!groupingChanged_ || GroupCount() > 0 || !CanRearrangeLoadedNodes()) return false;
  // The same records in the same order: only the roots (the groups then) were counted otherwise.
  TdxDBGridLoadedContent now = CurrentLoadInputs();
  now.RootCount = loadedContent_->RootCount;
  if (now != *loadedContent_) return false;
  std::vector<TdxTreeListNode*> records;
  FindNodeInTreeOrder([&](TdxTreeListNode* node) {
    if (!node->HasChildren()) records.push_back(node);
    return false;
  });
  if (records.size() == static_cast<size_t>(GetCount())) return false;
  // Each record row knows its record's place in the dataset, which has not moved since the load.
  std::sort(records.begin(), records.end(), [](TdxTreeListNode* a, TdxTreeListNode* b) {
    return GridNode(a)->RecordIndex < GridNode(b)->RecordIndex;
  });
  {
    TdxTreeListUpdateScope update(this);
    TValueScope<bool> internal(internalChange_, true);
    BindGroupSummaryFields();
    RecountFooter(records);
    // Every record row is a root now: the count no longer depends on what the groups were.
    recordCount_ = static_cast<int>(records.size());
    PromoteLeavesToRoots(std::move(records));
    groupingChanged_ = false;
    FocusFirstRoot();
    loadedContent_ = CurrentLoadInputs();
  }
  FocusNodeByKey();
  if (OnReloadGroupList) OnReloadGroupList(this);
  return true;
}
