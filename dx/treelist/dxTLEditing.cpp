// The in-place editing cycle: open the editor on the focused cell, set it up from the cell, save its
// value when it closes.
#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLEditStyle.h"
#include "platform/win/Windows.h"

void TCustomdxTreeList::ShowEditor() {
  if (!IsEditingEnabled() || IsRowSelect() || !focused_) return;
  // The OnEditing and OnChangeTopVisibleNode handlers may free the list.
  const TWeakComponent<TCustomdxTreeList> self(this);
  bool allow = true;
  if (newItemRowActive_) {
    BeginNewItemRowEditing(allow);
  } else {
    TdxTreeListNode* asked = focused_;
    DoEditing(asked, allow);
    if (!self) return;
    // The handler freed or left the node it was asked about: the editor would open on a row the
    // user did not choose, or on none.
    if (focused_ != asked) allow = false;
  }
  if (!focused_) allow = false;
  if (!allow) {
    editor_ = nullptr;
    return;
  }
  if (state_ != tsNormal || GetVisibleColumnCount() == 0) return;
  MakeColumnVisible(GetFocusedColumnAbsoluteIndex());
  focused_->MakeVisible();
  if (!self) return;  // freed by the OnChangeTopVisibleNode handler
  SetState(tsEditing);
  UpdateEditor(true);
}

void TCustomdxTreeList::ShowEditorByClick() {
  const TWeakComponent<TCustomdxTreeList> self(this);
  ShowEditor();
  if (!self || state_ != tsEditing || !editor_) return;
  editor_->ActivateByClick();
  // A second click on the editor soon after the one that opened it is the tree list's double click.
  editor_->SetClickTime(GetMessageTime());
}

void TCustomdxTreeList::ShowEditorAt(int X, int Y) {
  const TWeakComponent<TCustomdxTreeList> self(this);
  ShowEditor();
  if (self && state_ == tsEditing && editor_) editor_->PressAt(X, Y);
}

bool TCustomdxTreeList::IsButtonAlwaysShown(int, int, int, bool) { return IsShowButtonAlways(); }

bool TCustomdxTreeList::CanPlaceEditor() {
  return state_ == tsEditing && !ComponentState().Contains(csDesigning) && lockCount_ == 0 &&
         HandleAllocated();
}

void TCustomdxTreeList::UpdateEditor(bool AllowDropDown) {
  if (!CanPlaceEditor()) return;
  int column = GetFocusedColumn();
  TdxInplaceEdit* editor = FindInplaceEdit(column);
  if (editor) {
    editor_ = editor;
    if (column != editColumn_ || focused_ != editNode_) {
      DoHideEditor(false);
      SetState(tsEditing);
      InitEditor();
    }
  } else {
    editor_ = CreateInplaceEdit(column);
    InitEditor();
  }
  RECT rect;
  GetEditorRect(focused_, column, rect);
  if (CanPlaceEditor() && rect.left != -1) {
    if (!AllowDropDown) editor_->LockImmediateDropDown();
    struct TUnlock {
      TdxInplaceEdit* editor;
      bool locked;
      ~TUnlock() {
        if (locked) editor->UnlockImmediateDropDown();
      }
    } unlock{editor_, !AllowDropDown};
    editor_->ShowAt(rect);
  } else {
    ForgetEditCell();
  }
}

void TCustomdxTreeList::InitEditor() {
  editColumn_ = GetFocusedColumn();
  editNode_ = focused_;
  lastValidatedColumn_ = editColumn_;
  editor_->SetParent(this);
  if (!focused_) return;
  BeginInitEdit();
  struct TEnd {
    TCustomdxTreeList* self;
    ~TEnd() { self->EndInitEdit(); }
  } end{this};
  PrepareEditor(editor_);
  Variant value;
  InitEditValue(focused_, editor_, value);
  editor_->SetEditValue(value);
  editor_->SetModified(false);
  if (IsReadOnly()) editor_->SetReadOnly(true);
  editor_->SetActive(true);
}

TFont* TCustomdxTreeList::GetEditFont() {
  const int column = GetFocusedColumnAbsoluteIndex();
  return column >= 0 && HasColumnFont(column) ? GetColumnFont(column) : TCustomdxContainer::GetEditFont();
}

void TCustomdxTreeList::RefreshEditorLook() {
  if (state_ != tsEditing || !editor_) return;
  editor_->SetColor(GetEditColor());
  editor_->SetFont(GetEditFont());
}

void TCustomdxTreeList::PlaceOpenEditor() {
  if (state_ != tsEditing || !editor_ || !editor_->IsVisible() || !CanPlaceEditor()) return;
  RECT rect;
  GetEditorRect(focused_, GetFocusedColumn(), rect);
  // A cell pushed off the screen is left as a scroll leaves it: saved, with the editor closed.
  if (rect.left == -1)
    CloseEditor();
  else
    editor_->MoveTo(rect);
}

void TCustomdxTreeList::PrepareEditor(TdxInplaceEdit* Editor) {
  Editor->SetHiding(false);
  Editor->SetColor(GetEditColor());
  Editor->SetFont(GetEditFont());
  Editor->SetTextOffsets(RECT{1, 0, 0, 0});
}

TdxInplaceEdit* TCustomdxTreeList::FindInplaceEdit(int) { return editor_; }

TdxInplaceEdit* TCustomdxTreeList::CreateInplaceEdit(int) { return new TdxInplaceTreeListTextEdit(this); }

void TCustomdxTreeList::InitEditValue(TdxTreeListNode*, TdxInplaceEdit*, Variant& Value) { Value = String(); }

void TCustomdxTreeList::SaveEditValue(TdxTreeListNode*, int, Variant& Value, TdxInplaceEdit*) {
  Value = String();
}

void TCustomdxTreeList::BeginNewItemRowEditing(bool&) {}

void TCustomdxTreeList::CloseEditor() {
  if (state_ != tsEditing) return;
  const TWeakComponent<TCustomdxTreeList> self(this);
  if (editor_ && !IsDestroying()) editor_->ValidateEdit();
  if (!self) return;
  SetState(tsNormal);
  DoHideEditor(false);
}

void TCustomdxTreeList::HideEditor() {
  if (state_ != tsEditing) return;
  const TWeakComponent<TCustomdxTreeList> self(this);
  if (editor_ && !IsDestroying()) editor_->ValidateEdit();
  if (!self) return;
  SetState(tsNormal);
  DoHideEditor(true);
}

void TCustomdxTreeList::InvalidateEditor() {
  if (noRefocus_) return;
  ForgetEditCell();
  UpdateEditor(false);
}

void TCustomdxTreeList::DoHideEditor(bool FocusTreeList) {
  TdxInplaceEdit* editor = editor_;
  if (!editor) return;
  editor->SetHiding(true);
  bool hadFocus = editor->HandleAllocated() && GetFocus() == editor->Handle();
  struct THide {
    TCustomdxTreeList* self;
    TdxInplaceEdit* editor;
    bool focusTreeList, hadFocus;
    // The OnEdited handler may free the list (and the editor it holds) with its form.
    TWeakComponent<TCustomdxTreeList> alive{self};
    ~THide() {
      if (!alive) return;
      self->ForgetEditCell();
      editor->HideEdit();
      if ((focusTreeList || hadFocus) && self->HandleAllocated() && self->Visible() && !self->noRefocus_ &&
          !self->IsDestroying())
        ::SetFocus(self->Handle());
    }
  } hide{this, editor, FocusTreeList, hadFocus};
  if (!editor->ComponentState().Contains(csDestroying) && editColumn_ != -1 && editNode_) {
    TdxTreeListNode* node = editNode_;
    if (editor->GetModified()) {
      Variant value;
      SaveEditValue(node, EditCellColumnIndex(), value, editor);
    }
    DoEdited(node);
  }
}
