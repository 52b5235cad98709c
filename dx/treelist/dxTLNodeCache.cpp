// The visible-row cache, the focused node and column, the top row, node deletion and row heights.
//
// The cache keeps the rows in order and lets each node remember its row; a node's remembered row is
// trusted only when the cache holds that node at that row, so stale numbers of nodes that left the
// rows need no clearing. Row of a node and node of a row are O(1); adding or removing one row costs
// one renumbering pass over the rows after it.
#include <algorithm>

#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLRoutines.h"
#include "platform/win/Windows.h"

// An empty row list counts as not built, so until it is filled the queries below walk the node
// links instead; cacheValid_ plays no part.
bool TCustomdxTreeList::IsNodeCacheBuilt() const { return !rows_.empty() && !IsDestroying(); }

// Lists roots and the children of expanded nodes in tree order, with an explicit stack so that
// depth costs no recursion. Roots A, open with children a and b, and B give A, a, b, B at rows 0
// to 3.
void TCustomdxTreeList::RebuildRows() {
  rows_.clear();
  rows_.reserve(roots_.size());
  std::vector<std::pair<TdxTreeListNode*, int>> stack;  // node, index of the next child to visit
  for (size_t i = 0; i < roots_.size(); ++i) {
    // After a reorder the roots lie scattered in memory: each is fetched a few roots ahead.
    if (i + 16 < roots_.size()) __builtin_prefetch(roots_[i + 16], 1);
    TdxTreeListNode* root = roots_[i];
    root->cacheRow_ = static_cast<int32_t>(rows_.size());
    rows_.push_back(root);
    if (root->Expanded() && root->GetCount()) stack.emplace_back(root, 0);
    while (!stack.empty()) {
      auto& [node, next] = stack.back();
      if (next >= node->GetCount()) {
        stack.pop_back();
        continue;
      }
      // next is advanced before the emplace_back below, which may reallocate the stack and leave
      // node and next dangling.
      TdxTreeListNode* child = node->GetItem(next++);
      child->cacheRow_ = static_cast<int32_t>(rows_.size());
      rows_.push_back(child);
      if (child->Expanded() && child->GetCount()) stack.emplace_back(child, 0);
    }
  }
}

void TCustomdxTreeList::RenumberRows(int From) {
  for (int i = From; i < static_cast<int>(rows_.size()); ++i) rows_[i]->cacheRow_ = i;
}

void TCustomdxTreeList::ApplyCacheAddition(TdxTreeListNode* Node) {
  // Row footers move to the new last child: from the sibling before it, or from the parent that
  // had no children until now (also when the new child is hidden under it).
  TdxTreeListNode* parent = Node->Parent();
  if (parent && Node->IsLast()) ResetRowHeightsOf(parent->GetCount() > 1 ? Node->GetPrevSibling() : parent);
  if (!Node->IsVisible()) return;
  // The row the node takes is the row of whatever follows its subtree in tree order.
  TdxTreeListNode* follower = nullptr;
  // In rows A, a1, a2, B a new last child a3 of A has no next sibling, but A has B at row 3: a3
  // takes row 3 and B moves to 4.
  for (const TdxTreeListNode* n = Node; n && !follower; n = n->Parent()) follower = n->GetNextSibling();
  int row = follower ? GetAbsoluteIndex(follower) : static_cast<int>(rows_.size());
  if (row < 0) row = static_cast<int>(rows_.size());
  // Just the node's own row is added, so it must not arrive open with children.
  rows_.insert(rows_.begin() + row, Node);
  RenumberRows(row);
}

// Finds the row through the number kept in the node, so it still works after the node has left the
// tree links. Rows of its children are not touched and must be gone already.
void TCustomdxTreeList::ApplyCacheRemoval(TdxTreeListNode* Node) {
  int row = IndexOfCachedNode(Node);
  if (row < 0) return;
  rows_.erase(rows_.begin() + row);
  RenumberRows(row);
}

// A known pending change is applied to the rows in place; without one, or without built rows, they
// are rebuilt from the links. The first node of an empty list takes the rebuild, which already
// meets it among the roots.
void TCustomdxTreeList::RefreshNodeCache() {
  if (!pendingNode_ || !IsNodeCacheBuilt()) {
    RebuildRows();
  } else if (pendingRemoval_) {
    if (pendingWasVisible_) ApplyCacheRemoval(pendingNode_);
  } else {
    ApplyCacheAddition(pendingNode_);
  }
  if (!noCaching_ && IsRowAutoHeight()) ResetRowHeights();
  cacheValid_ = true;
}

void TCustomdxTreeList::UpdateNodeCache(TdxTreeListNode* Node, bool Removed) {
  // Clears the pending change on the way out, exceptions included: left behind, it would make the
  // next RefreshNodeCache patch the rows for an old node, perhaps freed, instead of rebuilding
  // them.
  struct TForget {
    TCustomdxTreeList* self;
    ~TForget() {
      self->pendingNode_ = nullptr;
      self->pendingWasVisible_ = false;
      self->pendingRemoval_ = false;
    }
  } forget{this};
  pendingNode_ = Node;
  // On removal the node is no longer linked and its visibility cannot be read from its ancestors,
  // so pendingWasVisible_ must have been recorded beforehand.
  if (!Removed) pendingWasVisible_ = Node->IsVisible();
  pendingRemoval_ = Removed;
  RefreshNodeCache();
}

void TCustomdxTreeList::ClearNodeCache() {
  if (noCaching_) return;
  cacheValid_ = false;
  rows_.clear();
  rows_.shrink_to_fit();
  focusedColumnAbsolute_ = -1;
  ResetRowHeights();
}

void TCustomdxTreeList::ResetRowHeights() {
  if (noCaching_ || IsDestroying()) return;
  // One step of the counter outdates the stored heights together, because CachedRowHeight compares
  // the generation a height was stored under.
  ++rowHeightsGeneration_;
}

void TCustomdxTreeList::ResetRowHeightsOf(TdxTreeListNode* Node) {
  // The node and the chain of last descendants under it, where its row footers are drawn.
  for (TdxTreeListNode* n = Node; n; n = n->GetLastChild()) n->SetCachedRowHeight(0, 0);
}

int TCustomdxTreeList::IndexOfCachedNode(const TdxTreeListNode* Node) const {
  if (!Node || !IsNodeCacheBuilt()) return -1;
  // The number is a hint: it counts when it is in range and the row there is this node. A node
  // remembered at row 7 of a list now 5 rows long gives -1.
  int row = Node->cacheRow_;
  return row >= 0 && row < static_cast<int>(rows_.size()) && rows_[row] == Node ? row : -1;
}

int TCustomdxTreeList::GetAbsoluteCount() const {
  if (IsNodeCacheBuilt()) return static_cast<int>(rows_.size());
  int count = 0;
  for (TdxTreeListNode* n = GetFirstNode(); n; n = GetNextVisibleNode(n)) ++count;
  return count;
}

int TCustomdxTreeList::GetAbsoluteIndex(const TdxTreeListNode* Node) const {
  if (!Node || roots_.empty()) return -1;
  if (IsNodeCacheBuilt()) return IndexOfCachedNode(Node);
  int index = 0;
  for (TdxTreeListNode* n = GetFirstNode(); n; n = GetNextVisibleNode(n), ++index)
    if (n == Node) return index;
  return -1;
}

TdxTreeListNode* TCustomdxTreeList::GetAbsoluteNode(int Index) const {
  if (Index < 0) return nullptr;
  if (IsNodeCacheBuilt()) return Index < static_cast<int>(rows_.size()) ? rows_[Index] : nullptr;
  int index = 0;
  for (TdxTreeListNode* n = GetFirstNode(); n; n = GetNextVisibleNode(n), ++index)
    if (index == Index) return n;
  return nullptr;
}

TdxTreeListNode* TCustomdxTreeList::GetNextVisibleNode(const TdxTreeListNode* Node) const {
  if (!Node) return nullptr;
  int row = IndexOfCachedNode(Node);
  if (row >= 0) return row + 1 < static_cast<int>(rows_.size()) ? rows_[row + 1] : nullptr;
  // Reached without a cached row. The climb does not look at expansion above the node, so a hidden
  // node gets its follower in the tree, which may be hidden too.
  if (Node->Expanded() && Node->GetCount()) return Node->GetFirstChild();
  for (const TdxTreeListNode* n = Node; n; n = n->Parent())
    if (TdxTreeListNode* s = n->GetNextSibling()) return s;
  return nullptr;
}

TdxTreeListNode* TCustomdxTreeList::GetPrevVisibleNode(const TdxTreeListNode* Node) const {
  if (!Node) return nullptr;
  int row = IndexOfCachedNode(Node);
  if (row >= 0) return row > 0 ? rows_[row - 1] : nullptr;
  TdxTreeListNode* p = Node->GetPrevSibling();
  if (!p) return Node->Parent();
  while (p->Expanded() && p->GetCount()) p = p->GetLastChild();
  return p;
}

// --- Focus and top row ---

int TCustomdxTreeList::GetFocusedAbsoluteIndex() const {
  return focused_ ? std::max(GetAbsoluteIndex(focused_), 0) : 0;
}

// Columns out of range and row select read as 0, but focusedColumn_ keeps its value for when it
// applies again.
int TCustomdxTreeList::GetFocusedColumn() {
  if (IsRowSelect() || focusedColumn_ < 0 || focusedColumn_ >= GetVisibleColumnCount()) return 0;
  return focusedColumn_;
}

int TCustomdxTreeList::GetFocusedColumnAbsoluteIndex() {
  // -1 stands for not computed; SetFocusedNode and ClearNodeCache put it back when the column may
  // have changed.
  if (focusedColumnAbsolute_ < 0) focusedColumnAbsolute_ = GetAbsoluteColumnIndex(GetFocusedColumn());
  return focusedColumnAbsolute_;
}

void TCustomdxTreeList::SetFocusedNode(TdxTreeListNode* Node, int Column, bool MakeVisible) {
  if (!Node) return;
  const TWeakComponent<TCustomdxTreeList> self(this);
  CloseEditor();
  if (!self) return;  // freed by the OnEdited handler
  focusedColumnAbsolute_ = -1;
  // Read after CloseEditor, whose handler may itself have moved the focus.
  TdxTreeListNode* oldNode = focused_;
  int oldColumn = GetFocusedColumn();
  // Runs as the function returns, also from the locked path, so the handlers see the focus already
  // moved. It compares the state reached with the old one rather than with the arguments, so a
  // move that changed nothing reports nothing.
  struct TEnd {
    TCustomdxTreeList* self;
    TdxTreeListNode* oldNode;
    int oldColumn;
    bool makeVisible;
    ~TEnd() {
      // Each handler may free the list with its form: the rest is left undone then.
      const TWeakComponent<TCustomdxTreeList> alive(self);
      if (makeVisible && self->focused_) self->MakeNodeVisible(self->focused_);
      if (!alive) return;
      int column = self->GetFocusedColumn();
      // Only the search's own steps move the focus without ending it.
      if (self->searchNesting_ == 0 && (self->focused_ != oldNode || column != oldColumn))
        self->searchActive_ = false;
      if (self->focused_ != oldNode) self->DoChangeNode(oldNode, self->focused_);
      // alive is tested again because DoChangeNode may have freed the list.
      if (alive && column != oldColumn) self->DoChangeColumn(self->focused_, column);
    }
  } end{this, oldNode, oldColumn, MakeVisible};
  if (lockCount_ > 0) {
    focused_ = Node;
    focusedColumn_ = Column;
    return;
  }
  bool rowMode = IsRowSelect();
  // Row mode comes here even for the same node, which leaves the branch below to column changes in
  // cell mode.
  if (Node != oldNode || rowMode) {
    if (!rowMode) {
      focusedColumn_ = Column;
      MakeColumnVisible(GetAbsoluteColumnIndex(Column));
    }
    RECT oldRect, newRect;
    GetNodeRect(oldNode, oldRect);
    focused_ = Node;
    GetNodeRect(Node, newRect);
    if (HandleAllocated()) {
      ::InvalidateRect(Handle(), &oldRect, FALSE);
      ::InvalidateRect(Handle(), &newRect, FALSE);
    }
    SetNewItemRowActive(false);
  } else if (Column != oldColumn) {
    MakeColumnVisible(GetAbsoluteColumnIndex(Column));
    RECT oldRect, newRect;
    GetCellRect(Node, oldColumn, oldRect);
    focusedColumn_ = Column;
    GetCellRect(Node, Column, newRect);
    if (HandleAllocated()) {
      ::InvalidateRect(Handle(), &oldRect, FALSE);
      ::InvalidateRect(Handle(), &newRect, FALSE);
    }
  }
}

void TCustomdxTreeList::SetFocusedAbsoluteIndex(int Index) {
  // Without roots the upper bound below would be -1, under the lower bound 0, which std::clamp
  // does not allow.
  if (roots_.empty() || Index == GetFocusedAbsoluteIndex()) return;
  Index = std::clamp(Index, 0, GetAbsoluteCount() - 1);
  if (Index != GetFocusedAbsoluteIndex() || !focused_)
    SetFocusedNode(GetAbsoluteNode(Index), GetFocusedColumn(), true);
}

void TCustomdxTreeList::SetFocusedColumn(int Column) {
  if (Column != GetFocusedColumn() && Column >= 0 && Column < GetVisibleColumnCount())
    SetFocusedNode(focused_, Column, true);
}

void TCustomdxTreeList::SetTopVisibleNode(TdxTreeListNode* Node) {
  top_ = Node;
  if (OnChangeTopVisibleNode) OnChangeTopVisibleNode(this);
}

void TCustomdxTreeList::FocusFirstRoot() { FocusAsFirstAdded(GetFirstNode()); }

void TCustomdxTreeList::FocusAsFirstAdded(TdxTreeListNode* Node) {
  focused_ = Node;
  SetTopVisibleNode(Node);
}

void TCustomdxTreeList::ResetNodeReferences() {
  SetTopVisibleNode(nullptr);
  focused_ = nullptr;
  ForgetEditCell();
  selectionAnchor_ = mouseDownNode_ = dragNode_ = dragOverNode_ = nullptr;
  hotTrack_ = {};
}

// --- Deletion ---

void TCustomdxTreeList::DoDeletion(TdxTreeListNode* Node, TdxTreeListNode* Prior, bool Refocus, bool IsLast,
                                   TdxTreeListNode* Next) {
  // Runs before the list lets go of the node, and also during a clear or destruction, where the
  // return below skips the repairs.
  if (OnDeletion) OnDeletion(this, Node);
  if (clearing_ || IsDestroying()) return;
  if (IsMultiSelect() && IsNodeSelected(Node)) SetNodeSelected(Node, false);
  if (roots_.empty()) {
    if (!noCaching_) ClearNodeCache();
    ResetNodeReferences();
    if (lockCount_ == 0) {
      UpdateScrollBars();
      if (HandleAllocated()) Invalidate();
    }
    return;
  }
  bool topMoved = false, focusMoved = false;
  if (top_ == Node) {
    SetTopVisibleNode(Prior);
    if (!top_) SetTopVisibleNode(Next);
    topMoved = true;
  }
  if (focused_ == Node) {
    focused_ = Prior ? Prior : Next;
    focusMoved = true;
  }
  if (mouseDownNode_ == Node) mouseDownNode_ = nullptr;
  if (dragNode_ == Node) dragNode_ = nullptr;
  if (dragOverNode_ == Node) dragOverNode_ = nullptr;
  if (selectionAnchor_ == Node) selectionAnchor_ = Prior ? Prior : Next;
  if (hotTrack_.Node == Node) hotTrack_ = {};
  ForgetEditCell();
  DoHideEditor(false);
  // The sibling that is now last, or the parent left without children, carries the row footers
  // the deleted node had.
  if (IsLast && Prior) ResetRowHeightsOf(Prior);
  // A hidden node changes no rows, and a locked list is left alone here.
  if (pendingWasVisible_ && lockCount_ == 0) {
    UpdateNodeCache(Node, true);
    // As after a collapse, the rows left still fill the last page: a list scrolled to its end
    // comes back up, and the scroll bar keeps showing the top row the rows area shows.
    TdxTreeListNode* top = top_;
    ClampScrollPositions();
    if (top_ != top) {
      topMoved = true;
      if (!Refocus) NodeChanged(top_, true);
    }
  }
  if (Refocus) {
    // A moved top row affects the whole area and goes first; then the new focus, then a neighbour
    // of the gap.
    TdxTreeListNode* anchor = topMoved ? top_ : focusMoved ? focused_ : Prior ? Prior : Next;
    if (anchor) NodeChanged(anchor, true);
  }
}

// --- Row heights ---

bool TCustomdxTreeList::CanRowAutoHeight() {
  return !IsPreview() && GetHeaderPanelRowCount() == 1 && IsRowAutoHeight();
}

int TCustomdxTreeList::GetRowHeight(TdxTreeListNode* Node, int Height, bool NoCache) {
  // 0 stands for no stored height. NoCache computes afresh and stores nothing.
  if (CanCacheRowHeight() && !NoCache && Node && Node->CachedRowHeight() != 0) return Node->CachedRowHeight();
  int lineCount = 0;
  int previewLines = IsPreview() ? GetPreviewLineCount(Node) : 0;
  int gridWidth = showGrid_ ? RowSeparatorLineWidth() : 0;
  int result = gridWidth;
  if (Node && CanRowAutoHeight()) {
    int lineHeight = Height;
    lineCount = GetRowLineCount(Node, lineHeight);
    // An unchanged lineHeight means lines of the standard height: 3 lines with Height 17 and
    // LineHeight 13 give 17 + 2 * 13 = 43. A larger one is taken as the whole height.
    if (lineCount > 1 && lineHeight == Height)
      Height += (lineCount - 1) * layout_.LineHeight;
    else if (lineHeight > Height)
      Height = lineHeight;
    else if (lineCount <= 1)
      lineCount = 0;
  }
  bool group = Node && IsGroupNode(Node);
  if (group) {
    result = Height + gridWidth;
  } else {
    // Two header rows of 17, one preview line of 13 and a grid line of 1 make 48; with the preview
    // grid on, 1 is added, then 2 for the preview, then 1 taken off: 50 before footers.
    result += GetHeaderPanelRowCount() * Height + previewLines * layout_.PreviewLineHeight;
    if (previewLines > 0 && showGrid_ && showPreviewGrid_) ++result;
  }
  if (!showGrid_ && Node && Node->HasChildren() && paintStyle_ == psOutlook) ++result;
  if (previewLines > 0 && Node && !group) result += 2;
  if (showGrid_ && showPreviewGrid_) --result;
  result += GetRowFooterCount(Node) * layout_.RowFooterHeight;
  if (!NoCache && Node) Node->SetCachedRowHeight(result, lineCount);
  return result;
}

int TCustomdxTreeList::GetRowLineCount(TdxTreeListNode* Node, int& LineHeight) {
  if (Node->CachedRowHeight() != 0 && Node->CachedLineCount() != 0) return Node->CachedLineCount();
  if (IsGroupNode(Node)) return 1;
  bool gridFlag = showGrid_ && showPreviewGrid_;
  bool inflate = IsInvertSelect();
  // Each column starts from entry, so one tall cell does not raise the measure of the next; best
  // and result are maxima that may come from different columns. -1 stays when CalcRowLineHeight
  // returns false for them all.
  int entry = LineHeight, best = LineHeight, result = -1;
  int count = GetVisibleColumnCount();
  for (int i = 0; i < count; ++i) {
    int c = GetAbsoluteColumnIndex(i);
    String text = GetCellText(Node, c);
    int width = GetColumnHeaderWidth(c);
    if (i == 0) {
      int buttonRight, contentLeft;
      GetTreeIndent(Node, buttonRight, contentLeft);
      // The first column also holds the indent: a width of 100 with contentLeft 38 and inflate
      // leaves 61.
      width -= contentLeft + (inflate ? 1 : 0);
    }
    if (i == count - 1 && inflate) --width;
    if (gridFlag) --width;
    int lineHeight = entry, lineCount = 0;
    if (CalcRowLineHeight(Node, c, lineHeight, lineCount, gridFlag, inflate, maxRowLineCount_,
                          layout_.LineHeight, width, text)) {
      if (gridFlag) ++lineHeight;
      if (inflate) lineHeight += 2;
      best = std::max(best, lineHeight);
      result = std::max(result, lineCount);
    }
  }
  LineHeight = best;
  return result;
}

int TCustomdxTreeList::GetPreviewLineCount(TdxTreeListNode* Node) {
  int lines = previewLines_;
  if (Node && IsAutoCalcPreviewLines()) {
    String text = GetPreviewText(Node);
    if (text.empty()) return 0;
    int height = 0;
    lines = MeasureTextLines(text, GetPreviewWidth(Node) - indentDesc_, layout_.PreviewLineHeight, height, 0,
                             false, previewFont_.get(), previewLines_);
  }
  return std::max(lines, 0);
}

int TCustomdxTreeList::GetPreviewWidth(TdxTreeListNode* Node) {
  int buttonRight, contentLeft;
  GetTreeIndent(Node, buttonRight, contentLeft);
  return GetBandsWidth() - (showGrid_ ? 1 : 0) - contentLeft;
}

int TCustomdxTreeList::GetRowFooterCount(TdxTreeListNode* Node) {
  if (!IsShowRowFooter() || !Node || Node->GetCount() > 0 || !Node->IsLast()) return 0;
  int count = 0;
  // Climbs while the node below is the last of its siblings, as there that parent's branch ends
  // too. For a leaf at level 2 with both ancestor levels showing footers the count is 2, or 1 when
  // its level 1 parent has a later sibling.
  for (TdxTreeListNode* below = Node; TdxTreeListNode* p = below->Parent(); below = p) {
    if (!below->IsLast()) break;
    if (IsRowFooterLevel(p->GetLevel())) ++count;
  }
  return count;
}

// Index 0 is the innermost footer. With footers at levels 1 and 0, Index 0 gives 1 and Index 1
// gives 0; a larger Index gives the outermost, 0, and no footers give -1.
int TCustomdxTreeList::GetRowFooterLevel(TdxTreeListNode* Node, int Index) {
  if (!IsShowRowFooter() || !Node || Node->GetCount() > 0 || !Node->IsLast()) return -1;
  int found = -1, seen = 0;
  for (TdxTreeListNode* below = Node; TdxTreeListNode* p = below->Parent(); below = p) {
    if (!below->IsLast()) break;
    int level = p->GetLevel();
    if (IsRowFooterLevel(level)) {
      found = level;
      if (seen++ == Index) return level;
    }
  }
  return found;
}

// -1 means the node's place rules out footers; 0 means none lies further out than Level. With
// footers at levels 1 and 0, Level 1 gives 1.
int TCustomdxTreeList::CountOuterRowFooters(TdxTreeListNode* Node, int Level) {
  if (!Node || Node->GetCount() > 0 || !Node->IsLast()) return -1;
  int outer = 0;
  for (int k = 0, count = GetRowFooterCount(Node); k < count; ++k) outer += GetRowFooterLevel(Node, k) < Level;
  return outer;
}

int TCustomdxTreeList::GetMinCellHeight(TCanvas* Canvas, int Column) {
  if (!HasColumnFont(Column)) return 0;
  Canvas->SetFont(GetColumnFont(Column));
  // W and g together span the height from capital top to descender.
  return Canvas->TextHeight(u"Wg") + 3;
}

int TCustomdxTreeList::GetMaxColumnMinCellHeight(TCanvas* Canvas) {
  int best = 0;
  for (int c = 0; c < GetColumnCount(); ++c)
    if (IsColumnShown(c)) best = std::max(best, GetMinCellHeight(Canvas, c));
  return best;
}
