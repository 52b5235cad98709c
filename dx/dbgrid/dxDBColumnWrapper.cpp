/*
 * Hands the work of a column's cells to another column, chosen per node by an event handler. The
 * overrides that touch an editor, value or text go through Delegate, which finds that column,
 * lends it the wrapper's data index and runs the same method on it. Where no column is named, the
 * inherited method does the work. The two editor class queries ask the chosen column directly and
 * lend nothing.
 */
#include "dx/dbgrid/dxDBColumnWrapper.h"

#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLControl.h"

TRENVIK_PUBLISHED(TdxDBTreeListWrapperColumn) {
  P.Event("OnGetReferenceColumn", &TdxDBTreeListWrapperColumn::OnGetReferenceColumn);
}

namespace {

// Lends the wrapper's value slot to the reference column until the scope ends.
class TBorrowedSlot {
 public:
  TBorrowedSlot(TdxDBTreeListColumn* Column, int DataIndex) : column_(Column) {
    column_->SetBorrowedDataIndex(DataIndex);
  }
  // Runs on an exception as well, so the column is not left pointing at the wrapper's values; -1
  // ends the loan.
  ~TBorrowedSlot() { column_->SetBorrowedDataIndex(-1); }
  TBorrowedSlot(const TBorrowedSlot&) = delete;
  TBorrowedSlot& operator=(const TBorrowedSlot&) = delete;

 private:
  TdxDBTreeListColumn* column_;
};

}  // namespace

void TdxDBTreeListWrapperColumn::Assign(TPersistent* Source) {
  TdxTreeListUpdateScope update(TreeList());
  inherited::Assign(Source);
  // Only another wrapper has a handler to give; with any other source the present handler stays.
  if (auto* source = dynamic_cast<TdxDBTreeListWrapperColumn*>(Source))
    OnGetReferenceColumn = source->OnGetReferenceColumn;
}

TdxDBTreeListWrapperColumn::TdxDBTreeListWrapperColumn(TComponent* AOwner) : TdxDBTreeListColumn(AOwner) {
  SetDisableFilter(true);
}

TdxDBTreeListColumn* TdxDBTreeListWrapperColumn::GetReferenceColumn(TdxTreeListNode* Node) {
  if (!Node && TreeList()) Node = TreeList()->FocusedNode();
  TdxDBTreeListColumn* column = nullptr;
  if (OnGetReferenceColumn) OnGetReferenceColumn(this, Node, column);
  // A handler that names the wrapper itself counts as naming none: Delegate would otherwise call
  // the same override again without end.
  return column == this ? nullptr : column;
}

template <class F>
bool TdxDBTreeListWrapperColumn::Delegate(TdxTreeListNode* Node, F&& Work) {
  TdxDBTreeListColumn* reference = GetReferenceColumn(Node);
  if (!reference) return false;
  // Lent before Work and held until it returns, since the column finds its value in a node by data
  // index.
  TBorrowedSlot slot(reference, GetDataIndex());
  Work(reference);
  return true;
}

TdxInplaceEditClass TdxDBTreeListWrapperColumn::GetEditorClass() {
  if (TdxDBTreeListColumn* reference = GetReferenceColumn(nullptr)) return reference->GetEditorClass();
  return inherited::GetEditorClass();
}

void TdxDBTreeListWrapperColumn::InitEditProperties(TdxInplaceEdit* Editor) {
  if (!Delegate(nullptr, [&](TdxDBTreeListColumn* c) { c->InitEditProperties(Editor); }))
    inherited::InitEditProperties(Editor);
}

void TdxDBTreeListWrapperColumn::InitEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor,
                                               Variant& Value) {
  if (!Delegate(Node, [&](TdxDBTreeListColumn* c) { c->InitEditValue(Node, Editor, Value); }))
    inherited::InitEditValue(Node, Editor, Value);
}

void TdxDBTreeListWrapperColumn::SaveEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor,
                                               Variant& Value) {
  if (!Delegate(Node, [&](TdxDBTreeListColumn* c) { c->SaveEditValue(Node, Editor, Value); }))
    inherited::SaveEditValue(Node, Editor, Value);
}

void TdxDBTreeListWrapperColumn::FillNodeValue(TdxTreeListNode* Node) {
  if (!Delegate(Node, [&](TdxDBTreeListColumn* c) { c->FillNodeValue(Node); }))
    inherited::FillNodeValue(Node);
}

void TdxDBTreeListWrapperColumn::GetDisplayText(TdxTreeListNode* Node, String& Text) {
  if (!Delegate(Node, [&](TdxDBTreeListColumn* c) { c->GetDisplayText(Node, Text); }))
    inherited::GetDisplayText(Node, Text);
}

bool TdxDBTreeListWrapperColumn::IsFieldValueEqual(const Variant& Value) {
  // Carries the answer out of the lambda; Delegate's own result tells only whether a reference
  // column did the work.
  bool equal = false;
  if (!Delegate(nullptr, [&](TdxDBTreeListColumn* c) { equal = c->IsFieldValueEqual(Value); }))
    equal = inherited::IsFieldValueEqual(Value);
  return equal;
}

TdxInplaceEditClass TdxDBTreeListWrapperColumn::GetCellEditorClass(TdxTreeListNode* Node) {
  // Goes by the given node, where GetEditorClass goes by the focused one.
  TdxDBTreeListColumn* reference = GetReferenceColumn(Node);
  return reference ? reference->GetEditorClass() : inherited::GetEditorClass();
}

void TdxDBTreeListWrapperColumn::PrepareCellViewData(TdxEditViewData* ViewData, TdxTreeListNode* Node) {
  if (!Delegate(Node, [&](TdxDBTreeListColumn* c) { c->PrepareCellViewData(ViewData, Node); }))
    inherited::PrepareCellViewData(ViewData, Node);
}

void TdxDBTreeListWrapperColumn::GetHotTrackCursor(TdxTreeListNode* Node, TCursor& Cursor) {
  if (!Delegate(Node, [&](TdxDBTreeListColumn* c) { c->GetHotTrackCursor(Node, Cursor); }))
    inherited::GetHotTrackCursor(Node, Cursor);
}

void TdxDBTreeListWrapperColumn::RestoreDefaults() {
  inherited::RestoreDefaults();
  // Repeated after the inherited reset, so the wrapper ends with the constructor's setting
  // whatever that reset leaves.
  SetDisableFilter(true);
}
