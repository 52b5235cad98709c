// Smart refresh: with egoSmartRefresh a change of the dataset that would reload every record only
// refreshes the node of the current record (a million-record list stays as loaded after a post).
#include <algorithm>

#include "dx/dbgrid/dxDBGrid.h"
#include "dx/treelist/dxTLRoutines.h"
#include "platform/data/DataSet.h"

namespace {

bool HasKey(TdxTreeListNode* Node, const Variant& Key) {
  const Variant& own = GridNode(Node)->KeyValue;
  return !VarIsNull(own) && !VarIsNull(Key) && CompareVariantValues(own, Key) == 0;
}

TdxTreeListNode* FirstLeaf(TdxTreeListNode* Node) {
  while (Node && Node->GetCount() > 0) Node = Node->GetItem(0);
  return Node;
}

}  // namespace

// Hands a data-set change to the grid's smart refresh first.
class TdxDBGridDataLink : public TdxDBTreeListControlDataLink {
 public:
  explicit TdxDBGridDataLink(TCustomdxDBGrid* Grid) : TdxDBTreeListControlDataLink(Grid), grid_(Grid) {}

 protected:
  void DataSetChanged() override {
    if (!grid_->RefreshSmartly()) TdxDBTreeListControlDataLink::DataSetChanged();
  }

 private:
  TCustomdxDBGrid* grid_;
};

std::unique_ptr<TdxDBTreeListControlDataLink> TCustomdxDBGrid::NewDataLink() {
  return std::make_unique<TdxDBGridDataLink>(this);
}

bool TCustomdxDBGrid::CanSmartRefresh() {
  TDataSet* ds = GetDataSet();
  if (!Options().Contains(egoSmartRefresh) || !ds || ds->Bof() || ds->Eof() || IsPartialLoadMode())
    return false;
  return !(GetCount() == 1 && GroupCount() > 0 && !GetItem(0)->HasChildren());
}

bool TCustomdxDBGrid::RefreshSmartly() {
  TDataSet* ds = GetDataSet();
  // Only where the change would reload every record: the other cases keep their own handling.
  if (!ds || locatingByKey_ || internalChange_ || skipRecordSync_ || IsDataSetWindowMode()) return false;
  const TDataSetState state = ds->State();
  if (state == dsEdit || state == dsInsert || state == dsSetKey || IsDataSetChangingByControls(ds))
    return false;
  if (!CanSmartRefresh()) return false;
  // A sum of a field no column holds is read from the dataset's records: only a full reload has them.
  if (HasSummaries() && !SummariesReadableFromNodes()) return false;
  // A record deleted (or added) elsewhere than through the grid takes (or wants) a row: refreshing the
  // current record's row alone would leave the deleted record's row shown.
  if (!changingNode_ && RecordRowCount() != ds->RecordCount()) return false;
  // A record the filter hid has no row to refresh; its new values may let it pass: the reload
  // decides.
  if (!changingNode_ && BoundKeyField() && !PendingNodes().empty()) {
    const Variant key = BoundKeyField()->AsVariant();
    auto holdsKey = [&](TdxTreeListNode* Node) { return HasKey(Node, key); };
    if (!FindNodeInTreeOrder(holdsKey) && std::any_of(PendingNodes().begin(), PendingNodes().end(), holdsKey))
      return false;
  }
  SmartRefreshRecord();
  FocusNodeByKey();
  return true;
}

int TCustomdxDBGrid::RecordRowCount() {
  auto count = [&](const auto& self, TdxTreeListNode* Parent) -> int {
    const int children = Parent ? Parent->GetCount() : GetCount();
    // A list of records (never mixed with groups) counts without a visit of each.
    if (children == 0 || !(Parent ? Parent->GetFirstChild() : GetItem(0))->HasChildren()) return children;
    int records = 0;
    for (int i = 0; i < children; ++i) records += self(self, Parent ? Parent->GetItem(i) : GetItem(i));
    return records;
  };
  return count(count, nullptr) + static_cast<int>(PendingNodes().size());
}

void TCustomdxDBGrid::SmartRefreshRecord() {
  TdxDBGridNode* changing = changingNode_;
  changingNode_ = nullptr;
  if (!BoundKeyField() || !Options().Contains(egoCanNavigation)) return;
  const Variant key = BoundKeyField()->AsVariant();
  TdxTreeListNode* holder = FindNodeInTreeOrder([&](TdxTreeListNode* Node) { return HasKey(Node, key); });
  // The node that was being changed (a new record's has no key yet) takes the record's key, unless
  // another node already shows that record: then it goes. A record that kept its key is refreshed
  // (the group row that carries its key, when it is its group's first, is no other row of it).
  if (TdxTreeListNode* leaf = FirstLeaf(FocusedNode());
      changing && leaf && (leaf == changing || HasKey(leaf, changing->KeyValue)) &&
      (!HasKey(leaf, key) || (holder && holder != leaf))) {
    if (holder && holder != leaf && !HasKey(changing, key)) {
      TdxTreeListNode* gone = leaf;
      FreeNodeWithEmptyParents(gone);
      FollowRefreshedRecord(nullptr);
      return;
    }
    RefreshCurrentRecord(nullptr, leaf);
    FollowRefreshedRecord(leaf);
    return;
  }
  if (!holder) return;
  RefreshCurrentRecord(nullptr, holder);
  FollowRefreshedRecord(holder);
}

void TCustomdxDBGrid::FollowRefreshedRecord(TdxTreeListNode* Node) {
  // The record's new values may take it out of the filter or into another group, and every sum
  // shown counts them.
  if (Node && nodeFilterActive_) {
    PrepareFilterCriteria();
    FilterNodes(Node, true);
    if (!TopVisibleNode()) FocusFirstRoot();
    return;
  }
  RefreshGroupsAndSummaries(Node);
}
