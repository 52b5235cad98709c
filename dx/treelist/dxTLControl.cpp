// TCustomdxTreeListControl: columns and bands, the geometry queries over them, text-node data,
// the editor cache, header-row compaction and best fit.
#include "dx/treelist/dxTLControl.h"

#include <algorithm>
#include <tuple>

#include "dx/treelist/dxTLEditStyle.h"
#include "dx/treelist/dxTLSharedTexts.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"

TRENVIK_IMPLEMENT_CLASS(TCustomdxTreeListControl)

namespace {

// Null is refused along with a foreign class, so callers use the result without a check of their
// own. Every access to a node's strings or stored images goes through here or through
// stringsNode_, which was cast here.
TdxTreeListTextNode* TextNode(TdxTreeListNode* Node) {
  // A class-chain walk, not a dynamic_cast: this runs for every cell of every loaded record.
  if (!Node || !Node->InheritsFrom(TdxTreeListTextNode::StaticClass()))
    throw EInvalidCast("Invalid class typecast");
  return static_cast<TdxTreeListTextNode*>(Node);
}

}  // namespace

// A new control starts with a single band, the same state RestoreDefaultLayout returns to. The
// band collection is made with a pointer to a control still under construction, so the first band
// is added in the body, once all the members exist.
TCustomdxTreeListControl::TCustomdxTreeListControl(TComponent* AOwner)
    : TCustomdxTreeList(AOwner), bands_(std::make_unique<TdxTreeListBands>(this)) {
  bands_->BeginUpdate();
  bands_->Add();
  bands_->EndUpdate();
}

// The order matters: the layout is written while the columns and bands are still there, the editor
// goes before the nodes it may be editing, and the nodes go while calls still reach this class's
// overrides.
TCustomdxTreeListControl::~TCustomdxTreeListControl() {
  try {
    SaveStoredLayout();
  } catch (const Exception&) {
    // A layout that cannot be written is lost; the control still goes.
  }
  DetachAndHideEditor();
  ClearNodes();
  // The columns are not deleted here, since each belongs to its owner component. Clearing the back
  // pointer keeps a column that outlives the control from reaching into it.
  for (TdxTreeListColumn* c : columns_) c->treeList_ = nullptr;
  columns_.clear();
}

// Visits every loaded node, parents before children, with a stack of its own, so a deep tree does
// not deepen the call stack. Fn must leave its node alive and in place, because the node's
// children are read after the call.
template <class F>
void TCustomdxTreeListControl::ForEachTextNode(F&& Fn) {
  std::vector<TdxTreeListNode*> stack;
  // Pushed last to first, so that the nodes are popped in their list order; the children below are
  // pushed the same way.
  for (int i = GetCount() - 1; i >= 0; --i) stack.push_back(GetItem(i));
  while (!stack.empty()) {
    TdxTreeListNode* n = stack.back();
    stack.pop_back();
    Fn(TextNode(n));
    for (int i = n->GetCount() - 1; i >= 0; --i) stack.push_back(n->GetItem(i));
  }
  // The nodes in PendingNodes are handled too; otherwise their strings would keep the old column
  // positions after MoveColumnValues.
  for (TdxTreeListNode* n : PendingNodes()) Fn(TextNode(n));
}

// --- Columns ---

void TCustomdxTreeListControl::AddColumn(TdxTreeListColumn* Column) {
  // Checked before anything changes, so a refused column leaves the list and its own back pointer
  // as they were.
  RefuseForeignColumnClass(Column->ClassType());
  columns_.push_back(Column);
  ++columnListVersion_;
  Column->treeList_ = this;
  // Null stands for a change to the list as a whole: no single column's width or open editor is
  // touched, only the lists, the header rows and the layout.
  ColumnChanged(nullptr);
}

// Takes the column out of the list without deleting it; DestroyColumns does that afterwards. The
// editor check has to come before the erase, because IsEditingColumn finds the column by its list
// index.
void TCustomdxTreeListControl::RemoveColumn(TdxTreeListColumn* Column) {
  // An editor open on the column closes with it, storing and validating nothing: its handlers lead
  // to the column, which is going.
  if (IsEditingColumn(Column)) {
    ForgetEditCell();
    // The state leaves tsEditing before the editor is hidden, so whatever the hiding calls back
    // into no longer finds an edit in progress on this column.
    SetState(tsNormal);
    DoHideEditor(true);
  }
  // This raw pointer would dangle once the column is deleted, and EditCellColumnIndex would go on
  // using it.
  if (editedColumn_ == Column) editedColumn_ = nullptr;
  RemoveSortedColumn(Column);
  Column->treeList_ = nullptr;
  auto it = std::find(columns_.begin(), columns_.end(), Column);
  if (it != columns_.end()) columns_.erase(it);
  ++columnListVersion_;
  CancelColumnGesture();
  if (!IsDestroying()) ColumnChanged(nullptr);
}

// Passes ColumnBaseClass() itself and classes derived from it, and throws EInvalidCast for others.
// CreateColumn asks before it builds the object, AddColumn before it lists one built elsewhere.
void TCustomdxTreeListControl::RefuseForeignColumnClass(TClass ColumnClass) const {
  if (!ColumnClass->InheritsFrom(ColumnBaseClass()))
    throw EInvalidCast(ColumnClass->ClassName() + u" cannot be a column of " + ClassName() + u": its columns are " +
                       ColumnBaseClass()->ClassName() + u"s");
}

// Makes a column owned by Owner, or by the control when Owner is null, and gives it a free name
// before joining it to the control. The caller gets a pointer to a column that its owner will
// free.
TdxTreeListColumn* TCustomdxTreeListControl::CreateColumn(TClass ColumnClass, TComponent* Owner) {
  RefuseForeignColumnClass(ColumnClass);
  auto* column = dynamic_cast<TdxTreeListColumn*>(ColumnClass->NewInstance(Owner ? Owner : this));
  if (!column) throw EInvalidCast("Invalid class typecast");
  // Numbering starts one past the column count and moves on when a name is refused. With three
  // columns in a control named Grid, GridColumn4 is tried first, and GridColumn5 if the owner
  // already has a GridColumn4.
  for (int n = GetColumnCount() + 1;; ++n) {
    try {
      column->SetName(Name() + u"Column" + IntToStr(n));
      break;
    } catch (const EComponentError&) {
    }
  }
  column->SetTreeList(this);
  return column;
}

// RemoveColumn shortens columns_, which is what ends the loop. The delete comes second, when the
// editor, the sort list and the column list have let go of the column.
void TCustomdxTreeListControl::DestroyColumns() {
  while (!columns_.empty()) {
    TdxTreeListColumn* c = columns_.back();
    RemoveColumn(c);
    delete c;
  }
}

// Replaces all columns with copies of the source's, in the same order and of the same classes. The
// update scope holds the layout back until the whole set is in place.
void TCustomdxTreeListControl::AssignColumns(TCustomdxTreeListControl* Source) {
  TdxTreeListUpdateScope update(this);
  // Read before DestroyColumns, which deletes the column it is read from. The new columns then get
  // the same owner as the old ones, for example the form, and the control itself only when there
  // were none.
  TComponent* owner = columns_.empty() ? this : columns_.front()->Owner();
  DestroyColumns();
  for (int i = 0; i < Source->GetColumnCount(); ++i) {
    TdxTreeListColumn* from = Source->GetColumn(i);
    TdxTreeListColumn* column = CreateColumn(from->ClassType(), owner);
    column->Assign(from);
    // A name the owner already holds (the source's own column on the same form) keeps the made
    // one: refusing it halfway would leave the columns half copied.
    if (!owner->FindComponent(from->Name())) column->SetName(from->Name());
  }
}

// The comparison ignores case, and the first match in list order wins. Null means that no column
// has the name.
TdxTreeListColumn* TCustomdxTreeListControl::FindColumnByName(const String& Name) const {
  for (TdxTreeListColumn* c : columns_)
    if (SameText(c->Name(), Name)) return c;
  return nullptr;
}

// Any index outside the list gives null, including the -1 that the lookups return for "none". The
// queries below rely on this and answer with a neutral value for a null column.
TdxTreeListColumn* TCustomdxTreeListControl::GetColumn(int Index) const {
  return Index >= 0 && Index < static_cast<int>(columns_.size()) ? columns_[Index] : nullptr;
}

// Counts in list order, and v advances only on visible columns. With columns 0 and 2 visible and
// column 1 hidden, visible index 1 gives list index 2, and visible index 2 gives -1.
int TCustomdxTreeListControl::GetListIndexOfVisibleColumn(int VisibleIndex) const {
  if (VisibleIndex < 0) return -1;
  for (int i = 0, v = 0; i < static_cast<int>(columns_.size()); ++i)
    if (columns_[i]->Visible() && v++ == VisibleIndex) return i;
  return -1;
}

TdxTreeListColumn* TCustomdxTreeListControl::GetVisibleColumn(int VisibleIndex) const {
  return GetColumn(GetListIndexOfVisibleColumn(VisibleIndex));
}

// Each column carries the index at which it was last found. The hint is believed only if the list
// still holds this column there, so a stale hint after a move or removal costs a search but cannot
// give a wrong index.
int TCustomdxTreeListControl::IndexOfColumn(const TdxTreeListColumn* Column) const {
  if (!Column) return -1;
  const int hint = Column->listIndexHint_;
  if (hint >= 0 && hint < static_cast<int>(columns_.size()) && columns_[static_cast<size_t>(hint)] == Column) return hint;
  auto it = std::find(columns_.begin(), columns_.end(), Column);
  if (it == columns_.end()) return -1;
  Column->listIndexHint_ = static_cast<int>(it - columns_.begin());
  return Column->listIndexHint_;
}

void TCustomdxTreeListControl::ResetColumnWidths() {
  for (TdxTreeListColumn* c : columns_) c->RestoreDefaultWidth();
}

// True only while an editor exists, the state is tsEditing and the focused cell lies in this
// column. A null column gives false, so ColumnChanged may pass its argument on unchecked.
bool TCustomdxTreeListControl::IsEditingColumn(const TdxTreeListColumn* Column) {
  return Column && State() == tsEditing && InplaceEditor() && GetFocusedColumnAbsoluteIndex() == IndexOfColumn(Column);
}

void TCustomdxTreeListControl::ColumnEditingDisabled(TdxTreeListColumn* Column) {
  if (!IsEditingColumn(Column)) return;
  // Nothing the editor holds is stored into a column that may no longer be edited.
  InplaceEditor()->Reset();
  InplaceEditor()->SetModified(false);
  HideEditor();
}

void TCustomdxTreeListControl::ColumnChanged(TdxTreeListColumn* Column) {
  // Nothing is laid out while the form is loading; Loaded compacts the header rows once, when all
  // columns and bands have been read.
  if (IsLoading()) return;
  if (Column) Column->RestoreDefaultWidth();
  // The open editor follows its column's read-only state and look at once, not at its next opening.
  if (IsEditingColumn(Column)) InplaceEditor()->SetReadOnly(Column->ReadOnly());
  RefreshEditorLook();
  InvalidateIndexLists();
  // Compaction writes new row indexes into the columns, so it waits while layoutLoadCount_ is not
  // zero; run halfway, it would close gaps that columns still to be placed are meant to fill.
  if (layoutLoadCount_ == 0) CompactHeaderRows();
  CloseEditorOfMovedCell();
  LayoutChanged();
}

// While editedColumn_ is set, the cell being edited is found by its column object, so a value
// still goes to the right column after the list indexes have shifted under the open editor.
int TCustomdxTreeListControl::EditCellColumnIndex() {
  return editedColumn_ ? IndexOfColumn(editedColumn_) : TCustomdxTreeList::EditCellColumnIndex();
}

// Compares column objects, not indexes: if a move or a hidden band puts another column under the
// focus, the open editor would stand over the wrong cell. An edit without a column of its own is
// left alone.
void TCustomdxTreeListControl::CloseEditorOfMovedCell() {
  if (State() == tsEditing && editedColumn_ && FocusedColumnObject() != editedColumn_) CloseEditor();
}

void TCustomdxTreeListControl::BandsChanged() {
  InvalidateIndexLists();
  CloseEditorOfMovedCell();
  LayoutChanged();
}

// NewIndex counts positions in the list after the column has been taken out and must lie between 0
// and that shorter list's size. With A, B, C, D, moving A to 2 gives B, C, A, D. A column not in
// the list is ignored.
void TCustomdxTreeListControl::MoveColumnInList(TdxTreeListColumn* Column, int NewIndex) {
  auto it = std::find(columns_.begin(), columns_.end(), Column);
  if (it == columns_.end()) return;
  columns_.erase(it);
  columns_.insert(columns_.begin() + NewIndex, Column);
  ++columnListVersion_;
  // Any press, drag or sizing under way is ended here, because it knows its column only by the old
  // index.
  CancelColumnGesture();
  InvalidateIndexLists();
}

void TCustomdxTreeListControl::CancelBandGesture() {
  const TdxTreeListState s = State();
  if (s == tsBandDown || s == tsBandDragging || s == tsBandSizing) CancelDragSizing();
}

// A pressed, sized or dragged header names its column by list index: once the indexes shift it
// would end on another column, so it ends as cancelled.
void TCustomdxTreeListControl::CancelColumnGesture() {
  const TdxTreeListState s = State();
  if (s == tsColumnDown || s == tsColumnDragging || s == tsColumnSizing || s == tsFilterButtonDown)
    CancelDragSizing();
}

// Carries each node's string from the old column position to the new one, so the texts follow a
// column moved by MoveColumnInList. As there, NewIndex is counted after the removal.
void TCustomdxTreeListControl::MoveColumnValues(int OldIndex, int NewIndex) {
  ForEachTextNode([&](TdxTreeListTextNode* node) {
    TdxNodeStrings& s = node->Strings;
    int needed = std::max(OldIndex, NewIndex) + 1;
    // A node may hold fewer strings than there are columns, so its list is first stretched to
    // cover both positions. Moving 0 to 3 in a node with two strings needs four entries, and
    // writing entry 3 provides them.
    if (s.Count() < needed) s.Set(needed - 1, s.Get(needed - 1));
    String moving = s.Get(OldIndex);
    s.Delete(OldIndex);
    s.Insert(NewIndex, moving);
  });
}

// Removes one column's string from the node and from all nodes below it, so that later strings
// move down with their columns. A node whose list ends before Index has nothing to remove, but its
// children are still visited.
void TCustomdxTreeListControl::DeleteColumnValues(TdxTreeListNode* Node, int Index) {
  TdxTreeListTextNode* node = TextNode(Node);
  if (node->Strings.Count() > Index) node->Strings.Delete(Index);
  for (int i = 0; i < Node->GetCount(); ++i) DeleteColumnValues(Node->GetItem(i), Index);
}

// Closes empty header rows band by band, then pulls hidden columns up into the rows that are left.
// It rewrites the columns' row indexes, so the index lists are marked stale at the end.
void TCustomdxTreeListControl::CompactHeaderRows() {
  ClearNodeCache();
  int panelRows = headerPanelRowCount_;
  // Only rowIndex_ is held to the panel. storedRowIndex_ keeps the row the column was placed in,
  // from which UpdateAutoHeaderPanelRowCount can work out a taller panel.
  for (TdxTreeListColumn* c : columns_) c->rowIndex_ = std::clamp(c->rowIndex_, 0, panelRows - 1);
  int bandCount = bands_->Count();
  auto shown = [&](TdxTreeListColumn* c, int b) {
    return c->Visible() && c->bandIndex_ == b && bands_->Items(b)->Visible();
  };
  for (int b = 0; b < bandCount; ++b) {
    // Going from the bottom up closes a gap of several rows in one pass. With shown columns in
    // rows 0 and 3, row 2 is empty and moves 3 to 2, then row 1 is empty and moves 2 to 1.
    for (int r = panelRows - 1; r >= 0; --r) {
      bool used = std::any_of(columns_.begin(), columns_.end(),
                              [&](TdxTreeListColumn* c) { return shown(c, b) && c->RowIndex() == r; });
      if (used) continue;
      for (TdxTreeListColumn* c : columns_)
        if (shown(c, b) && c->RowIndex() > r) {
          // Here the stored row changes too, so the closed gap does not count when the automatic
          // header height is worked out.
          c->storedRowIndex_ = c->RowIndex() - 1;
          c->rowIndex_ = c->storedRowIndex_;
        }
    }
  }
  // The rows each band's shown columns use, counted once: only columns not shown move below, and
  // they change no band's count.
  std::vector<int> usedRows(static_cast<size_t>(std::max(bandCount, 0)), 0);
  for (TdxTreeListColumn* o : columns_)
    if (o->bandIndex_ >= 0 && o->bandIndex_ < bandCount && shown(o, o->bandIndex_))
      usedRows[static_cast<size_t>(o->bandIndex_)] = std::max(usedRows[static_cast<size_t>(o->bandIndex_)], o->RowIndex() + 1);
  for (TdxTreeListColumn* c : columns_) {
    if (c->bandIndex_ < 0 || c->bandIndex_ >= bandCount) continue;
    const int used = usedRows[static_cast<size_t>(c->bandIndex_)];
    // A hidden column below the band's last used row joins that row: with two rows used, one in
    // row 4 goes to row 1. In a band that shows no column there is no such row, and its columns
    // stay where they are.
    if (c->RowIndex() >= used && used > 0) c->rowIndex_ = c->storedRowIndex_ = used - 1;
  }
  // UpdateAutoHeaderPanelRowCount leads back here through SetHeaderPanelRowCount; the flag stops
  // the second round from starting a third.
  if (HasOptionEx(dxtlox::AutoHeaderPanelHeight) && !autoHeaderUpdating_) UpdateAutoHeaderPanelRowCount();
  InvalidateIndexLists();
}

void TCustomdxTreeListControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TCustomdxTreeList::GetChildren(Proc, Root);
  // Root writes the columns it owns. Columns with another owner are left out unless
  // StreamAllColumns is set.
  for (TdxTreeListColumn* c : columns_)
    if (StreamAllColumns || c->Owner() == Root) Proc(c);
}

void TCustomdxTreeListControl::SetChildOrder(TComponent* Child, int Order) {
  auto* column = dynamic_cast<TdxTreeListColumn*>(Child);
  // For a listed column the stream order is its list index; other children are left to the base
  // class.
  if (column && IndexOfColumn(column) >= 0)
    column->SetIndex(Order);
  else
    TCustomdxTreeList::SetChildOrder(Child, Order);
}

// --- Index lists ---

void TCustomdxTreeListControl::RebuildIndexLists() {
  // Set first, so that a query made during the rebuild which checks the flag does not start
  // another one.
  indexListsValid_ = true;
  visibleBands_.clear();
  // visibleBands_ leads from visible position to band index and bandPositions_ leads back, with -1
  // for a hidden band. With the middle of three bands hidden they hold 0, 2 and 0, -1, 1.
  bandPositions_.assign(bands_->Count(), -1);
  for (int b = 0; b < bands_->Count(); ++b)
    if (bands_->Items(b)->Visible()) {
      bandPositions_[b] = static_cast<int>(visibleBands_.size());
      visibleBands_.push_back(b);
    }
  headerRows_.assign(visibleBands_.size(), {});
  std::vector<std::tuple<int, int, int>> records;  // band, row, list index
  for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
    TdxTreeListColumn* c = columns_[i];
    if (IsColumnShown(i)) records.emplace_back(c->bandIndex_, c->RowIndex(), i);
  }
  // Sorting by band, then row, then list index puts each header row's columns next to each other
  // in list order, so the loop below only has to watch for a change of band or row.
  std::sort(records.begin(), records.end());
  int lastBand = -1, lastRow = -1;
  for (auto& [band, row, index] : records) {
    // The position cannot be -1: IsColumnShown let through only columns whose band is visible.
    auto& rows = headerRows_[bandPositions_[band]];
    // Rows are numbered by how many have been met, so one without columns takes no place: columns
    // in rows 0 and 2 of a band end in headerRows_ entries 0 and 1.
    if (band != lastBand || row != lastRow) rows.emplace_back();
    rows.back().push_back(index);
    lastBand = band;
    lastRow = row;
  }
  // The cached widths were worked out for the previous arrangement and are measured anew at the
  // next request.
  headerWidthsBuilt_ = false;
}

void TCustomdxTreeListControl::ClearNodeCache() {
  TCustomdxTreeList::ClearNodeCache();
  headerWidthsBuilt_ = false;
}

void TCustomdxTreeListControl::RefreshColumns() { InvalidateIndexLists(); }

// --- Header rows and bands ---

void TCustomdxTreeListControl::SetBandMaxRowCount(int Value) {
  // The limit is at least 1. Setting the current count again pulls it under a lowered limit: a
  // count of 3 becomes 2 when the maximum drops to 2.
  bandMaxRowCount_ = std::max(Value, 1);
  SetBandRowCount(bandRowCount_);
}

void TCustomdxTreeListControl::SetBandRowCount(int Value) {
  Value = std::clamp(Value, 1, bandMaxRowCount_);
  if (Value == bandRowCount_) return;
  bandRowCount_ = Value;
  if (!HasOptionEx(dxtlox::AutoHeaderPanelHeight)) {
    LayoutChanged();
    return;
  }
  // With automatic header height the header rows are worked out anew as well, and the scope joins
  // both changes into one update.
  TdxTreeListUpdateScope update(this);
  UpdateAutoHeaderPanelRowCount();
}

void TCustomdxTreeListControl::SetHeaderPanelMaxRowCount(int Value) {
  headerPanelMaxRowCount_ = std::max(Value, 1);
  SetHeaderPanelRowCount(headerPanelRowCount_);
}

void TCustomdxTreeListControl::SetHeaderPanelRowCount(int Value) {
  Value = std::clamp(Value, 1, headerPanelMaxRowCount_);
  // A value equal to the current one returns before the automatic height is touched, so setting
  // the same count does not switch the option off.
  if (Value == headerPanelRowCount_) return;
  // A count set from elsewhere replaces the automatic one and turns the option off.
  // UpdateAutoHeaderPanelRowCount sets the flag around its own call, which is how the option
  // survives it.
  if (!autoHeaderUpdating_) ClearAutoHeaderPanelHeight();
  headerPanelRowCount_ = Value;
  if (Value > 1) defaultLayout_ = false;
  CompactHeaderRows();
  LayoutChanged();
}

void TCustomdxTreeListControl::ClearAutoHeaderPanelHeight() {
  SetOptionFlagsEx(OptionFlagsEx() & ~dxtlox::AutoHeaderPanelHeight);
}

bool TCustomdxTreeListControl::IsHeaderPanelRowCountStored() const {
  // With automatic height the count follows from the columns' rows, so it need not be stored.
  return !HasOptionEx(dxtlox::AutoHeaderPanelHeight);
}

// As many header rows as the shown columns were placed in; the option stays on.
void TCustomdxTreeListControl::UpdateAutoHeaderPanelRowCount() {
  // Stays at -1 when no column is shown, and the panel then keeps its height. With stored rows 0
  // and 2 the result is three header rows, subject to the maximum that SetHeaderPanelRowCount
  // applies.
  int largest = -1;
  for (int c = 0; c < GetColumnCount(); ++c)
    if (IsColumnShown(c)) largest = std::max(largest, columns_[static_cast<size_t>(c)]->StoredRowIndex());
  if (largest < 0) return;
  TValueScope<bool> updating(autoHeaderUpdating_, true);
  SetHeaderPanelRowCount(largest + 1);
}

void TCustomdxTreeListControl::SetHeaderMinRowCount(int Value) {
  Value = std::max(Value, 1);
  if (Value == headerMinRowCount_) return;
  headerMinRowCount_ = Value;
  LayoutChanged();
}

// Only a change to true rearranges anything; false just records that the layout is no longer the
// default.
void TCustomdxTreeListControl::SetDefaultLayout(bool Value) {
  if (Value == defaultLayout_) return;
  defaultLayout_ = Value;
  if (Value) RestoreDefaultLayout();
}

// Returns to one visible band, one header row and no band captions, with every column in band 0.
void TCustomdxTreeListControl::RestoreDefaultLayout() {
  // The update bracket drops the open editor's cell unsaved: the typed text is kept first.
  CloseEditor();
  TdxTreeListUpdateScope update(this);
  SetShowBands(false);
  SetHeaderPanelRowCount(1);
  while (bands_->Count() > 1) delete bands_->Items(bands_->Count() - 1);
  // Deleting a band also removes it from the collection, which is what ends the loop above. A band
  // is added if none was left, since the next line needs band 0.
  if (bands_->Count() == 0) bands_->Add();
  bands_->Items(0)->SetVisible(true);
  for (TdxTreeListColumn* c : columns_) c->bandIndex_ = 0;
  // Set here too, so the flag is right when this is called directly and not through
  // SetDefaultLayout.
  defaultLayout_ = true;
  InvalidateIndexLists();
}

void TCustomdxTreeListControl::Loaded() {
  TCustomdxTreeList::Loaded();
  // Bands come first, because compaction asks them which columns are shown. The stored layout is
  // applied last, over the finished design-time arrangement, and so takes precedence.
  bands_->Loaded();
  RebuildSortedColumns();
  CompactHeaderRows();
  LoadStoredLayout();
}

// --- Text-node data ---

TdxTreeListNode* TCustomdxTreeListControl::CreateNode() { return new TdxTreeListTextNode(this); }

namespace {

// The three indexes are read and written as one value, so the whole set is fetched, the member
// named by Which is changed, and the other two go back as they were.
void StoreImageIndex(TdxTreeListNode* Node, int32_t TdxTextNodeImages::*Which, int Index) {
  TdxTextNodeImages images = TextNode(Node)->StoredImages();
  images.*Which = Index;
  TextNode(Node)->SetStoredImages(images);
}

}  // namespace

// The stored index is only the starting value: a handler may replace it for this call without
// changing what the node keeps. The selected and state indexes work the same way.
int TCustomdxTreeListControl::GetImageIndex(TdxTreeListNode* Node) {
  int index = TextNode(Node)->StoredImages().Image;
  if (OnGetImageIndex) OnGetImageIndex(this, Node, index);
  return index;
}

int TCustomdxTreeListControl::GetSelectedIndex(TdxTreeListNode* Node) {
  int index = TextNode(Node)->StoredImages().Selected;
  if (OnGetSelectedIndex) OnGetSelectedIndex(this, Node, index);
  return index;
}

int TCustomdxTreeListControl::GetStateIndex(TdxTreeListNode* Node) {
  int index = TextNode(Node)->StoredImages().State;
  if (OnGetStateIndex) OnGetStateIndex(this, Node, index);
  return index;
}

void TCustomdxTreeListControl::SetImageIndex(TdxTreeListNode* Node, int Index) {
  if (Index == GetImageIndex(Node)) return;
  StoreImageIndex(Node, &TdxTextNodeImages::Image, Index);
  NodeChanged(Node, false);
}

void TCustomdxTreeListControl::SetSelectedIndex(TdxTreeListNode* Node, int Index) {
  if (Index == GetSelectedIndex(Node)) return;
  StoreImageIndex(Node, &TdxTextNodeImages::Selected, Index);
  NodeChanged(Node, false);
}

void TCustomdxTreeListControl::SetStateIndex(TdxTreeListNode* Node, int Index) {
  if (Index == GetStateIndex(Node)) return;
  StoreImageIndex(Node, &TdxTextNodeImages::State, Index);
  NodeChanged(Node, false);
}

void TCustomdxTreeListControl::GetNodeString(TdxTreeListNode* Node, int Column, String& Text) {
  Text = GetNodeStringView(Node, Column);
}

// Between BeginNodeStrings and EndNodeStrings the node's current texts are in the buffer, and its
// own list is out of date. The view points into one of the two, so do not hold it across a change
// to the node's strings.
std::u16string_view TCustomdxTreeListControl::GetNodeStringView(TdxTreeListNode* Node, int Column) const {
  return Node == stringsNode_ ? stringsBuffer_.View(Column) : TextNode(Node)->Strings.View(Column);
}

void TCustomdxTreeListControl::GetNodeVariant(TdxTreeListNode* Node, int Column, Variant& Value) {
  String text;
  // The qualified call reads the text stored here, even when a derived class overrides
  // GetNodeString.
  TCustomdxTreeListControl::GetNodeString(Node, Column, text);
  Value = text;
}

// Stores the text and nothing more: no repaint and no new measuring. SetNodeVariant adds the
// notification, and other callers have to see to it themselves.
void TCustomdxTreeListControl::SetNodeString(TdxTreeListNode* Node, int Column, const String& Text) {
  if (Node == stringsNode_)
    stringsBuffer_.Set(Column, Text);
  else
    TextNode(Node)->Strings.Set(Column, Text);
}

// Only the open buffer can take the text in place; for any other node a String is made from it
// first.
void TCustomdxTreeListControl::SetNodeTextInPlace(TdxTreeListNode* Node, int Column, std::u16string_view Text) {
  if (Node == stringsNode_)
    stringsBuffer_.SetInPlace(Column, Text);
  else
    TextNode(Node)->Strings.Set(Column, String(Text));
}

// The buffer keeps just the number of the shared text. A node that is not open gets the text
// itself, looked up and copied into its list.
void TCustomdxTreeListControl::SetNodeSharedText(TdxTreeListNode* Node, int Column, uint32_t Number) {
  if (Node == stringsNode_)
    stringsBuffer_.SetShared(Column, Number);
  else
    TextNode(Node)->Strings.Set(Column, String(TdxSharedTexts::Instance().Text(Number)));
}

uint32_t TCustomdxTreeListControl::GetNodeSharedText(TdxTreeListNode* Node, int Column) const {
  return TextNode(Node)->Strings.SharedNumber(Column);
}

void TCustomdxTreeListControl::SetNodeText(TdxTreeListNode* Node, int Column, std::u16string_view Text) {
  if (Node == stringsNode_)
    stringsBuffer_.Set(Column, Text);
  else
    TextNode(Node)->Strings.Set(Column, String(Text));
}

// Opens one node for a run of string writes that go to the buffer. Only one can be open: a second
// call, or a null node, returns false and changes nothing. EndNodeStrings must follow a true
// result, or the writes never reach the node.
bool TCustomdxTreeListControl::BeginNodeStrings(TdxTreeListNode* Node) {
  if (stringsNode_ || !Node) return false;
  stringsNode_ = TextNode(Node);
  stringsBuffer_.Load(stringsNode_->Strings);
  return true;
}

void TCustomdxTreeListControl::EndNodeStrings() {
  if (!stringsNode_) return;
  TdxTreeListTextNode* node = stringsNode_;
  // Cleared before the write, so reads and writes go to the node's own list again even if WriteTo
  // throws.
  stringsNode_ = nullptr;
  stringsBuffer_.WriteTo(node->Strings);
}

void TCustomdxTreeListControl::SetNodeVariant(TdxTreeListNode* Node, int Column, const Variant& Value) {
  SetNodeString(Node, Column, VarToStr(Value));
  // Under a lock the row is not announced one value at a time; whoever holds the lock is expected
  // to refresh once at the end.
  if (LockCount() == 0) NodeChanged(Node, false);
}

// --- Geometry queries ---

int TCustomdxTreeListControl::GetBandIndex(int V) {
  EnsureIndexLists();
  return V >= 0 && V < static_cast<int>(visibleBands_.size()) ? visibleBands_[V] : -1;
}

// The reverse of GetBandIndex: -1 for a hidden band as well as for an index out of range.
int TCustomdxTreeListControl::GetBandVisibleIndex(int B) {
  EnsureIndexLists();
  return B >= 0 && B < static_cast<int>(bandPositions_.size()) ? bandPositions_[B] : -1;
}

TAlignment TCustomdxTreeListControl::GetVisibleBandAlignment(int V) {
  int b = GetBandIndex(V);
  return b < 0 ? taLeftJustify : bands_->Items(b)->Alignment();
}

String TCustomdxTreeListControl::GetVisibleBandCaption(int V) {
  int b = GetBandIndex(V);
  return b < 0 ? String() : bands_->Items(b)->Caption();
}

int TCustomdxTreeListControl::GetVisibleBandMinWidth(int V) {
  int b = GetBandIndex(V);
  return b < 0 ? 0 : bands_->Items(b)->MinWidth();
}

int TCustomdxTreeListControl::GetVisibleBandWidth(int V) {
  int b = GetBandIndex(V);
  return b < 0 ? 0 : bands_->Items(b)->Width();
}

// Only the first visible band can be the left fixed one. The result is a visible position, 0 or
// -1, not an index into the band collection.
int TCustomdxTreeListControl::GetLeftFixedBandIndex() {
  int b = GetBandIndex(0);
  return b >= 0 && bands_->Items(b)->Fixed() == bfLeft ? 0 : -1;
}

int TCustomdxTreeListControl::GetRightFixedBandIndex() {
  // Only the last visible band can be the right fixed one. With no band visible this is -1, which
  // GetBandIndex also answers with -1.
  int last = GetVisibleBandCount() - 1;
  int b = GetBandIndex(last);
  return b >= 0 && bands_->Items(b)->Fixed() == bfRight ? last : -1;
}

bool TCustomdxTreeListControl::CanBandSizing(int V) {
  int b = GetBandIndex(V);
  return b >= 0 && bands_->Items(b)->Sizing();
}

int TCustomdxTreeListControl::GetBandHeaderRowCount(int V) {
  EnsureIndexLists();
  return V >= 0 && V < static_cast<int>(headerRows_.size()) ? static_cast<int>(headerRows_[V].size()) : 0;
}

// A band or row that does not exist has 0 columns, so loops over rows and positions, as in
// BestFitBand, simply do not run.
int TCustomdxTreeListControl::GetBandRowColumnCount(int V, int Row) {
  EnsureIndexLists();
  if (V < 0 || Row < 0 || V >= static_cast<int>(headerRows_.size()) ||
      Row >= static_cast<int>(headerRows_[V].size()))
    return 0;
  return static_cast<int>(headerRows_[V][Row].size());
}

int TCustomdxTreeListControl::GetColumnAt(int V, int Row, int Pos) {
  // This one check covers V and Row as well, since a bad one gives a count of 0. It also brings
  // the index lists up to date before the line below reads them directly.
  if (Pos < 0 || Pos >= GetBandRowColumnCount(V, Row)) return -1;
  return headerRows_[V][Row][Pos];
}

int TCustomdxTreeListControl::GetColumnWidth(int C) { return GetColumn(C) ? GetColumn(C)->Width() : 0; }

int TCustomdxTreeListControl::GetColumnMinWidth(int C) {
  TdxTreeListColumn* c = GetColumn(C);
  // A column that may not be sized reports its full width as its minimum, so the layout has no
  // room to shrink it.
  return !c ? 0 : c->Sizing() ? c->MinWidth() : c->Width();
}

int TCustomdxTreeListControl::GetColumnBandIndex(int C) {
  return GetColumn(C) ? GetColumn(C)->BandIndex() : -1;
}
int TCustomdxTreeListControl::GetColumnRowIndex(int C) { return GetColumn(C) ? GetColumn(C)->RowIndex() : 0; }
int TCustomdxTreeListControl::GetColumnColIndex(int C) {
  return GetColumn(C) ? GetColumn(C)->ColIndex() : -1;
}
int TCustomdxTreeListControl::GetColumnHeaderMaxLineCount(int C) {
  return GetColumn(C) ? GetColumn(C)->HeaderMaxLineCount() : 1;
}
TAlignment TCustomdxTreeListControl::GetColumnHeaderAlignment(int C) {
  return GetColumn(C) ? GetColumn(C)->HeaderAlignment() : taLeftJustify;
}
bool TCustomdxTreeListControl::GetColumnTabStop(int VisibleColumn) {
  // The engine counts visible columns as they stand on screen (header row by header row across the
  // bands), not in list order as GetVisibleColumn does.
  TdxTreeListColumn* column = GetColumn(GetAbsoluteColumnIndex(VisibleColumn));
  return column && column->TabStop();
}

String TCustomdxTreeListControl::GetColumnHeaderText(int C) {
  TdxTreeListColumn* c = GetColumn(C);
  return !c || c->DisableCaption() ? String() : c->Caption();
}
TColor TCustomdxTreeListControl::GetColumnColor(int C) {
  return GetColumn(C) ? GetColumn(C)->Color() : Color();
}
TFont* TCustomdxTreeListControl::GetColumnFont(int C) { return GetColumn(C) ? GetColumn(C)->Font() : Font(); }
bool TCustomdxTreeListControl::HasColumnFont(int C) { return GetColumn(C) && GetColumn(C)->IsFontStored(); }
TdxTreeListColumnSort TCustomdxTreeListControl::GetColumnSorted(int C) {
  return GetColumn(C) ? GetColumn(C)->Sorted() : csNone;
}
bool TCustomdxTreeListControl::IsColumnMultiLine(int C) {
  return GetColumn(C) && GetColumn(C)->IsMultiLine();
}

// Asks the column and band directly and not the index lists, because RebuildIndexLists calls this
// while filling them. A column whose band index has no band counts as not shown.
bool TCustomdxTreeListControl::IsColumnShown(int C) {
  TdxTreeListColumn* c = GetColumn(C);
  return c && c->Visible() && c->BandIndex() >= 0 && c->BandIndex() < bands_->Count() &&
         bands_->Items(c->BandIndex())->Visible();
}

bool TCustomdxTreeListControl::IsColumnSizable(int C) { return GetColumn(C) && GetColumn(C)->Sizing(); }

TAlignment TCustomdxTreeListControl::GetCellAlignment(TdxTreeListNode*, int C) {
  return GetColumn(C) ? GetColumn(C)->Alignment() : taLeftJustify;
}

// The node's own string: a data-aware column's display text is its field's in the current record,
// which is only one of the rows.
String TCustomdxTreeListControl::GetCellText(TdxTreeListNode* Node, int C) {
  String text;
  if (GetColumn(C)) GetNodeString(Node, C, text);
  return text;
}

int TCustomdxTreeListControl::GetMinCellHeight(TCanvas* Canvas, int C) {
  int own = GetColumn(C) ? GetColumn(C)->GetMinCellHeight(Canvas) : 0;
  // The row has to fit both the base class's needs and the column's own, so the larger height
  // wins.
  return std::max(TCustomdxTreeList::GetMinCellHeight(Canvas, C), own);
}

bool TCustomdxTreeListControl::IsExistFooterCell(int C) {
  // Without a handler there are no footer cells; a handler has to ask for each one.
  bool exist = false;
  if (OnIsExistFooterCell) OnIsExistFooterCell(this, C, exist);
  return exist;
}

int TCustomdxTreeListControl::GetColumnHeaderWidth(int Column) {
  // Under a lock the columns may still be changing, so the base class is asked each time and
  // nothing is cached. An index out of range goes the same way and never reaches the array.
  if (LockCount() > 0 || Column < 0 || Column >= GetColumnCount())
    return TCustomdxTreeList::GetColumnHeaderWidth(Column);
  if (!headerWidthsBuilt_) {
    headerWidths_.assign(columns_.size(), 0);
    // All widths are filled in one go, with 0 for hidden columns. ClearNodeCache and
    // RebuildIndexLists both drop them.
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i)
      headerWidths_[i] = IsColumnShown(i) ? TCustomdxTreeList::GetColumnHeaderWidth(i) : 0;
    headerWidthsBuilt_ = true;
  }
  return headerWidths_[Column];
}

// Works out the line count and line height of a cell for rows that grow with their text. False
// means there is no such column and leaves the outputs alone; a handler that reports done replaces
// the measuring.
bool TCustomdxTreeListControl::CalcRowLineHeight(TdxTreeListNode* Node, int Column, int& LineHeight,
                                                 int& LineCount, bool GridFlag, bool InflateFlag, int MaxLineCount,
                                                 int TextHeight, int BoundsWidth, const String& Text) {
  TdxTreeListColumn* column = GetColumn(Column);
  if (!column) return false;
  if (OnCalcRowLineHeight) {
    bool done = false;
    OnCalcRowLineHeight(this, Node, column, Text, BoundsWidth, TextHeight, MaxLineCount, InflateFlag, GridFlag,
                        LineCount, LineHeight, done);
    if (done) return true;
  }
  TdxEditViewData* view = column->GetViewData();
  TFont* font = column->IsFontStored() ? column->Font() : Font();
  view->Font = font->Handle();
  view->Data = Text;
  view->VertAlignment = dxVertMultiLine;
  view->Bounds = RECT{0, 0, BoundsWidth, TextHeight};
  // Grown by 2 on each side, as DrawCellContent does when it paints, so the text wraps at the same
  // width in both: 100 wide becomes 104.
  InflateRect(&view->Bounds, 2, 2);
  view->MeasureOnly = true;
  HDC dc = CreateCompatibleDC(nullptr);
  // With MeasureOnly set the editor class does the layout and reports the lines and the height in
  // the view data. The memory DC is there only to supply font measurements.
  column->GetEditorClass()->DrawContent(dc, view->Bounds, false, view);
  DeleteDC(dc);
  view->MeasureOnly = false;
  (void)Node;
  if (view->MeasuredLineCount > 0) {
    LineCount = view->MeasuredLineCount;
    LineHeight = view->MeasuredHeight;
    // A limit of -1 means no limit. If five lines of 16 are measured and three are allowed, the
    // count becomes 3 and the height 48.
    if (MaxLineCount != -1 && MaxLineCount < LineCount) {
      LineCount = MaxLineCount;
      LineHeight = view->LineHeight * LineCount;
    }
  } else {
    // Nothing was measured, so the cell counts as one line and LineHeight keeps the caller's
    // value.
    LineCount = 1;
  }
  return true;
}

// --- Editing ---

TdxTreeListColumn* TCustomdxTreeListControl::FocusedColumnObject() {
  return GetColumn(GetFocusedColumnAbsoluteIndex());
}

bool TCustomdxTreeListControl::CanEditModify() {
  TdxTreeListColumn* c = FocusedColumnObject();
  return c && !c->ReadOnly();
}

// Editors are shared by class: two columns with the same editor class use one editor object, which
// PrepareEditor sets up again for the focused column. Column is the visible index and is turned
// into a list index first.
TdxInplaceEdit* TCustomdxTreeListControl::FindInplaceEdit(int Column) {
  TdxTreeListColumn* c = GetColumn(GetAbsoluteColumnIndex(Column));
  if (!c) return nullptr;
  TdxInplaceEditClass cls = c->GetEditorClass();
  for (TdxInplaceEdit* e : editors_)
    if (e->EditClass() == cls) return e;
  return nullptr;
}

TdxInplaceEdit* TCustomdxTreeListControl::CreateInplaceEdit(int Column) {
  TdxTreeListColumn* c = GetColumn(GetAbsoluteColumnIndex(Column));
  TdxInplaceEdit* editor =
      c ? c->GetEditorClass()->Create(this) : TCustomdxTreeList::CreateInplaceEdit(Column);
  // Kept so that FindInplaceEdit can hand the same editor out again.
  editors_.push_back(editor);
  return editor;
}

TColor TCustomdxTreeListControl::GetEditColor() {
  TdxTreeListColumn* c = FocusedColumnObject();
  return c ? c->Color() : Color();
}

void TCustomdxTreeListControl::PrepareEditor(TdxInplaceEdit* Editor) {
  TCustomdxTreeList::PrepareEditor(Editor);
  // Runs after the base class, so the column's settings win over the general ones.
  if (TdxTreeListColumn* c = FocusedColumnObject()) c->InitEditProperties(Editor);
}

void TCustomdxTreeListControl::InitEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) {
  // Remembered as an object at the start of the edit; from then on EditCellColumnIndex and
  // CloseEditorOfMovedCell can tell whether the focus still lies on the same column.
  editedColumn_ = FocusedColumnObject();
  if (TdxTreeListColumn* c = editedColumn_)
    c->InitEditValue(Node, Editor, Value);
  else
    TCustomdxTreeList::InitEditValue(Node, Editor, Value);
}

void TCustomdxTreeListControl::SaveEditValue(TdxTreeListNode* Node, int Column, Variant& Value,
                                             TdxInplaceEdit* Editor) {
  if (TdxTreeListColumn* c = GetColumn(Column)) {
    c->SaveEditValue(Node, Editor, Value);
    // A row that grows with its text is measured again for the text it now holds.
    const bool remeasure = CanRowAutoHeight();
    // The remembered height was measured for the old text and has to go before NodeChanged asks
    // for a new layout.
    if (remeasure) Node->SetCachedRowHeight(0, 0);
    NodeChanged(Node, remeasure);
  }
}

void TCustomdxTreeListControl::DoEditing(TdxTreeListNode* Node, bool& Allow) {
  // The base call can run a handler that destroys this control. The weak reference is tested
  // before any member is touched again.
  const TWeakComponent<TCustomdxTreeListControl> self(this);
  TCustomdxTreeList::DoEditing(Node, Allow);
  if (self && Allow)
    if (TdxTreeListColumn* c = FocusedColumnObject()) Allow = c->CanEditCell();
}

// The base class and the column must both agree; either can keep the button hidden.
bool TCustomdxTreeListControl::IsButtonAlwaysShown(int X, int Y, int Column, bool SameNode) {
  if (!TCustomdxTreeList::IsButtonAlwaysShown(X, Y, Column, SameNode)) return false;
  TdxTreeListColumn* c = GetColumn(Column);
  return c && c->IsButtonAlwaysShown(true);
}

bool TCustomdxTreeListControl::IsHotTrackHeader(int X, int Y, int& Part, int Column) {
  if (!TCustomdxTreeList::IsHotTrackHeader(X, Y, Part, Column)) return false;
  TdxTreeListColumn* c = GetColumn(Column);
  return c && c->IsHotTrackHeader(X, Y, Part);
}

int TCustomdxTreeListControl::GetHeaderFilterButtonState(int Column) {
  TdxTreeListColumn* c = GetColumn(Column);
  return c && c->DisableFilter() ? 0 : TCustomdxTreeList::GetHeaderFilterButtonState(Column);
}

bool TCustomdxTreeListControl::IsCustomDrawCell(TdxTreeListNode*, int Column) {
  return OnCustomDrawCell || InternalCustomDrawCell ||
         (GetColumn(Column) && GetColumn(Column)->HasCustomDraw());
}

void TCustomdxTreeListControl::DoCustomDrawCell(TCanvas* Canvas, const RECT& Rect, bool& Done,
                                                TAlignment& Alignment, TFont* Font, TColor& Color,
                                                String& Text, bool, bool, bool NewItemRow, bool IsFocusedCell,
                                                bool Selected, int Column, TdxTreeListNode* Node) {
  TdxTreeListColumn* column = GetColumn(Column);
  // Handlers are asked in turn, the internal one, the control's and the column's, until one sets
  // Done; the later ones are then skipped.
  auto fire = [&](const TdxTLCustomDrawCell& Event, TObject* Sender) {
    if (Event && !Done)
      Event(Sender, Canvas, Rect, Node, column, Selected, IsFocusedCell, NewItemRow, Text, Color, Font,
            Alignment, Done);
  };
  fire(InternalCustomDrawCell, this);
  fire(OnCustomDrawCell, this);
  // The column's own event is not asked for group rows, nor for a new-item row not being edited.
  bool columnAsked = NewItemRow ? IsNewItemRowEditing() : !IsGroupNode(Node);
  if (column && columnAsked) fire(column->OnCustomDrawCell, column);
}

void TCustomdxTreeListControl::DoCustomDrawBand(int V, TCanvas* Canvas, const RECT& Rect, String& Text,
                                                TColor& Color, TFont* Font, TAlignment& Alignment,
                                                bool& Done) {
  // V is a visible position, while the event gets the band object itself, so the position is
  // translated and a band that does not exist raises no event.
  int b = GetBandIndex(V);
  if (OnCustomDrawBand && b >= 0)
    OnCustomDrawBand(this, bands_->Items(b), Canvas, Rect, Text, Color, Font, Alignment, Done);
}

bool TCustomdxTreeListControl::IsCustomDrawHeader(int Column) {
  TdxTreeListColumn* c = GetColumn(Column);
  return OnCustomDrawColumnHeader || (c && c->OnCustomDrawColumnHeader);
}

void TCustomdxTreeListControl::DoCustomDrawHeader(int Column, TCanvas* Canvas, const RECT& Rect, String& Text,
                                                  TColor& Color, TFont* Font, TAlignment& Alignment,
                                                  TdxTreeListColumnSort& Sorted, bool& Done) {
  TdxTreeListColumn* c = GetColumn(Column);
  if (OnCustomDrawColumnHeader)
    OnCustomDrawColumnHeader(this, c, Canvas, Rect, Text, Color, Font, Alignment, Sorted, Done);
  // The column's own handler comes second, with itself as the sender, and only if the control's
  // has not finished the drawing.
  if (!Done && c && c->OnCustomDrawColumnHeader)
    c->OnCustomDrawColumnHeader(c, c, Canvas, Rect, Text, Color, Font, Alignment, Sorted, Done);
}

void TCustomdxTreeListControl::DoCustomDrawFooter(TCanvas* Canvas, const RECT& Rect, bool& Done,
                                                  TAlignment& Alignment, TFont* Font, TColor& Color,
                                                  String& Text, int FooterIndex, int Column,
                                                  TdxTreeListNode* Node) {
  if (FooterIndex == -1) {
    if (OnCustomDrawFooter)
      OnCustomDrawFooter(this, Canvas, Rect, Node, GetColumn(Column), Text, Color, Font, Alignment, Done);
  } else if (OnCustomDrawFooterNode) {
    OnCustomDrawFooterNode(this, Canvas, Rect, Node, GetColumn(Column), FooterIndex, Text, Color, Font,
                           Alignment, Done);
  }
}

void TCustomdxTreeListControl::DoCustomDrawPreview(TCanvas* Canvas, const RECT& Rect, bool& Done, TFont* Font,
                                                   TColor& TextColor, TColor& Color, String& Text,
                                                   bool Selected, TdxTreeListNode* Node) {
  if (OnCustomDrawPreview) OnCustomDrawPreview(this, Canvas, Rect, Node, Selected, Text, Done);
  // The second event is asked only if the first did not finish. It also gets the colors and the
  // font, which the first does not.
  if (!Done && OnCustomDrawPreviewCell)
    OnCustomDrawPreviewCell(this, Canvas, Rect, Node, Selected, Text, Color, TextColor, Font, Done);
}

// Paints one cell with the drawing code of the column's editor class, so a cell looks the same
// with and without an open editor. An unknown column falls back to the base class.
void TCustomdxTreeListControl::DrawCellContent(TCanvas* Canvas, const RECT& Rect, int Column,
                                               TdxTreeListNode* Node, const TdxTreeListCellContent& Cell) {
  TdxTreeListColumn* column = GetColumn(Column);
  if (!column) {
    TCustomdxTreeList::DrawCellContent(Canvas, Rect, Column, Node, Cell);
    return;
  }
  // The class is chosen per node, and the view data is requested for that same class, since Draw
  // expects the two to match.
  const TdxInplaceEditClass editClass = column->GetCellEditorClass(Node);
  TdxEditViewData* view = column->GetViewData(editClass);
  // The search pass leaves the cell as painted and draws the matched characters on their own background.
  const bool searchPart = Cell.HighlightedLength > 0;
  // The view data may be used again, and CalcRowLineHeight writes to it too, so these fields are
  // set for each cell and nothing carries over from the last one.
  view->Enabled = true;
  view->Focused = false;
  view->Selected = IsHotTrackedCell(Node, Column);  // editors draw their hot look for it
  view->BorderColor = clNone;
  view->BorderStyle = xbsNone;
  view->ButtonStyle = LookAndFeel() == lfStandard ? bts3D : LookAndFeel() == lfFlat ? btsFlat : btsHotFlat;
  view->Edges = dxAllEdges;
  view->Shadow = false;
  view->Transparent = searchPart;
  view->OpaqueText = searchPart;
  view->TextOffsets = RECT{1, 0, 0, 0};
  view->VertAlignment = Cell.MultiLine ? dxVertMultiLine : static_cast<Byte>(column->VertAlignment());
  view->Font = Cell.Font;
  view->Brush = Cell.Brush;
  view->BkColor = ColorToRGB(Cell.Color);
  view->TextColor = ColorToRGB(Cell.TextColor);
  view->Alignment = Cell.Alignment;
  view->IsEditClass = false;
  view->Data = Cell.Text;
  view->DataLength = Cell.HighlightedLength;
  view->MeasureOnly = false;
  // Only text editors have letter case, ellipsis and password settings; the view data of other
  // editors is passed over.
  if (auto* text = dynamic_cast<TdxTextEditViewData*>(view)) {
    text->CharCase = column->CharCase();
    text->EndEllipsis = IsDrawEndEllipsis();
    text->PasswordChar = column->PasswordChar();
  }
  // Called after the general settings, so the column can replace any of them for this node; only
  // the bounds are set later.
  column->PrepareCellViewData(view, Node);
  // The editor class lays the cell out in its editor bounds (the cell grown by 2 on every side, where
  // an editor's border would go); what it draws is kept to the cell.
  RECT bounds = Rect;
  // A cell from 10,20 to 110,40 gets editor bounds from 8,18 to 112,42.
  InflateRect(&bounds, 2, 2);
  view->Bounds = bounds;
  HDC dc = Canvas->Handle();
  // The clip and the background mode change the caller's DC, so its state is saved here and
  // restored after the drawing.
  int saved = SaveDC(dc);
  IntersectClipRect(dc, Rect.left, Rect.top, Rect.right, Rect.bottom);
  if (searchPart) SetBkMode(dc, OPAQUE);
  editClass->Draw(dc, bounds, nullptr, view);
  RestoreDC(dc, saved);
}

void TCustomdxTreeListControl::BestFitBand(int V) {
  {
    // The inner block ends the update before DoChangedColumnsWidth is called, so the change is
    // announced once, after all the new widths are in place.
    TdxTreeListUpdateScope update(this);
    for (int row = 0; row < GetBandHeaderRowCount(V); ++row)
      for (int pos = 0; pos < GetBandRowColumnCount(V, row); ++pos)
        ApplyBestFit(GetColumn(GetColumnAt(V, row, pos)));
  }
  DoChangedColumnsWidth();
}

// Sets the width to that of the widest cell or the caption, whichever is larger. Null fits every
// column in one update, and a column that may not be sized keeps its width.
void TCustomdxTreeListControl::ApplyBestFit(TdxTreeListColumn* Column) {
  if (!Column) {
    TdxTreeListUpdateScope update(this);
    for (TdxTreeListColumn* c : columns_) ApplyBestFit(c);
    return;
  }
  if (!Column->Sizing()) return;
  TCanvas canvas;
  HDC dc = CreateCompatibleDC(nullptr);
  canvas.SetHandle(dc);
  canvas.SetFont(Font());
  // Half a digit's width in the control's font plus 1, added on both sides at the end: a digit 7
  // wide gives a margin of 4, so the column gets 8 more than its widest text.
  int margin = canvas.TextWidth(u"0") / 2 + 1;
  int c = IndexOfColumn(Column);
  // Only the first column of the first visible band holds the tree indents and images, so only its
  // cells need room for them.
  bool treePart =
      IsColumnShown(c) && GetBandVisibleIndex(Column->BandIndex()) == 0 && Column->ColIndex() == 0;
  canvas.SetFont(Column->IsFontStored() ? Column->Font() : Font());
  int best = 0;
  std::vector<TdxTreeListNode*> stack;
  for (int i = GetCount() - 1; i >= 0; --i) stack.push_back(GetItem(i));
  while (!stack.empty()) {
    TdxTreeListNode* n = stack.back();
    stack.pop_back();
    for (int i = n->GetCount() - 1; i >= 0; --i) stack.push_back(n->GetItem(i));
    // Group rows have no cell in the column to measure. Their children are already on the stack,
    // so the records below them still count.
    if (IsGroupNode(n)) continue;
    int w = Column->GetBestFitWidth(&canvas, n);
    if (treePart) {
      // The root level takes an indent of its own when the roots are shown in the standard style:
      // a node at level 2 then has three indents, otherwise two.
      int levels = ShowRoot() && PaintStyle() == psStandard ? n->GetLevel() + 1 : n->GetLevel();
      // An image adds its width only to nodes that have one, and -1 means none. The normal and
      // selected images share one place and are counted once. The group indent is subtracted from
      // the sum.
      w += levels * dxTLLevelIndent + (GetStateIndex(n) != -1 ? layout_.StateImageWidth : 0) +
           ((GetImageIndex(n) != -1 || GetSelectedIndex(n) != -1) ? layout_.ImageWidth : 0) -
           GetGroupIndent();
    }
    best = std::max(best, w);
  }
  canvas.SetFont(HeaderFont());
  // The caption is measured in the header font, with 15 more for the filter button where the
  // column has one.
  best = std::max(best, canvas.TextWidth(Column->Caption()) + (Column->DisableFilter() ? 0 : 15));
  // The canvas gives up the DC before it is deleted, so it does not hold a dead handle when it
  // goes out of scope.
  canvas.SetHandle(nullptr);
  DeleteDC(dc);
  Column->SetWidth(best + 2 * margin);
}
