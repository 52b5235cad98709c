#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxEditPublishing.h"

#include "platform/classes/WeakComponent.h"
#include "platform/forms/StdCtrls.h"
#include "platform/gdi/Controls.h"
#include "platform/win/Input.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomCheckBox)
TRENVIK_PUBLISHED(TcxCheckBox) {
  PublishAutoSize(P);
  PublishEditControl(P, true);
  P.Property("Checked", &TcxCustomCheckBox::Checked, &TcxCustomCheckBox::SetChecked).Default(false);
  P.Property("State", &TcxCustomCheckBox::State, &TcxCustomCheckBox::SetState).Default(cbsUnchecked);
}

TRENVIK_MESSAGE_MAP(TcxCustomCheckBox) {
  M.On(CM_DIALOGCHAR, &TcxCustomCheckBox::CMDialogChar);
  M.On(WM_LBUTTONUP, &TcxCustomCheckBox::WMLButtonUp);
  M.On(WM_CAPTURECHANGED, &TcxCustomCheckBox::WMPressCutShort);
  M.On(WM_CANCELMODE, &TcxCustomCheckBox::WMPressCutShort);
  M.On(WM_KILLFOCUS, &TcxCustomCheckBox::WMPressCutShort);
}

TcxCustomCheckBox::TcxCustomCheckBox(TComponent* AOwner) : TcxCustomEdit(AOwner) {
  // A second press soon after the first is a press of its own: it toggles again.
  SetControlStyle(ControlStyle() - TControlStyle{csDoubleClicks});
  CreateProperties();
  SetParentColor(!IsInplace());
  SetWidth(121);
  SetHeight(21);
  Variant value;
  DisplayToEditValue(static_cast<int>(cbsUnchecked), value, false);
  SetEditValue(value);
}

TcxCheckBoxState TcxCustomCheckBox::State() { return ActiveProperties()->StateOf(EditValue()); }

void TcxCustomCheckBox::SetState(TcxCheckBoxState Value) {
  Variant value;
  DisplayToEditValue(static_cast<int>(Value), value, false);
  const TWeakComponent<TcxCustomCheckBox> self(this);
  SetEditValue(value);
  // The edit value may already have stood for this state (state values read from a form file while
  // no change reached the control): the shown state follows all the same.
  if (self) shownState_ = State();
}

void TcxCustomCheckBox::DisplayToEditValue(const Variant& DisplayValue, Variant& EditValue, bool) {
  if (!VarIsOrdinal(DisplayValue)) return;
  const int state = DisplayValue.AsInteger();
  if (state >= cbsUnchecked && state <= cbsGrayed)
    EditValue = ActiveProperties()->ValueOf(TcxCheckBoxState(state));
}

void TcxCustomCheckBox::InternalSetEditValue(const Variant& Value, bool AValidateEditValue) {
  const TcxCheckBoxState old = State();
  // The value's handlers (OnEditValueChanged, OnClick, OnChange) may free the check box.
  const TWeakComponent<TcxCustomCheckBox> self(this);
  inherited::InternalSetEditValue(Value, AValidateEditValue);
  if (!self) return;
  if (State() != old) {
    shownState_ = State();
    Click();
    if (!self) return;
    DoChange();
    if (!self) return;
  }
  RefreshCheck();
}

void TcxCustomCheckBox::PropertiesChanged(TObject* Sender) {
  // New state values give the shown state a matching edit value.
  if (Properties()) SetState(shownState_);
  inherited::PropertiesChanged(Sender);
  RefreshCheck();
}

void TcxCustomCheckBox::SetName(const String& NewName) {
  inherited::SetName(NewName);
  if (!Properties()->IsCaptionSet()) Properties()->FollowName(NewName);
}

void TcxCustomCheckBox::Toggle() {
  // The new state's handlers may free the check box.
  const TWeakComponent<TcxCustomCheckBox> self(this);
  {
    TClearingScope clearing(this);
    switch (State()) {
      case cbsUnchecked:
        SetState(ActiveProperties()->AllowGrayed() ? cbsGrayed : cbsChecked);
        break;
      case cbsChecked:
        SetState(cbsUnchecked);
        break;
      case cbsGrayed:
        SetState(cbsChecked);
        break;
    }
  }
  if (self && ActiveProperties()->ImmediatePost() && CanPostEditValue() && ValidateEdit(true)) PostEditValue();
}

void TcxCustomCheckBox::DoEditKeyDown(WORD& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE) mousePressed_ = false;  // Esc ends a press as it ends any gesture
  inherited::DoEditKeyDown(Key, Shift);
  if (Key == VK_SPACE && !spacePressed_) {
    spacePressed_ = true;
    RefreshCheck();
    Key = 0;
  }
}

void TcxCustomCheckBox::DoEditKeyPress(Char& Key) {
  const bool space = Key == u' ';
  const TWeakComponent<TcxCustomCheckBox> self(this);
  inherited::DoEditKeyPress(Key);
  if (!space || !self) return;
  Key = 0;
  // A grid opens a cell's editor by Space by typing it as a character, with no key-down to press
  // the check: the character toggles it then, even over a field that takes no blank (the blank
  // never reaches the field).
  if (IsInplace() && !spacePressed_ &&
      static_cast<TcxCustomCheckBoxViewInfo*>(EditViewInfo())->CheckState == ecsNormal)
    Toggle();
}

void TcxCustomCheckBox::DoEditKeyUp(WORD& Key, TShiftState Shift) {
  inherited::DoEditKeyUp(Key, Shift);
  if (Key == VK_SPACE && spacePressed_) {
    spacePressed_ = false;
    RefreshCheck();
    Toggle();
  }
}

void TcxCustomCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button == mbLeft) mousePressed_ = true;
}

void TcxCustomCheckBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || !mousePressed_) return;
  mousePressed_ = false;
  // A press released outside the control, or on a control no longer shown, does not toggle.
  const RECT bounds = ClientRect();
  const bool shown = HandleAllocated() && IsWindowVisible(Handle());
  if (shown && X >= bounds.left && X < bounds.right && Y >= bounds.top && Y < bounds.bottom) Toggle();
}

void TcxCustomCheckBox::WMPressCutShort(TMessage& Message) {
  // The control's own release lets the mouse go naming no window; that one ends the press in MouseUp.
  const auto taker = reinterpret_cast<HWND>(Message.LParam);
  const bool ownRelease = Message.Msg == WM_CAPTURECHANGED && (!taker || (HandleAllocated() && taker == Handle()));
  if (!ownRelease) mousePressed_ = false;
  // A Space held when the focus goes (the form hidden, another control clicked) releases
  // nowhere here: the check must not stay drawn pressed.
  if (Message.Msg != WM_CAPTURECHANGED && spacePressed_) {
    spacePressed_ = false;
    RefreshCheck();
  }
  inherited::Dispatch(Message);
}

// The release toggles and a toggle is the click: the framework's own click on release would be a
// second one.
void TcxCustomCheckBox::WMLButtonUp(TMessage& Message) {
  SetControlState(ControlState() - TControlState{csClicked});
  inherited::Dispatch(Message);
}

void TcxCustomCheckBox::InitializeViewData(TcxCustomEditViewData* AViewData) {
  inherited::InitializeViewData(AViewData);
  if (auto* data = dynamic_cast<TcxCustomCheckBoxViewData*>(AViewData)) data->SpacePressed = spacePressed_;
}

void TcxCustomCheckBox::CMDialogChar(TWMKey& Message) {
  if (!IsAccel(Message.CharCode(), ActiveProperties()->Caption()) || !CanFocus()) {
    inherited::Dispatch(Message);
    return;
  }
  SetFocus();
  if (Focused()) Toggle();
  Message.Result = 1;
}

void TcxCustomCheckBox::GetEditSizeProperties(TcxEditSizeProperties& ASizeProperties) {
  ASizeProperties.MaxLineCount = ActiveProperties()->MultiLine() ? 0 : 1;
  const RECT& text = EditViewInfo()->TextRect;
  ASizeProperties.Width = text.right - text.left;
}

// The view info takes the state and caption the edit shows now.
void TcxCustomCheckBox::RefreshCheck() {
  if (!HandleAllocated() || cxContainerDestroying(this)) return;
  CalculateViewInfoAtCursor();
  Invalidate();
}
