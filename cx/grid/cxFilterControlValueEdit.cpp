// The filter control's value editor: the helper's editor opened over a value, keys that close it,
// and the typed value checked and stored on closing.
#include <algorithm>

#include "cx/editors/cxDropDownEdit.h"
#include "cx/grid/cxFilterControl.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"

// Opens the helper's editor over the focused condition's value and keeps it open until a key, a
// loss of focus or a caller ends the edit. EditValue fills, wires, places and activates the
// editor. ValueEditorKeyDown turns keys into an accept or a cancel, and EndValueEdit reads the
// value back, checks it and stores it. The methods share valueEditor_, which is non-null exactly
// while an edit is open, and they find the target through the focused condition and value index,
// so focus must not move before the edit has ended.
void TcxCustomFilterControl::EditValue(int AMode, Char AChar) {
  auto* condition = FocusedCondition();
  if (!HasUsableLink() || !condition || focusedPart_ != fhtValue || valueEditor_) return;
  if (focusedValueIndex_ < 0 || focusedValueIndex_ >= static_cast<int>(condition->Values().size())) return;
  MakeFocusedPartVisible();
  editingMode_ = femValue;
  TcxCustomEdit* edit = CreateFilterValueEdit(condition->Helper(), condition->ItemProperties(), editList_.get(), this);
  const TcxValueInfo& value = condition->Values()[static_cast<size_t>(focusedValueIndex_)];
  condition->Helper()->SetFilterValue(edit, condition->ItemProperties(), value.Value);
  // Has to follow SetFilterValue, because it strips the wildcards from the text just put into the
  // editor.
  cxFilterRemoveWildcards(edit, Criteria(), condition->Operator());
  edit->Style()->Assign(ValueEditStyle());
  edit->Style()->SetColor(clWindow);
  edit->OnInplaceKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) {
    ValueEditorKeyDown(Sender, Key, Shift, true);
  };
  edit->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) {
    ValueEditorKeyDown(Sender, Key, Shift, false);
  };
  // Leaving the editor accepts the value. The test of valueEditor_ makes this a no-op once
  // EndValueEdit has let go of the editor.
  edit->OnExit = [this](TObject*) {
    if (valueEditor_) EndValueEdit(true);
  };
  edit->OnFocusChanged = [this](TObject*) { LayoutChanged(); };
  // Outside like and not like the wildcards are no characters of a value: typed, they are refused.
  edit->OnKeyPress = [this](TObject*, Char& Key) {
    auto* typedFor = FocusedCondition();
    if (typedFor && typedFor->Operator() != fcopLike && typedFor->Operator() != fcopNotLike &&
        (Key == Criteria()->PercentWildcard() || Key == Criteria()->UnderscoreWildcard()))
      Key = 0;
  };
  // Set before placing and activating: PlaceValueEditor returns at once while this is null.
  valueEditor_ = edit;
  PlaceValueEditor();
  valueEditData_.reset();
  // Mode 1 hands the typed character to the editor and mode 2 the last mouse position and shift
  // state, so the key or click that opened the edit also acts in it.
  switch (AMode) {
    case 1:
      edit->ActivateByKey(AChar, valueEditData_);
      break;
    case 2:
      edit->ActivateByMouse(hotInfo_.Shift, hotInfo_.Mouse.x, hotInfo_.Mouse.y, valueEditData_);
      break;
    default:
      edit->Activate(valueEditData_);
      break;
  }
}

// Uses the value's rectangle from the last layout but widens it to the minimum: a value 30 wide
// with a minimum of 84 gets an editor 84 wide. Without an open editor or a valid value index
// nothing moves.
void TcxCustomFilterControl::PlaceValueEditor() {
  auto* condition = FocusedCondition();
  if (!valueEditor_ || !condition || focusedValueIndex_ < 0 ||
      focusedValueIndex_ >= static_cast<int>(condition->Values().size()))
    return;
  const RECT& r = condition->Values()[static_cast<size_t>(focusedValueIndex_)].Rect;
  valueEditor_->SetBounds(r.left, r.top, std::max<int>(r.right - r.left, viewInfo_->MinValueWidth()),
                          r.bottom - r.top);
}

// Reached twice over: from OnKeyDown with APassedOn false, and from OnInplaceKeyDown with it true.
// Setting Key to 0 marks the key as used; an early return leaves it to the editor.
void TcxCustomFilterControl::ValueEditorKeyDown(TObject*, WORD& Key, TShiftState Shift, bool APassedOn) {
  if (!valueEditor_) return;
  if (!APassedOn) {
    // An open pop-up takes its keys, and Up and Down are the control's only when the editor has
    // no use for them (a list's editor picks its items with them): it passes those on.
    auto* dropDown = dynamic_cast<TcxCustomDropDownEdit*>(valueEditor_);
    if ((dropDown && dropDown->DroppedDown()) || Key == VK_UP || Key == VK_DOWN) return;
  }
  // A refused value makes EndValueEdit throw, so neither the focus change nor the step after it in
  // the switch happens, and the editor stays open.
  auto closeAndFocus = [&](bool AAccept) {
    EndValueEdit(AAccept);
    if (CanFocus()) SetFocus();
  };
  switch (Key) {
    case VK_RETURN:
      closeAndFocus(true);
      Key = 0;
      break;
    case VK_ESCAPE:
      closeAndFocus(false);
      Key = 0;
      break;
    case VK_TAB:
      if (!wantTabs_) return;
      closeAndFocus(true);
      if (Shift.Contains(ssShift))
        FocusPrevPart(true);
      else
        FocusNextPart(true);
      Key = 0;
      break;
    case VK_INSERT:
      if (!Shift.Contains(ssCtrl)) return;
      closeAndFocus(true);
      AddCondition(focusedRow_);
      Key = 0;
      break;
    case VK_DELETE:
      if (!Shift.Contains(ssCtrl)) return;
      // The row is about to go, so its value is dropped unchecked; an invalid text cannot block
      // the removal.
      closeAndFocus(false);
      RemoveFocusedRow();
      Key = 0;
      break;
    case VK_UP:
    case VK_DOWN:
      closeAndFocus(true);
      if (Key == VK_UP)
        FocusPrevRow();
      else
        FocusNextRow();
      Key = 0;
      break;
    default:
      break;
  }
}

// Either finishes completely or throws with the editor still open and editingMode_ back at
// femValue. The condition's value is written only after the check has passed.
void TcxCustomFilterControl::EndValueEdit(bool AAccept) {
  TcxCustomEdit* edit = valueEditor_;
  if (!edit) return;
  editingMode_ = femNone;
  auto* condition = FocusedCondition();
  if (AAccept && condition && focusedValueIndex_ < static_cast<int>(condition->Values().size())) {
    if (!edit->Deactivate()) {
      editingMode_ = femValue;
      // EAbort ends the operation without an error message.
      throw EAbort(String());
    }
    String text;
    Variant value;
    condition->Helper()->GetFilterValue(edit, condition->ItemProperties(), text, value);
    try {
      CheckFilterValue(edit, value, condition->Operator(), condition->ValueType());
    } catch (...) {
      editingMode_ = femValue;
      if (edit->CanFocus()) edit->SetFocus();
      throw;
    }
    TcxValueInfo& target = condition->Values()[static_cast<size_t>(focusedValueIndex_)];
    target.Value = value;
    target.ValueText = text;
  }
  valueEditor_ = nullptr;
  // The edit data must be cleared through the editor before the reset releases it.
  edit->ClearEditData(valueEditData_.get());
  valueEditData_.reset();
  // Handlers go before the parent does, so that detaching the editor cannot call back into the
  // control.
  edit->OnExit = nullptr;
  edit->OnFocusChanged = nullptr;
  edit->OnKeyDown = nullptr;
  edit->OnInplaceKeyDown = nullptr;
  edit->OnKeyPress = nullptr;
  edit->SetParent(nullptr);
  LayoutChanged();
  MakeFocusedPartVisible();
}
