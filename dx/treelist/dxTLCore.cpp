// Construction, the node lists, the update and selection brackets, the option words and the window.
#include <algorithm>
#include <unordered_set>

#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLEditStyle.h"
#include "dx/treelist/dxTLRoutines.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

// Keeps the tree list's root nodes, its focus and top pointers, its option words and its window in
// step. Changes run between BeginUpdate and EndUpdate: lockCount_ holds back layout and repainting
// until the outermost bracket closes, and the selection bracket nested inside delays the
// selection-count event in the same way. Nodes are held by raw pointer, so the bulk removals drop
// the caches and the pointers into the tree before they delete. Entering an update bracket hides
// the editor without saving, which is why the option setters call CloseEditor before they open
// one.
TRENVIK_IMPLEMENT_CLASS(TCustomdxTreeList)

TRENVIK_MESSAGE_MAP(TCustomdxTreeList) {
  M.On(WM_SIZE, &TCustomdxTreeList::WMSize);
  M.On(WM_SETFOCUS, &TCustomdxTreeList::WMSetFocus);
  M.On(WM_KILLFOCUS, &TCustomdxTreeList::WMKillFocus);
  M.On(WM_GETDLGCODE, &TCustomdxTreeList::WMGetDlgCode);
  M.On(WM_TIMER, &TCustomdxTreeList::WMTimer);
  M.On(WM_HSCROLL, &TCustomdxTreeList::WMHScroll);
  M.On(WM_VSCROLL, &TCustomdxTreeList::WMVScroll);
  M.On(WM_CANCELMODE, &TCustomdxTreeList::WMCancelMode);
  M.On(CM_DRAG, &TCustomdxTreeList::CMDrag);
  M.On(CM_CANCELMODE, &TCustomdxTreeList::CMCancelMode);
  M.On(WM_CAPTURECHANGED, &TCustomdxTreeList::WMCaptureChanged);
  M.On(WM_DESTROY, &TCustomdxTreeList::WMDestroy);
  M.On(WM_ERASEBKGND, &TCustomdxTreeList::WMEraseBkgnd);
  M.On(WM_IME_STARTCOMPOSITION, &TCustomdxTreeList::WMImeStartComposition);
  M.On(WM_NCHITTEST, &TCustomdxTreeList::WMNCHitTest);
  M.On(WM_NCCALCSIZE, &TCustomdxTreeList::WMNCCalcSize);
  M.On(WM_NCPAINT, &TCustomdxTreeList::WMNCPaint);
  M.On(CM_CTL3DCHANGED, &TCustomdxTreeList::CMCtl3DChanged);
  M.On(WM_SETCURSOR, &TCustomdxTreeList::WMSetCursor);
  M.On(CM_COLORCHANGED, &TCustomdxTreeList::CMLayoutChange);
  M.On(CM_FONTCHANGED, &TCustomdxTreeList::CMLayoutChange);
  M.On(CM_PARENTFONTCHANGED, &TCustomdxTreeList::CMParentFontChanged);
  M.On(CM_SYSCOLORCHANGE, &TCustomdxTreeList::CMSysColorChange);
  M.On(CM_DESIGNHITTEST, &TCustomdxTreeList::CMDesignHitTest);
  M.On(CM_MOUSEENTER, &TCustomdxTreeList::CMMouseEnter);
  M.On(CM_MOUSELEAVE, &TCustomdxTreeList::CMMouseLeave);
}

// Closing in the destructor keeps lockCount_ balanced on an early return or an exception. A null
// list is accepted and makes the bracket do nothing.
TdxTreeListUpdateScope::TdxTreeListUpdateScope(TCustomdxTreeList* TreeList) : treeList_(TreeList) {
  if (treeList_) treeList_->BeginUpdate();
}

TdxTreeListUpdateScope::~TdxTreeListUpdateScope() {
  if (treeList_) treeList_->EndUpdate();
}

TCustomdxTreeList::TCustomdxTreeList(TComponent* AOwner)
    : TCustomdxContainer(AOwner),
      bandFont_(std::make_unique<TFont>()),
      headerFont_(std::make_unique<TFont>()),
      previewFont_(std::make_unique<TFont>()),
      imagesLink_(std::make_unique<TChangeLink>()),
      stateImagesLink_(std::make_unique<TChangeLink>()) {
  RecreateExpandButtonGlyphs();
  // The fonts are copied before their OnChange handlers are attached, so this setup doesn't reach
  // FontChanged, which would clear ParentFont and ask for a layout.
  headerFont_->Assign(bandFont_.get());
  previewFont_->Assign(bandFont_.get());
  previewFont_->SetColor(clBlue);
  auto fontChanged = [this](TObject* Sender) { FontChanged(Sender); };
  bandFont_->OnChange = fontChanged;
  headerFont_->OnChange = fontChanged;
  previewFont_->OnChange = fontChanged;
  auto imagesChanged = [this](TObject*) {
    // Without a window there is nothing to lay out yet; CreateWnd runs the layout when one is
    // made.
    if (HandleAllocated()) LayoutChanged();
  };
  imagesLink_->OnChange = imagesChanged;
  stateImagesLink_->OnChange = imagesChanged;
  SetBounds(Left(), Top(), 250, 150);
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
  // No framework click events: the press fires OnDblClick and the release OnClick, each where the
  // gesture calls for it, and the framework's own would fire them a second time.
  SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks, csDisplayDragImage});
}

TCustomdxTreeList::~TCustomdxTreeList() {
  // This call sets csDestroying, so the later steps cause no layout pass or selection-count event
  // and ClearNodes skips its update bracket. The image lists drop the change links at the end,
  // still before the members that own those links are destroyed.
  DetachAndHideEditor();
  ForgetEditCell();
  ClearNodeCache();
  ClearNodes();
  if (images_) images_->UnRegisterChanges(imagesLink_.get());
  if (stateImages_) stateImages_->UnRegisterChanges(stateImagesLink_.get());
}

void TCustomdxTreeList::DetachAndHideEditor() {
  SetComponentState(ComponentState() + TComponentState{csDestroying});
  if (HandleAllocated()) DestroyHandle();
  if (Parent()) SetParent(nullptr);
  if (editor_) {
    editor_->SetHiding(true);
    editor_->HideEdit();
  }
}

// --- Nodes ---

TdxTreeListNode* TCustomdxTreeList::GetItem(int Index) const {
  return Index >= 0 && Index < GetCount() ? roots_[Index] : nullptr;
}

// Follows last children only through expanded nodes, so the result is the last row that can be
// scrolled to, not the last node of the whole tree.
TdxTreeListNode* TCustomdxTreeList::GetLastNode() const {
  if (roots_.empty()) return nullptr;
  TdxTreeListNode* node = roots_.back();
  while (node->GetCount() && node->Expanded()) node = node->GetLastChild();
  return node;
}

TdxTreeListNode* TCustomdxTreeList::Add() { return Insert(nullptr); }

// Before is looked up among the roots, and null appends. The node is in the list before NodeAdded
// runs, because that reads its neighbours.
TdxTreeListNode* TCustomdxTreeList::Insert(TdxTreeListNode* Before) {
  TdxTreeListNode* node = CreateNode();
  auto at = Before ? TdxTreeListNode::PlaceIn(roots_, Before) : roots_.end();
  roots_.insert(at, node);
  NodeAdded(node);
  return node;
}

void TCustomdxTreeList::NodeAdded(TdxTreeListNode* Node) {
  ForgetEditCell();
  DoHideEditor(false);
  if (!top_) SetTopVisibleNode(Node);
  // The first node added becomes the top row, and an unset focus takes whatever the top row is
  // then.
  if (!focused_) focused_ = top_;
  // Inside an update bracket the work stops here: the outermost EndUpdate lays everything out
  // once, instead of one repaint for each added node.
  if (lockCount_ > 0 || IsLoading() || IsDestroying()) return;
  UpdateNodeCache(Node, false);
  TdxTreeListNode* prior = Node->GetPriorParentNode();
  // Repainting starts at the preceding node where there is one, so that its row is redrawn along
  // with the new one.
  NodeChanged(prior ? prior : Node, true);
}

void TCustomdxTreeList::ClearNodes() {
  bool destroying = IsDestroying();
  if (!destroying) BeginUpdate();
  // Clears both flags even when a deletion below throws. On the normal path they are cleared by
  // hand before EndUpdate, so that the layout pass runs with caching allowed again.
  struct TClearing {
    TCustomdxTreeList* self;
    ~TClearing() {
      self->clearing_ = false;
      self->noCaching_ = false;
    }
  } restore{this};
  ClearNodeCache();
  clearing_ = true;
  noCaching_ = true;
  ClearSelection();
  top_ = focused_ = nullptr;
  selectionAnchor_ = mouseDownNode_ = dragNode_ = dragOverNode_ = nullptr;
  ForgetEditCell();
  // The list is emptied before the first delete, so code run by a node's deletion finds no roots
  // instead of pointers to freed ones. The explicit clear is there because a moved-from vector is
  // only promised to be in some valid state.
  std::vector<TdxTreeListNode*> roots = std::move(roots_);
  roots_.clear();
  for (TdxTreeListNode* node : roots) delete node;
  // Taken only after the roots are gone, so a node that became pending meanwhile is freed too.
  std::vector<TdxTreeListNode*> pending = std::move(pending_);
  pending_.clear();
  for (TdxTreeListNode* node : pending) delete node;
  clearing_ = false;
  noCaching_ = false;
  if (!destroying) EndUpdate();
}

// Cuts the nodes out of their lists without deleting them and returns the parents touched, each
// once; the root level isn't part of the result. Nodes are marked first and each list is then
// swept once: taking 1000 of 5000 siblings out one at a time would shift the same list 1000 times.
std::vector<TdxTreeListNode*> TCustomdxTreeList::DetachNodes(const std::vector<TdxTreeListNode*>& Nodes) {
  std::vector<TdxTreeListNode*> parents;
  std::unordered_set<TdxTreeListNode*> seen;
  bool fromRoots = false;
  const TdxTreeListNode* lastParent = nullptr;  // siblings mostly leave together
  // A million scattered nodes: each is visited once to be marked and once where its list drops it.
  for (TdxTreeListNode* node : Nodes) {
    node->leaving_ = true;
    if (!node->parent_)
      fromRoots = true;
    else if (node->parent_ != lastParent && seen.insert(node->parent_).second)
      parents.push_back(node->parent_);
    lastParent = node->parent_;
  }
  // Dropping a node also clears its mark and its parent, so no leaving_ flag outlives the call.
  auto leaves = [](TdxTreeListNode* Node) {
    if (!Node->leaving_) return false;
    Node->leaving_ = false;
    Node->parent_ = nullptr;
    return true;
  };
  if (fromRoots) std::erase_if(roots_, leaves);
  for (TdxTreeListNode* parent : parents) {
    std::erase_if(*parent->children_, leaves);
    if (!parent->children_->empty()) continue;
    // A node left without children gets a null children_, not an empty list; PromoteLeavesToRoots
    // tells leaves by that.
    parent->children_.reset();
    parent->hasChildren_ = NodeHasChildren(parent);
    parent->expanded_ = false;
  }
  return parents;
}

// Each entry is deleted, so a node may be listed only once. Listing a node together with its
// descendant works: detaching cuts the descendant out first, and deleting the ancestor no longer
// reaches it.
void TCustomdxTreeList::FreeNodes(const std::vector<TdxTreeListNode*>& Nodes) {
  if (Nodes.empty()) return;
  TdxTreeListUpdateScope update(this);
  DetachNodes(Nodes);
  ClearNodeCache();
  ForgetEditCell();
  // A pointer into a freed subtree climbs to one of the detached nodes, which have no parent now.
  const std::unordered_set<const TdxTreeListNode*> freed(Nodes.begin(), Nodes.end());
  hotTrack_ = {};
  for (TdxTreeListNode** kept : {&top_, &focused_, &selectionAnchor_, &mouseDownNode_, &dragNode_, &dragOverNode_}) {
    const TdxTreeListNode* root = *kept;
    while (root && root->parent_) root = root->parent_;
    if (root && freed.count(root)) *kept = nullptr;
  }
  // With clearing_ set, FreeNode takes its short path: the nodes are detached already, and no
  // neighbours are looked up while they go. The guard is declared after the update bracket, so the
  // flags are reset before EndUpdate lays out.
  clearing_ = noCaching_ = true;
  TScopeExit restore([&] { clearing_ = noCaching_ = false; });
  for (TdxTreeListNode* node : Nodes) delete node;
}

// Makes the leaves the new roots, in the order given, and deletes the nodes above them. The walk
// uses its own stack instead of recursion, so the depth of the tree doesn't matter to the call
// stack.
void TCustomdxTreeList::PromoteLeavesToRoots(std::vector<TdxTreeListNode*> Leaves) {
  std::vector<TdxTreeListNode*> inner, stack(roots_.begin(), roots_.end());
  size_t leafCount = 0;
  while (!stack.empty()) {
    TdxTreeListNode* node = stack.back();
    stack.pop_back();
    if (!node->children_) {
      ++leafCount;
      continue;
    }
    inner.push_back(node);
    stack.insert(stack.end(), node->children_->begin(), node->children_->end());
  }
  // Checked before anything is changed, so a wrong count throws with the tree still intact.
  if (leafCount != Leaves.size())
    throw EInvaliddxTreeListOperation(u"The promoted nodes must be every leaf of the tree once");
  TdxTreeListUpdateScope update(this);
  ClearNodeCache();
  ClearSelection();
  top_ = focused_ = nullptr;
  selectionAnchor_ = mouseDownNode_ = nullptr;
  ForgetEditCell();
  for (TdxTreeListNode* leaf : Leaves) leaf->parent_ = nullptr;
  roots_ = std::move(Leaves);
  struct TClearing {
    TCustomdxTreeList* self;
    ~TClearing() {
      self->clearing_ = false;
      self->noCaching_ = false;
    }
  } restore{this};
  clearing_ = true;
  noCaching_ = true;
  // Their children are roots now: each inner node goes alone.
  for (TdxTreeListNode* node : inner) {
    node->children_.reset();
    delete node;
  }
}

// FreedBefore is freedNodeCount_ as read before handlers could run. If it hasn't moved, no node
// was freed and the walk over the whole tree is saved; otherwise the node has to be found by
// address among the roots, the pending nodes and their descendants.
bool TCustomdxTreeList::NodeSurvived(const TdxTreeListNode* Node, UInt64 FreedBefore) const {
  if (freedNodeCount_ == FreedBefore) return true;
  // Pointers are only compared: the node itself may be gone.
  std::vector<const TdxTreeListNode*> stack(roots_.begin(), roots_.end());
  stack.insert(stack.end(), pending_.begin(), pending_.end());
  while (!stack.empty()) {
    const TdxTreeListNode* n = stack.back();
    stack.pop_back();
    if (n == Node) return true;
    if (n->children_) stack.insert(stack.end(), n->children_->begin(), n->children_->end());
  }
  return false;
}

void TCustomdxTreeList::FreeNode(TdxTreeListNode* Node) {
  ++freedNodeCount_;
  Node->deleting_ = true;
  if (Node->children_) {
    // When everything goes at once, the child list is taken away whole. Otherwise the children are
    // deleted from the front, which relies on a deleted child removing itself from this list.
    if (clearing_) {
      auto children = std::move(Node->children_);
      for (TdxTreeListNode* child : *children) delete child;
    } else {
      while (Node->GetCount()) delete Node->GetItem(0);
    }
  }
  if (clearing_) {
    pendingWasVisible_ = false;
    DoDeletion(Node, nullptr, false, false, nullptr);
    return;
  }
  // Neighbours, visibility and the last-sibling state are read while the node is still linked in,
  // because Detach takes away the links they are found by.
  TdxTreeListNode* prior = Node->GetPriorParentNode();
  TdxTreeListNode* next = GetNextVisibleNode(Node);
  bool isLast = Node->IsLast();
  bool visible = Node->IsVisible();
  // In a freed branch only its topmost node asks for a new focus; the nodes below see a parent
  // already marked deleting_.
  bool refocus = visible && !(Node->parent_ && Node->parent_->deleting_);
  // A last child takes its level's row footers along; the sibling that becomes last gets them, so
  // a height it cached without them must be measured again.
  if (isLast && prior && prior->parent_ == Node->parent_) ResetRowHeightsOf(prior);
  Node->Detach();
  pendingWasVisible_ = visible;
  DoDeletion(Node, prior, refocus, isLast, next);
  pendingWasVisible_ = false;
}

void TCustomdxTreeList::NodeChanged(TdxTreeListNode* Node, bool Layout) {
  if (!Node || Node->Deleting() || lockCount_ > 0 || IsDestroying() || !Node->IsVisible()) return;
  if (!HandleAllocated()) return;
  RECT r;
  // A layout change can move the rows that follow, so the scroll bars are updated and the repaint
  // covers more than the node's own row.
  if (Layout) {
    UpdateScrollBars();
    GetRowsFromNodeRect(Node, r);
  } else {
    GetNodeRect(Node, r);
  }
  // Left and top both at -1 stand for no rectangle, and nothing is repainted then.
  if (r.left != -1 || r.top != -1) ::InvalidateRect(Handle(), &r, FALSE);
}

bool TCustomdxTreeList::FocusNode(TdxTreeListNode* Node) {
  SetFocusedNode(Node, GetFocusedColumn(), false);
  return true;
}

void TCustomdxTreeList::MakeNodeVisible(TdxTreeListNode* Node) {
  if (!Node) return;
  if (!Node->IsVisible()) {
    TdxTreeListUpdateScope update(this);
    // Read before SetExpanded can run a handler, so that NodeSurvived can tell whether any node
    // was freed since.
    const UInt64 freedBefore = freedNodeCount_;
    for (TdxTreeListNode* p = Node->Parent(); p; p = p->Parent()) {
      p->SetExpanded(true);
      // An expanding handler freed the node or the branch being opened.
      if (!NodeSurvived(Node, freedBefore) || !NodeSurvived(p, freedBefore)) return;
    }
  }
  // Read after the bracket above has closed, since expanding the parents moves the rows.
  int index = GetAbsoluteIndex(Node);
  int topIndex = GetTopIndex();
  if (index < 0) return;
  // With top row 10 and 5 full rows, rows 10 to 14 are in view: row 9 becomes the top row itself,
  // while row 15 is scrolled in at the bottom.
  if (index < topIndex)
    SetTopIndex(index);
  else if (index >= topIndex + fullVisibleRowCount_)
    SetTopIndex(GetTopIndexForLastRow(index));
}

// Kind 0 is the first node, 1 the previous, 2 the next and 3 the last; another value gives null,
// and so does a null start node, even for first and last. IgnoreExpansion also steps into
// collapsed branches and makes no difference to kind 0.
TdxTreeListNode* TCustomdxTreeList::GetNavigationNode(TdxTreeListNode* Node, int Kind, bool IgnoreExpansion) {
  if (!Node) return nullptr;
  switch (Kind) {
    case 0:
      return GetFirstNode();
    case 1:
      return IgnoreExpansion ? Node->GetPrev() : GetPrevVisibleNode(Node);
    case 2:
      return IgnoreExpansion ? Node->GetNext() : GetNextVisibleNode(Node);
    case 3: {
      if (!IgnoreExpansion) return GetLastNode();
      TdxTreeListNode* n = roots_.empty() ? nullptr : roots_.back();
      while (n && n->GetCount()) n = n->GetLastChild();
      return n;
    }
    default:
      return nullptr;
  }
}

TdxTreeListNode* TCustomdxTreeList::FocusNavigationNode(int Kind, bool IgnoreExpansion) {
  TdxTreeListNode* node = GetNavigationNode(focused_, Kind, IgnoreExpansion);
  if (!node) return nullptr;
  // Decided before the focus moves: the selection follows only when the focused node is the single
  // selected one, so a wider selection isn't replaced here.
  bool follow = IsMultiSelect() && GetSelectedCount() == 1 && focused_ && IsNodeSelected(focused_);
  SetFocusedNode(node, GetFocusedColumn(), true);
  if (follow) {
    // Within the bracket the count goes from 1 to 0 and back to 1, so closing it raises no
    // selection-count event.
    BeginSelection();
    ClearSelection();
    SetNodeSelected(node, true);
    EndSelection();
  }
  return node;
}

// An empty list counts as standing on its first node and on its last.
bool TCustomdxTreeList::IsFirstNodeFocused() { return roots_.empty() || focused_ == GetFirstNode(); }

bool TCustomdxTreeList::IsLastNodeFocused() { return roots_.empty() || focused_ == GetLastNode(); }

// --- Brackets ---

void TCustomdxTreeList::BeginUpdate() {
  // Raised first, so that nothing below can start a layout pass.
  ++lockCount_;
  if (state_ == tsNodeDown) newItemRowClick_ = true;
  ForgetEditCell();
  // A sizing, pressed or dragged header or band ends with its feedback taken off the screen.
  if (IsPanelGestureState(state_)) CancelDragSizing();
  SetState(tsNormal);
  DoHideEditor(false);
  ClearNodeCache();
  BeginSelection();
}

// The layout runs before the selection bracket closes, so a selection-count handler meets the new
// layout, and the guard closes that bracket even when the layout throws. In a nested bracket
// LayoutChanged returns at once.
void TCustomdxTreeList::EndUpdate() {
  --lockCount_;
  struct TCloseSelection {
    TCustomdxTreeList* self;
    ~TCloseSelection() { self->EndSelection(); }
  } close{this};
  LayoutChanged();
}

void TCustomdxTreeList::EndUpdateNoLayout() {
  --lockCount_;
  EndSelection();
}

void TCustomdxTreeList::LayoutChanged() {
  if (lockCount_ > 0 || IsLoading() || IsDestroying()) return;
  {
    // The raised count makes a LayoutChanged or NodeChanged called from within the pass return at
    // once, so the pass can't re-enter itself. It is lowered again before the editor is placed.
    ++lockCount_;
    TScopeExit unlock([this] { --lockCount_; });
    RunLayoutPass();
  }
  PlaceOpenEditor();
}

// Only the outermost bracket stores the count. Going from 3 selected nodes to 2 raises one event
// when it closes; replacing 3 nodes by 3 others raises none, since counts and not nodes are
// compared.
void TCustomdxTreeList::BeginSelection() {
  if (selectionLock_++ == 0) selectionCountAtBegin_ = GetSelectedCount();
}

void TCustomdxTreeList::EndSelection() {
  if (--selectionLock_ == 0 && GetSelectedCount() != selectionCountAtBegin_) DoSelectedCountChange();
}

// --- Options ---

void TCustomdxTreeList::SetOptionFlags(DWORD Value) {
  if (Value == optionFlags_) return;
  CloseEditor();
  TdxTreeListUpdateScope update(this);
  // Holds the bits that differ, so a bit set in both Value and changed has just been turned on.
  // Going from 0101 to 0110, changed is 0011: bit 0010 was turned on and 0001 off.
  DWORD changed = Value ^ optionFlags_;
  // Row selection and inverted selection exclude each other. The bit in the other word is cleared
  // directly, and SetOptionFlagsEx does the same the other way round.
  if ((Value & dxtlo::RowSelect) && (changed & dxtlo::RowSelect)) optionFlagsEx_ &= ~dxtlox::InvertSelect;
  if ((Value & dxtlo::AutoSort) && (changed & dxtlo::AutoSort)) ClearSortedColumns();
  std::function<void()> keepAutoWidths;
  // The widths are read while AutoWidth still applies and written back once the new word is
  // stored, so turning it off leaves the shown widths in place.
  if ((changed & dxtlo::AutoWidth) && !(Value & dxtlo::AutoWidth) && HasOptionEx(dxtlox::KeepColumnWidth))
    keepAutoWidths = TakeAutoWidths();
  optionFlags_ = Value;
  if (keepAutoWidths) keepAutoWidths();
  if (!IsLoading()) {
    ClearSelection();
    if (focused_) SetNodeSelected(focused_, true);
  }
}

// The returned function holds copies of the widths but a plain pointer to the list, and its band
// entries are visible positions. It must run while the list lives and before the visible bands
// change.
std::function<void()> TCustomdxTreeList::TakeAutoWidths() {
  std::vector<std::pair<int, int>> bands, columns;
  for (int v = 0; v < GetVisibleBandCount(); ++v) bands.emplace_back(v, GetBandWidth(v));
  for (int c = 0; c < GetColumnCount(); ++c)
    if (IsColumnShown(c)) columns.emplace_back(c, GetColumnHeaderWidth(c));
  return [this, bands, columns] {
    for (const auto& [v, width] : bands) SetBandWidth(v, width);
    for (const auto& [c, width] : columns) SetColumnWidth(c, width);
  };
}

void TCustomdxTreeList::SetOptionFlagsEx(DWORD Value) {
  if (Value == optionFlagsEx_) return;
  CloseEditor();
  TdxTreeListUpdateScope update(this);
  DWORD changed = Value ^ optionFlagsEx_;
  if ((Value & dxtlox::InvertSelect) && (changed & dxtlox::InvertSelect)) optionFlags_ &= ~dxtlo::RowSelect;
  // Turning MultiSort on keeps the sorted columns and turning it off clears them, while AnsiSort
  // clears them on a change in either direction.
  if (((changed & dxtlox::MultiSort) && !(Value & dxtlox::MultiSort)) || (changed & dxtlox::AnsiSort))
    ClearSortedColumns();
  if ((changed & dxtlox::AutoSearch) && !(Value & dxtlox::AutoSearch)) searchActive_ = false;
  optionFlagsEx_ = Value;
  if ((changed & dxtlox::AutoHeaderPanelHeight) && (Value & dxtlox::AutoHeaderPanelHeight))
    UpdateAutoHeaderPanelRowCount();
}

void TCustomdxTreeList::SetState(TdxTreeListState Value) {
  state_ = Value;
  if (Value == tsEditing) searchActive_ = false;
  if (Value == tsEditing && editor_) editor_->CaretToEnd();
}

void TCustomdxTreeList::SetNewItemRowActive(bool Value) {
  // A row that isn't shown can't become active, and SetShowNewItemRow ends the active state before
  // it hides the row.
  if (Value && !showNewItemRow_) return;
  if (newItemRowActive_ == Value) return;
  newItemRowActive_ = Value;
  if (HandleAllocated()) Invalidate();
}

void TCustomdxTreeList::SetShowNewItemRow(bool V) {
  if (!V && newItemRowActive_) SetNewItemRowActive(false);
  SetLayoutValue(showNewItemRow_, V);
}

// --- Events ---

void TCustomdxTreeList::DoCollapsed(TdxTreeListNode* Node) {
  if (OnCollapsed) OnCollapsed(this, Node);
}
void TCustomdxTreeList::DoExpanded(TdxTreeListNode* Node) {
  if (OnExpanded) OnExpanded(this, Node);
}
// Without a handler, Allow keeps the value the caller gave it.
void TCustomdxTreeList::DoCollapsing(TdxTreeListNode* Node, bool& Allow) {
  if (OnCollapsing) OnCollapsing(this, Node, Allow);
}
void TCustomdxTreeList::DoExpanding(TdxTreeListNode* Node, bool& Allow) {
  if (OnExpanding) OnExpanding(this, Node, Allow);
}
void TCustomdxTreeList::DoEditing(TdxTreeListNode* Node, bool& Allow) {
  if (OnEditing) OnEditing(this, Node, Allow);
}
void TCustomdxTreeList::DoEdited(TdxTreeListNode* Node) {
  if (OnEdited) OnEdited(this, Node);
}
void TCustomdxTreeList::DoChangeNode(TdxTreeListNode* OldNode, TdxTreeListNode* Node) {
  if (OnChangeNode) OnChangeNode(this, OldNode, Node);
}
void TCustomdxTreeList::DoChangeColumn(TdxTreeListNode* Node, int Column) {
  if (OnChangeColumn) OnChangeColumn(this, Node, Column);
}
void TCustomdxTreeList::DoChangeLeftCoord() {
  if (OnChangeLeftCoord) OnChangeLeftCoord(this);
}
void TCustomdxTreeList::DoSelectedCountChange() {
  // Calls made inside a selection bracket are dropped here; EndSelection makes the call again once
  // the lock is back at zero, if the count has changed.
  if (IsDestroying() || selectionLock_ > 0) return;
  if (OnSelectedCountChange) OnSelectedCountChange(this);
}

// --- Window ---

void TCustomdxTreeList::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.Style |= WS_CLIPCHILDREN | WS_TABSTOP;
  if (scrollBars_ == ssBoth || scrollBars_ == ssVertical) Params.Style |= WS_VSCROLL;
  if (scrollBars_ == ssBoth || scrollBars_ == ssHorizontal) Params.Style |= WS_HSCROLL;
  // A window class needs CS_DBLCLKS to receive double-click messages, and the two redraw styles
  // repaint the whole client area when the size changes.
  Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  // Only the standard look takes its border from window styles; a single border in another look
  // gets neither of them here.
  if (borderStyle_ == bsSingle && lookAndFeel_ == lfStandard) {
    if (Ctl3D())
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  } else if (borderStyle_ == bsNone) {
    Params.Style &= ~WS_BORDER;
  }
}

void TCustomdxTreeList::CreateWnd() {
  inherited::CreateWnd();
  LayoutChanged();
}

void TCustomdxTreeList::Loaded() {
  inherited::Loaded();
  // Layout calls made during loading were ignored, so the loaded settings take effect here, once
  // the inherited call has ended the loading state.
  LayoutChanged();
}

void TCustomdxTreeList::DoExit() {
  // An entry that fails validation throws here, and the inherited exit is then not run.
  CloseEditor();
  inherited::DoExit();
}

void TCustomdxTreeList::WMSize(TWMSize& Message) {
  inherited::Dispatch(Message);
  const TWeakComponent<TCustomdxTreeList> self(this);
  try {
    HideEditor();
  } catch (...) {
    // The editor refused its entry and stays open; the rows still follow the new size.
    if (self) LayoutChanged();
    throw;
  }
  if (self) LayoutChanged();  // an OnEdited handler may have freed the list
}

void TCustomdxTreeList::WMSetFocus(TWMSetFocus& Message) {
  inherited::Dispatch(Message);
  // A list that has rows but no focused node focuses its top row on entry.
  if (!focused_ && top_) SetFocusedNode(top_, GetFocusedColumn(), false);
  if (focused_) NodeChanged(focused_, false);
  // Selected rows change between the hidden-selection and the highlight look.
  if (IsMultiSelect() && GetSelectedCount() > 0) InvalidateSelection();
  InvalidateNewItemRow();
}

// The new-item row's focused cell shows whether the control has the focus.
void TCustomdxTreeList::InvalidateNewItemRow() {
  if (!HandleAllocated() || !IsNewItemRowVisible()) return;
  TdxTreeListRectInfo areas;
  CalcRectInfo(areas);
  ::InvalidateRect(Handle(), &areas.NewItemRow, FALSE);
}

void TCustomdxTreeList::WMKillFocus(TWMSetFocus& Message) {
  inherited::Dispatch(Message);
  if (focused_) NodeChanged(focused_, false);
  // The focus has only moved into the list's own editor, so the pending click, the selection's
  // look and the gesture state are left as they are.
  if (editor_ && editor_->HandleAllocated() && Message.FocusedWnd() == editor_->Handle()) return;
  // A click waiting to open the editor is dropped: the editor would take the focus back.
  KillClickTimer();
  if (IsMultiSelect() && GetSelectedCount() > 0) InvalidateSelection();
  InvalidateNewItemRow();
  // Losing the focus ends a sizing or a header or band drag as cancelled.
  if (IsDragSizingState(state_)) CancelDragSizing();
  if (state_ == tsNodeDown) SetState(tsNormal);
}

bool TCustomdxTreeList::IsControlFocused() {
  HWND focus = GetFocus();
  if (!HandleAllocated() || !focus) return false;
  // Climbing from the focused window makes the open editor or another child count as the list
  // having the focus. For a popup window GetParent gives the owner, so a popup owned by the list
  // counts too.
  for (HWND w = focus; w; w = GetParent(w))
    if (w == Handle()) return true;
  return false;
}

bool TCustomdxTreeList::WantTabs() {
  // The high bit of GetKeyState means the key is down, so Tab isn't claimed while Ctrl is held.
  return HasOption(dxtlo::Tabs) && (GetKeyState(VK_CONTROL) & 0x8000) == 0;
}

void TCustomdxTreeList::MoveFocusedColumn(bool Backward) {
  HideEditor();
  SetFocusedColumn(GetFocusedColumn() + (Backward ? -1 : 1));
}

void TCustomdxTreeList::EditorFocusChanged() { InvalidateSelection(); }

// --- Appearance setters with side effects ---

void TCustomdxTreeList::SetDefaultRowHeight(int Value) {
  // No row is seen past the window system's coordinates; a form file's 2^31 would overflow the sums.
  defaultRowHeight_ = std::min(Value, 32767);
  // Set even when the value hasn't changed, so assigning the current height still counts as an
  // assignment.
  rowHeightAssigned_ = true;
  LayoutChanged();
}

void TCustomdxTreeList::SetLookAndFeel(TdxLookAndFeel V) {
  if (lookAndFeel_ == V) return;
  // The window is remade: the typed text is saved first (a failing validation keeps the look).
  CloseEditor();
  ForgetEditCell();
  DoHideEditor(false);
  lookAndFeel_ = V;
  SetScrollBarStyle(V == lfUltraFlat ? 2 : 0);
  // CreateParams chooses the border by the look, so an existing window has to be made again.
  if (HandleAllocated()) RecreateWnd();
  LayoutChanged();
}

void TCustomdxTreeList::SetScrollBars(TScrollStyle V) {
  if (scrollBars_ == V) return;
  scrollBars_ = V;
  RecreateWndKeepingEdit();
}

void TCustomdxTreeList::SetBorderStyle(TBorderStyle V) {
  if (borderStyle_ == V) return;
  borderStyle_ = V;
  RecreateWndKeepingEdit();
}

void TCustomdxTreeList::RecreateWndKeepingEdit() {
  // Without a window the stored setting is enough: CreateParams reads it when one is created.
  if (!HandleAllocated()) return;
  // The editor's window goes with ours: its text is saved first, and the focus it held comes back
  // to the tree list, which the new window then keeps.
  CloseEditor();
  RecreateWnd();
}

void TCustomdxTreeList::SetImageList(TWeakComponent<TCustomImageList>& Field, TCustomImageList* Value) {
  if (Field == Value) return;
  // Field must be one of the two members themselves, passed by reference: its address decides
  // which change link is moved to the new list.
  TChangeLink* link = &Field == &images_ ? imagesLink_.get() : stateImagesLink_.get();
  TdxTreeListUpdateScope update(this);
  if (Field) Field->UnRegisterChanges(link);
  Field = Value;
  if (Value) Value->RegisterChanges(link);
  // The list is being destroyed: it is only forgotten, never called, and the rows drawn without it.
  // It may also be the other property's list, whose link hears of the free only later: that one is
  // forgotten too before the layout reads it.
  Field.SetOnFreed([this, Value] {
    for (TWeakComponent<TCustomImageList>* link : {&images_, &stateImages_})
      if (link->Get() == Value) *link = nullptr;
    // The bracket has no body on purpose: opening it clears the node cache, and closing it lays
    // the rows out again, now with the freed list forgotten.
    TdxTreeListUpdateScope update(this);
  });
}

void TCustomdxTreeList::FontChanged(TObject*) {
  // A font changed directly stops following the parent's. Changes made while loading, or while the
  // parent's font is being copied in, don't count as that.
  if (!IsLoading() && !copyingParentFont_) SetParentFont(false);
  LayoutChanged();
}

std::unique_ptr<TdxEditStyle> TCustomdxTreeList::CreateEditStyle(TdxInplaceEdit* Editor) {
  auto style = std::make_unique<TdxTreeListEditStyle>(Editor, this);
  style->LinkDefaultController();
  return style;
}
