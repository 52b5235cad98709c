// TdxDBTreeView following its dataset: opening, filtering, scrolling and edits of the current record.
#include "dx/dbtree/dxDataSetScopes.h"
#include "dx/dbtree/dxdbtree.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

TRENVIK_MESSAGE_MAP(TdxDBTreeView) { M.On(CM_WININICHANGE, &TdxDBTreeView::CMWinIniChange); }

// The captions are the fields' texts as the records were read: a change of the regional settings
// reads them again in the new form (a caption being edited keeps its text).
void TdxDBTreeView::CMWinIniChange(TMessage& Message) {
  inherited::Dispatch(Message);
  if (CanReload() && !IsEditing()) LoadTree();
}

void TDataLinkTreeView::RememberFilter() {
  TDataSet* ds = DataSet();
  filter_ = ds ? ds->Filter() : String();
  filtered_ = ds && ds->Filtered();
}

void TDataLinkTreeView::ActiveChanged() {
  if (!view_) return;
  // Remembered before rebinding, so that the next DataSetChanged compares against this filter and
  // does not bind again.
  RememberFilter();
  view_->Rebind();
}

void TDataLinkTreeView::DataSetChanged() {
  if (!view_) return;
  TDataSet* ds = DataSet();
  // A changed filter goes through the same Rebind as opening does; any other change goes to
  // ReloadTree, which does nothing while a record is being edited or inserted.
  if (ds && (ds->Filter() != filter_ || ds->Filtered() != filtered_)) {
    RememberFilter();
    view_->Rebind();
    return;
  }
  view_->ReloadTree();
}

void TDataLinkTreeView::DataSetScrolled(int) {
  if (view_) view_->SyncSelectionToRecord();
}

void TDataLinkTreeView::RecordChanged(TField* Field) {
  TDataSet* ds = DataSet();
  if (!view_ || !Field || !ds) return;
  if (ds->State() == dsEdit)
    view_->EditFieldChanged(Field);
  else if (ds->State() == dsInsert)
    view_->InsertFieldChanged(Field);
}

bool TdxDBTreeView::CanReload() {
  TDataSet* ds = DataSet();
  return !locked_ && HandleAllocated() && ds && ds->State() != dsEdit && ds->State() != dsInsert;
}

void TdxDBTreeView::ReloadTree() {
  if (!CanReload()) return;
  // An open label edit is ended first, since LoadTree may change or delete the node being edited.
  if (IsEditing())
    if (TTreeNode* node = Selected()) node->EndEdit(true);
  BindFields();
  LoadTree();
  SyncSelectionToRecord();
}

void TdxDBTreeView::EditFieldChanged(TField* Field) {
  TdxDBTreeNode* node = static_cast<TdxDBTreeNode*>(Selected());
  if (editFieldChanging_ || !node || !keyField_) return;
  // Writing a field in here, as the restore of the old parent does, can report a change again; the
  // flag makes that nested call return at once.
  TValueScope<bool> reentry(editFieldChanging_, true);
  if (Field == listField_) {
    if (node->Text() != Field->Text()) node->SetText(Field->Text());
  } else if (Field == imageIndexField_ || Field == stateIndexField_) {
    int index = Field->IsNull() ? -1 : Field->AsInteger();
    Field == imageIndexField_ ? node->SetImageIndex(index) : node->SetStateIndex(index);
    RECT r = node->DisplayRect(false);
    InvalidateRect(Handle(), &r, TRUE);
  } else if (Field == parentField_) {
    Variant value = Field->AsVariant();
    Variant previous = node->ParentValue();
    if (VarIsNull(previous) || VarIsNull(value) || KeyEquals(previous, value)) return;
    try {
      // Smart loading makes ReparentNode search for the new parent's children, which moves the
      // dataset, so the record is posted first. The lock keeps that post from reloading the tree,
      // and a failed post lands in the handler below with the node not yet moved.
      if (Smart()) {
        TValueScope<bool> lock(locked_, true);
        DataSet()->Post();
      }
      ReparentNode(node, value);
    } catch (const Exception&) {
      // The record keeps the parent its node shows.
      Field->SetValue(previous);
    }
  }
}

// A value without a node, or one that would close a loop, makes the node a root: if 8 lies below
// 5, giving 5 the parent 8 moves 5 to the top level. Nothing moves when the node already has the
// right parent.
void TdxDBTreeView::ReparentNode(TdxDBTreeNode* Node, const Variant& Value) {
  if (!KeyEquals(Node->parentValue_, Value)) Node->parentValue_ = Value;
  TdxDBTreeNode* newParent = FindNode(Value);
  if (newParent != Node->Parent()) {
    TValueScope<bool> lock(locked_, true);
    if (newParent && newParent != Node && !newParent->HasAsParent(Node)) {
      Node->SetFocused(false);
      if (Smart()) LoadChildren(newParent, false);
      // Set after LoadChildren, which clears the flag when it finds no child records.
      newParent->SetHasChildren(true);
      Node->MoveTo(newParent, naAddChild);
    } else {
      Node->MoveTo(nullptr, naAdd);
    }
  }
  Node->SetText(GetNodeDisplayText());
  Invalidate();
}

// Nothing happens until the key has a value, because nodes are found by key. While the view is
// locked no node is added here; one that already exists is still shown and selected.
void TdxDBTreeView::InsertFieldChanged(TField*) {
  if (!keyField_ || VarIsNull(keyField_->AsVariant())) return;
  if (!locked_) AddOrRefreshRecord();
  TdxDBTreeNode* node = CurrentNode();
  if (!node) return;
  node->MakeVisible();
  {
    TValueScope<bool> lock(locked_, true);
    node->SetSelected(true);
  }
  // This runs for each field changed during the insert, so the handler can be called several times
  // for one record.
  if (!VarIsNull(node->ParentValue()) && OnAddNewItem) OnAddNewItem(nullptr, node);
}
