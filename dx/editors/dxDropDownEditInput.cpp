// The drop-down editor's mouse and keyboard: buttons pressed and clicked, keys routed to the open list.
#include "dx/editors/dxContainer.h"
#include "dx/editors/dxDropDownEdit.h"
#include "dx/editors/dxEditButtonInput.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Forms.h"
#include "platform/win/Windows.h"

namespace {

// The keys passed on to the list while the user types in the editor. RouteKeyToList may keep Home,
// End, Left and Right for the text before it asks.
bool IsListNavigationKey(WORD Key) {
  switch (Key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: return true;
    default: return false;
  }
}

}  // namespace

bool TdxInplaceDropDownEdit::IsToggleKey(WORD Key, TShiftState Shift) const {
  const bool alt = Shift.Contains(ssAlt);
  // F4 counts without Alt, which leaves Alt+F4 to close the window.
  return ((Key == VK_UP || Key == VK_DOWN) && alt) || (Key == VK_F4 && !alt);
}

// --- Buttons ---

void TdxInplaceDropDownEdit::SetHotButton(int Index) {
  // Hit tests arrive with nearly every mouse move, so an unchanged index must not cause a repaint.
  if (hotButton_ == Index) return;
  hotButton_ = Index;
  RepaintButtons();
}

void TdxInplaceDropDownEdit::ReleasePushedButton() {
  if (pushedButton_ == -1) return;
  // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED at once
  // and WMCaptureChanged would otherwise handle the same button again.
  pushedButton_ = -1;
  if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
  RepaintButtons();
}

void TdxInplaceDropDownEdit::ButtonDown(bool NoCapture, int ButtonIndex) {
  if (IsDroppedDown()) {
    if (KeysToList) CloseUp(false);
    return;
  }
  // Takes the hot button, not ButtonIndex. A press on the text passes index 0 while no button is
  // hot, so the popup opens without a button drawn as pushed.
  pushedButton_ = hotButton_;
  if (!NoCapture && HandleAllocated()) SetCapture(Handle());
  RepaintButtons();
  if (ButtonIndex != -1) SetDroppedDown(true);
}

void TdxInplaceDropDownEdit::WMNCHitTest(TMessage& Message) {
  inherited::Dispatch(Message);
  if (IsDesigning()) {
    hotButton_ = -1;
    return;
  }
  const POINT p = NonClientHitPoint(Handle(), Message.LParam);
  const int button = ButtonAtWindowPoint(p);
  // While another drag holds the capture, the buttons do not light up.
  if (button != -1 && (GetCapture() == nullptr || pushedButton_ != -1)) {
    // With button 0 pushed, moving over button 1 gives -1: neither is hot, and button 0 is drawn
    // released.
    SetHotButton(pushedButton_ == -1 || pushedButton_ == button ? button : -1);
    // Makes Windows report a press here as WM_NCLBUTTONDOWN, which is where the buttons are
    // handled.
    Message.Result = HTBORDER;
  } else {
    SetHotButton(-1);
  }
}

void TdxInplaceDropDownEdit::WMNCLButtonDown(TMessage& Message) {
  // Relies on the hit test that Windows makes before a mouse press to have set hotButton_.
  if (hotButton_ == -1) {
    inherited::Dispatch(Message);
    return;
  }
  ButtonDown(false, hotButton_);
  if (CanFocus() && GetFocus() != Handle()) SetFocus();
}

void TdxInplaceDropDownEdit::WMNCLButtonDblClk(TMessage& Message) {
  inherited::Dispatch(Message);
  // The second press of a double click is treated as a press of its own, so quick clicking opens
  // and closes the popup each time.
  Message.Msg = WM_NCLBUTTONDOWN;
  WMNCLButtonDown(Message);
}

void TdxInplaceDropDownEdit::WMLButtonUp(TWMMouse& Message) {
  if (pushedButton_ != -1) {
    // Read before ReleasePushedButton resets the index. Releasing away from the pushed button
    // leaves hotButton_ at -1 and cancels the click.
    const int clicked = hotButton_ == -1 ? -1 : pushedButton_;
    ReleasePushedButton();
    if (clicked != -1) ButtonClick(clicked);
    return;
  }
  inherited::Dispatch(Message);
}

void TdxInplaceDropDownEdit::WMMouseMove(TWMMouse& Message) {
  if (pushedButton_ != -1) {
    // The capture keeps the hot button current while the mouse is held.
    const POINT screen = ClientToScreen(Message.Pos());
    // Windows sends no hit tests while the mouse is captured, so this one is sent by hand for
    // WMNCHitTest to update the hot button.
    SendMessage(Handle(), WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
  }
  const bool dragging = pushedButton_ != -1 || (ClickOpensPopup() && (Message.Keys() & MK_LBUTTON));
  if (dragging && IsDroppedDown() && DropDownWindow) {
    const POINT inList = DropDownWindow->ScreenToClient(ClientToScreen(Message.Pos()));
    if (inList.x >= 0 && inList.y >= 0 && inList.x < DropDownWindow->ClientWidth() &&
        inList.y < DropDownWindow->ClientHeight()) {
      // The editor must let go of the mouse before the list gets its press, so that the list can
      // go on with the same drag.
      ReleasePushedButton();
      SendMessage(DropDownWindow->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inList.x, inList.y));
      return;
    }
  }
  inherited::Dispatch(Message);
}

void TdxInplaceDropDownEdit::WMMouseWheel(TWMMouseWheel& Message) {
  // The wheel stays with the editor: it steps the value, or scrolls the open list.
  if (IsDroppedDown() && DropDownWindow) {
    // One message scrolls one line, whatever the size of the delta: -120 goes down and 120 goes
    // up.
    SendMessage(DropDownWindow->Handle(), WM_VSCROLL, Message.WheelDelta() <= 0 ? SB_LINEDOWN : SB_LINEUP, 0);
  } else {
    SelectNextValue(Message.WheelDelta() <= 0 ? 1 : -1, false);
  }
  Message.Result = 1;
}

void TdxInplaceDropDownEdit::WMCancelMode(TMessage& Message) {
  ReleasePushedButton();
  inherited::Dispatch(Message);
}

void TdxInplaceDropDownEdit::WMCaptureChanged(TMessage& Message) {
  // LParam names the window that gains the capture. If it is another one, the press is dropped
  // without a click.
  if (pushedButton_ != -1 && reinterpret_cast<HWND>(Message.LParam) != Handle()) {
    pushedButton_ = -1;
    RepaintButtons();
  }
  inherited::Dispatch(Message);
}

// --- Keys ---

void TdxInplaceDropDownEdit::DropDownKeyDown(WORD& Key, TShiftState Shift) {
  const bool alt = Shift.Contains(ssAlt);
  if (IsToggleKey(Key, Shift)) {
    // The toggle accepts the value on closing, as Enter does; Esc discards it.
    if (IsDroppedDown())
      CloseUp(true);
    else
      DropDown();
    Key = 0;
  } else if ((Key == VK_RETURN || Key == VK_ESCAPE) && !alt && IsDroppedDown()) {
    const bool accept = Key == VK_RETURN;
    const TWeakComponent<TdxInplaceDropDownEdit> self(this);  // a close-up handler may free the editor
    CloseUp(accept);
    // Enter has also queued a character message, which would reach the editor after the list has
    // closed.
    if (self && accept && HandleAllocated()) RemovePendingMessage(Handle(), WM_CHAR);
    Key = 0;
  }
}

// The toggle is decided before the in-place routing: Alt+Up and Alt+Down would otherwise reach the
// host as Up and Down and move it to another cell instead of opening this editor's pop-up.
void TdxInplaceDropDownEdit::KeyDown(WORD& Key, TShiftState Shift) {
  if (!KeysToList && IsToggleKey(Key, Shift)) {
    DropDown();
    Key = 0;
    return;
  }
  TdxInplaceMaskEdit::KeyDown(Key, Shift);
}

bool TdxInplaceDropDownEdit::RouteKeyToList(TMessage& Message) {
  if (Message.Msg == WM_KEYDOWN || Message.Msg == WM_SYSKEYDOWN) {
    WORD key = static_cast<WORD>(Message.WParam);
    DropDownKeyDown(key, KeyDataToShiftState(static_cast<LONG>(Message.LParam)));
    // A zero key means it was used up. A close-up handler may have freed the editor by then, so no
    // member may be read before returning.
    if (key == 0) return true;
  }
  if (!IsDroppedDown() || !DropDownWindow) return false;
  // Alt+F4 goes on to the normal window handling even while the list is open.
  if (Message.Msg == WM_SYSKEYDOWN && Message.WParam == VK_F4) return false;
  const bool isKey = Message.Msg == WM_KEYDOWN || Message.Msg == WM_SYSKEYDOWN;
  if (!isKey && Message.Msg != WM_CHAR) return false;
  if (!SearchInEdit) {
    Message.Result = SendMessage(DropDownWindow->Handle(), Message.Msg, Message.WParam, Message.LParam);
    return true;
  }
  const WORD key = static_cast<WORD>(Message.WParam);
  if (Message.Msg == WM_CHAR || key == VK_BACK || key == VK_DELETE) {
    // The editor has to process the key first, so that LocateText gets the text as it stands after
    // the change.
    inherited::WndProc(Message);
    String text;
    GetEditingText(text);
    LocateText(text);
    return true;
  }
  const bool textKey = key == VK_END || key == VK_HOME || key == VK_LEFT || key == VK_RIGHT;
  if (textKey && IsEditClass()) return false;
  // Up, Down and the page keys move the list. Keys that are neither navigation nor text, such as
  // F2, are swallowed while it is open.
  if (IsListNavigationKey(key))
    Message.Result = SendMessage(DropDownWindow->Handle(), Message.Msg, Message.WParam, Message.LParam);
  return true;
}

void TdxInplaceDropDownEdit::WndProc(TMessage& Message) {
  const bool keyMessage =
      Message.Msg == WM_KEYDOWN || Message.Msg == WM_SYSKEYDOWN || Message.Msg == WM_CHAR;
  if (keyMessage && KeysToList && RouteKeyToList(Message)) return;
  // A press on the text acts like one on the first button but takes no capture, as the edit
  // control still handles the same press below. The opening is posted and so comes after it.
  if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && ClickOpensPopup())
    ButtonDown(true, 0);
  inherited::WndProc(Message);
}
