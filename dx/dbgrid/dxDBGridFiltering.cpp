// The grid applying its filter: load-all mode hides the record nodes that fail the criteria (and
// brings them back into their groups when they pass again); every mode announces the expression
// and, when asked, filters the dataset.
#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

TdxDBGridFilter* TCustomdxDBGrid::Filter() const {
  if (!filter_) filter_ = std::make_unique<TdxDBGridFilter>(const_cast<TCustomdxDBGrid*>(this));
  return filter_.get();
}

void TCustomdxDBGrid::FilterChanged() {
  nodeFilterActive_ = false;
  UpdateFilterState();
}

void TCustomdxDBGrid::UpdateFilterState() {
  // The form or the grid is still being read, or the grid is going: the filter applies once loaded.
  if (IsLoadingControl() || ComponentState().Contains(csDestroying)) return;
  nodeFilterActive_ = !Filter()->IsEmpty();
  RefilterNodes();
  const TWeakComponent<TCustomdxDBGrid> self(this);  // the filter-changed handler may free the grid
  ApplyFilter();
  if (!self) return;
  // The filter status panel comes and goes with the filter and its FilterStatus: the rows move.
  LayoutChanged();
}

void TCustomdxDBGrid::PrepareFilterCriteria() { Filter()->LinkCriteria(); }

void TCustomdxDBGrid::RefilterNodes() {
  PrepareFilterCriteria();
  // A sum of a field no column holds is in the dataset's records only: a reload reads them again,
  // keeping or hiding each record by the filter as it goes.
  if (CanReloadForUnreadableSummaries()) {
    ReloadGrid();
    return;
  }
  FilterNodes(nullptr, true);
}

bool TCustomdxDBGrid::NodeMeetsFilter(TdxTreeListNode* Node) {
  if (!IsLoadAllMode() || !nodeFilterActive_) return true;
  return Filter()->EvaluateNode(Node);
}

bool TCustomdxDBGrid::GetNodeStoredText(TdxTreeListNode* Node, TdxDBTreeListColumn* Column,
                                        std::u16string_view& Text) {
  // A group row's value is its group's; a window row's is its record's (as GetNodeVariant reads).
  if (Node->HasChildren() || IsDataSetWindowMode()) return false;
  return TCustomdxDBTreeListControl::GetNodeStoredText(Node, Column, Text);
}

bool TCustomdxDBGrid::AcceptNodeByFilter(TdxTreeListNode* Node) {
  if (!IsLoadAllMode() || !nodeFilterActive_) return true;
  return FilterNodes(Node, false);
}

namespace {

// Records that come back take their place in record order among their siblings, as a load would
// have put them, unless the siblings that stayed (the first Stayed) stand in another order (a sorted
// column).
void RestoreRecordOrder(TCustomdxDBGrid* Grid, TdxTreeListNode* Parent, int Stayed) {
  std::vector<TdxTreeListNode*> children;
  const int count = Parent ? Parent->GetCount() : Grid->GetCount();
  for (int i = 0; i < count; ++i) children.push_back(Parent ? Parent->GetItem(i) : Grid->GetItem(i));
  for (int i = 1; i < Stayed; ++i)
    if (GridNode(children[i])->RecordIndex < GridNode(children[i - 1])->RecordIndex) return;
  std::stable_sort(children.begin(), children.end(), [](TdxTreeListNode* A, TdxTreeListNode* B) {
    return GridNode(A)->RecordIndex < GridNode(B)->RecordIndex;
  });
  // Detached from the end, each unlink is cheap; relinked through the roots. A group emptied on the
  // way closes, so it is opened again.
  const bool expanded = Parent && Parent->Expanded();
  for (int i = count - 1; i >= 0; --i) (Parent ? Parent->GetItem(i) : Grid->GetItem(i))->Detach();
  for (TdxTreeListNode* child : children) {
    child->AddToRoots();
    if (Parent) child->MoveRootToParent(Grid->GetCount() - 1, Parent);
  }
  if (expanded) Parent->SetExpanded(true);
}

// A walk over a million nodes scattered in memory asks the caches for the node kFilterPrefetchAhead
// steps on, and for the stored values and texts of the one half as far on, whose node has come by then.
// Always inlined: the compiler takes a function that only prefetches for one without effects and
// drops its calls.
constexpr size_t kFilterPrefetchAhead = 16;

template <class NodeAt>
[[gnu::always_inline]] inline void PrefetchFilterWalk(size_t Step, size_t Count, const NodeAt& nodeAt) {
  if (Step + kFilterPrefetchAhead < Count) {
    TdxDBGridNode* ahead = GridNode(nodeAt(Step + kFilterPrefetchAhead));
    __builtin_prefetch(ahead);
    __builtin_prefetch(&ahead->RecordIndex);
  }
  if (Step + kFilterPrefetchAhead / 2 < Count) GridNode(nodeAt(Step + kFilterPrefetchAhead / 2))->PrefetchStorage();
}

// Ask(node) for each node, asked in the order the nodes lie in memory: once grouping has reordered a
// million rows, tree order would send each reading of a node to another place in memory. Nodes are
// bucketed by address (a counting sort, about eight to a bucket), which is order enough for the
// caches.
template <class Ask>
std::vector<char> AskInMemoryOrder(const std::vector<TdxTreeListNode*>& Nodes, const Ask& ask) {
  std::vector<char> answers(Nodes.size());
  const auto address = [](const TdxTreeListNode* node) { return reinterpret_cast<uintptr_t>(node); };
  const auto below = [&](const TdxTreeListNode* a, const TdxTreeListNode* b) { return address(a) < address(b); };
  if (std::is_sorted(Nodes.begin(), Nodes.end(), below)) {
    for (size_t i = 0; i < Nodes.size(); ++i) {
      PrefetchFilterWalk(i, Nodes.size(), [&](size_t k) { return Nodes[k]; });
      answers[i] = ask(Nodes[i]);
    }
    return answers;
  }
  const auto [lowest, highest] = std::minmax_element(Nodes.begin(), Nodes.end(), below);
  const uintptr_t low = address(*lowest);
  const uintptr_t span = address(*highest) - low;
  const size_t wanted = Nodes.size() / 8 + 1;
  int shift = 0;
  while ((span >> shift) >= wanted) ++shift;
  std::vector<uint32_t> starts((span >> shift) + 2, 0);
  for (const TdxTreeListNode* node : Nodes) ++starts[((address(node) - low) >> shift) + 1];
  for (size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
  std::vector<uint32_t> order(Nodes.size());
  for (size_t i = 0; i < Nodes.size(); ++i) order[starts[(address(Nodes[i]) - low) >> shift]++] = static_cast<uint32_t>(i);
  for (size_t i = 0; i < order.size(); ++i) {
    PrefetchFilterWalk(i, order.size(), [&](size_t k) { return Nodes[order[k]]; });
    answers[order[i]] = ask(Nodes[order[i]]);
  }
  return answers;
}

bool IsInTree(TdxTreeListNode* Node, const std::vector<TdxTreeListNode*>& Hidden) {
  return std::find(Hidden.begin(), Hidden.end(), Node) == Hidden.end();
}

}  // namespace

bool TCustomdxDBGrid::FilterNodes(TdxTreeListNode* Node, bool Recalc) {
  // Outside load-all mode the nodes are the dataset's window: nothing to bring back or hide.
  if (!IsLoadAllMode() && PendingNodes().empty()) return true;
  // A record being edited is settled first, as the dataset's next move would settle it: its new
  // values decide whether it passes, and the notifications of its post may rebuild the nodes that
  // the walk below holds.
  if (!Node && GetDataLink()->Active()) GetDataSet()->CheckBrowseMode();
  std::vector<TdxTreeListNode*> failed;
  TdxTreeListNode* focused = nullptr;
  TdxCriteriaEvaluationScope prepared(*Filter()->Criteria());
  {
    TdxTreeListUpdateScope update(this);
    focused = FocusedNode();
    if (!Node) ClearSelection();
    ResetNodeReferences();
    std::vector<TdxTreeListNode*>& hidden = PendingNodes();
    if (Node) {
      if (!NodeMeetsFilter(Node)) failed.push_back(Node);
    } else {
      std::vector<TdxTreeListNode*> records;
      CollectRows(&records, nullptr);
      // Each record that comes back goes to the end of its list: a list's children before the first
      // one returned to it are those that stayed.
      struct TReturnedTo {
        TdxTreeListNode* Parent;
        int Stayed;
      };
      std::vector<TReturnedTo> parents;
      std::unordered_set<TdxTreeListNode*> parentSet;
      std::vector<TdxTreeListNode*> stillHidden;
      TGroupPathHint path;
      for (size_t i = hidden.size(); i-- > 0;) {
        PrefetchFilterWalk(hidden.size() - 1 - i, hidden.size(),
                           [&](size_t k) { return hidden[hidden.size() - 1 - k]; });
        TdxTreeListNode* node = hidden[i];
        if (!NodeMeetsFilter(node)) {
          stillHidden.push_back(node);
          continue;
        }
        // Its groups are found (or made) before it joins the roots, where a group made at the end
        // would stand after it.
        TdxTreeListNode* group =
            GroupCount() > 0 ? PlaceInGroups(GridNode(node), GridNode(node)->RecordIndex, &path) : nullptr;
        node->AddToRoots();
        if (group) node->MoveRootToParent(GetCount() - 1, group);
        if ((parents.empty() || parents.back().Parent != group) && parentSet.insert(group).second)
          parents.push_back({group, (group ? group->GetCount() : GetCount()) - 1});
      }
      hidden.assign(stillHidden.rbegin(), stillHidden.rend());
      for (const TReturnedTo& to : parents) RestoreRecordOrder(this, to.Parent, to.Stayed);
      // In a grid that sorts its records the ones back take their place by the sort, as a load puts them.
      if (!parents.empty()) ApplySorting();
      const std::vector<char> meets =
          AskInMemoryOrder(records, [this](TdxTreeListNode* node) { return NodeMeetsFilter(node); });
      for (size_t i = 0; i < records.size(); ++i)
        if (!meets[i]) failed.push_back(records[i]);
    }
    // Hidden in one pass: a million rows leaving one at a time would each renumber their siblings.
    const std::vector<TdxTreeListNode*> parents = DetachNodes(failed);
    // Groups left empty go, up the path.
    std::unordered_set<TdxTreeListNode*> freed;
    for (TdxTreeListNode* parent : parents) {
      while (parent && !freed.count(parent) && parent->GetCount() == 0) {
        TdxTreeListNode* outer = parent->Parent();
        if (parent == focused) focused = nullptr;
        freed.insert(parent);
        delete parent;
        parent = outer;
      }
    }
    hidden.insert(hidden.end(), failed.begin(), failed.end());
    if (!Node) {
      // Group rows stand for their first record, which may have changed.
      if (GroupCount() > 0) TakeFirstRecordIdentity();
      TdxTreeListNode* first = GetFirstNode();
      const bool keepFocus = focused && IsInTree(focused, hidden);
      // With the focus reset the dataset moves from its first record to the first row's.
      if (first && !keepFocus && GetDataLink()->Active()) LocateNodeRecord(GridNode(first), UseLocate());
      FocusFirstRoot();
      if (first && keepFocus) TCustomdxDBTreeListControl::SetFocusedNode(focused, GetFocusedColumn(), true);
    }
  }
  // A record that fails alone is gone; the summaries follow what is shown.
  if (Recalc) RefreshGroupsAndSummaries(Node && failed.size() == 1 && failed[0] == Node ? nullptr : Node);
  return failed.empty();
}

void TCustomdxDBGrid::ApplyFilter() {
  TDataSet* ds = DataSource() ? DataSource()->DataSet() : nullptr;
  String text;
  Filter()->GetFilterText(text);
  const TWeakComponent<TCustomdxDBGrid> self(this);  // the handler may free the grid
  if (OnFilterChanged) OnFilterChanged(this, ds, text);
  if (!self || !Filter()->AutoDataSetFilter() || !ds) return;
  ds->SetFilter(text);
  TFilterOptions options = ds->FilterOptions();
  if (Filter()->CaseInsensitive())
    options += TFilterOptions{foCaseInsensitive};
  else
    options -= TFilterOptions{foCaseInsensitive};
  ds->SetFilterOptions(options);
  ds->SetFiltered(!ds->Filter().empty());
}

void TCustomdxDBGrid::ForgetFilterColumn(TdxTreeListColumn* Column) {
  if (!filter_) return;
  // No condition may keep pointing at the column, whatever happens next.
  filter_->LinkCriteria();
  if (ComponentState().Contains(csDestroying)) return;
  // A column no condition names changes no row: without summaries to count again, its removal
  // filters nothing again.
  if (!filter_->Criteria()->FindItem(Column->Name()) && !HasSummaries()) return;
  filter_->Criteria()->RemoveColumnConditions(Column->Name());
  filter_->Changed();
}

// --- The engine's questions ---

bool TCustomdxDBGrid::IsFilterActive() { return Filter()->Active(); }

bool TCustomdxDBGrid::IsFiltered() { return !Filter()->IsEmpty(); }

String TCustomdxDBGrid::GetFilterText() {
  String text;
  Filter()->GetDisplayText(text);
  return text;
}

String TCustomdxDBGrid::GetClearFilterCaption() { return kClearFilterText; }

bool TCustomdxDBGrid::IsFilterStatusVisible() {
  switch (Filter()->FilterStatus()) {
    case fsNone:
      return false;
    case fsAlways:
      return true;
    default:
      return nodeFilterActive_ && !Filter()->IsEmpty();
  }
}

int TCustomdxDBGrid::GetHeaderFilterButtonState(int Column) {
  int state = TCustomdxDBTreeListControl::GetHeaderFilterButtonState(Column);
  if (state != 0 && Filter()->HasColumnCondition(GetDBColumn(Column))) state |= 8;
  return state;
}

void TCustomdxDBGrid::ClearFilter() { Filter()->Clear(); }
