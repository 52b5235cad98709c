// The spin edit's two buttons: their column, arrows, pressed states from the mouse and the arrow
// keys, and the step repeated while a button is held.
#include "cx/editors/cxEditUtils.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/foundation/dxThemeConsts.h"
#include "cx/foundation/dxUxTheme.h"
#include "platform/classes/WeakComponent.h"
#include "platform/win/Focus.h"

// Turns a held mouse button or arrow key into button states and repeated steps. The edit owns the
// arrow key state and the repeat timer; the view data reads the key state back through its Edit
// while it calculates, and the edit then reads the states in the view info to learn which way to
// step. A mouse press steps once in DoButtonDown and then starts the timer, whose ticks go on
// stepping. StopTracking is the common end of both kinds of press.
TRENVIK_IMPLEMENT_CLASS(TcxSpinEditViewData)
TRENVIK_IMPLEMENT_CLASS(TcxSpinEditViewInfo)

namespace {

constexpr Cardinal kFirstRepeatDelay = 400;
constexpr Cardinal kRepeatInterval = 100;
// These are button indexes, not arrow key states: the Up key is state 1 and presses index 1, but
// the Down key is state 2 and presses index 0.
constexpr int kUpperButton = 1;
constexpr int kLowerButton = 0;

}  // namespace

// ---- properties ----

TClass TcxCustomSpinEditProperties::GetViewInfoClass() { return TcxSpinEditViewInfo::StaticClass(); }

std::unique_ptr<TcxCustomEditViewData> TcxCustomSpinEditProperties::CreateViewData(TcxCustomEditStyle* AStyle,
                                                                                   bool AIsInplace) {
  return std::make_unique<TcxSpinEditViewData>(this, AStyle, AIsInplace);
}

// ---- view data ----

int TcxSpinEditViewData::ArrowKeyState() const {
  // The cast gives null without an edit or for one of another class, which then counts as no key
  // held.
  auto* edit = dynamic_cast<TcxCustomSpinEdit*>(Edit);
  return edit ? edit->ArrowKeyState() : 0;
}

// While an arrow key holds a button, the mouse can press neither.
bool TcxSpinEditViewData::CanPressButton(TcxCustomEditViewInfo*, int) { return ArrowKeyState() == 0; }

bool TcxSpinEditViewData::IsButtonPressed(TcxCustomEditViewInfo*, int AButtonIndex) {
  const int state = ArrowKeyState();
  return (AButtonIndex == kUpperButton && state == 1) || (AButtonIndex == kLowerButton && state == 2);
}

void TcxSpinEditViewData::Calculate(TcxCanvas* ACanvas, const RECT& ABounds, POINT P, int AButton,
                                    TShiftState AShift, TcxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  inherited::Calculate(ACanvas, ABounds, P, AButton, AShift, AViewInfo, AIsMouseEvent);
  const bool native = IsNativeStyleAvailable(Style()->LookAndFeel()->NativeStyle(), tcSpin);
  HTHEME theme = native ? dxOpenThemeByType(tcSpin) : nullptr;
  for (int i = 0; i < AViewInfo->ButtonCount(); ++i) {
    TcxEditButtonViewInfo* button = AViewInfo->Button(i);
    // NativePart 0 makes DrawButtonContent paint the background and arrow itself.
    if (!theme || i > kUpperButton) {
      button->NativePart = 0;
      continue;
    }
    // Up and down parts number their states alike: normal 1, hot 2, pressed 3, disabled 4.
    constexpr int kStates[] = {UPS_DISABLED, UPS_NORMAL, UPS_PRESSED, UPS_HOT};
    button->NativeThemeClass = tcSpin;
    button->NativePart = i == kUpperButton ? SPNP_UP : SPNP_DOWN;
    // The state is used directly as an index, so the table must keep the order of the button state
    // enum.
    button->NativeState = kStates[button->State];
    button->NativePartTransparent =
        dxIsThemeBackgroundPartiallyTransparent(theme, button->NativePart, button->NativeState) != FALSE;
  }
}

// Both buttons share one column: the upper takes the top half, the lower the rest (one pixel apart
// with the Spin theme). Hot-flat buttons reach into the text area through the run rule of the base.
void TcxSpinEditViewData::CalculateButtonViewInfo(TcxCanvas* ACanvas, TcxCustomEditViewInfo* AViewInfo,
                                                  RECT& AButtonsRect, int AIndex) {
  // Kept because the base call takes the button's width off AButtonsRect. Every button but the
  // lower one gives it back, so the upper button has to be calculated before the lower for both to
  // share the column.
  const RECT column = AButtonsRect;
  inherited::CalculateButtonViewInfo(ACanvas, AViewInfo, AButtonsRect, AIndex);
  TcxEditButtonViewInfo* button = AViewInfo->Button(AIndex);
  const bool secondOfColumn = AIndex == kLowerButton;
  if (!secondOfColumn) AButtonsRect = column;
  if (button->VisibleBounds.right <= button->VisibleBounds.left) return;
  // For a column from 0 to 21, the theme gives height 20 and half 10: upper 0 to 10, lower 11 to
  // 21. Without it the height is 21 and half still 10, so the lower runs from 10 to 21 and takes
  // the odd pixel.
  const int height = (column.bottom - column.top) -
                     (IsNativeStyleAvailable(Style()->LookAndFeel()->NativeStyle(), tcSpin) ? 1 : 0);
  const int half = height / 2;
  if (AIndex == kUpperButton)
    button->Bounds.bottom = column.top + half;
  else if (AIndex == kLowerButton)
    button->Bounds.top = column.bottom - height + half;
  button->VisibleBounds = button->Bounds;
}

// ---- view info ----

void TcxSpinEditViewInfo::DrawButtonContent(TcxCanvas* ACanvas, int AIndex, TColor ABrushColor, TColor APenColor,
                                            const RECT& ARect) {
  TcxEditButtonViewInfo* button = Button(AIndex);
  if (button->NativePart != 0 && button->NativeThemeClass == tcSpin) return;  // the theme drew the arrow
  ACanvas->SetBrushColor(ABrushColor);
  ACanvas->FillRect(ARect);
  DrawEditButtonArrow(ACanvas, this, AIndex, ARect, AIndex == kUpperButton ? adUp : adDown, APenColor);
}

// ---- edit ----

int TcxCustomSpinEdit::PressedSpinButton() {
  TcxCustomEditViewInfo* viewInfo = EditViewInfo();
  for (int index : {kUpperButton, kLowerButton})
    if (index < viewInfo->ButtonCount() && viewInfo->Button(index)->State == ebsPressed) return index;
  return -1;
}

void TcxCustomSpinEdit::InvalidateSpinButtons(bool AErase) {
  for (const auto& button : EditViewInfo()->ButtonsInfo) InvalidateRect(button->Bounds, AErase);
}

void TcxCustomSpinEdit::SetArrowKeyState(int AState) {
  // A held key repeats its key-down with the same state, so nothing is recalculated or redrawn
  // then.
  if (EditViewInfo()->ButtonCount() == 0 || arrowKeyState_ == AState) {
    arrowKeyState_ = AState;
    return;
  }
  // Stored before the recalculation, which reads it through the view data's ArrowKeyState.
  arrowKeyState_ = AState;
  CalculateViewInfoAtCursor();
  InvalidateSpinButtons(false);
}

void TcxCustomSpinEdit::DoButtonDown(int AVisibleIndex) {
  inherited::DoButtonDown(AVisibleIndex);
  // The held button drawn pressed again as the pointer comes back: the running repeat goes on.
  if (arrowKeyState_ != 0 || repeatTimer_) return;
  const int pressed = PressedSpinButton();
  if (pressed < 0) return;
  // Handlers run by the step may free the edit, so the timer starts only if it is still there.
  const TWeakComponent<TcxCustomSpinEdit> self(this);
  DoIncrement(pressed != kUpperButton);
  if (self) StartRepeatTimer();
}

void TcxCustomSpinEdit::StartRepeatTimer() {
  if (ActiveProperties()->ReadOnly()) return;
  // A non-null timer also marks a mouse press in progress for DoButtonDown and RefreshContainer.
  repeatTimer_ = std::make_unique<TTimer>(nullptr);
  repeatTimer_->SetInterval(kFirstRepeatDelay);
  repeatTimer_->OnTimer = [this](TObject*) { RepeatTimerTick(); };
}

// While the pointer is off the held button it is not drawn pressed, and nothing steps.
void TcxCustomSpinEdit::RepeatTimerTick() {
  // The interval itself tells the first tick from later ones: steps come at the press, then after
  // about 400, 500 and 600.
  if (repeatTimer_->Interval() == kFirstRepeatDelay) repeatTimer_->SetInterval(kRepeatInterval);
  const int pressed = PressedSpinButton();
  if (pressed >= 0) DoIncrement(pressed != kUpperButton);
}

void TcxCustomSpinEdit::StopTracking() {
  // The captured button and the key state are cleared before anything is recalculated, so that
  // neither marks a button pressed again.
  ForgetCapturedButton();
  SetArrowKeyState(0);
  for (const auto& button : EditViewInfo()->ButtonsInfo) {
    if (button->State != ebsPressed) continue;
    button->State = ebsNormal;
    CalculateViewInfoAtCursor();
    InvalidateRect(button->Bounds, true);
  }
  repeatTimer_.reset();
  if (MouseCapture()) SetMouseCapture(false);
}

bool TcxCustomSpinEdit::RefreshContainer(POINT P, int AButton, TShiftState AShift, bool AIsMouseEvent) {
  const TWeakComponent<TcxCustomSpinEdit> self(this);
  const bool result = inherited::RefreshContainer(P, AButton, AShift, AIsMouseEvent);
  // A captured button keeps the repeat alive while the pointer is off it. Tracking ends here only
  // when no button is pressed or captured, yet a timer or key state is left over.
  if (self && EditViewInfo()->ButtonCount() > 0 && PressedSpinButton() < 0 && CapturedButton() < 0 &&
      (repeatTimer_ || arrowKeyState_ != 0))
    StopTracking();
  return result;
}

bool TcxCustomSpinEdit::CanFocusOnClick() {
  TWinControl* inner = InnerControl();
  // With the focus already in the inner text control, a click on a spin button leaves it there.
  if (inner && inner->HandleAllocated() && GetFocus() == inner->Handle()) return false;
  return inherited::CanFocusOnClick();
}

void TcxCustomSpinEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  StopTracking();
}

void TcxCustomSpinEdit::DblClick() {
  inherited::DblClick();
  // The second press of a quick pair arrives as a double click; over a button it goes on as a
  // press, elsewhere tracking ends.
  if (!HandleAllocated() || GetButtonIndexAt(ScreenToClient(cxGetMouseCursorPos())) < 0) StopTracking();
}
