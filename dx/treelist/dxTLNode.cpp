/*
 * Links tree nodes to their parent, children and siblings, walks and moves them, and passes
 * values, images and selection on to the owning tree list. A node stands in its parent's child
 * list or, without a parent, in the owner's root list, so parent_ and the list must agree before
 * an index or sibling look-up. Sibling numbers are remembered in the nodes and checked against the
 * list at use. Expanding and collapsing run owner handlers that may free the node, so survival is
 * tested afterwards. Text nodes keep rarely used data in one locked table keyed by node.
 */
#include "dx/treelist/dxTLNode.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLConsts.h"
#include "platform/classes/WeakComponent.h"
#include "platform/rtl/ScopeExit.h"

// The node allocator aligns its rooms to kTreeListRoomAlignment and no further; a member with a
// wider alignment could end up misaligned, so it stops the build here.
static_assert(alignof(TdxTreeListTextNode) <= kTreeListRoomAlignment);

TRENVIK_IMPLEMENT_CLASS(TdxTreeListNode)
TRENVIK_IMPLEMENT_CLASS(TdxTreeListTextNode)

TdxTreeListNode::TdxTreeListNode(TCustomdxTreeList* Owner) : owner_(Owner) {
  if (!Owner) RaiseTreeListError(LoadResString(dxSTL_InvalidOwner));
}

TdxTreeListNode::~TdxTreeListNode() { ReleaseFromOwner(); }

// The most derived destructor calls this first and the base destructor calls it again; the flag,
// set before FreeNode, turns the second or a nested call into nothing.
void TdxTreeListNode::ReleaseFromOwner() {
  if (released_) return;
  released_ = true;
  owner_->FreeNode(this);
}

struct TdxTreeListTextNode::TRareData {
  TdxTextNodeImages Images;
  String PreviewText;
  std::unique_ptr<TdxTextNodeExtra> Extra;
};

struct TdxTreeListTextNode::TRareTable {
  std::mutex Lock;
  std::unordered_map<const TdxTreeListTextNode*, std::unique_ptr<TRareData>> ByNode;
};

TdxTreeListTextNode::TRareTable& TdxTreeListTextNode::RareTable() {
  // Never destroyed: forms freed by the exit handlers still free their nodes.
  static TRareTable& table = *new TRareTable;
  return table;
}

TdxTreeListTextNode::~TdxTreeListTextNode() {
  ReleaseFromOwner();
  if (!kindMark_) return;
  std::unique_ptr<TRareData> rare;  // freed after the lock: an extra's destructor may free nodes
  TRareTable& table = RareTable();
  // Locals go in reverse order, so the guard unlocks before rare frees the block; freed under this
  // non-recursive mutex, a nested node destructor would lock it a second time.
  std::lock_guard guard(table.Lock);
  auto at = table.ByNode.find(this);
  rare = std::move(at->second);
  table.ByNode.erase(at);
}

// The mark answers for plain nodes without the lock, and it guarantees an entry, so the find
// result is used unchecked. The lock covers the map alone: the block is a heap object that a
// rehash does not move, so the pointer outlives the guard until the block is dropped.
TdxTreeListTextNode::TRareData* TdxTreeListTextNode::RareData() const {
  if (!kindMark_) return nullptr;
  TRareTable& table = RareTable();
  std::lock_guard guard(table.Lock);
  return table.ByNode.find(this)->second.get();
}

// Plain nodes share one constant holding 0, -1, -1. For others the reference points into the rare
// block and ends with it, so copy it before setting anything back to defaults.
const TdxTextNodeImages& TdxTreeListTextNode::StoredImages() const {
  static const TdxTextNodeImages kNone;
  const TRareData* rare = RareData();
  return rare ? rare->Images : kNone;
}

void TdxTreeListTextNode::SetStoredImages(const TdxTextNodeImages& Images) {
  EditRareData().Images = Images;
  DropRareDataWhenPlain();
}

String TdxTreeListTextNode::PreviewText() const {
  const TRareData* rare = RareData();
  return rare ? rare->PreviewText : String();
}

void TdxTreeListTextNode::SetPreviewText(const String& Text) {
  EditRareData().PreviewText = Text;
  DropRareDataWhenPlain();
}

TdxTextNodeExtra* TdxTreeListTextNode::Extra() const {
  const TRareData* rare = RareData();
  return rare ? rare->Extra.get() : nullptr;
}

// RareData has released the mutex before it is locked again here. The reference is taken before
// the move, which hands over the pointer and leaves the block in place.
TdxTreeListTextNode::TRareData& TdxTreeListTextNode::EditRareData() {
  if (TRareData* rare = RareData()) return *rare;
  auto made = std::make_unique<TRareData>();
  TRareData& rare = *made;
  TRareTable& table = RareTable();
  std::lock_guard guard(table.Lock);
  table.ByNode.emplace(this, std::move(made));
  // Set last: if emplace throws, the node still counts as plain and RareData does not look for an
  // entry.
  kindMark_ = true;
  return rare;
}

// The argument must not be null, since the result refers to it.
TdxTextNodeExtra& TdxTreeListTextNode::SetExtra(std::unique_ptr<TdxTextNodeExtra> Extra) {
  TRareData& rare = EditRareData();
  rare.Extra = std::move(Extra);
  return *rare.Extra;
}

void TdxTreeListTextNode::DropRareDataWhenPlain() {
  const TRareData& rare = *RareData();
  if (rare.Images == TdxTextNodeImages() && rare.PreviewText.empty() && !rare.Extra) {
    TRareTable& table = RareTable();
    std::lock_guard guard(table.Lock);
    // Destroys the block under the lock, which works because Extra is null here and no extra's
    // destructor can come back for the same mutex.
    table.ByNode.erase(this);
    kindMark_ = false;
  }
}

TdxTreeListNode::TNodeList& TdxTreeListNode::SiblingList() const {
  return parent_ ? *parent_->children_ : owner_->roots_;
}

TdxTreeListNode::TNodeList& TdxTreeListNode::EnsureChildren() {
  if (!children_) children_ = std::make_unique<TNodeList>();
  return *children_;
}

TdxTreeListNode* TdxTreeListNode::GetItem(int Index) const {
  if (Index < 0 || Index >= GetCount()) return nullptr;
  return (*children_)[Index];
}

namespace {

bool HoldsAt(const std::vector<TdxTreeListNode*>& List, int Index, const TdxTreeListNode* Node) {
  return Index >= 0 && Index < static_cast<int>(List.size()) && List[Index] == Node;
}

}  // namespace

// Tries the remembered index, then its two neighbours, then numbers the whole list. A node
// remembered at 5 whose elder sibling was erased is found at 4, and 4 is stored.
int TdxTreeListNode::GetIndex() const {
  const TNodeList& list = SiblingList();
  if (HoldsAt(list, siblingIndex_, this)) return siblingIndex_;
  // One sibling inserted or removed before the node shifts it by one: no renumbering for that.
  for (int shift : {-1, 1})
    if (HoldsAt(list, siblingIndex_ + shift, this)) return siblingIndex_ += shift;
  // Numbering the whole list costs one pass but makes the siblings' next look-ups immediate;
  // fixing just this node could cost another pass for each of them.
  for (size_t i = 0; i < list.size(); ++i) list[i]->siblingIndex_ = static_cast<int32_t>(i);
  return HoldsAt(list, siblingIndex_, this) ? siblingIndex_ : -1;
}

// Sibling indexes say nothing about a foreign list, so there it searches linearly, normally ending
// at List.end(). In the node's own list an index of -1 becomes end() too.
TdxTreeListNode::TNodeList::iterator TdxTreeListNode::PlaceIn(TNodeList& List, const TdxTreeListNode* Node) {
  if (&Node->SiblingList() != &List) return std::find(List.begin(), List.end(), Node);
  int i = Node->GetIndex();
  return i < 0 ? List.end() : List.begin() + i;
}

int TdxTreeListNode::GetLevel() const {
  int level = 0;
  for (const TdxTreeListNode* p = parent_; p; p = p->parent_) ++level;
  return level;
}

// An unlisted node has index -1; without the i >= 0 test it would get the first entry as its next
// sibling.
TdxTreeListNode* TdxTreeListNode::GetNextSibling() const {
  const TNodeList& list = SiblingList();
  int i = GetIndex();
  return i >= 0 && i + 1 < static_cast<int>(list.size()) ? list[i + 1] : nullptr;
}

TdxTreeListNode* TdxTreeListNode::GetPrevSibling() const {
  int i = GetIndex();
  return i > 0 ? SiblingList()[i - 1] : nullptr;
}

// Tree order regardless of expansion: the first child, else the next sibling of the node or of its
// nearest ancestor that has one. The last node gives nullptr.
TdxTreeListNode* TdxTreeListNode::GetNext() const {
  if (GetCount()) return GetFirstChild();
  for (const TdxTreeListNode* n = this; n; n = n->parent_)
    if (TdxTreeListNode* s = n->GetNextSibling()) return s;
  return nullptr;
}

TdxTreeListNode* TdxTreeListNode::GetPrev() const {
  TdxTreeListNode* p = GetPrevSibling();
  if (!p) return parent_;
  while (p->GetCount()) p = p->GetLastChild();
  return p;
}

TdxTreeListNode* TdxTreeListNode::GetPriorParentNode() const {
  TdxTreeListNode* p = GetPrevSibling();
  return p ? p : parent_;
}

TdxTreeListNode* TdxTreeListNode::GetNextVisible() const { return owner_->GetNextVisibleNode(this); }

TdxTreeListNode* TdxTreeListNode::GetPrevVisible() const { return owner_->GetPrevVisibleNode(this); }

bool TdxTreeListNode::HasAsParent(const TdxTreeListNode* Node) const {
  for (const TdxTreeListNode* p = parent_; p; p = p->parent_)
    if (p == Node) return true;
  return false;
}

int TdxTreeListNode::IndexOf(const TdxTreeListNode* Child) const {
  if (!children_ || !Child) return -1;
  auto it = PlaceIn(*children_, Child);
  return it == children_->end() ? -1 : static_cast<int>(it - children_->begin());
}

bool TdxTreeListNode::IsLast() const {
  const TNodeList& list = SiblingList();
  return !list.empty() && list.back() == this;
}

bool TdxTreeListNode::IsVisible() const {
  for (const TdxTreeListNode* p = parent_; p; p = p->parent_)
    if (!p->expanded_) return false;
  return true;
}

int TdxTreeListNode::GetAbsoluteIndex() const { return owner_->GetAbsoluteIndex(this); }

void TdxTreeListNode::AppendChildrenTo(std::vector<TdxTreeListNode*>& List) const {
  if (children_) List.insert(List.end(), children_->begin(), children_->end());
}

String TdxTreeListNode::GetString(int Column) const {
  String text;
  owner_->GetNodeString(const_cast<TdxTreeListNode*>(this), Column, text);
  return text;
}

void TdxTreeListNode::SetString(int Column, const String& Text) { owner_->SetNodeString(this, Column, Text); }

Variant TdxTreeListNode::GetValue(int Column) const {
  Variant value;
  owner_->GetNodeVariant(const_cast<TdxTreeListNode*>(this), Column, value);
  return value;
}

void TdxTreeListNode::SetValue(int Column, const Variant& Value) {
  owner_->SetNodeVariant(this, Column, Value);
}

int TdxTreeListNode::ImageIndex() const { return owner_->GetImageIndex(const_cast<TdxTreeListNode*>(this)); }
void TdxTreeListNode::SetImageIndex(int Value) { owner_->SetImageIndex(this, Value); }
int TdxTreeListNode::SelectedIndex() const {
  return owner_->GetSelectedIndex(const_cast<TdxTreeListNode*>(this));
}
void TdxTreeListNode::SetSelectedIndex(int Value) { owner_->SetSelectedIndex(this, Value); }
int TdxTreeListNode::StateIndex() const { return owner_->GetStateIndex(const_cast<TdxTreeListNode*>(this)); }
void TdxTreeListNode::SetStateIndex(int Value) { owner_->SetStateIndex(this, Value); }

bool TdxTreeListNode::GetSelected() const {
  if (owner_->IsMultiSelect()) return owner_->IsNodeSelected(const_cast<TdxTreeListNode*>(this));
  return GetFocused();
}

void TdxTreeListNode::SetSelected(bool Value) { owner_->SetNodeSelected(this, Value); }

bool TdxTreeListNode::GetFocused() const { return owner_->FocusedNode() == this; }

void TdxTreeListNode::SetFocused(bool Value) {
  if (Value == GetFocused()) return;
  if (Value) {
    owner_->SetFocusedNode(this, owner_->GetFocusedColumn(), true);
  } else {
    owner_->focused_ = nullptr;
    owner_->NodeChanged(this, false);
  }
}

void TdxTreeListNode::SetHasChildren(bool Value) {
  if (hasChildren_ == Value) return;
  // Real children win: with three of them, a false Value leaves the flag true, yet the owner is
  // still told.
  hasChildren_ = Value || GetCount() > 0;
  owner_->NodeChanged(this, false);
}

// A Before that is not a child of this node is treated like nullptr: PlaceIn gives end() and the
// new node goes last. The node is linked before NodeAdded, so its index and visibility can be read
// from there on.
TdxTreeListNode* TdxTreeListNode::InsertChild(TdxTreeListNode* Before) {
  TdxTreeListNode* node = owner_->CreateNode();
  node->parent_ = this;
  TNodeList& list = EnsureChildren();
  auto at = Before ? PlaceIn(list, Before) : list.end();
  list.insert(at, node);
  SetHasChildren(true);
  owner_->NodeAdded(node);
  return node;
}

void TdxTreeListNode::UnlinkFromList() {
  TNodeList& list = SiblingList();
  auto it = PlaceIn(list, this);
  if (it != list.end()) list.erase(it);
}

void TdxTreeListNode::Detach() {
  if (TdxTreeListNode* p = parent_) {
    UnlinkFromList();
    if (p->children_->empty()) {
      p->children_.reset();
      p->hasChildren_ = owner_->NodeHasChildren(p);
      p->expanded_ = false;
    }
  } else {
    UnlinkFromList();
  }
  parent_ = nullptr;
}

void TdxTreeListNode::InternalMove(TdxTreeListNode* Destination, TdxTreeListNodeAttachMode Mode) {
  // The destination's place is read before the node leaves its list: a move relative to the node
  // itself (natlAdd, natlAddFirst) then keeps it among its own siblings.
  TdxTreeListNode* destParent = Destination->parent_;
  bool childMode = Mode == natlAddChild || Mode == natlAddChildFirst;
  if (Destination == this && !childMode) {
    // Only natlAdd and natlAddFirst get here (CanMove refuses the rest): the node goes to the end or
    // the start of its own siblings without leaving them, so a lone child keeps its parent open.
    TNodeList& list = SiblingList();
    UnlinkFromList();
    if (Mode == natlAdd)
      list.push_back(this);
    else
      list.insert(list.begin(), this);
    return;
  }
  Detach();
  if (!childMode) {
    TNodeList& list = destParent ? destParent->EnsureChildren() : owner_->roots_;
    if (Mode == natlAdd)
      list.push_back(this);
    else if (Mode == natlAddFirst)
      list.insert(list.begin(), this);
    else {
      // Looked up after Detach, so the place already allows for the gap. Moving A before C in A,
      // B, C leaves B, C; C is found at 1 and the result is B, A, C.
      list.insert(PlaceIn(list, Destination), this);
    }
    parent_ = destParent;
    if (destParent) destParent->hasChildren_ = true;
  } else {
    // If the node was Destination's single child, Detach has just freed this list and collapsed
    // Destination: the list is made anew and the flag set again, but Destination stays collapsed.
    TNodeList& list = Destination->EnsureChildren();
    if (Mode == natlAddChild)
      list.push_back(this);
    else
      list.insert(list.begin(), this);
    parent_ = Destination;
    Destination->hasChildren_ = true;
  }
}

bool TdxTreeListNode::CanMove(TdxTreeListNode* Destination, TdxTreeListNodeAttachMode Mode) const {
  if (!Destination) return false;
  if (Destination == this && (Mode == natlAddChild || Mode == natlAddChildFirst || Mode == natlInsert))
    return false;
  // Going under its own descendant would close a parent loop and cut the branch off the roots.
  return !Destination->HasAsParent(this);
}

void TdxTreeListNode::MoveTo(TdxTreeListNode* Destination, TdxTreeListNodeAttachMode Mode) {
  if (!CanMove(Destination, Mode)) return;
  TdxTreeListUpdateScope update(owner_);
  InternalMove(Destination, Mode);
  owner_->focused_ = this;
  owner_->RefreshNodeCache();
  MakeVisible();
}

void TdxTreeListNode::MakeVisible() { owner_->MakeNodeVisible(this); }

int TdxTreeListNode::CachedRowHeight() const {
  return heightGeneration_ == owner_->rowHeightsGeneration_ ? cachedHeight_ : 0;
}

int TdxTreeListNode::CachedLineCount() const {
  return heightGeneration_ == owner_->rowHeightsGeneration_ ? cachedLineCount_ : 0;
}

void TdxTreeListNode::SetCachedRowHeight(int Height, int LineCount) {
  cachedHeight_ = Height;
  cachedLineCount_ = LineCount;
  heightGeneration_ = owner_->rowHeightsGeneration_;
}

void TdxTreeListNode::SetExpanded(bool Value) {
  if (!hasChildren_ || expanded_ == Value) return;
  bool allow = true;
  TCustomdxTreeList* owner = owner_;
  // A handler that freed the node, or the tree list with it, has ended the operation.
  const TWeakComponent<TCustomdxTreeList> alive(owner);
  const UInt64 freedBefore = owner->FreedNodeCount();
  auto survived = [&] { return alive && owner->NodeSurvived(this, freedBefore); };
  if (Value)
    owner->DoExpanding(this, allow);
  else
    owner->DoCollapsing(this, allow);
  // survived() comes first, since nothing of the node may be read once a handler has freed it. A
  // refusal ends here, before expanded_ changes.
  if (!survived() || !allow) return;
  if (!Value) {
    // The top row must not lie inside the branch being closed, as it would have no row of its own
    // afterwards; the collapsing node takes its place.
    if (owner_->top_ && owner_->top_->HasAsParent(this)) {
      owner_->SetTopVisibleNode(this);
      if (!survived()) return;
    }
    // Likewise for the focus, but here a refusal by FocusNode stops the collapse.
    if (owner_->focused_ && owner_->focused_->HasAsParent(this)) {
      const bool focused = owner_->FocusNode(this);
      if (!survived() || !focused) return;
    }
  }
  expanded_ = Value;
  TdxTreeListNode* repaintFrom = this;
  if (owner_->lockCount_ == 0 && !owner_->noCaching_) {
    owner_->RefreshNodeCache();
    if (!Value) {
      // The rows left still fill the last page: a list scrolled to its end comes back up, and the
      // scroll bar keeps showing the top row the rows area shows.
      TdxTreeListNode* top = owner_->top_;
      owner_->ClampScrollPositions();
      // A changed top row shifts the whole area, so painting starts there and not at this node.
      if (owner_->top_ != top) repaintFrom = owner_->top_;
    }
  }
  owner_->NodeChanged(repaintFrom, true);
  // The rows below moved: an editor open on one of them goes with its row.
  owner_->PlaceOpenEditor();
  if (Value)
    owner_->DoExpanded(this);
  else
    owner_->DoCollapsed(this);
}

void TdxTreeListNode::Expand(bool Recurse) {
  if (!hasChildren_) return;
  // One layout pass follows the whole operation.
  TCustomdxTreeList* owner = owner_;
  // The expansion handlers may free this node, its children or the tree list on the way; the
  // bracket is closed only on a tree list that is still there.
  const TWeakComponent<TCustomdxTreeList> alive(owner);
  const bool outermost = owner->lockCount_ == 0;
  if (outermost) owner->BeginUpdate();
  TScopeExit closeBracket([&] {
    if (outermost && alive) owner->EndUpdate();
  });
  const UInt64 freedBefore = owner->FreedNodeCount();
  SetExpanded(true);
  if (!Recurse || !alive || !owner->NodeSurvived(this, freedBefore)) return;
  for (int i = 0; i < GetCount(); ++i) {
    // Taken per child, so nodes freed in earlier rounds do not count against this one.
    const UInt64 freedBeforeChild = owner->FreedNodeCount();
    GetItem(i)->Expand(true);
    if (!alive || !owner->NodeSurvived(this, freedBeforeChild)) return;
  }
}

void TdxTreeListNode::AddToRoots() { owner_->roots_.push_back(this); }

// RootIndex must be this node's own place in the roots: the entry is erased without looking at it.
void TdxTreeListNode::MoveRootToParent(int RootIndex, TdxTreeListNode* Parent) {
  auto& roots = owner_->roots_;
  roots.erase(roots.begin() + RootIndex);
  Parent->EnsureChildren().push_back(this);
  parent_ = Parent;
  Parent->hasChildren_ = true;
}

void TdxTreeListNode::MoveChildrenToRoots() {
  if (children_)
    for (TdxTreeListNode* child : *children_) {
      child->parent_ = nullptr;
      owner_->roots_.push_back(child);
    }
  children_.reset();
  hasChildren_ = owner_->NodeHasChildren(this);
  expanded_ = false;
  owner_->focused_ = this;
}

// Ancestors are settled first, since climbing to a common level would otherwise end on the same
// node. Then the deeper node climbs to the other's level and both climb until they share a parent.
// For A at path 0/2/1 and B at root 1, A climbs twice to root 0 and the result is 0 - 1 = -1.
int CompareNodesInTreeOrder(const TdxTreeListNode* A, const TdxTreeListNode* B) {
  if (A == B) return 0;
  if (A->HasAsParent(B)) return 1;
  if (B->HasAsParent(A)) return -1;
  int la = A->GetLevel(), lb = B->GetLevel();
  while (la > lb) A = A->Parent(), --la;
  while (lb > la) B = B->Parent(), --lb;
  while (A->Parent() != B->Parent()) A = A->Parent(), B = B->Parent();
  return A->GetIndex() - B->GetIndex();
}
