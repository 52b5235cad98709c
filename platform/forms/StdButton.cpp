// Buttons over the "BUTTON" window class: TButton, TCustomCheckBox, TRadioButton; and the group box.
#include "platform/classes/Published.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

namespace {

// A check box's or radio button's side of the caption: the alignment's left and right only.
const TEnumInfo& LeftRightInfo() {
  static const TEnumInfo info("TLeftRight", "taLeftJustify, taRightJustify");
  return info;
}

// The button takes the look the focus gives it now: the default one unless another button has it.
void TakeDefaultLookFromFocus(TButton* AButton) {
  // Sends the button the same message a focus change does, so the rule stays in CMFocusChanged
  // alone. Without a form or an active control the pointer is null, and default_ decides.
  TCustomForm* form = GetParentForm(AButton);
  AButton->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form ? form->ActiveControl() : nullptr));
}

}  // namespace

TRENVIK_IMPLEMENT_CLASS(TButtonControl)
TRENVIK_IMPLEMENT_CLASS(TCustomCheckBox)
TRENVIK_IMPLEMENT_CLASS(TCustomGroupBox)

TRENVIK_PUBLISHED(TButton) {
  P.Property("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
  P.Property("Caption", &TButton::Caption, &TButton::SetCaption);
  P.Property("Default", &TButton::Default, &TButton::SetDefault).Default(false);
  P.Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(0);
  P.Property("WordWrap", &TButton::WordWrap, &TButton::SetWordWrap).Default(false);
}

TRENVIK_PUBLISHED(TCheckBox) {
  P.Property("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment)
      .Default(taRightJustify)
      .Subrange(LeftRightInfo());
  P.Property("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed).Default(false);
  P.Property("Caption", &TCheckBox::Caption, &TCheckBox::SetCaption);
  // Checked and State are two views of one field: a grayed box reads as not checked, and writing
  // either goes through SetState.
  P.Property("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked).Default(false);
  P.Property("State", &TCheckBox::State, &TCheckBox::SetState).Default(cbUnchecked);
  P.Property("WordWrap", &TCheckBox::WordWrap, &TCheckBox::SetWordWrap).Default(false);
}

TRENVIK_PUBLISHED(TRadioButton) {
  P.Property("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment)
      .Default(taRightJustify)
      .Subrange(LeftRightInfo());
  P.Property("Caption", &TRadioButton::Caption, &TRadioButton::SetCaption);
  P.Property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(false);
  P.Property("WordWrap", &TRadioButton::WordWrap, &TRadioButton::SetWordWrap).Default(false);
}

TRENVIK_PUBLISHED(TGroupBox) { P.Property("Caption", &TGroupBox::Caption, &TGroupBox::SetCaption); }

// --- TButtonControl ---

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TButtonControl::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  if (wordWrap_) Params.Style |= BS_MULTILINE;
}

void TButtonControl::SetWordWrap(bool Value) {
  if (wordWrap_ == Value) return;
  wordWrap_ = Value;
  // BS_MULTILINE is added in CreateParams, so an existing window has to be made again; without
  // one, the next creation picks the flag up.
  if (HandleAllocated()) RecreateWnd();
}

// --- TButton ---

TRENVIK_MESSAGE_MAP(TButton) {
  M.On(CN_COMMAND, &TButton::CNCommand);
  M.On(CM_DIALOGKEY, &TButton::CMDialogKey);
  M.On(CM_DIALOGCHAR, &TButton::CMDialogChar);
  M.On(CM_FOCUSCHANGED, &TButton::CMFocusChanged);
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
  SetBounds(Left(), Top(), 75, 25);
  SetTabStop(true);
  SetColor(clBtnFace);  // its face, not its parent's colour
}

void TButton::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  CreateSubClass(Params, kButtonClassName);
  Params.Style |= default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::CreateWnd() {
  inherited::CreateWnd();
  // CreateParams chose the new window's style from default_, so active_ is brought back in line
  // with it before the focus has its say.
  active_ = default_;
  // A button drawn by its owner learns here whether it shows as the default one.
  TakeDefaultLookFromFocus(this);
}

void TButton::Click() {
  // Set before the inherited click, so whatever that runs can still replace the result. A
  // modalResult_ of 0 is written too, and overwrites an earlier value.
  if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
  inherited::Click();
}

void TButton::SetDefault(bool Value) {
  if (default_ == Value) return;
  default_ = Value;
  active_ = Value;
  // active_ was set as if no button had the focus; this corrects it when one has. Without a
  // window, CreateWnd does the same later.
  if (HandleAllocated()) TakeDefaultLookFromFocus(this);
}

void TButton::SetButtonStyle(bool ADefault) {
  if (!HandleAllocated()) return;
  DWORD style = ADefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  // Only the type bits are compared, and the message is sent only on a real change, which spares a
  // redraw at each move of the focus.
  if ((GetWindowLong(WindowHandle(), GWL_STYLE) & BS_TYPEMASK) != style)
    SendMessage(WindowHandle(), BM_SETSTYLE, style, 1);
}

void TButton::CNCommand(TWMCommand& Message) {
  if (Message.NotifyCode() == BN_CLICKED) Click();
}

// Enter goes by active_, not default_, so a focused button takes it from the default one; Escape
// goes by cancel_ wherever the focus is. Either counts only without a shift key held and while the
// button can take the focus. Result 1 marks the key as handled.
void TButton::CMDialogKey(TWMKey& Message) {
  WORD key = Message.CharCode();
  bool plain = KeyDataToShiftState(Message.KeyData()).Empty();
  if (((key == VK_RETURN && active_) || (key == VK_ESCAPE && cancel_)) && plain && CanFocus()) {
    Click();
    Message.Result = 1;
    return;
  }
  inherited::Dispatch(Message);
}

void TButton::CMDialogChar(TWMKey& Message) {
  if (IsAccel(Message.CharCode(), Caption()) && CanFocus()) {
    // Clicks without moving the focus, unlike the check box and radio button below.
    Click();
    Message.Result = 1;
    return;
  }
  inherited::Dispatch(Message);
}

// The focus moved: a focused button is the one Enter clicks, else the default button is.
void TButton::CMFocusChanged(TMessage& Message) {
  auto* sender = reinterpret_cast<TControl*>(Message.LParam);
  // With A the default button and B another, focus on B makes B active and A not, so Enter clicks
  // B. Focus on an edit, or a null sender, gives each button its default_ back: A is active again.
  if (sender && dynamic_cast<TButton*>(sender))
    active_ = sender == this;
  else
    active_ = default_;
  SetButtonStyle(active_);
  inherited::Dispatch(Message);
}

// --- TCustomCheckBox ---

TRENVIK_MESSAGE_MAP(TCustomCheckBox) {
  M.On(CN_COMMAND, &TCustomCheckBox::CNCommand);
  M.On(CM_DIALOGCHAR, &TCustomCheckBox::CMDialogChar);
}

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
  SetBounds(Left(), Top(), 97, 17);
  SetTabStop(true);
}

void TCustomCheckBox::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  CreateSubClass(Params, kButtonClassName);
  // The framework keeps the state itself: the window only shows it.
  Params.Style |= BS_3STATE;
  if (alignment_ == taLeftJustify) Params.Style |= BS_LEFTTEXT;
}

void TCustomCheckBox::CreateWnd() {
  inherited::CreateWnd();
  // The cast relies on the order of TCheckBoxState: unchecked, checked and grayed are 0, 1 and 2,
  // the values of BST_UNCHECKED, BST_CHECKED and BST_INDETERMINATE. Reordering the enum would show
  // the wrong mark.
  SendMessage(WindowHandle(), BM_SETCHECK, static_cast<WPARAM>(state_), 0);
}

void TCustomCheckBox::SetAlignment(TLeftRight Value) {
  if (alignment_ == Value) return;
  alignment_ = Value;
  // The side of the caption is a creation style, so the window is made again; CreateWnd then puts
  // the check mark back from state_.
  RecreateWnd();
}

// The one place where the state changes, for the user and for code alike. The field and the window
// are updated before Click, so a handler sees the new state. Setting the present state again does
// nothing and gives no click.
void TCustomCheckBox::SetState(TCheckBoxState Value) {
  if (state_ == Value) return;
  state_ = Value;
  if (HandleAllocated()) SendMessage(WindowHandle(), BM_SETCHECK, static_cast<WPARAM>(state_), 0);
  if (!ClicksDisabled()) Click();
}

void TCustomCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked:
      // allowGrayed_ matters only on leaving the unchecked state. With it the cycle is unchecked,
      // grayed, checked, unchecked; without it, a box grayed from code still goes on to checked.
      SetState(allowGrayed_ ? cbGrayed : cbChecked);
      break;
    case cbChecked:
      SetState(cbUnchecked);
      break;
    case cbGrayed:
      SetState(cbChecked);
      break;
  }
}

void TCustomCheckBox::CNCommand(TWMCommand& Message) {
  if (Message.NotifyCode() == BN_CLICKED) Toggle();
}

void TCustomCheckBox::CMDialogChar(TWMKey& Message) {
  if (IsAccel(Message.CharCode(), Caption()) && CanFocus()) {
    SetFocus();
    // Toggles only if the focus really arrived, but the key counts as handled either way.
    if (Focused()) Toggle();
    Message.Result = 1;
    return;
  }
  inherited::Dispatch(Message);
}

// --- TRadioButton ---

TRENVIK_MESSAGE_MAP(TRadioButton) {
  M.On(CN_COMMAND, &TRadioButton::CNCommand);
  M.On(CM_DIALOGCHAR, &TRadioButton::CMDialogChar);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
  SetBounds(Left(), Top(), 113, 17);
}

void TRadioButton::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  CreateSubClass(Params, kButtonClassName);
  // Not the automatic style: the window leaves its mark alone on a click, and SetChecked moves it,
  // here and on the other buttons of the parent.
  Params.Style |= BS_RADIOBUTTON;
  if (alignment_ == taLeftJustify) Params.Style |= BS_LEFTTEXT;
}

void TRadioButton::CreateWnd() {
  inherited::CreateWnd();
  SendMessage(WindowHandle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TRadioButton::SetAlignment(TLeftRight Value) {
  if (alignment_ == Value) return;
  alignment_ = Value;
  RecreateWnd();
}

// Field, tab stop and window change first, then the others are unchecked, and Click comes last,
// when the group is consistent again. With A checked and B clicked, B is set, A.SetChecked(false)
// clears A and returns without a click, and B clicks.
void TRadioButton::SetChecked(bool Value) {
  if (checked_ == Value) return;
  checked_ = Value;
  // The tab stop follows the check mark, so among these buttons Tab stops at the chosen one.
  SetTabStop(Value);
  if (HandleAllocated()) SendMessage(WindowHandle(), BM_SETCHECK, Value ? BST_CHECKED : BST_UNCHECKED, 0);
  // Unchecking ends here, which also keeps the loop below from calling back and forth between the
  // buttons.
  if (!Value) return;
  // One checked radio button per parent.
  if (TWinControl* parent = Parent())
    for (int i = 0; i < parent->ControlCount(); ++i)
      if (auto* other = dynamic_cast<TRadioButton*>(parent->Controls(i)); other && other != this)
        other->SetChecked(false);
  if (!ClicksDisabled()) Click();
}

void TRadioButton::CNCommand(TWMCommand& Message) {
  switch (Message.NotifyCode()) {
    case BN_CLICKED:
      // A click on the button already checked returns early in SetChecked, so it gives no Click.
      SetChecked(true);
      break;
    case BN_DOUBLECLICKED:
      DblClick();
      break;
  }
}

void TRadioButton::CMDialogChar(TWMKey& Message) {
  if (IsAccel(Message.CharCode(), Caption()) && CanFocus()) {
    SetFocus();
    // The accelerator chooses the button, as a click on it does.
    if (Focused()) SetChecked(true);
    Message.Result = 1;
    return;
  }
  inherited::Dispatch(Message);
}

// --- TCustomGroupBox ---

TRENVIK_MESSAGE_MAP(TCustomGroupBox) {
  M.On(CM_TEXTCHANGED, &TCustomGroupBox::CMTextChanged);
  M.On(CM_DIALOGCHAR, &TCustomGroupBox::CMDialogChar);
}

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                csDoubleClicks, csReplicatable});
  SetBounds(Left(), Top(), 185, 105);
}

// Keeps the controls inside clear of the caption line and the frame. With a text height of 13 and
// Ctl3D, 0, 0, 185, 105 becomes 2, 15, 183, 103: the caption first, then one pixel a side, then
// one more for the etched edge.
void TCustomGroupBox::AdjustClientRect(RECT& Rect) {
  inherited::AdjustClientRect(Rect);
  // Measured without the window, which may not exist yet.
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, Font()->Handle());
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  DeleteDC(dc);
  Rect.top += tm.tmHeight;
  InflateRect(&Rect, -1, -1);
  if (Ctl3D()) InflateRect(&Rect, -1, -1);
}

void TCustomGroupBox::Paint() {
  TCanvas* c = Canvas();
  c->Font()->Assign(Font());
  int h = c->TextHeight(u"0");
  RECT r = ClientRect();
  c->Brush()->SetColor(Color());
  c->Brush()->SetStyle(bsSolid);
  c->FillRect(r);
  // The frame starts half a text line down, so its top edge runs behind the middle of the caption:
  // with a height of 13, at 6.
  r.top += h / 2;
  HDC dc = c->Handle();
  if (Ctl3D())
    DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
  else
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
  String text = Caption();
  if (text.empty()) return;
  RECT tr{8, 0, 0, h};
  // Measures only, widening the rectangle from its left edge at 8 to fit the text; the height is
  // then set back to h.
  DrawText(dc, text, &tr, DT_SINGLELINE | DT_CALCRECT);
  tr.bottom = h;
  c->Brush()->SetColor(Color());
  // An opaque background in the control's own colour blots out the frame behind the caption, so
  // the text must be drawn after the frame.
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, ColorToColorRef(Color()));
  SetTextColor(dc, ColorToColorRef(Enabled() ? Font()->Color() : clGrayText));
  DrawText(dc, text, &tr, DT_SINGLELINE | DT_LEFT);
}

void TCustomGroupBox::CMTextChanged(TMessage&) {
  // Paint draws the caption, so a new text shows only after a repaint.
  Invalidate();
  Realign();
}

void TCustomGroupBox::CMDialogChar(TWMKey& Message) {
  if (IsAccel(Message.CharCode(), Caption()) && CanFocus()) {
    // The group box neither clicks nor calls SetFocus on itself; the accelerator hands over to
    // SelectNext, with no control to start from.
    SelectNext(nullptr, true, true);
    Message.Result = 1;
    return;
  }
  inherited::Dispatch(Message);
}
