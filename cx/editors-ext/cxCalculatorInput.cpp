// The calculator's keys and mouse: keys and characters press buttons, the mouse presses and tracks
// them, and the popup variant closes its drop-down.
#include <utility>

#include "cx/editors-ext/cxCalc.h"
#include "cx/foundation/cxLookAndFeelPainters.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/Input.h"

namespace {

// Turns keys, characters and mouse presses into ButtonClick calls. Virtual keys arrive through
// KeyDown and characters through KeyPress; both end in PressKeyButton, which keeps the pressed
// button in keyButton_ until a key is released. The mouse has its own button in mouseButton_ and
// clicks on release, not on press. A click may free the calculator, so it comes last in the
// methods that press or release a button. The popup variant handles its closing and clipboard keys
// before the shared key handling.
TcxCalcButtonKind CalcButtonOfKey(WORD AKey, TShiftState AShift) {
  const bool ctrl = AShift.Contains(ssCtrl);
  switch (AKey) {
    case VK_RETURN:
      return cbEqual;
    case VK_ESCAPE:
      return cbClear;
    case VK_DELETE:
      return cbCancel;
    case VK_F9:
      return cbSign;
    case 'C':
      return ctrl ? cbNone : cbClear;
    case 'R':
      return ctrl ? cbMR : cbRev;
    case 'L':
      return ctrl ? cbMC : cbNone;
    case 'M':
      return ctrl ? cbMS : cbNone;
    case 'P':
      return ctrl ? cbMP : cbNone;
    default:
      return cbNone;
  }
}

// The separator is tested before the switch, so the regional setting wins over a fixed meaning of
// the same character.
TcxCalcButtonKind CalcButtonOfChar(Char AChar) {
  if (AChar >= u'0' && AChar <= u'9') return static_cast<TcxCalcButtonKind>(cbNum0 + (AChar - u'0'));
  if (AChar == FormatSettings().DecimalSeparator) return cbDecimal;
  switch (AChar) {
    case u'\b':
      return cbBack;
    case u'%':
      return cbPercent;
    case u'*':
      return cbMul;
    case u'+':
      return cbAdd;
    case u'-':
      return cbSub;
    case u'/':
      return cbDiv;
    case u'=':
      return cbEqual;
    case u'@':
      return cbSqrt;
    default:
      return cbNone;
  }
}

// The characters that Ctrl+C and Ctrl+V produce, numbered by the letter's place in the alphabet.
// CalcButtonOfKey gives cbNone for C with Ctrl, so copying does not also clear.
constexpr Char kCtrlC = 3, kCtrlV = 22;

}  // namespace

// Auto-repeat calls this again with the same button, and keyButton_ tells a held key from a new
// one. Holding 5 therefore enters one digit, while holding Backspace keeps deleting.
void TcxCustomCalculator::PressKeyButton(TcxCalcButtonKind AButton, bool AFromCharacter) {
  if (AButton == keyButton_) {
    // A held key repeats only Back.
    if (AButton == cbBack && AFromCharacter) ButtonClick(AButton);
    return;
  }
  ReleaseKeyButton();
  keyButton_ = AButton;
  SetButtonDown(AButton, true);
  ButtonClick(AButton);
}

void TcxCustomCalculator::ReleaseKeyButton() {
  if (keyButton_ == cbNone) return;
  SetButtonDown(keyButton_, false);
  keyButton_ = cbNone;
}

void TcxCustomCalculator::KeyDown(WORD& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  const TcxCalcButtonKind button = CalcButtonOfKey(Key, Shift);
  if (button != cbNone) PressKeyButton(button, false);
}

// The release of any key lets the button up; which key it was is not checked.
void TcxCustomCalculator::KeyUp(WORD& Key, TShiftState Shift) {
  inherited::KeyUp(Key, Shift);
  ReleaseKeyButton();
}

void TcxCustomCalculator::KeyPress(Char& Key) {
  inherited::KeyPress(Key);
  if (Key == kCtrlV) {
    PasteFromClipboard();
    return;
  }
  if (Key == kCtrlC) {
    CopyToClipboard();
    return;
  }
  const TcxCalcButtonKind button = CalcButtonOfChar(Key);
  if (button != cbNone) PressKeyButton(button, true);
}

void TcxCustomCalculator::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  const TcxCalcButtonKind button = ButtonAt({X, Y});
  if (button == cbNone || buttons_[button].Disabled || !Enabled()) return;
  // The hot state is dropped first, so the button shows as pressed only.
  SetHotButton(cbNone);
  mouseButton_ = button;
  SetButtonDown(button, true);
}

void TcxCustomCalculator::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  const TcxCalcButtonKind under = ButtonAt({X, Y});
  if (mouseButton_ != cbNone) {
    // Dragging off the button lifts it and dragging back presses it again. MouseUp reads this Down
    // flag to decide whether the press counts as a click.
    SetButtonDown(mouseButton_, under == mouseButton_);
    return;
  }
  const bool tracks = GetPainter()->IsButtonHotTrack() && Enabled() && DragAndDropState() == dndNone;
  SetHotButton(tracks && under != cbNone && !buttons_[under].Disabled ? under : cbNone);
  // The pointer leaving for a window that holds the capture, or for no window of the program, sends
  // no leave message: the pad is watched until the pointer is off it.
  if (hotButton_ != cbNone) cxBeginMouseTracking(this, ClientRect(), this);
}

void TcxCustomCalculator::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || mouseButton_ == cbNone) return;
  const TcxCalcButtonKind button = mouseButton_;
  // Cleared before the click, so a capture change arriving during it finds no press to drop.
  mouseButton_ = cbNone;
  const bool clicked = buttons_[button].Down;
  SetButtonDown(button, false);
  if (clicked) ButtonClick(button);
}

TRENVIK_MESSAGE_MAP(TcxCustomCalculator) {
  M.On(WM_CANCELMODE, &TcxCustomCalculator::WMCancelMode);
  M.On(WM_CAPTURECHANGED, &TcxCustomCalculator::WMCaptureChanged);
}

void TcxCustomCalculator::WMCancelMode(TMessage& Message) {
  DropMousePress();
  inherited::Dispatch(Message);
}

void TcxCustomCalculator::WMCaptureChanged(TMessage& Message) {
  const HWND taker = reinterpret_cast<HWND>(Message.LParam);
  // The message names the window gaining the capture. It is null when the capture is merely
  // released, and an ordinary release must not cancel the click.
  if (taker && taker != WindowHandle()) DropMousePress();
  inherited::Dispatch(Message);
}

void TcxCustomCalculator::DropMousePress() {
  if (mouseButton_ == cbNone) return;
  // The field is emptied before the button is redrawn, so a second cancelling message does
  // nothing.
  SetButtonDown(std::exchange(mouseButton_, cbNone), false);
}

void TcxCustomCalculator::MouseLeave(TControl* AControl) {
  inherited::MouseLeave(AControl);
  // Ends the watch that MouseMove starts for a hot button.
  cxStopMouseTracking(this);
  SetHotButton(cbNone);
}

void TcxCustomCalculator::LookAndFeelChanged(TcxLookAndFeel* Sender, TcxLookAndFeelValues AChangedValues) {
  inherited::LookAndFeelChanged(Sender, AChangedValues);
  DropHotButtonWhereTrackingEnded();
}

void TcxCustomCalculator::DropHotButtonWhereTrackingEnded() {
  if (!GetPainter()->IsButtonHotTrack()) SetHotButton(cbNone);
  // The whole pad is repainted even when no button was hot, since the new painter may draw all of
  // it differently.
  Invalidate();
}

void TcxCustomCalculator::FocusChanged() {
  inherited::FocusChanged();
  // Only the equal button is repainted on a focus change, so a focus mark drawn elsewhere would go
  // stale.
  InvalidateButton(cbEqual);
}

// --- The popup calculator ---

void TcxPopupCalculator::KeyDown(WORD& Key, TShiftState Shift) {
  const bool alt = Shift.Contains(ssAlt);
  // Escape closes the drop-down here instead of clearing the number as on the plain pad. Zeroing
  // the key marks it as used up.
  if (Key == VK_ESCAPE) {
    HidePopup();
    Key = 0;
    return;
  }
  // The shift state must match exactly, so Ctrl+Shift+Insert neither pastes nor copies.
  if (Key == VK_INSERT && Shift == TShiftState{ssShift}) PasteFromClipboard();
  if (Key == VK_INSERT && Shift == TShiftState{ssCtrl}) CopyToClipboard();
  // F4 closes only without Alt, which leaves Alt+F4 to the inherited handling.
  if ((Key == VK_F4 && !alt) || (alt && (Key == VK_UP || Key == VK_DOWN))) {
    HidePopup();
    return;
  }
  inherited::KeyDown(Key, Shift);
}
