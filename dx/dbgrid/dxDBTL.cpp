/*
 * Shows a dataset as a tree, where each record names its parent by key, and keeps the focused node
 * and the current record in step. Changes to properties, columns or data lead through Reload or
 * ReloadNodes to LoadTree, which either reads all records in one pass or fetches only the roots
 * and the open branches; DoExpanding fetches a further branch when it is opened. Loading moves the
 * dataset's cursor, so LoadTree saves and restores the position. The flags internalChange_,
 * syncingFocus_, reloadingFromDataChange_ and ignoreNextDataChange_ stop a move on one side from
 * being answered by a move on the other.
 */
#include "dx/dbgrid/dxDBTL.h"

#include <algorithm>
#include <map>
#include <set>

#include "dx/dbgrid/dxDBColumnDefaults.h"
#include "dx/dbgrid/dxDBCtrlPublished.h"
#include "dx/dbgrid/dxDBTLInternal.h"
#include "dx/treelist/dxTLRoutines.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_IMPLEMENT_CLASS(TdxDBTreeListNode)
TRENVIK_IMPLEMENT_CLASS(TCustomdxDBTreeList)

TRENVIK_PUBLISHED(TdxDBTreeList) {
  P.Property("DataSource", &TdxDBTreeList::DataSource, &TdxDBTreeList::SetDataSource);
  P.Property("ParentField", &TdxDBTreeList::ParentField, &TdxDBTreeList::SetParentField);
  P.Property("RootValue", &TdxDBTreeList::RootValue, &TdxDBTreeList::SetRootValue);
  P.Property("ImageIndexFieldName", &TdxDBTreeList::ImageIndexFieldName,
             &TdxDBTreeList::SetImageIndexFieldName);
  P.Property("StateIndexFieldName", &TdxDBTreeList::StateIndexFieldName,
             &TdxDBTreeList::SetStateIndexFieldName);
  P.Property("SelectedIndex", &TdxDBTreeList::SelectedIndex, &TdxDBTreeList::SetSelectedIndex).Default(-1);
  P.Property("OptionsBehavior", &TdxDBTreeList::OptionsBehavior, &TdxDBTreeList::SetOptionsBehavior)
      .Default(kDefaultDBTreeListOptionsBehavior);
  P.Property("OptionsCustomize", &TdxDBTreeList::OptionsCustomize, &TdxDBTreeList::SetOptionsCustomize)
      .Default(kDefaultDBTreeListOptionsCustomize);
  P.Property("OptionsDB", &TdxDBTreeList::OptionsDB, &TdxDBTreeList::SetOptionsDB)
      .Default(kDefaultDBTreeListOptionsDB);
  P.Property("OptionsView", &TdxDBTreeList::OptionsView, &TdxDBTreeList::SetOptionsView)
      .Default(kDefaultDBTreeListOptionsView);
  dxdb_published::PublishDataAwareBase(P);
  // What only a tree shows: its lines, buttons and images.
  P.Property("Images", &TdxDBTreeList::Images, &TdxDBTreeList::SetImages);
  P.Property("StateImages", &TdxDBTreeList::StateImages, &TdxDBTreeList::SetStateImages);
  P.Property("PaintStyle", &TdxDBTreeList::PaintStyle, &TdxDBTreeList::SetPaintStyle).Default(psStandard);
  P.Property("ShowButtons", &TdxDBTreeList::ShowButtons, &TdxDBTreeList::SetShowButtons).Default(true);
  P.Property("ShowFooter", &TdxDBTreeList::ShowFooter, &TdxDBTreeList::SetShowFooter).Default(false);
  P.Property("ShowGrid", &TdxDBTreeList::ShowGrid, &TdxDBTreeList::SetShowGrid).Default(false);
  P.Property("ShowLines", &TdxDBTreeList::ShowLines, &TdxDBTreeList::SetShowLines).Default(true);
  P.Property("ShowRoot", &TdxDBTreeList::ShowRoot, &TdxDBTreeList::SetShowRoot).Default(true);
  dxtl_published::Colour(P, "TreeLineColor", &TdxDBTreeList::TreeLineColor, &TdxDBTreeList::SetTreeLineColor,
                         clGrayText);
  P.Property("TreeLineStyle", &TdxDBTreeList::TreeLineStyle, &TdxDBTreeList::SetTreeLineStyle).Default(tlDot);
  P.Event("OnColumnClick", &TdxDBTreeList::OnColumnClick);
  P.Event("OnColumnSorting", &TdxDBTreeList::OnColumnSorting);
  P.Event("OnGetImageIndex", &TdxDBTreeList::OnGetImageIndex);
  P.Event("OnGetSelectedIndex", &TdxDBTreeList::OnGetSelectedIndex);
  P.Event("OnGetStateIndex", &TdxDBTreeList::OnGetStateIndex);
  P.Event("OnGetUniqueKeyValue", &TdxDBTreeList::OnGetUniqueKeyValue);
  P.Event("OnMoveTo", &TdxDBTreeList::OnMoveTo);
}

using namespace dbtl_internal;

// Bookkeeping of a single LoadTree run, handed to each loading step. Known finds a node by key,
// both those present at the start and those added since. Reusable starts as a copy of it for a
// whole load and shrinks as records claim their nodes, so what is left at the end has no record
// any more; for a branch load it stays empty and nothing is removed.
struct TCustomdxDBTreeList::TLoadState {
  TNodeIndex Known;
  TNodeIndex Reusable;
  // Keys placed by this load: a record met twice (a parent cycle reached from the root) stops there.
  TKeySet Loaded;
  std::vector<TdxTreeListNode*> WithChildren;
};

TCustomdxDBTreeList::TCustomdxDBTreeList(TComponent* AOwner)
    : TCustomdxDBTreeListControl(AOwner), dataLink_(std::make_unique<TdxDBTreeListControlDataLink>(this)) {
  RegisterDBTreeListControl(this);
  // The default option sets' bits, with selection across parents (first word bit 11) and sorting by
  // several columns (second word bit 22), which no option of this control changes.
  SetOptionFlags(18615);
  SetOptionFlagsEx(71316534);
  SetHideFocusRect(false);
  SetHideSelection(false);
}

// The teardown happens in this body because virtual calls made after it no longer reach this
// class's overrides. The editor goes first and the nodes last, once the data link can no longer
// deliver changes for them.
TCustomdxDBTreeList::~TCustomdxDBTreeList() {
  DetachAndHideEditor();
  dataLink_->SetDataSource(nullptr);
  UnregisterDBTreeListControl(this);
  ClearNodes();
}

TClass TCustomdxDBTreeList::GetColumnClassForField(TField* Field) const {
  return DBTreeListDefaultColumns().ClassFor(Field);
}

// --- Properties ---

void TCustomdxDBTreeList::SetDataSource(TDataSource* Value) {
  if (Value == dataLink_->DataSource()) return;
  // The selection can consist of bookmarks, which mean nothing in another dataset, so it is
  // dropped before the switch.
  ClearSelection();
  dataLink_->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

void TCustomdxDBTreeList::SetParentField(const String& Value) {
  if (parentField_ == Value) return;
  parentField_ = Value;
  // Calling the link handler with the unchanged state is how the field name setters rebuild the
  // tree: it ends in RefreshDataLayout, which clears the nodes and binds the fields again.
  DoLinkActive(dataLink_->Active());
}

void TCustomdxDBTreeList::SetRootValue(const String& Value) {
  // A Null root value is never treated as equal, so assigning an empty text to it is stored and
  // reloads, although both stand for a Null root.
  if (!VarIsNull(rootValue_) && VarToStr(rootValue_) == Value) return;
  rootValue_ = Value;
  DoLinkActive(dataLink_->Active());
}

// Null and empty text both give Null. Otherwise the result depends on boundParentField_, so
// BindKeyFields has to run first; with no parent field bound the plain text comes back.
Variant TCustomdxDBTreeList::RootValueAsVariant() const {
  if (VarIsNull(rootValue_) || VarToStr(rootValue_).empty()) return Null();
  // Kept as text, compared as a value: the parent field's own kind of value is what Locate matches.
  if (boundParentField_ && IsValueFieldType(boundParentField_->DataType())) {
    try {
      // The target type is taken from the current record's parent value, with double standing in
      // when that value is Null. A root value of "0" thus becomes an integer 0 while the cursor is
      // on a record with an integer parent.
      return VarAsType(rootValue_, boundParentField_->AsVariant().Type() == varNull
                                       ? TVarType(varDouble)
                                       : boundParentField_->AsVariant().Type());
    } catch (const Exception&) {
      // Not a number: no record can have it as its parent, and the text finds none either.
    }
  }
  return rootValue_;
}

void TCustomdxDBTreeList::SetImageIndexFieldName(const String& Value) {
  if (imageIndexFieldName_ == Value) return;
  imageIndexFieldName_ = Value;
  DoLinkActive(dataLink_->Active());
}

void TCustomdxDBTreeList::SetStateIndexFieldName(const String& Value) {
  if (stateIndexFieldName_ == Value) return;
  stateIndexFieldName_ = Value;
  DoLinkActive(dataLink_->Active());
}

void TCustomdxDBTreeList::SetSelectedIndex(int Value) {
  if (selectedIndex_ == Value) return;
  selectedIndex_ = Value;
  // The index is stored in each node by FillNodeValues, so the nodes have to be filled again.
  DoLinkActive(dataLink_->Active());
}

void TCustomdxDBTreeList::SetOptionsDB(TdxDBTreeListOptionsDB Value) {
  if (Value == optionsDB_) return;
  const TdxDBTreeListOptionsDB old = optionsDB_;
  const auto switchedOn = [&](TdxDBTreeListOptionDB Option) {
    return Value.Contains(Option) && !old.Contains(Option);
  };
  const auto changed = [&](TdxDBTreeListOptionDB Option) { return Value.Contains(Option) != old.Contains(Option); };
  // Stored before the reload below, which reads the new options while it loads.
  optionsDB_ = Value;
  // The selection is kept by bookmark or by node: it cannot change its form.
  if (changed(etoUseBookmarks)) ClearSelection();
  // Other changes keep the nodes and their expansion.
  if (switchedOn(etoCanNavigation) || switchedOn(etoCheckHasChildren) || changed(etoLoadAllRecords))
    RefreshDataLayout();
}

// --- Loading ---

void TCustomdxDBTreeList::BindKeyFields() {
  // Cleared before the early return, so a closed dataset leaves no pointer to a field of the
  // previous one.
  boundParentField_ = boundImageIndexField_ = boundStateIndexField_ = nullptr;
  BindKeyField();
  TDataSet* ds = GetDataSet();
  if (!dataLink_->Active() || !ds) return;
  if (!parentField_.empty()) boundParentField_ = ds->FindField(parentField_);
  if (!imageIndexFieldName_.empty()) boundImageIndexField_ = ds->FindField(imageIndexFieldName_);
  if (!stateIndexFieldName_.empty()) boundStateIndexField_ = ds->FindField(stateIndexFieldName_);
}

// Walks the nodes and gives the first whose key matches, or null. The cost grows with the size of
// the tree, which is why a load uses the Known index instead.
TdxTreeListNode* TCustomdxDBTreeList::FindNodeByKey(const Variant& Key) const {
  return FindNodeInTreeOrder([&](TdxTreeListNode* n) { return SameValue(TreeNode(n)->KeyValue, Key); });
}

// With a null Node the whole tree is brought up to date, reusing nodes whose keys still exist;
// otherwise only the children of Node are added. Does nothing while the control is loading or the
// dataset is closed.
void TCustomdxDBTreeList::LoadTree(TdxTreeListNode* Node) {
  TDataSet* ds = GetDataSet();
  if (IsLoadingControl() || !ds || !ds->Active()) return;
  // While this is set, DoDataChanged, FocusCurrentRecordNode and LocateNodeRecord ignore the
  // cursor moves made below, and DoExpanding does not start a second load when a node is expanded
  // from here.
  TValueScope<bool> internal(internalChange_, true);
  BindKeyFields();
  if (IsKeyFieldMissing()) return;
  BindPreviewField();
  if (IsLoadAllRecords()) {
    BindColumnFields();
    DoBeforeCalcSummary();
  }
  TdxTreeListUpdateScope update(this);
  TDisableControlsScope disabled(ds);
  // Unposted changes are given up here, before the cursor starts to move.
  if (IsEditState(ds)) ds->Cancel();
  const TBookmark bookmark = ds->GetBookmark();
  const bool wasBof = ds->Bof(), wasEof = ds->Eof();

  TLoadState state;
  // Returning false each time keeps the search going, so it visits the whole tree.
  FindNodeInTreeOrder([&](TdxTreeListNode* n) {
    state.Known.emplace(TreeNode(n)->KeyValue, n);
    return false;
  });
  if (!Node) state.Reusable = state.Known;

  if (IsLoadAllRecords()) {
    LoadAll(state);
  } else if (Node) {
    // The branch's records are new to the tree; a record shown already comes back only through a
    // parent cycle and is not shown twice.
    for (auto& [key, n] : state.Known) state.Loaded.insert(key);
    LoadChildren(state, Node, TreeNode(Node)->KeyValue, nullptr);
  } else {
    // Both values belong to the record that was current on entry and must be read before
    // LoadChildren moves the cursor.
    const Variant key = BoundKeyField()->AsVariant();
    const Variant parent = boundParentField_->AsVariant();
    LoadChildren(state, nullptr, RootValueAsVariant(), nullptr);
    // The current record may lie in a branch that is not loaded. If its parents lead up to the
    // root value, that path is opened so the record gets a node; otherwise it stays out of the
    // tree.
    if (BoundKeyField() != boundParentField_ && !state.Known.contains(key) && IsInRootChain(parent))
      LoadAncestorChain(state, parent);
  }

  // Nodes whose records are gone, deepest first so that no freed parent takes a freed child along.
  std::vector<TdxTreeListNode*> stale;
  for (auto& [key, n] : state.Reusable) stale.push_back(n);
  std::sort(stale.begin(), stale.end(), [](auto* a, auto* b) { return a->GetLevel() > b->GetLevel(); });
  for (TdxTreeListNode* n : stale) {
    // A record that still exists may hang under a node that is going away. It is moved to the
    // roots first, or deleting the parent would take it too.
    while (n->GetCount()) {
      TdxTreeListNode* child = n->GetFirstChild();
      child->Detach();
      child->AddToRoots();
    }
    delete n;
  }
  for (TdxTreeListNode* n : state.WithChildren) n->SetHasChildren(true);
  if (!TopVisibleNode()) FocusFirstRoot();
  ApplySorting();

  if (!bookmark.empty() && ds->BookmarkValid(bookmark)) ds->GotoBookmark(bookmark);
  // Going to a bookmark clears the Bof and Eof states. One step back from the first record, or
  // forward from the last, lands on the same record and sets the state again.
  if (wasBof && !ds->Bof()) ds->Prior();
  if (wasEof && !ds->Eof()) ds->Next();
}

// Reads the dataset once from start to end, adding or refreshing a node and the footer values for
// each record. RootValue plays no part here: a record whose parent is Null or unknown stays a
// root.
void TCustomdxDBTreeList::LoadAll(TLoadState& State) {
  TDataSet* ds = GetDataSet();
  int records = 0;
  for (ds->First(); !ds->Eof(); ds->Next(), ++records) {
    AddOrRefreshNode(State, BoundKeyField()->AsVariant(), boundParentField_->AsVariant());
    AccumulateFooter();
  }
  FinishFooter(records);
  // A child read before its parent went to the roots: put it under the parent now, unless the
  // parent lies below it (a parent cycle in the data).
  for (int i = GetCount() - 1; i >= 0; --i) {
    auto* root = TreeNode(GetItem(i));
    auto it = State.Known.find(root->ParentValue);
    if (VarIsNull(root->ParentValue) || it == State.Known.end()) continue;
    if (root->CanMove(it->second, natlAddChild)) root->InternalMove(it->second, natlAddChild);
  }
}

// Gives the node for the record under the cursor, reusing an old one so that it keeps its
// expansion. The cursor must be on that record, since FillNodeValues reads the fields directly. A
// Null or unknown Parent puts the node among the roots.
TdxTreeListNode* TCustomdxDBTreeList::AddOrRefreshNode(TLoadState& State, const Variant& Key,
                                                       const Variant& Parent) {
  State.Loaded.insert(Key);
  TdxTreeListNode* node = nullptr;
  if (auto it = State.Reusable.find(Key); it != State.Reusable.end()) {
    node = it->second;
    State.Reusable.erase(it);
  }
  auto parent = State.Known.find(Parent);
  TdxTreeListNode* parentNode = VarIsNull(Parent) || parent == State.Known.end() ? nullptr : parent->second;
  if (!node) {
    node = parentNode ? parentNode->AddChild() : Add();
    State.Known.emplace(Key, node);
  } else {
    // A node can carry the right ParentValue and still sit elsewhere, for instance as a root
    // because its parent was unknown earlier, so the actual position is checked as well.
    const bool placed = node->Parent() ? SameValue(TreeNode(node->Parent())->KeyValue, Parent) : !parentNode;
    if (!SameValue(TreeNode(node)->ParentValue, Parent) || !placed) {
      // If record 5 changes its parent from 2 to 9 and 9 has no node yet, the node goes to the
      // roots; LoadAll puts it under 9 after the pass.
      if (parentNode && node->CanMove(parentNode, natlAddChild)) {
        node->InternalMove(parentNode, natlAddChild);
      } else if (node->Parent()) {
        node->Detach();
        node->AddToRoots();
      }
    }
  }
  // Set only now, because the test above compares the new parent with the old one.
  TreeNode(node)->ParentValue = Parent;
  FillNodeValues(node);
  return node;
}

// Adds nodes for the records whose parent is ParentKey, then goes down into those children that
// are expanded. The children are handled in a second loop because each Locate there moves the
// cursor away from the siblings being read.
void TCustomdxDBTreeList::LoadChildren(TLoadState& State, TdxTreeListNode* Parent, const Variant& ParentKey,
                                       std::vector<TdxTreeListNode*>* Collect) {
  TDataSet* ds = GetDataSet();
  if (!ds->Locate(parentField_, ParentKey, {})) return;
  std::vector<TdxTreeListNode*> produced;
  // Stops at the first record with another parent, so the dataset must keep siblings next to each
  // other. With parents in the order 1, 1, 2, 1, only the first two records are read for parent 1.
  for (; !ds->Eof() && SameValue(boundParentField_->AsVariant(), ParentKey); ds->Next()) {
    const Variant key = BoundKeyField()->AsVariant();
    if (State.Loaded.contains(key)) continue;
    TdxTreeListNode* node = AddOrRefreshNode(State, key, ParentKey);
    produced.push_back(node);
    if (Collect) Collect->push_back(node);
  }
  // A known parent's children include those loaded before; the roots are what this pass made.
  std::vector<TdxTreeListNode*> parentsChildren;
  if (Parent)
    for (int i = 0; i < Parent->GetCount(); ++i) parentsChildren.push_back(Parent->GetItem(i));
  for (TdxTreeListNode* child : Parent ? parentsChildren : produced) {
    const Variant key = TreeNode(child)->KeyValue;
    // Expanded children are loaded at once, which restores the open branches on a reload. For
    // collapsed ones a single Locate tells whether any child exists, and without
    // etoCheckHasChildren even that query is saved.
    if (child->Expanded()) {
      LoadChildren(State, child, key, nullptr);
    } else if (!optionsDB_.Contains(etoCheckHasChildren) || ds->Locate(parentField_, key, {})) {
      State.WithChildren.push_back(child);
    }
  }
}

// Climbs from parent to parent and tells whether the root value is reached. With root 0, parent 3
// leads to record 3, then to its parent 1, then to 0, which gives true. A Null, a missing record
// or a key met twice ends the climb with false. The cursor is left wherever the search stopped.
bool TCustomdxDBTreeList::IsInRootChain(const Variant& ParentValue) {
  TDataSet* ds = GetDataSet();
  const Variant root = RootValueAsVariant();
  TKeySet seen;
  for (Variant v = ParentValue;;) {
    // Tested before the Null check, so that a Null root value can be reached too.
    if (SameValue(v, root)) return true;
    if (VarIsNull(v) || !seen.insert(v).second) return false;
    if (!ds->Locate(KeyField(), v, {})) return false;
    v = boundParentField_->AsVariant();
  }
}

void TCustomdxDBTreeList::LoadAncestorChain(TLoadState& State, const Variant& ParentValue) {
  TDataSet* ds = GetDataSet();
  const Variant root = RootValueAsVariant();
  std::vector<Variant> chain;
  TKeySet seen;
  for (Variant v = ParentValue; !SameValue(v, root) && !VarIsNull(v) && seen.insert(v).second;) {
    chain.push_back(v);
    if (!ds->Locate(KeyField(), v, {})) break;
    v = boundParentField_->AsVariant();
  }
  // The chain was gathered from the nearest parent upwards and is opened from the top down,
  // because loading one level creates the node needed for the next. For the chain 3, 1, node 1 is
  // opened first, which brings in node 3.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    auto found = State.Known.find(*it);
    if (found == State.Known.end()) return;
    TdxTreeListNode* node = found->second;
    if (node->GetCount() == 0) LoadChildren(State, node, *it, nullptr);
    // Expanded only after its children are loaded: internalChange_ is set during a load, so
    // DoExpanding would not fetch them.
    node->SetExpanded(true);
  }
}

// With ClearFirst the nodes and their expansion are thrown away; without it LoadTree matches the
// existing nodes by key and open branches stay open.
void TCustomdxDBTreeList::Reload(bool ClearFirst) {
  {
    TdxTreeListUpdateScope update(this);
    CloseEditor();
    if (ClearFirst) {
      ClearSelection();
      ClearNodes();
    }
    RefreshColumns();
    ReloadNodes();
  }
  // Comes after the block so that the update scope is closed before the focus moves.
  FocusCurrentRecordNode();
}

void TCustomdxDBTreeList::ReloadNodes() {
  TdxTreeListUpdateScope update(this);
  pendingRecordNode_ = nullptr;  // the new record's node is one of the others once it is posted
  LoadTree(nullptr);
}

void TCustomdxDBTreeList::RefreshDataLayout() { Reload(true); }

void TCustomdxDBTreeList::PreviewLengthChanged() {
  // The nodes hold their previews cut when filled; a load that keeps them keeps the open branches.
  if (!IsLoadingControl() && !IsDestroying() && GetDataLink()->Active()) Reload(false);
}

void TCustomdxDBTreeList::SummaryDefinitionChanged() {
  // The footers are taken by a whole load; one that keeps the nodes shows the new kinds.
  if (!IsLoadingControl() && !IsDestroying() && GetDataLink()->Active() && IsLoadAllRecords())
    Reload(false);
  else
    LayoutChanged();
}

void TCustomdxDBTreeList::Loaded() {
  {
    // LoadTree returns at once while this flag is set, so whatever the base class triggers loads
    // nothing, and the call below does a single load.
    TValueScope<bool> loading(LoadingControlFlag(), true);
    TdxTreeListUpdateScope update(this);
    TCustomdxDBTreeListControl::Loaded();
  }
  RefreshDataLayout();
}

void TCustomdxDBTreeList::ColumnFieldChanged(TdxDBTreeListColumn*) {
  // Drops calls that come back in while the rebuild is running, so rebuilds do not nest.
  if (columnChangeLock_) return;
  TValueScope<bool> lock(columnChangeLock_, true);
  RefreshDataLayout();
}

// --- Following the dataset ---

void TCustomdxDBTreeList::FocusCurrentRecordNode() {
  if (internalChange_ || IsKeyFieldMissing() || !CanNavigate() || !dataLink_->Active()) return;
  const Variant key = BoundKeyField()->AsVariant();
  TdxTreeListNode* node = FindNodeByKey(key);
  // With branches loaded on demand the record may have no node yet. A reload opens the path to it;
  // if it still has none, for example because its parents never reach the root value, the focus
  // stays where it is.
  if (!node) {
    ReloadNodes();
    node = FindNodeByKey(key);
  }
  if (!node) return;
  TValueScope<bool> syncing(syncingFocus_, true);
  MakeNodeVisible(node);
  // Row lookups walk the whole tree while the row cache is stale: build it once first.
  RefreshNodeCache();
  TCustomdxDBTreeListControl::SetFocusedNode(node, GetFocusedColumn(), true);
}

void TCustomdxDBTreeList::SyncFocusWithRecord() {
  TDataSet* ds = GetDataSet();
  if (!dataLink_->Active() || IsLoadingControl() || !ds || !ds->Active()) return;
  TValueScope<bool> syncing(syncingFocus_, true);
  // During a reload started by DoDataChanged the focus is left alone, as that method sets it
  // itself once the nodes are in place.
  if (!reloadingFromDataChange_) FocusCurrentRecordNode();
  SyncEditorWithField();
}

// Moves the dataset to the record of Node. True means the focus may move, also when no record move
// was needed or allowed; false comes only from a Locate that fails.
bool TCustomdxDBTreeList::LocateNodeRecord(TdxTreeListNode* Node, const Variant& Key) {
  if (internalChange_) return true;
  if (BoundKeyField() && SameValue(BoundKeyField()->AsVariant(), Key) && FocusedNode() == Node) return true;
  if (!CanNavigate() || !BoundKeyField()) return true;
  TDataSet* ds = GetDataSet();
  // While the dataset is being edited the flag stays false, so the handlers still respond to what
  // leaving the edited record sets off. Otherwise the move is treated as the control's own.
  TValueScope<bool> internal(internalChange_, !IsEditState(ds));
  // DoDataChanged uses this up on the first change it sees. The scope restores the flag even when
  // no change arrives, so a later one is not swallowed.
  TValueScope<bool> ignore(ignoreNextDataChange_, true);
  return ds->Locate(KeyField(), Key, {});
}

void TCustomdxDBTreeList::SetFocusedNode(TdxTreeListNode* Node, int Column, bool MakeVisible) {
  if (!Node) return;
  // Moving to the record can cause a reload that deletes Node. The watch tells afterwards whether
  // the pointer may still be used, and the scope exit ends it on each way out.
  WatchNode(Node);
  TScopeExit unwatch([&] { UnwatchNode(Node); });
  if (!syncingFocus_ && !reloadingFromDataChange_ && !LocateNodeRecord(Node, TreeNode(Node)->KeyValue))
    return;
  if (IsNodeWatched(Node)) TCustomdxDBTreeListControl::SetFocusedNode(Node, Column, MakeVisible);
}

void TCustomdxDBTreeList::DoLinkActive(bool Active) {
  if (!Active) CloseEditor();
  // Also right for a link that has just closed: the nodes are cleared first and LoadTree then
  // finds no active dataset, which leaves the tree empty.
  RefreshDataLayout();
}

// Decides how much a change in the dataset costs: nothing, a focus move, one added node or a
// reload. The order of the tests matters, as the cheaper answers must be ruled out before the
// reload at the end.
void TCustomdxDBTreeList::DoDataChanged() {
  if (SelectionLockCount() == 0 && OnChangeNodeEx && !ReportNodeChange()) return;
  if (ignoreNextDataChange_) {
    ignoreNextDataChange_ = false;
    return;
  }
  TDataSet* ds = GetDataSet();
  if (internalChange_ || !ds) return;
  if (IsDataSetChangingByControls(ds)) {
    DoScroll(0);
    return;
  }
  // A new record gets one node of its own; once pendingRecordNode_ is set, further changes during
  // the insert fall through to the next test and do nothing.
  if (ds->State() == dsInsert && !pendingRecordNode_ && !IsKeyFieldMissing()) {
    InsertNodeForNewRecord();
    // A new record is typed from its first column when the user asked for that.
    if (optionsDB_.Contains(etoResetColumnFocus)) SetFocusedColumn(0);
    return;
  }
  if (ds->State() == dsEdit || ds->State() == dsSetKey || ds->State() == dsInsert) return;
  {
    // While nodes are moved and removed, this keeps SetFocusedNode from moving the dataset along
    // with them.
    TValueScope<bool> reloading(reloadingFromDataChange_, true);
    ReloadNodes();
  }
  FocusCurrentRecordNode();
}

void TCustomdxDBTreeList::DoRecordChanged(TField* Field) {
  TDataSet* ds = GetDataSet();
  if (ds && ds->State() == dsInsert && !internalChange_) newRecordTouched_ = true;
  // The record being inserted is only marked as touched; refreshing the focused node applies to
  // records that already exist.
  if (!ds || ds->State() == dsInsert || ds->State() == dsSetKey) return;
  TdxTreeListNode* node = FocusedNode();
  RefreshCurrentRecord(Field, node);
}

TdxTreeListNode* TCustomdxDBTreeList::GetNavigationNode(TdxTreeListNode* Node, int Kind, bool IgnoreExpansion) {
  // The children of an unopened branch have no nodes yet, so the base class could not step into
  // it. Expanding runs DoExpanding, which loads them.
  if (Node && Kind == 2 && IgnoreExpansion && !IsLoadAllRecords() && Node->HasChildren() && !Node->Expanded())
    Node->SetExpanded(true);
  return TCustomdxDBTreeListControl::GetNavigationNode(Node, Kind, IgnoreExpansion);
}

// The argument is not used: the node is found from the current record's key, not by counting rows.
void TCustomdxDBTreeList::DoScroll(int) {
  SyncFocusWithRecord();
  if (OptionsDB().Contains(etoSyncSelection)) SyncSelection();
  DoChangeNodeEx();
}

void TCustomdxDBTreeList::RefreshNodeFromRecord(TdxTreeListNode*& Node) {
  // The values come from the current record, so Node must be the node of that record.
  if (Node && CanNavigate() && BoundKeyField()) FillNodeValues(Node);
  if (Node) InvalidateNode(Node);
}

void TCustomdxDBTreeList::DoExpanding(TdxTreeListNode* Node, bool& Allow) {
  TCustomdxDBTreeListControl::DoExpanding(Node, Allow);
  if (!Allow || IsLoadAllRecords() || Node->GetCount() > 0 || internalChange_) return;
  LoadTree(Node);
  // Without etoCheckHasChildren a collapsed node is taken to have children. If the load finds
  // none, its button goes and the expansion is refused.
  Node->SetHasChildren(Node->GetCount() > 0);
  Allow = Node->GetCount() > 0;
}

// --- Node contents ---

void TCustomdxDBTreeList::FillNodeValues(TdxTreeListNode* Node) {
  TCustomdxDBTreeListControl::FillNodeValues(Node);
  if (boundImageIndexField_) Node->SetImageIndex(boundImageIndexField_->AsInteger());
  if (boundStateIndexField_) Node->SetStateIndex(boundStateIndexField_->AsInteger());
  // Has to follow SetImageIndex, because with etoUseImageIndexForSelected the selected image is
  // copied from the node.
  Node->SetSelectedIndex(optionsView_.Contains(etoUseImageIndexForSelected) ? Node->ImageIndex() : selectedIndex_);
  DoRefreshNodeData(Node);
}

String TCustomdxDBTreeList::GetPreviewText(TdxTreeListNode* Node) {
  String text = TreeNode(Node)->PreviewText();
  // The handler works on a local copy, so the preview stored in the node stays as it was filled.
  if (OnGetPreviewText) OnGetPreviewText(this, Node, text);
  return text;
}

// --- Deleting ---

void TCustomdxDBTreeList::CollectSubtreeKeys(TdxDBTreeListNode* Node, std::vector<Variant>& Keys) {
  TKeySet seen;
  Keys.push_back(Node->KeyValue);
  seen.insert(Node->KeyValue);
  if (IsLoadAllRecords()) {
    std::vector<TdxTreeListNode*> pending{Node};
    while (!pending.empty()) {
      TdxTreeListNode* n = pending.back();
      pending.pop_back();
      if (n != Node && seen.insert(TreeNode(n)->KeyValue).second) Keys.push_back(TreeNode(n)->KeyValue);
      // Pushed last to first, so that the stack gives the children back in tree order.
      for (int c = n->GetCount() - 1; c >= 0; --c) pending.push_back(n->GetItem(c));
    }
    return;
  }
  // From the dataset, level by level; a key met again (a parent cycle) is not followed twice.
  TDataSet* ds = GetDataSet();
  // Keys grows while it is read, so each key found is later searched for children of its own. The
  // loop uses an index and a copy of the key because push_back may move the vector's contents.
  for (size_t i = 0; i < Keys.size(); ++i) {
    const Variant parent = Keys[i];
    if (!ds->Locate(parentField_, parent, {})) continue;
    for (; !ds->Eof() && SameValue(boundParentField_->AsVariant(), parent); ds->Next()) {
      const Variant key = BoundKeyField()->AsVariant();
      if (seen.insert(key).second) Keys.push_back(key);
    }
  }
}

void TdxDBTreeListNode::DeleteRecord() {
  auto* tree = static_cast<TCustomdxDBTreeList*>(Owner());
  if (!tree->GetDataLink()->Active() || tree->IsKeyFieldMissing()) return;
  TDataSet* ds = tree->GetDataSet();
  // Holds back the controls' updates until the method ends, so no reload removes this node while
  // its subtree is being collected.
  TDisableControlsScope disabled(ds);
  std::vector<Variant> keys;
  // A branch that was never opened has no child nodes but still reports children; its records must
  // be looked up too.
  if (GetCount() == 0 && !HasChildren())
    keys.push_back(KeyValue);
  else
    tree->CollectSubtreeKeys(this, keys);
  // Runs from the end so that children go before their parents: keys 1, 2, 3 are deleted as 3, 2,
  // 1. A key whose record is already gone is skipped.
  for (auto it = keys.rbegin(); it != keys.rend(); ++it)
    if (ds->Locate(tree->KeyField(), *it, {})) ds->Delete();
}
