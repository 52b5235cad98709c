/*
 * Keeps a list of rows beside the tree of nodes that shows them, with pointers both ways between a
 * shown row and its node, and hands a node's painting, measuring and editing to its row and that
 * row's editor class. Rows enter the list in AttachRow and leave it in DetachRow, while hiding and
 * showing only delete or create the node. Since a new row can call for a node and a new node for a
 * row, creatingRow_ stops one from setting off the other again. During an edit, lastEditValue_
 * carries the value from InitEditValue to SaveEditValue.
 */
#include "dx/inspector/dxInspctControl.h"

#include <algorithm>

#include "dx/inspector/dxInspctComplex.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TCustomdxInspectorControl)

TCustomdxInspectorControl::TCustomdxInspectorControl(TComponent* AOwner) : TCustomdxInspector(AOwner) {}

// The order matters: the layout is stored while rows and nodes still exist, and the editor is
// hidden before the row it works on is deleted.
TCustomdxInspectorControl::~TCustomdxInspectorControl() {
  try {
    StoreLayout();
  } catch (const Exception&) {
    // A destructor has no caller to report to; the layout stays as last stored.
  }
  HideEditor();
  DestroyRows();
}

TdxInspectorRow* TCustomdxInspectorControl::RowOf(TdxInspectorNode* Node) {
  // Every node of an inspector control is made by its CreateNode, a row node (descendants add
  // conditions, never another node class).
  return Node ? static_cast<TdxInspectorRowNode*>(Node)->Row : nullptr;
}

TdxInspectorRow* TCustomdxInspectorControl::Rows(int Index) const {
  if (Index < 0 || Index >= RowCount()) return nullptr;
  return rows_[Index];
}

int TCustomdxInspectorControl::CountVisibleRows() const {
  return static_cast<int>(
      std::count_if(rows_.begin(), rows_.end(), [](TdxInspectorRow* r) { return r->Visible(); }));
}

TdxInspectorRow* TCustomdxInspectorControl::FindRowByName(const String& Name) const {
  for (TdxInspectorRow* row : rows_)
    if (SameText(row->Name(), Name)) return row;
  return nullptr;
}

TClass TCustomdxInspectorControl::GetDefaultRowClass() { return TdxInspectorTextRow::StaticClass(); }

TdxInspectorRow* TCustomdxInspectorControl::AddRow(TClass RowClass) {
  CheckRowsMayBeAdded();
  return AddNamedRow(RowClass);
}

TdxInspectorRow* TCustomdxInspectorControl::AddNamedRow(TClass RowClass) {
  TComponent* owner = Owner() ? Owner() : this;
  auto* row = static_cast<TdxInspectorRow*>(CreateComponent(RowClass, owner));
  // Names already taken (or refused) move on to the next number.
  for (int n = RowCount() + 1;; ++n) {
    try {
      // With two rows present, a control named Insp tries InspRow3, then InspRow4 and so on.
      row->SetName(Name() + u"Row" + IntToStr(n));
      break;
    } catch (const Exception&) {
      // A nameless control makes one try and leaves the row unnamed if that is refused.
      if (Name().empty()) break;
    }
  }
  row->SetInspector(this);
  return row;
}

// Unlike AddRow, this gives no name and makes the control itself the owner, so GetChildren passes
// over the row unless the control is the root.
TdxInspectorRow* TCustomdxInspectorControl::AddRowOfClass(TClass RowClass) {
  CheckRowsMayBeAdded();
  auto* row = static_cast<TdxInspectorRow*>(CreateComponent(RowClass, this));
  row->SetInspector(this);
  return row;
}

void TCustomdxInspectorControl::AttachRow(TdxInspectorRow* Row) {
  if (!creatingRow_ && !Row->node_) {
    const TValueScope creating(creatingRow_, true);
    auto* node = static_cast<TdxInspectorRowNode*>(AddNode());
    node->Row = Row;
    Row->node_ = node;
  }
  rows_.push_back(Row);
  Row->inspector_ = this;
  RowChanged(Row);
  RefreshCustomizeForm();
}

// Unlinks the row without deleting it; that stays with the caller, as in DestroyRows.
void TCustomdxInspectorControl::DetachRow(TdxInspectorRow* Row) {
  Row->inspector_ = nullptr;
  bool freed = false;
  if (TdxInspectorRowNode* node = Row->node_) {
    // Both links are cut before the node goes, so nothing run by its deletion can reach the row
    // through it. When the control is being destroyed, the node is left alone.
    node->Row = nullptr;
    Row->node_ = nullptr;
    if (!IsDestroying()) {
      delete node;
      freed = true;
    }
  }
  std::erase(rows_, Row);
  RemoveFromComplexRows(Row);
  if (draggedInRow_ == Row) draggedInRow_ = nullptr;
  if (freed) RowChanged(Row);
  RefreshCustomizeForm();
}

void TCustomdxInspectorControl::SetRowVisible(TdxInspectorRow* Row, bool Value) {
  if (!Value) {
    TdxInspectorRowNode* node = Row->node_;
    if (!node) return;
    BeginUpdate();
    // Children go first, so that no child row still points at a node below the one being deleted.
    // Counting down keeps the remaining indexes right as each hidden child loses its node.
    for (int i = node->Count() - 1; i >= 0; --i)
      if (TdxInspectorRow* child = RowOf(node->Items(i))) child->SetVisible(false);
    node->Row = nullptr;
    Row->node_ = nullptr;
    delete node;
    EndUpdate();
  } else if (!Row->node_) {
    // The reverse of taking a row into a complex row: a row with a line of its own may not be an
    // item as well.
    RemoveFromComplexRows(Row);
    TdxInspectorRowNode* node;
    {
      // The flag keeps NodeAdded from making a second row for this node. The node is a new one,
      // and the row's former parent and children are not restored here.
      const TValueScope creating(creatingRow_, true);
      node = static_cast<TdxInspectorRowNode*>(AddNode());
    }
    node->Row = Row;
    Row->node_ = node;
    LayoutChanged();
  }
  RefreshCustomizeForm();
}

void TCustomdxInspectorControl::RowChanged(TdxInspectorRow* Row) {
  if (ComponentState().Contains(csLoading)) return;
  // The open editor follows the settings of the row it edits (a complex row's item included) at
  // once: what it draws, and its read-only state, so that what is typed after is not stored.
  if (InplaceEditor() && EditingNode() && Row == GetFocusedRow(EditingNode())) {
    Row->InitEditProperties(InplaceEditor());
    InplaceEditor()->SetReadOnly(Row->ReadOnly());
  }
  LayoutChanged();
}

void TCustomdxInspectorControl::DestroyRows() {
  BeginUpdate();
  while (!rows_.empty()) {
    TdxInspectorRow* row = rows_.back();
    // Detaching takes the row off the list, which ends the loop, and means the row no longer knows
    // the control when its destructor runs.
    DetachRow(row);
    delete row;
  }
  EndUpdate();
}

void TCustomdxInspectorControl::AssignRows(TCustomdxInspectorControl* Source) {
  if (!Source || Source == this) return;
  BeginUpdate();
  // Releases the update lock even if creating or copying a row throws.
  const TScopeExit done([this] { EndUpdate(); });
  DestroyRows();
  // The tree shape is copied in a second pass, once each source row has its counterpart in this
  // map; nodes can then be matched through their rows.
  std::map<TdxInspectorRow*, TdxInspectorRow*> copies;
  for (int i = 0; i < Source->RowCount(); ++i) {
    TdxInspectorRow* from = Source->Rows(i);
    TdxInspectorRow* row = AddRow(from->ClassType());
    try {
      row->SetName(from->Name());
    } catch (const Exception&) {
      // Both controls share an owner: the source row keeps the name, the copy the one AddRow chose.
    }
    row->Assign(from);
    copies.emplace(from, row);
  }
  for (int i = 0; i < Source->Count(); ++i) CopyRowShape(Source->Items(i), nullptr, copies);
}

// Moves the copy's node into place before its children, which attach under it. A source node
// without a copied row, or whose copy has no node, is skipped with everything below it.
void TCustomdxInspectorControl::CopyRowShape(TdxInspectorNode* SourceNode, TdxInspectorNode* Parent,
                                             const std::map<TdxInspectorRow*, TdxInspectorRow*>& Copies) {
  const auto copy = Copies.find(RowOf(SourceNode));
  TdxInspectorNode* node = copy != Copies.end() ? copy->second->Node() : nullptr;
  if (!node) return;
  if (Parent)
    node->MoveTo(Parent, inaAddChild);
  else
    node->MoveTo(Items(0), inaAdd);
  for (int i = 0; i < SourceNode->Count(); ++i) CopyRowShape(SourceNode->Items(i), node, Copies);
}

// The order counts: the tree is read first, then the stored layout is restored, and only then are
// invisible rows stripped of their nodes, since hiding a row throws away its place in the tree.
void TCustomdxInspectorControl::Loaded() {
  SetLoading(true);
  const TScopeExit loaded([this] { SetLoading(false); });
  BeginUpdate();
  inherited::Loaded();
  BeginLoadTree();
  {
    const TScopeExit done([this] {
      EndLoadTree();
      FreePendingRowTree();
    });
    ReadRowTree();
  }
  RestoreLayout();
  for (TdxInspectorRow* row : std::vector<TdxInspectorRow*>(rows_))
    if (!row->Visible()) SetRowVisible(row, false);
  if (TdxInspectorNode* first = Items(0)) SetFocusedNode(first);
  EndUpdate();
  if (TdxInspectorNode* focused = FocusedNode()) focused->MakeVisible();
}

void TCustomdxInspectorControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TdxInspectorRow* row : rows_)
    if (row->Owner() == Root) Proc(row);
}

// --- Nodes ---

TdxInspectorNode* TCustomdxInspectorControl::CreateNode() { return new TdxInspectorRowNode(this); }

void TCustomdxInspectorControl::NodeAdded(TdxInspectorNode* Node) {
  // A node added without a row gets one of the default class. AddRow runs with the flag set, so
  // AttachRow makes no second node and the link is made here; the inherited call then sees a node
  // that has its row.
  if (!creatingRow_) {
    const TValueScope creating(creatingRow_, true);
    TdxInspectorRow* row = AddRow(GetDefaultRowClass());
    static_cast<TdxInspectorRowNode*>(Node)->Row = row;
    row->node_ = static_cast<TdxInspectorRowNode*>(Node);
  }
  inherited::NodeAdded(Node);
}

int TCustomdxInspectorControl::CalcRowTextHeight(TCanvas* Canvas) {
  int height = inherited::CalcRowTextHeight(Canvas);
  for (TdxInspectorRow* row : rows_)
    if (row->Visible()) height = std::max(height, row->GetMinHeight(Canvas));
  return height;
}

int TCustomdxInspectorControl::GetImageIndex(TdxInspectorNode* Node) {
  TdxInspectorRow* row = RowOf(Node);
  return row ? row->ImageIndex() : -1;
}

bool TCustomdxInspectorControl::IsCategory(TdxInspectorNode* Node) {
  TdxInspectorRow* row = RowOf(Node);
  return row && row->IsCategory();
}

bool TCustomdxInspectorControl::GetCellHint(TdxInspectorNode* Node, int ComplexItem, const RECT&,
                                            bool IsValue, const RECT& CellRect, String& Text, POINT& Point,
                                            bool& IsRowHint) {
  TdxInspectorRow* row = RowOf(Node);
  // In a complex node the item at ComplexItem answers; a negative index leaves that to the complex
  // row itself.
  if (IsComplexNode(Node) && ComplexItem >= 0) row = GetFocusedRowOfItem(Node, ComplexItem);
  if (!row || IsRectEmpty(&CellRect)) return false;
  Point.x = CellRect.left - (IsValue ? 1 : 2);
  RECT textRect = CellRect;
  textRect.left += 2;
  if (IsValue) textRect.right -= 1;
  if (!IsValue && row->ShowHint() && !row->Hint().empty()) {
    Text = row->Hint();
    IsRowHint = true;
    return true;
  }
  IsRowHint = false;
  return row->GetHintText(IsValue, textRect, Text);
}

void TCustomdxInspectorControl::GetNodeTexts(TdxInspectorNode* Node, String& Caption, String& Value) {
  TdxInspectorRow* row = RowOf(Node);
  Caption = row ? row->Caption() : String();
  Value = row ? row->GetDisplayText() : String();
}

void TCustomdxInspectorControl::SetNodeRowHeight(TdxInspectorNode* Node, int Height) {
  if (TdxInspectorRow* row = RowOf(Node)) row->SetRowHeight(Height);
}

int TCustomdxInspectorControl::GetRowHeight(TdxInspectorNode* Node) {
  TdxInspectorRow* row = RowOf(Node);
  if (!row) return inherited::GetRowHeight(Node);
  if (!HasOption(inoRowAutoHeight) || row->IsRowHeightStored()) return row->RowHeight();
  // Measured: the value text laid out by the row's editor class in the value cell's width.
  const int width = HasOption(inoAutoBandCount) ? BandWidth() - BandSeparatorWidth : ClientWidth();
  const TdxInspectorRowLayout layout = CalcRowLayout(Node, RECT{0, 0, width, CaptionTextHeight()});
  if (!HandleAllocated()) return row->RowHeight();
  const int textHeight = IsComplexNode(Node) ? MeasureComplexTextHeight(Node, layout.Value)
                                             : MeasureValueTextHeight(row, Node, layout.Value);
  if (textHeight <= 0) return inherited::GetRowHeight(Node);
  // Text of 26 with a line width of 1 gives 30; a row margin of 2 adds 4, making 34, while a
  // category stays at 30.
  int height = textHeight + RowLineWidth() + 3;
  if (!row->IsCategory()) height += 2 * RowMargin();
  return std::max(height, row->RowHeight());
}

// Has the row's editor class draw in measuring mode and reads back the height it noted in the view
// data. A result of 0 makes GetRowHeight fall back on the inherited height.
int TCustomdxInspectorControl::MeasureValueTextHeight(TdxInspectorRow* Row, TdxInspectorNode* Node,
                                                      const RECT& Rect) {
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  cellViewData_ = TdxInspectorCellViewData{};
  cellViewData_.Font = canvas->Font()->Handle();
  cellViewData_.Brush = canvas->Brush()->Handle();
  cellViewData_.Text = Row->GetDisplayText();
  cellViewData_.Measuring = true;
  cellViewData_.Node = Node;
  TdxEditViewData* data = Row->ViewData();
  Row->PrepareViewData(data, cellViewData_);
  data->Bounds = Rect;
  InflateRect(&data->Bounds, 2, 2);
  data->VertAlignment = dxVertMultiLine;
  data->MeasureOnly = true;
  // Zeroed because the view data belongs to the row and outlives this call: an editor class that
  // notes nothing must give 0, not an earlier result.
  data->MeasuredHeight = 0;
  data->MeasuredLineCount = 0;
  TdxEditViewInfo info;
  TdxInplaceEditClass editorClass = Row->GetEditorClass();
  editorClass->CalcViewInfo(data, false, info);
  editorClass->DrawContent(canvas->Handle(), info.Inner, false, data);
  // The same view data serves painting, which must not find the flag still set.
  data->MeasureOnly = false;
  if (data->MeasuredHeight <= 0) return 0;
  // With a limit of 3, five lines of 13 count as 39 instead of 65; a limit of 0 means none.
  if (MaxRowTextLineCount() > 0 && data->MeasuredLineCount > MaxRowTextLineCount())
    return data->LineHeight * MaxRowTextLineCount();
  return data->MeasuredHeight;
}

// --- Painting ---

void TCustomdxInspectorControl::DrawCaptionCell(TCanvas* Canvas, TdxInspectorNode* Node,
                                                const TdxInspectorRowLayout& Layout, const String& Caption) {
  // The event gets the first turn, then the row, then the base class. Either of the first two can
  // set done to end it there, and text changed by the event goes on to the others.
  if (TdxInspectorRow* row = RowOf(Node)) {
    bool done = false;
    String text = Caption;
    if (OnDrawCaption) {
      TColor color = Canvas->Brush()->Color();
      OnDrawCaption(row, Canvas, Layout.Caption, text, Canvas->Font(), color, done);
      Canvas->Brush()->SetColor(color);
    }
    if (!done) row->DoDrawCaption(Canvas, Layout.Caption, text, Canvas->Font(), done);
    if (!done) inherited::DrawCaptionCell(Canvas, Node, Layout, text);
    return;
  }
  inherited::DrawCaptionCell(Canvas, Node, Layout, Caption);
}

void TCustomdxInspectorControl::DrawValueCell(TCanvas* Canvas, const RECT& Rect, TdxInspectorNode* Node,
                                              String& Text, TAlignment& Alignment) {
  TdxInspectorRow* row = RowOf(Node);
  if (!row) {
    inherited::DrawValueCell(Canvas, Rect, Node, Text, Alignment);
    return;
  }
  Alignment = row->Alignment();
  bool done = false;
  if (OnDrawValue) {
    TColor color = Canvas->Brush()->Color();
    OnDrawValue(row, Canvas, Rect, Text, Canvas->Font(), color, done);
    Canvas->Brush()->SetColor(color);
  }
  if (!done) row->DoDrawValue(Canvas, Rect, Text, Canvas->Font(), done);
  if (done) return;
  // The event and the row's own painting deal with the complex row as a whole; only after them is
  // the cell split among its items, each drawn with its own row's text and alignment.
  if (IsComplexNode(Node)) {
    auto* complex = static_cast<TdxInspectorComplexRow*>(row);
    TdxInspectorComplexRowViewInfo info(complex, ValueSeparatorWidth());
    info.Calculate(Rect);
    for (int i = 0; i < info.Count(); ++i) {
      const TdxInspectorComplexRowViewInfoItem& item = info.Items(i);
      if (item.Separator)
        DrawComplexSeparator(Canvas, item.Rect, false);
      else
        DrawRowValue(Canvas, item.Rect, item.Row, item.Row ? item.Row->GetDisplayText() : String(),
                     item.Row ? item.Row->Alignment() : taLeftJustify, Node);
    }
    if (info.IsEmpty()) Canvas->FillRect(Rect);
    return;
  }
  DrawRowValue(Canvas, Rect, row, Text, Alignment, Node);
}

// Paints the value through the row's editor class without creating an editor. A null row, such as
// that of a complex item with none set, gives a blank cell.
void TCustomdxInspectorControl::DrawRowValue(TCanvas* Canvas, const RECT& Rect, TdxInspectorRow* Row,
                                             const String& Text, TAlignment Alignment,
                                             TdxInspectorNode* Node) {
  if (!Row) {
    Canvas->FillRect(Rect);
    return;
  }
  // Shared with measuring, so it starts empty each time and no flag such as Measuring carries
  // over.
  cellViewData_ = TdxInspectorCellViewData{};
  cellViewData_.Brush = Canvas->Brush()->Handle();
  cellViewData_.Font = Canvas->Font()->Handle();
  cellViewData_.BrushColor = Canvas->Brush()->Color();
  cellViewData_.FontColor = Canvas->Font()->Color();
  cellViewData_.Alignment = Alignment;
  cellViewData_.Text = Text;
  cellViewData_.EndEllipsis = HasOption(inoDrawEndEllipsis);
  cellViewData_.Node = Node;
  cellViewData_.Hot = IsHotNode(Node);
  cellViewData_.Bounds = Rect;
  InflateRect(&cellViewData_.Bounds, 2, 2);
  TdxEditViewData* data = Row->ViewData();
  Row->PrepareViewData(data, cellViewData_);
  Row->GetEditorClass()->Draw(Canvas->Handle(), Rect, nullptr, data);
}

// --- Editing ---

bool TCustomdxInspectorControl::CanShowEditor() {
  if (!inherited::CanShowEditor()) return false;
  TdxInspectorRow* row = FocusedRow();
  if (!row) return false;
  bool allow = true;
  if (OnEditing) OnEditing(this, FocusedNode(), row, allow);
  return allow;
}

// Needs a focused row, which CanShowEditor checks for. The new editor goes into the cache, where
// FindEditor can hand it to other rows of the same editor class.
TdxInplaceEdit* TCustomdxInspectorControl::CreateEditor(TdxInspectorNode*) {
  TdxInplaceEdit* editor = FocusedRow()->GetEditorClass()->Create(this);
  editorCache_.push_back(editor);
  return editor;
}

TdxInplaceEdit* TCustomdxInspectorControl::FindEditor(TdxInspectorNode*) {
  TdxInspectorRow* row = FocusedRow();
  if (!row) return nullptr;
  const TdxInplaceEditClass wanted = row->GetEditorClass();
  for (TdxInplaceEdit* editor : editorCache_)
    if (editor->EditClass() == wanted) return editor;
  return nullptr;
}

void TCustomdxInspectorControl::InitEditor(TdxInplaceEdit* Editor) {
  inherited::InitEditor(Editor);
  // The row comes last so that its settings replace the general ones, and those left in a reused
  // editor by another row.
  if (TdxInspectorRow* row = FocusedRow()) row->InitEditProperties(Editor);
}

void TCustomdxInspectorControl::InitEditValue(TdxInspectorNode* Node, TdxInplaceEdit* Editor,
                                              Variant& Value) {
  if (TdxInspectorRow* row = FocusedRow())
    row->InitEditValue(Editor, Value);
  else
    inherited::InitEditValue(Node, Editor, Value);
  // Kept as the value SaveEditValue starts from.
  lastEditValue_ = Value;
}

void TCustomdxInspectorControl::SaveEditValue(TdxInspectorNode*, TdxInplaceEdit* Editor, Variant& Value) {
  if (!Editor->GetModified()) return;
  // The row comes from the node being edited, not from FocusedRow, so the value goes back to the
  // row it was typed for.
  TdxInspectorRow* row = GetFocusedRow(EditingNode());
  if (!row) return;
  row->SaveEditValue(Editor, lastEditValue_);
  Value = lastEditValue_;
  if (OnEdited) OnEdited(this, EditingNode(), row);
}

TColor TCustomdxInspectorControl::GetEditColor() {
  TColor color = clWindow;
  if (FocusedNode() && OnGetEditColor) OnGetEditColor(FocusedRow(), color);
  return color;
}

TFont* TCustomdxInspectorControl::GetEditFont() {
  TFont* font = inherited::GetEditFont();
  if (!FocusedNode() || !OnGetEditFont) return font;
  if (!editFont_) editFont_ = std::make_unique<TFont>();
  // The handler works on a fresh copy, so what it changes for one row reaches neither the
  // inherited font nor the next row.
  editFont_->Assign(font);
  TFont* given = editFont_.get();
  OnGetEditFont(FocusedRow(), given);
  return given;
}

void TCustomdxInspectorControl::LayoutChanged() {
  inherited::LayoutChanged();
  // The editor follows the new layout once the recalculation's lock is gone (a locked control
  // refuses to show it).
  if (!IsLocked() && !IsDestroying()) UpdateEditor(false, false);
}

void TCustomdxInspectorControl::DoEditChange(TdxInspectorRow* Row) {
  if (OnEditChange) OnEditChange(Row);
}

// Without a handler, Accept and ErrorText keep what the caller put in them.
void TCustomdxInspectorControl::DoEditValidate(TdxInspectorRow* Row, String& ErrorText, bool& Accept) {
  if (OnEditValidate) OnEditValidate(Row, ErrorText, Accept);
}
