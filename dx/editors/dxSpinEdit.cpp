/*
 * Turns a masked text editor into a number editor with an up and a down button in its non-client
 * area. Arrow keys, the wheel and button presses set pressedButton_ and call Spin, which reads the
 * number from the text, steps it and writes it back within bounds_. WMNCHitTest records the button
 * under the pointer in activeButton_, and WMNCLButtonDown relies on that, so a hit test must
 * precede a press. A held button takes the mouse capture and repeats by timer until a release or
 * loss of capture clears both fields. Painting receives them through the view data.
 */
#include "dx/editors/dxSpinEdit.h"

#include "dx/editors/dxContainer.h"
#include "dx/editors/dxEditButtonInput.h"
#include "dx/editors/dxEditButtonPaint.h"
#include "dx/editors/dxEditorRoutines.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/win/Windows.h"

namespace {

constexpr UINT_PTR kRepeatTimer = 100;
// Both delays are in milliseconds: a held button steps at once, again after 400, and then about
// every 100.
constexpr UINT kFirstRepeatDelay = 400;
constexpr UINT kRepeatDelay = 100;

// Keeps the Modified flag as it was, on every path.

RECT FrameOf(const TdxEditViewInfo& ViewInfo) {
  RECT frame = ViewInfo.BorderRect;
  TdxInplaceEditMetaClass::InflateByBorder(frame, ViewInfo, false);
  return frame;
}

void DrawSpinButton(HDC DC, RECT R, bool Up, const TdxEditButtonLook& Look, TdxEditViewData* ViewData) {
  TdxEditButtonLook look = Look;
  // Only the local copy changes, so a simple button looks flat just while it is hot or pressed.
  if (look.style == btsSimple && (look.hot || look.pressed)) look.style = btsFlat;
  if (look.transparent && !ViewData->Transparent) FillRect(DC, &R, ViewData->Brush);
  // Taken before the frame is drawn, so the arrow's size follows the full button width.
  const int fullWidth = R.right - R.left;
  const TColor symbol = DrawEditButtonFrame(DC, R, look, false, ViewData->Brush);
  if (look.pressed && look.style != btsHotFlat) OffsetRect(&R, 1, 1);
  // The arrow's width is kept odd so that it can narrow evenly to a one-pixel tip. A button 17
  // wide gives (17 - 2) / 2 = 7 and 7 / 2 + 1 = 4 rows.
  int w = (fullWidth - 2) / 2;
  if (w % 2 == 0) --w;
  if (w < 1) w = 1;
  const int rows = w / 2 + 1;
  const int x = (R.left + R.right - w) / 2;
  const int y = (R.top + R.bottom - rows) / 2;
  if (ViewData->Enabled) {
    DrawEditButtonArrow(DC, x, y, w, Up, symbol);
  } else {
    // The highlight copy, one pixel down and right, goes first so that the shadow copy lies over
    // it and the arrow looks engraved.
    DrawEditButtonArrow(DC, x + 1, y + 1, w, Up, clBtnHighlight);
    DrawEditButtonArrow(DC, x, y, w, Up, clBtnShadow);
  }
}

}  // namespace

TRENVIK_IMPLEMENT_CLASS(TdxSpinEditViewData)
TRENVIK_IMPLEMENT_CLASS(TdxInplaceSpinEdit)

// --- Class operations ---

std::unique_ptr<TdxEditViewData> TdxSpinEditMetaClass::CreateViewDataObject() const {
  return std::make_unique<TdxSpinEditViewData>();
}

// The width is made odd and at least 13, then one less for flat and simple buttons: a scroll bar
// width of 17 gives 17 or 16. The result 0 leaves the column empty, so layout reserves no room and
// DrawBorder draws no buttons.
int TdxSpinEditMetaClass::GetSpinButtonWidth(TdxEditViewData* ViewData) const {
  auto* v = dynamic_cast<TdxSpinEditViewData*>(ViewData);
  if (!v || !v->ShowButtons) return 0;
  int w = GetSystemMetrics(SM_CXVSCROLL);
  if (w % 2 == 0) --w;
  if (w < 13) w = 13;
  if (v->ButtonStyle == btsFlat || v->ButtonStyle == btsSimple) --w;
  return w;
}

// Painting and hit testing both take the column from here, which keeps the drawn buttons and the
// clickable ones in the same place.
RECT TdxSpinEditMetaClass::SpinColumn(const TdxEditViewInfo& ViewInfo, TdxEditViewData* ViewData) const {
  RECT column = FrameOf(ViewInfo);
  column.left = column.right - GetSpinButtonWidth(ViewData);
  return column;
}

void TdxSpinEditMetaClass::CalcViewInfo(TdxEditViewData* ViewData, bool AutoSize,
                                        TdxEditViewInfo& ViewInfo) const {
  TdxTextEditMetaClass::CalcViewInfo(ViewData, AutoSize, ViewInfo);
  ViewInfo.Inner.right -= GetSpinButtonWidth(ViewData);
  // In a cell narrower than the buttons the text area would turn inside out, so it is closed to
  // zero width instead.
  if (ViewInfo.Inner.right < ViewInfo.Inner.left) ViewInfo.Inner.right = ViewInfo.Inner.left;
}

void TdxSpinEditMetaClass::DrawBorder(HDC DC, const TdxEditViewInfo& ViewInfo, TdxEditViewData* ViewData) const {
  TdxTextEditMetaClass::DrawBorder(DC, ViewInfo, ViewData);
  auto* v = static_cast<TdxSpinEditViewData*>(ViewData);
  const RECT column = SpinColumn(ViewInfo, ViewData);
  if (column.right <= column.left) return;
  // WMNCHitTest splits the column by the same formula, so the two must change together. A column
  // from 2 to 19 splits at 10, giving heights of 8 and 9.
  const int middle = (column.top + column.bottom) / 2;
  for (int button : {dxSpinUp, dxSpinDown}) {
    RECT r = column;
    (button == dxSpinUp ? r.bottom : r.top) = middle;
    const TdxEditButtonLook look{v->ButtonStyle, v->PressedButton == button, v->ActiveButton == button,
                                 v->ButtonTransparent, v->Enabled};
    DrawSpinButton(DC, r, button == dxSpinUp, look, ViewData);
  }
}

// --- The editor ---

TRENVIK_MESSAGE_MAP(TdxInplaceSpinEdit) {
  M.On(WM_NCHITTEST, &TdxInplaceSpinEdit::WMNCHitTest);
  M.On(WM_NCLBUTTONDOWN, &TdxInplaceSpinEdit::WMNCLButtonDown);
  M.On(WM_NCLBUTTONDBLCLK, &TdxInplaceSpinEdit::WMNCLButtonDblClk);
  M.On(WM_TIMER, &TdxInplaceSpinEdit::WMTimer);
  M.On(WM_LBUTTONUP, &TdxInplaceSpinEdit::WMReleaseButton);
  M.On(WM_CANCELMODE, &TdxInplaceSpinEdit::WMReleaseButton);
  M.On(WM_CAPTURECHANGED, &TdxInplaceSpinEdit::WMReleaseButton);
  M.On(WM_MOUSEWHEEL, &TdxInplaceSpinEdit::WMMouseWheel);
  M.On(WM_CUT, &TdxInplaceSpinEdit::WMEditCommand);
  M.On(WM_PASTE, &TdxInplaceSpinEdit::WMEditCommand);
  M.On(WM_CLEAR, &TdxInplaceSpinEdit::WMEditCommand);
  M.On(WM_KILLFOCUS, &TdxInplaceSpinEdit::WMKillFocus);
  M.On(CM_WININICHANGE, &TdxInplaceSpinEdit::CMWinIniChange);
}

TdxInplaceEditClass TdxInplaceSpinEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInplaceSpinEdit, TdxSpinEditMetaClass> c("TdxInplaceSpinEdit");
  return &c;
}

TdxInplaceSpinEdit::TdxInplaceSpinEdit(TComponent* AOwner, TdxInplaceEditClass Class)
    : TdxInplaceMaskEdit(AOwner, Class) {
  // Keeps the component's name from being put in as the text, where it would not be a number.
  SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
  SetText(u"0");
}

// --- Value ---

double TdxInplaceSpinEdit::GetValue() {
  const String text = Text();
  // Empty or unreadable text counts as the minimum, cut to a whole number for vtInt: a minimum of
  // 2.7 gives 2.
  const double fallback = valueType_ == vtInt ? static_cast<double>(Trunc(bounds_.Min)) : bounds_.Min;
  if (text.empty()) return fallback;
  if (valueType_ == vtFloat) {
    double v = 0;
    return TryStrToFloat(text, v) ? v : fallback;
  }
  Int64 v = 0;
  // Parsing in 64 bits lets a number too large for 32 bits be noticed: 3000000000 parses, fails
  // this check and gives the fallback.
  if (!TryStrToInt64(text, v) || v < INT32_MIN || v > INT32_MAX) return fallback;
  return static_cast<double>(v);
}

// Limits the number first and then compares as text, so a typed 05 is rewritten as 5. Fifteen
// significant digits hide binary rounding, so 0.1 + 0.2 shows as 0.3.
void TdxInplaceSpinEdit::SetValue(double Value) {
  const double v = bounds_.Clamp(Value);
  const String text = valueType_ == vtFloat ? FloatToStrF(v, ffGeneral, 15, 0) : IntToStr(Round(v));
  if (text == Text()) return;
  // Writing the value from code does not count as an edit; Spin, which does count, sets the flag
  // itself.
  TdxModifiedScope keep(*this);
  SetText(text);
}

void TdxInplaceSpinEdit::SetMaxValue(double Value) {
  if (bounds_.SetMax(Value)) ReapplyValue();
}

void TdxInplaceSpinEdit::SetMinValue(double Value) {
  if (bounds_.SetMin(Value)) ReapplyValue();
}

void TdxInplaceSpinEdit::SetMinMax(double Min, double Max) {
  bounds_.SetMinMax(Min, Max);
  ReapplyValue();
}

void TdxInplaceSpinEdit::SetValueType(TdxValueType Value) {
  if (valueType_ == Value) return;
  valueType_ = Value;
  // An empty text stays empty when the type changes, although GetValue would read it as the
  // minimum.
  if (!Text().empty()) ReapplyValue();
}

void TdxInplaceSpinEdit::SetMinMaxValues(double Min, double Max) {
  // Marking the limits as stored keeps UpdateDataDefaults from replacing them with the defaults.
  // SetIsFloat does the same for the type.
  SetStoredValues(StoredValues() | dxsvMinValue | dxsvMaxValue);
  SetMinMax(Min, Max);
}

void TdxInplaceSpinEdit::SetIsFloat(bool Value) {
  SetStoredValues(StoredValues() | dxsvValueType);
  SetValueType(Value ? vtFloat : vtInt);
}

void TdxInplaceSpinEdit::UpdateDataDefaults() {
  TdxInplaceMaskEdit::UpdateDataDefaults();
  const Byte stored = StoredValues();
  if (!(stored & dxsvValueType)) SetValueType(GetDefaultValueType());
  // With neither limit stored, both defaults go in through one call, so a new limit is not paired
  // with an old one in between.
  if (!(stored & (dxsvMinValue | dxsvMaxValue))) {
    SetMinMax(GetDefaultMinValue(), GetDefaultMaxValue());
  } else {
    if (!(stored & dxsvMaxValue)) SetMaxValue(GetDefaultMaxValue());
    if (!(stored & dxsvMinValue)) SetMinValue(GetDefaultMinValue());
  }
}

void TdxInplaceSpinEdit::RestoreDefaults() {
  TdxInplaceMaskEdit::RestoreDefaults();
  SetMinMax(GetDefaultMinValue(), GetDefaultMaxValue());
  SetValueType(GetDefaultValueType());
}

void TdxInplaceSpinEdit::ValidateEdit() {
  TdxInplaceMaskEdit::ValidateEdit();
  // Text that was not edited keeps the form it has.
  if (GetModified()) ReapplyValue();
}

// Makes one step in the direction of pressedButton_, which callers set first. It returns false
// only when the editor was destroyed while its value was being set, and the caller must then leave
// without touching a member. A refused step still returns true.
bool TdxInplaceSpinEdit::Spin() {
  if (!IsEditable()) {
    MessageBeep(0);
    return true;
  }
  if (!CanModify()) return true;
  const TWeakComponent<TdxInplaceSpinEdit> self(this);
  if (pressedButton_ == dxSpinUp)
    SetValue(GetValue() + GetIncrement());
  else if (pressedButton_ == dxSpinDown)
    SetValue(GetValue() - GetIncrement());
  if (!self) return false;
  SetModified(true);
  return true;
}

// --- View data ---

std::unique_ptr<TdxEditViewData> TdxInplaceSpinEdit::CreateViewData(bool FromDefinition) {
  auto v = TdxInplaceMaskEdit::CreateViewData(FromDefinition);
  auto* s = static_cast<TdxSpinEditViewData*>(v.get());
  s->ShowButtons = IsDrawnSelected() || Style()->ButtonTransparence() != ebtHideInactive;
  s->PressedButton = pressedButton_;
  // A button pressed without the mouse capture was pressed by key. The pointer may be elsewhere
  // then, so the pressed button is also shown as the active one.
  const bool keyboardSpin = pressedButton_ != dxSpinNone && !(HandleAllocated() && GetCapture() == Handle());
  s->ActiveButton = keyboardSpin ? pressedButton_ : activeButton_;
  return v;
}

void TdxInplaceSpinEdit::SetSelected(bool Value) {
  if (!Value) activeButton_ = dxSpinNone;
  TdxInplaceMaskEdit::SetSelected(Value);
}

void TdxInplaceSpinEdit::RepaintButtons() {
  // The buttons lie outside the client area, so invalidating the client would not redraw them.
  if (HandleAllocated()) SendMessage(Handle(), WM_NCPAINT, 0, 0);
}

void TdxInplaceSpinEdit::ReleaseButton() {
  // Both fields are cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once;
  // WMReleaseButton then finds nothing left to do.
  pressedButton_ = dxSpinNone;
  activeButton_ = dxSpinNone;
  if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
  RepaintButtons();
}

// --- Keys ---

void TdxInplaceSpinEdit::KeyDown(WORD& Key, TShiftState Shift) {
  // With UseCtrlIncrement set, an arrow without Ctrl falls through to the base class.
  if ((Key == VK_UP || Key == VK_DOWN) && (!UseCtrlIncrement || Shift.Contains(ssCtrl))) {
    // The capture goes first: losing it releases a button held with the mouse, and would release
    // the key's button as well.
    if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
    pressedButton_ = activeButton_ = Key == VK_UP ? dxSpinUp : dxSpinDown;
    RepaintButtons();
    // Key is cleared before the step because the step may destroy the editor, and nothing may be
    // done here after it but return.
    Key = 0;
    Spin();
    return;
  }
  if (!EditorEnabled && IsTextChangingKey(Key, Shift)) {
    Key = 0;
    return;
  }
  // Escape while a button is held with the mouse ends the press, so that no repeated step
  // follows the text it puts back.
  if (Key == VK_ESCAPE && pressedButton_ != dxSpinNone) ReleaseButton();
  TdxInplaceMaskEdit::KeyDown(Key, Shift);
}

void TdxInplaceSpinEdit::KeyUp(WORD& Key, TShiftState Shift) {
  if (Key == VK_UP || Key == VK_DOWN) ReleaseButton();
  TdxInplaceMaskEdit::KeyUp(Key, Shift);
}

// Judges one character without its place, so 1-2 can be typed; GetValue then reads the fallback.
// With EditorEnabled off, only control characters other than backspace pass.
bool TdxInplaceSpinEdit::IsValidValueChar(Char Key) {
  if (!EditorEnabled) return Key < 32 && Key != u'\b';
  if (Key < 32) return true;
  if (Key == u'+' || Key == u'-' || (Key >= u'0' && Key <= u'9')) return true;
  return valueType_ == vtFloat && Key == FormatSettings().DecimalSeparator;
}

void TdxInplaceSpinEdit::KeyPress(Char& Key) {
  if (RefuseSurrogateHalf(Key)) return;  // neither a number nor a time holds one
  // Either mark stands for the locale's separator, so where that is a comma, 1.5 is entered as
  // 1,5. For vtInt the check below then refuses it.
  if (Key == u'.' || Key == u',') Key = FormatSettings().DecimalSeparator;
  if ((Key >= 32 || Key == u'\b') && !IsValidValueChar(Key)) {
    MessageBeep(0);
    Key = 0;
    return;
  }
  TdxInplaceMaskEdit::KeyPress(Key);
}

void TdxInplaceSpinEdit::WMEditCommand(TMessage& Message) {
  // These commands change the text without passing through KeyPress, so they are dropped here when
  // typing is disabled.
  if (EditorEnabled) inherited::Dispatch(Message);
}

void TdxInplaceSpinEdit::WMKillFocus(TMessage& Message) {
  // Once the focus is gone the key-up goes to another window, and the button would stay pressed.
  if (GetKeyState(VK_UP) < 0 || GetKeyState(VK_DOWN) < 0) ReleaseButton();
  inherited::Dispatch(Message);
}

// The number typed in the old locale's form is shown in the new one (read in the new locale, the
// old decimal separator would not convert and the value would fall back to the minimum).
void TdxInplaceSpinEdit::CMWinIniChange(TMessage& Message) {
  inherited::Dispatch(Message);
  FollowNumberForm(numberForm_);
}

// --- Mouse and auto-repeat ---

void TdxInplaceSpinEdit::WMNCHitTest(TMessage& Message) {
  inherited::Dispatch(Message);
  if (IsDesigning()) {
    activeButton_ = dxSpinNone;
    return;
  }
  const POINT p = NonClientHitPoint(Handle(), Message.LParam);
  TdxViewDataPtr viewData = CreateViewData(false);
  TdxEditViewInfo info;
  EditClass()->CalcViewInfo(viewData.get(), false, info);
  const RECT column = static_cast<const TdxSpinEditMetaClass*>(EditClass())->SpinColumn(info, viewData.get());
  // A capture held for something else, such as dragging a text selection, must not make a button
  // active.
  const bool otherCapture = GetCapture() != nullptr && pressedButton_ == dxSpinNone;
  const int old = activeButton_;
  if (!PtInRect(&column, p) || otherCapture) {
    activeButton_ = dxSpinNone;
  } else {
    const int under = p.y < (column.top + column.bottom) / 2 ? dxSpinUp : dxSpinDown;
    // While one button is held, the other half does not become active; WMTimer makes no step as
    // long as the two fields differ.
    activeButton_ = pressedButton_ != dxSpinNone && pressedButton_ != under ? dxSpinNone : under;
    // Makes Windows report the press as WM_NCLBUTTONDOWN and not as a click in the text.
    Message.Result = HTBORDER;
  }
  if (old != activeButton_) RepaintButtons();
}

void TdxInplaceSpinEdit::StartRepeat(UINT Delay) {
  repeating_ = true;
  SetTimer(Handle(), kRepeatTimer, Delay, nullptr);
}

void TdxInplaceSpinEdit::StopRepeat() {
  if (repeating_ && HandleAllocated()) KillTimer(Handle(), kRepeatTimer);
  repeating_ = false;
}

void TdxInplaceSpinEdit::WMNCLButtonDown(TMessage& Message) {
  if (activeButton_ == dxSpinNone) {
    inherited::Dispatch(Message);
    return;
  }
  pressedButton_ = activeButton_;
  // The capture brings the button-up message here even after the pointer has left the window.
  SetCapture(Handle());
  RepaintButtons();
  if (!Spin()) return;
  // A press that comes before the previous press's timer fired stops it and starts no new repeat.
  if (repeating_)
    StopRepeat();
  else
    StartRepeat(kFirstRepeatDelay);
  if (CanFocus() && GetFocus() != Handle()) SetFocus();
}

// Windows reports the second of two quick presses as a double click, so it is replayed as an
// ordinary press. Stopping the repeat first lets the replayed press start its own.
void TdxInplaceSpinEdit::WMNCLButtonDblClk(TMessage& Message) {
  ReleaseButton();
  StopRepeat();
  // Releasing forgot the button under the pointer; the replayed press needs it again.
  SendMessage(Handle(), WM_NCHITTEST, 0, Message.LParam);
  SendMessage(Handle(), WM_NCLBUTTONDOWN, Message.WParam, Message.LParam);
  SendMessage(Handle(), WM_NCLBUTTONUP, Message.WParam, Message.LParam);
}

void TdxInplaceSpinEdit::WMTimer(TMessage& Message) {
  if (Message.WParam != kRepeatTimer) {
    inherited::Dispatch(Message);
    return;
  }
  // Each tick ends the timer and starts it again only while the button is held, which also changes
  // the delay from 400 to 100.
  StopRepeat();
  if (pressedButton_ != dxSpinNone && GetCapture() == Handle()) {
    if (pressedButton_ == activeButton_ && !Spin()) return;
    StartRepeat(kRepeatDelay);
  }
}

// The timer is left running on release; its next tick finds no pressed button and does not start
// it again.
void TdxInplaceSpinEdit::WMReleaseButton(TMessage& Message) {
  if (pressedButton_ != dxSpinNone || activeButton_ != dxSpinNone) {
    // On WM_CAPTURECHANGED the capture has already moved on, so there is nothing to release.
    const bool capturing = Message.Msg != WM_CAPTURECHANGED;
    pressedButton_ = dxSpinNone;
    activeButton_ = dxSpinNone;
    if (capturing && GetCapture() == Handle()) ReleaseCapture();
    RepaintButtons();
  }
  inherited::Dispatch(Message);
}

void TdxInplaceSpinEdit::WMMouseWheel(TWMMouseWheel& Message) {
  // The field is borrowed for one step and put back because a button may be held meanwhile. Only
  // the sign of the wheel movement counts, so 120 and 240 both step up once.
  const int saved = pressedButton_;
  pressedButton_ = Message.WheelDelta() > 0 ? dxSpinUp : dxSpinDown;
  Message.Result = 1;
  if (Spin()) pressedButton_ = saved;
}

void TdxInplaceSpinEdit::PressAt(int X, int Y) { ReplayPressAsNonClient(this, X, Y); }
