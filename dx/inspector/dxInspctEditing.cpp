// The in-place editor over the focused row's value cell: when it shows, loads, saves and hides.
#include <algorithm>
#include <exception>
#include <functional>

#include "dx/editors/dxTextEdit.h"
#include "dx/inspector/dxInspct.h"
#include "platform/classes/WeakComponent.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Windows.h"

namespace {

// Runs its action when the scope is left by an exception.
class TOnFailure {
 public:
  // The count of exceptions in flight is kept so that only a new one triggers the action: a guard
  // made while one is already unwinding runs it only when the count reaches 2.
  explicit TOnFailure(std::function<void()> Action)
      : action_(std::move(Action)), pending_(std::uncaught_exceptions()) {}
  // The action runs during unwinding, so it must not let an exception out, which would end the
  // program.
  ~TOnFailure() {
    if (std::uncaught_exceptions() > pending_) action_();
  }

 private:
  std::function<void()> action_;
  int pending_;
};

// The container's editor set-up bracket, closed also when a step raises.
class TInitEditScope {
 public:
  explicit TInitEditScope(TCustomdxContainer* Container) : container_(Container) {
    container_->BeginInitEdit();
  }
  ~TInitEditScope() { container_->EndInitEdit(); }

 private:
  TCustomdxContainer* container_;
};

}  // namespace

// UpdateEditor asks this first and hides a visible editor when the answer is no.
bool TCustomdxInspector::CanShowEditor() {
  return HasOption(inoEditing) && focusedNode_ && !IsCategory(focusedNode_) &&
         !ComponentState().Contains(csDesigning) && !IsLocked() && HandleAllocated() &&
         state_ != insRowDragging && !IsCustomizing();
}

TdxInplaceEdit* TCustomdxInspector::CreateEditor(TdxInspectorNode*) { return new TdxInplaceTextEdit(this); }

void TCustomdxInspector::GetEditorBounds(TdxInspectorNode* Node, RECT& Rect) {
  Rect = RECT{};
  RECT row = GetNodeRect(Node);
  if (IsRectEmpty(&row)) return;
  // The row's line is cut off the bottom so that the editor does not cover it.
  row.bottom -= rowLineWidth_;
  Rect = CalcRowLayout(Node, row).Value;
}

void TCustomdxInspector::InitEditor(TdxInplaceEdit* Editor) {
  // Undoes the mark CloseEditor left, as FindEditor may hand back an editor that was closed
  // before.
  Editor->SetHiding(false);
  Editor->SetColor(ScreenEditColor());
  Editor->Font()->Assign(GetEditFont());
  Editor->SetTextOffsets(RECT{1, 0, 0, 0});
}

// The colour is rounded to one the device can show. That result can change with the system
// colours, so CMSysColorChange works it out again.
TColor TCustomdxInspector::ScreenEditColor() {
  return TColor(GetNearestColor(Canvas()->Handle(), ColorToRGB(GetEditColor())));
}

void TCustomdxInspector::CMSysColorChange(TMessage& Message) {
  inherited::Dispatch(Message);
  if (TdxInplaceEdit* editor = InplaceEditor()) editor->SetColor(ScreenEditColor());
}

void TCustomdxInspector::InitEditValue(TdxInspectorNode*, TdxInplaceEdit*, Variant& Value) {
  Value = String();
}

void TCustomdxInspector::SaveEditValue(TdxInspectorNode*, TdxInplaceEdit*, Variant& Value) {
  Value = String();
}

String TCustomdxInspector::GetEditingText() {
  if (!HasOption(inoEditing) || !inplaceEditor_) return String();
  return inplaceEditor_->Text();
}

void TCustomdxInspector::SetEditingText(const String& Text) {
  if (HasOption(inoEditing) && inplaceEditor_) inplaceEditor_->SetEditingText(Text);
}

// Records which node and item the editor now serves, which UpdateEditor compares and
// SavePendingValue relies on, then loads the value inside the set-up bracket.
void TCustomdxInspector::InitEdit() {
  editorComplexItem_ = focusedComplexItem_;
  editingNode_ = focusedNode_;
  TInitEditScope init(this);
  InitEditor(inplaceEditor_);
  Variant value;
  InitEditValue(focusedNode_, inplaceEditor_, value);
  // Comes after the value is loaded, so that loading does not count as an edit by the user.
  inplaceEditor_->SetModified(false);
  if (IsReadOnly()) inplaceEditor_->SetReadOnly(true);
  inplaceEditor_->SetActive(true);
}

// Force shows the editor even when the focus is elsewhere. Without Force and focus, Reload only
// loads the value again into the current editor.
void TCustomdxInspector::UpdateEditor(bool Force, bool Reload) {
  if (!CanShowEditor()) {
    if (inplaceEditor_ && inplaceEditor_->IsVisible()) HideEditor();
    return;
  }
  const bool hasFocus = IsFocusInside() || (inplaceEditor_ && inplaceEditor_->IsFocused());
  if (!Force && !hasFocus) {
    if (Reload && inplaceEditor_) InitEdit();
    return;
  }
  RECT bounds;
  GetEditorBounds(focusedNode_, bounds);
  TdxInplaceEdit* found = FindEditor(focusedNode_);
  // The editor already serves this node and item, so it is at most placed again and what was typed
  // is not reloaded.
  if (found && found == inplaceEditor_ && editingNode_ == focusedNode_ &&
      editorComplexItem_ == focusedComplexItem_) {
    RECT now = found->BoundsRect();
    // The editor's bounds are compared after shrinking by 2 on each side: 8,8,102,32 matches a
    // cell of 10,10,100,30.
    InflateRect(&now, -2, -2);
    if (Force || !EqualRect(&now, &bounds) || !found->IsVisible()) {
      found->HideEdit();
      found->ShowAt(bounds);
      found->CaretToEnd();
    }
    return;
  }
  if (found && found != inplaceEditor_) {
    // Cleared before the close so that SavePendingValue finds no node and stores nothing. A value
    // worth keeping must be posted before this point.
    editingNode_ = nullptr;
    CloseEditor(false);
    inplaceEditor_ = found;
  } else if (!found) {
    editingNode_ = nullptr;
    CloseEditor(false);
    inplaceEditor_ = CreateEditor(focusedNode_);
    inplaceEditor_->SetParent(this);
  }
  InitEdit();
  inplaceEditor_->ShowAt(bounds);
}

void TCustomdxInspector::ShowEditor() {
  // With no editing node the comparison in UpdateEditor fails, so the editor is set up and loaded
  // afresh.
  editingNode_ = nullptr;
  UpdateEditor(false, true);
}

void TCustomdxInspector::ShowEditorIfEditing() {
  if (HasOption(inoEditing) && focusedNode_) UpdateEditor(true, false);
}

bool TCustomdxInspector::IsOnEditorFrame(int X, int Y) {
  TdxInplaceEdit* editor = inplaceEditor_;
  if (!editor || !editor->IsVisible() || !editor->HandleAllocated()) return false;
  const RECT bounds = editor->BoundsRect();
  if (!PtInRect(&bounds, POINT{X, Y})) return false;
  const POINT p = editor->ScreenToClient(ClientToScreen(POINT{X, Y}));
  // Inside the bounds but outside the client area means the frame. The client width and height are
  // themselves already outside.
  return p.x < 0 || p.y < 0 || p.x >= editor->ClientWidth() || p.y >= editor->ClientHeight();
}

// Validation comes before saving. The close then keeps the editing node and does not hide the
// editor.
void TCustomdxInspector::PostEditor() {
  if (inplaceEditor_ && inplaceEditor_->IsInplace() && editingNode_) inplaceEditor_->ValidateEdit();
  CloseEditor(true);
}

void TCustomdxInspector::SavePendingValue() {
  // A null editing node means there is nothing to save, which is how callers drop a pending value.
  if (!editingNode_) return;
  Variant value;
  SaveEditValue(editingNode_, inplaceEditor_, value);
}

void TCustomdxInspector::CloseEditor(bool Keep) {
  if (!inplaceEditor_) return;
  TdxInplaceEdit* editor = inplaceEditor_;
  editor->SetHiding(true);  // cleared again when the editor is next set up
  // Read before saving and hiding, since either may move the focus.
  const bool hadFocus = editor->HandleAllocated() && GetFocus() == editor->Handle();
  if (!editor->ComponentState().Contains(csDestroying)) {
    const TWeakComponent<TCustomdxInspector> self(this);
    {
      // A value the row refuses leaves the editing row on screen and any press abandoned.
      const TOnFailure failed([this, Keep] {
        if (Keep && editingNode_) editingNode_->MakeVisible();
        if (HandleAllocated()) KillTimer(Handle(), 1);
        state_ = insIdle;
      });
      SavePendingValue();
    }
    // A handler told of the saved value freed the control: whatever asked for the close stops
    // here, silently, touching nothing of it.
    if (!self) Abort();
  }
  if (!Keep) {
    editingNode_ = nullptr;
    editor->HideEdit();
  }
  // The inspector takes the focus when the editor is kept or had it, but not while its window is
  // hidden.
  if ((Keep || hadFocus) && HandleAllocated() && IsWindowVisible(Handle()) && GetFocus() != Handle())
    ::SetFocus(Handle());
}

// Drops any unsaved value and forgets the editor, so the next UpdateEditor has to find or create
// one.
void TCustomdxInspector::HideEditor() {
  editingNode_ = nullptr;
  CloseEditor(false);
  inplaceEditor_ = nullptr;
}

void TCustomdxInspector::EditorFocusChanged() { InvalidateNode(focusedNode_, false); }
