// Keys and clicks of a drop-down edit: Alt+Up/Down and F4 toggle the popup, Enter and Esc close it,
// typing may open it, and clicks on the drop-down button (or the text, where the editor wants it).
#include "cx/editors/cxDropDownEdit.h"
#include "cx/editors/cxEditViewInfo.h"
#include "platform/classes/WeakComponent.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"

void TcxCustomDropDownEdit::DoEditKeyDown(WORD& Key, TShiftState Shift) {
  const bool alt = Shift.Contains(ssAlt);
  if (((Key == VK_UP || Key == VK_DOWN) && alt) || (Key == VK_F4 && !alt)) {
    if (HasPopupWindow())
      CloseUp(true);
    else
      DropDown();
    Key = 0;
    return;
  }
  // Closing fires the edit's handlers, which may free it: the key then goes no further.
  const TWeakComponent<TcxCustomDropDownEdit> self(this);
  if ((Key == VK_RETURN || Key == VK_ESCAPE) && !alt && HasPopupWindow()) {
    CloseUp(Key == VK_RETURN);
    if (!self) {
      Key = 0;
      return;
    }
    if (!HasPopupWindow()) {
      // A text that is no item goes on to validation (Enter) or to the revert (Esc).
      IcxTextEditLookupData* lookup = ILookupData();
      if (!lookup || lookup->ContainsText(Text())) {
        Key = 0;
        return;
      }
    }
  }
  inherited::DoEditKeyDown(Key, Shift);
}

void TcxCustomDropDownEdit::DoEditKeyPress(Char& Key) {
  const TWeakComponent<TcxCustomDropDownEdit> self(this);
  if (Key >= 32 && ActiveProperties()->ImmediateDropDown() && !HasPopupWindow() && HandleAllocated())
    SendMessage(Handle(), CM_DROPDOWN, 0, 0);
  if (!self) {
    Key = 0;
    return;
  }
  inherited::DoEditKeyPress(Key);
}

bool TcxCustomDropDownEdit::IsClickKey(WORD Key, TShiftState Shift) {
  if (inherited::IsClickKey(Key, Shift)) return true;
  return IsInplace() && HasPopupWindow() &&
         (Shift.Contains(ssAlt) || Shift.Contains(ssCtrl) || Key < 32 || Key > 255);
}

bool TcxCustomDropDownEdit::CanSelectLookupItemByKey(bool AByWheel) {
  if (IsEditUnavailable()) return false;
  return !(IsInplace() && !AByWheel && !HasPopupWindow());
}

void TcxCustomDropDownEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TWeakComponent<TcxCustomDropDownEdit> self(this);
  inherited::MouseDown(Button, Shift, X, Y);
  if (!self || Button != mbLeft || !ActiveProperties()->DropDownOnClick()) return;
  if (ClosedByThisClick() || HasPopupWindow()) return;
  // Only the text area: a press on a button is the button's own (the drop-down button toggles).
  const RECT text = EditViewInfo()->ClientRect;
  if (X >= text.left && X < text.right && Y >= text.top && Y < text.bottom) DropDown();
}

void TcxCustomDropDownEdit::DoButtonDown(int AButtonIndex) {
  const TWeakComponent<TcxCustomDropDownEdit> self(this);
  inherited::DoButtonDown(AButtonIndex);
  if (!self) return;
  if (AButtonIndex != ActiveProperties()->GetDropDownButtonIndex()) return;
  if (ClosedByThisClick()) return;
  SetDroppedDown(true);
}
