/*
 * Gives cell editors their common behaviour, whether they live in a container or stand alone on a
 * form. Code that needs the host asks GetContainer and falls back to a default when it gets null.
 * Style changes go through StyleChanged to UpdateBounds, which builds view data, lets the editor's
 * class measure it, and then sets the window's size and region. Hosts place and show an editor
 * with ShowAt, and SetActive takes the snapshot that Reset returns to. ValidateEdit reports a
 * refusal by throwing, which stops whatever operation asked for it.
 */
#include "dx/editors/dxInplaceEdit.h"

#include "dx/editors/dxConstructedEditValues.h"
#include "dx/editors/dxContainer.h"
#include "dx/editors/dxEditConsts.h"
#include "dx/editors/dxValueBounds.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms.h"
#include "platform/forms/native/EditControls.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

TRENVIK_PUBLISHED(TdxInplaceEdit) {
  // Neither Alignment nor ReadOnly declares a default; the stored flag alone decides whether it is
  // written, so a value set explicitly is saved even when it equals the default.
  P.Property("Alignment", &TdxInplaceEdit::Alignment, &TdxInplaceEdit::SetAlignment)
      .NoDefault()
      .Stored(&TdxInplaceEdit::IsAlignmentStored);
  P.Property("AutoSize", &TdxInplaceEdit::AutoSize, &TdxInplaceEdit::SetAutoSize).Default(true);
  // Written by DefineProperties, and only while the height does not follow the font.
  P.Property("Height", &TdxInplaceEdit::Height, &TdxInplaceEdit::SetHeight).Stored(false);
  P.Property("ReadOnly", &TdxInplaceEdit::ReadOnly, &TdxInplaceEdit::SetReadOnly)
      .NoDefault()
      .Stored(&TdxInplaceEdit::IsReadOnlyStored);
  P.Property("Style", &TdxInplaceEdit::Style);
  P.Property("StyleController", &TdxInplaceEdit::StyleController, &TdxInplaceEdit::SetStyleController);
  P.Event("OnChange", &TdxInplaceEdit::OnChange);
  P.Event("OnMouseEnter", &TdxInplaceEdit::OnMouseEnter);
  P.Event("OnMouseLeave", &TdxInplaceEdit::OnMouseLeave);
  P.Event("OnValidate", &TdxInplaceEdit::OnValidate);
}

TRENVIK_MESSAGE_MAP(TdxInplaceEdit) {
  M.On(WM_GETDLGCODE, &TdxInplaceEdit::WMGetDlgCode);
  M.On(WM_SETFOCUS, &TdxInplaceEdit::WMSetFocus);
  M.On(WM_KILLFOCUS, &TdxInplaceEdit::WMKillFocus);
  M.On(WM_LBUTTONDOWN, &TdxInplaceEdit::WMButtonDown);
  M.On(WM_RBUTTONDOWN, &TdxInplaceEdit::WMButtonDown);
  M.On(WM_MBUTTONDOWN, &TdxInplaceEdit::WMButtonDown);
  M.On(WM_MOUSEWHEEL, &TdxInplaceEdit::WMMouseWheel);
  M.On(WM_CUT, &TdxInplaceEdit::WMEditCommand);
  M.On(WM_CLEAR, &TdxInplaceEdit::WMEditCommand);
  M.On(WM_PASTE, &TdxInplaceEdit::WMEditCommand);
  M.On(WM_UNDO, &TdxInplaceEdit::WMEditCommand);
  M.On(EM_UNDO, &TdxInplaceEdit::WMEditCommand);
  M.On(EM_REDO, &TdxInplaceEdit::WMEditCommand);
  M.On(WM_ERASEBKGND, &TdxInplaceEdit::WMEraseBkgnd);
  M.On(WM_NCCALCSIZE, &TdxInplaceEdit::WMNCCalcSize);
  M.On(WM_NCPAINT, &TdxInplaceEdit::WMNCPaint);
  M.On(WM_PAINT, &TdxInplaceEdit::WMPaint);
  M.On(WM_SETCURSOR, &TdxInplaceEdit::WMSetCursor);
  M.On(WM_SIZE, &TdxInplaceEdit::WMSize);
  M.On(WM_IME_COMPOSITION, &TdxInplaceEdit::WMImeComposition);
  M.On(CM_COLORCHANGED, &TdxInplaceEdit::CMStyleChanged);
  M.On(CM_ENABLEDCHANGED, &TdxInplaceEdit::CMStyleChanged);
  M.On(CM_FONTCHANGED, &TdxInplaceEdit::CMFontChanged);
  M.On(CM_MOUSEENTER, &TdxInplaceEdit::CMMouseEnter);
  M.On(CM_MOUSELEAVE, &TdxInplaceEdit::CMMouseLeave);
  M.On(CM_SHOWINGCHANGED, &TdxInplaceEdit::CMShowingChanged);
  M.On(CM_TEXTCHANGED, &TdxInplaceEdit::CMTextChanged);
  M.On(CM_ENTER, &TdxInplaceEdit::CMEnter);
  M.On(CM_EXIT, &TdxInplaceEdit::CMExit);
  M.On(CM_WININICHANGE, &TdxInplaceEdit::CMWinIniChange);
}

TdxInplaceEdit::TdxInplaceEdit(TComponent* AOwner, TdxInplaceEditClass Class)
    : TWinControl(AOwner), class_(Class) {
  autoSize_ = true;
  // The qualified call takes this class's own default; overrides of derived classes cannot run
  // while the base is being constructed.
  defaultAlignment_ = TdxInplaceEdit::GetDefaultAlignment();
  alignment_ = defaultAlignment_;
  // The container makes the style for an editor in a cell, and the editor's class makes it
  // otherwise, so Class must not be null for a stand-alone editor.
  if (TCustomdxContainer* container = GetContainer())
    style_ = container->CreateEditStyle(this);
  else
    style_ = class_->CreateStandAloneStyle(this);
  // An editor in a cell takes neither colour nor 3D look from its parent and is no tab stop; its
  // host gives it the focus through ShowAt.
  if (IsInplace()) {
    SetParentColor(false);
    SetParentCtl3D(false);
    SetCtl3D(false);
    SetTabStop(false);
  } else {
    SetBounds(Left(), Top(), 121, 21);
    SetTabStop(true);
  }
}

TdxInplaceEdit::~TdxInplaceEdit() {
  // A controller still set is alive (its free notification clears it): merely marked as being
  // destroyed by an owner that frees this editor first, it will still walk its links.
  if (styleController_) styleController_->RemoveLink(this);
  style_.reset();
}

// Null means there is no host to ask: the editor stands alone, or its owner is not a container.
TCustomdxContainer* TdxInplaceEdit::GetContainer() const {
  return IsInplace() ? dynamic_cast<TCustomdxContainer*>(Owner()) : nullptr;
}

bool TdxInplaceEdit::IsAlignmentStored() const { return storedValues_ & dxsvAlignment; }
bool TdxInplaceEdit::IsReadOnlyStored() const { return storedValues_ & dxsvReadOnly; }

// Zero flags are written too when a newly constructed editor of this class would start with other
// flags, since leaving them out would bring those back on loading. A class with no record of its
// constructed values is written as well, to be sure.
bool TdxInplaceEdit::IsStoredValuesWritten() const {
  if (storedValues_ != 0 || WritesUnstatedValue()) return true;
  const TdxConstructedEditValues* made = dxConstructedEditValues(ClassType());
  return !made || made->StoredValues != 0;
}

// Until ReadOnly is set explicitly, the default is asked for on each call, so a change in its
// source takes effect at once.
bool TdxInplaceEdit::ReadOnly() const {
  return storedValues_ & dxsvReadOnly ? readOnly_ : const_cast<TdxInplaceEdit*>(this)->GetDefaultReadOnly();
}

// --- Properties ---

void TdxInplaceEdit::SetAlignment(TAlignment Value) {
  // The flag is set even if the value stays the same: ApplyAlignment returns early then, but the
  // alignment must still count as stated.
  storedValues_ |= dxsvAlignment;
  ApplyAlignment(Value);
}

void TdxInplaceEdit::SetReadOnly(bool Value) {
  storedValues_ |= dxsvReadOnly;
  ApplyReadOnly(Value);
}

void TdxInplaceEdit::SetAutoSize(bool Value) {
  if (autoSize_ == Value) return;
  autoSize_ = Value;
  StyleChanged();
}

void TdxInplaceEdit::SetTransparent(bool Value) {
  if (transparent_ == Value) return;
  transparent_ = Value;
  Invalidate();
}

void TdxInplaceEdit::SetStyleController(TdxEditStyleController* Value) {
  if (styleController_ == Value) return;
  if (styleController_ && !styleController_->ComponentState().Contains(csDestroying))
    styleController_->RemoveLink(this);
  styleController_ = Value;
  // When the controller is freed, the editor has to be restyled without it, unless the editor is
  // itself going away.
  styleController_.SetOnFreed([this] {
    if (!IsDestroying()) StyleChanged();
  });
  if (styleController_) {
    styleController_->AddLink(this);
    styleController_->LinkChanged(this);
  } else {
    StyleChanged();
  }
}

// The offsets are applied when the window is made, so an existing window is made again; without
// one, nothing more is needed.
void TdxInplaceEdit::SetTextOffsets(const RECT& Rect) {
  if (EqualRect(&Rect, &textOffsets_)) return;
  textOffsets_ = Rect;
  if (HandleAllocated()) RecreateWnd();
}

// --- The overridable operations ---

void TdxInplaceEdit::SetEditValue(const Variant& Value) {
  SetText(VarIsNull(Value) ? String() : VarToStr(Value));
  // A date or number is remembered with the text it produced, so that a later change of regional
  // settings can format it again. Other values clear the memory. The text is read back from the
  // control, so the stored copy is what the control really holds.
  const bool formatted = Value.Type() == varDate || VarIsNumeric(Value);
  shownValue_ = formatted ? Value : Variant();
  shownValueText_ = formatted ? Text() : String();
}

// The regional settings changed: a date or number the editor was given, its text not touched since,
// is shown again in the new form (the number editors have turned a typed text to it already).
void TdxInplaceEdit::CMWinIniChange(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!ShowsGivenValue()) return;
  // The scope keeps the modified state as it was: showing the same value in a new format is no
  // edit by the user.
  TdxModifiedScope keep(*this);
  // A copy is passed because SetEditValue assigns shownValue_ while its argument is a reference.
  SetEditValue(Variant(shownValue_));
}

void TdxInplaceEdit::UpdateDataDefaults() {
  // Only a data definition carries defaults, and no editor class makes one.
}

void TdxInplaceEdit::GetEditValue(Variant& Value, bool) { Value = Variant(Text()); }

void TdxInplaceEdit::GetEditingValue(Variant& Value) { Value = Variant(Text()); }

void TdxInplaceEdit::LoadValue() {}

// Focused is only ever set to true here; when the editor cannot take the focus, the caller's value
// stays.
void TdxInplaceEdit::FocusEdit(bool& Focused) {
  if (CanFocus()) {
    SetFocus();
    Focused = true;
  }
}

// The defaults are refreshed before the value is loaded, so loading can rely on them.
void TdxInplaceEdit::RefreshFromDataDefinition() {
  UpdateDataDefaults();
  LoadValue();
}

void TdxInplaceEdit::PostEditValue() { ValidateEdit(); }

bool TdxInplaceEdit::IsValidChar(Char Key) {
  TCustomdxContainer* container = GetContainer();
  return container ? container->CanEditAcceptChar(Key) : true;
}

void TdxInplaceEdit::Change() {
  Changed();
  if (OnChange) OnChange(this);
}

TClass TdxInplaceEdit::GetEditStyleClass() const { return TdxEditStyle::StaticClass(); }

bool TdxInplaceEdit::CanModify() {
  if (ReadOnly()) return false;
  // A disabled editor, or one in a disabled host (a grid disabled while its editor is open, which
  // keeps the focus), takes no command either.
  for (TControl* control = this; control; control = control->Parent())
    if (!control->Enabled()) return false;
  // The host is asked last, so it is not troubled for an editor that is read-only or disabled.
  TCustomdxContainer* container = GetContainer();
  return container ? container->CanEditModify() : true;
}

// Ctrl+Z and Ctrl+Y count too: the window's undo and redo would change the text past a host that
// refuses changes.
bool TdxInplaceEdit::IsTextChangingKey(WORD Key, TShiftState Shift) {
  const bool ctrl = Shift.Contains(ssCtrl);
  // Insert counts only with Shift, which pastes; Ctrl+Insert copies and changes nothing. Delete
  // counts with any modifier, which covers Shift+Delete, a cut.
  return (ctrl && (Key == 'V' || Key == 'X' || Key == 'Z' || Key == 'Y')) || Key == VK_BACK || Key == VK_DELETE ||
         (Shift.Contains(ssShift) && Key == VK_INSERT);
}

// Alt must be up because Windows reports AltGr as Ctrl and Alt together, and AltGr types
// characters on many keyboards. The high bit tells that a key is down now.
bool TdxInplaceEdit::IsControlKeyDown() {
  return (GetAsyncKeyState(VK_CONTROL) & 0x8000) && !(GetAsyncKeyState(VK_MENU) & 0x8000);
}

void TdxInplaceEdit::MoveToAdjacentColumn(bool Backward) {
  if (TCustomdxContainer* container = GetContainer()) container->MoveFocusedColumn(Backward);
}

// Goes back to the text and the modified mark that SetActive saved last; an unmodified editor has
// nothing to restore.
void TdxInplaceEdit::Reset() {
  if (!GetModified() || !CanRestoreText()) return;
  SetText(prevText_);
  SetModified(prevModified_);
}

// In a cell each call takes a new snapshot. A stand-alone editor takes one only when the state
// changes, so a repeated call does not overwrite the text Reset should return to.
void TdxInplaceEdit::SetActive(bool Active) {
  if (IsInplace() || Active != active_) {
    prevModified_ = GetModified();
    prevText_ = Text();
  }
  if (!IsInplace() && Active != active_) {
    active_ = Active;
    if (PaintsInactiveAsCell()) Invalidate();
  }
}

// Alignment is part of the window's style, so the window is made again, and CreateWnd shows it
// again if it was visible over a cell.
void TdxInplaceEdit::ApplyAlignment(TAlignment Value) {
  if (alignment_ == Value) return;
  alignment_ = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TdxInplaceEdit::ApplyReadOnly(bool Value) { readOnly_ = Value; }

void TdxInplaceEdit::StyleChanged() {
  UpdateBounds();
  if (HandleAllocated()) Invalidate();
}

void TdxInplaceEdit::DoSetFocus() {
  RefreshHotLook();
  if (InvalidatesOnFocusChange()) Invalidate();
}

void TdxInplaceEdit::DoKillFocus(HWND FocusedWindow) {
  RefreshHotLook();
  if (InvalidatesOnFocusChange()) Invalidate();
  if (TCustomdxContainer* container = GetContainer()) {
    // Focus moving to the container's own window is not reported, since it stays with the host.
    if (!container->HandleAllocated() || FocusedWindow != container->Handle()) container->EditorFocusChanged();
  }
}

void TdxInplaceEdit::GetEditingText(String& Text) { Text = this->Text(); }

void TdxInplaceEdit::HideEdit() {
  if (!IsInplace()) {
    Hide();
    return;
  }
  // The flag is cleared even without a window, so that one made later by CreateWnd stays hidden.
  inplaceVisible_ = false;
  if (!HandleAllocated()) return;
  // The area is invalidated before hiding, while the window still has the rectangle that the
  // container must repaint.
  if (IsWindowVisible(Handle())) InvalidateWithContainer();
  // Without the flags that keep position and size, this also shrinks the window to nothing at the
  // corner; ShowAt gives it bounds again before showing it.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOREDRAW | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TdxInplaceEdit::IsFocused() { return HandleAllocated() && GetFocus() == Handle(); }

bool TdxInplaceEdit::IsDrawnSelected() { return selected_ || (IsFocused() && Enabled()); }

bool TdxInplaceEdit::IsButtonAlwaysShown() {
  TCustomdxContainer* container = GetContainer();
  return container ? container->IsShowButtonAlways() : false;
}

// The Apply methods are used because the setters would mark the values as stated again, undoing
// the clearing of the flags.
void TdxInplaceEdit::RestoreDefaults() {
  storedValues_ = 0;
  ApplyAlignment(GetDefaultAlignment());
  ApplyReadOnly(GetDataReadOnly());
}

void TdxInplaceEdit::SetEditingText(const String& Text) {
  if (CanModify()) SetText(Text);
  SetModified(true);
}

void TdxInplaceEdit::ShowEdit() {
  if (!IsInplace()) {
    Show();
    return;
  }
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  inplaceVisible_ = true;
}

// Returns quietly for an unmodified editor or while validation is locked. A refusal leaves by
// exception, so code after the call runs only for accepted input.
void TdxInplaceEdit::ValidateEdit() {
  if (!GetModified() || validationLock_ > 0) return;
  bool accept = true;
  String errorText = LoadResString(dxSEditInvalidInput);
  if (OnValidate) {
    const TWeakComponent<TdxInplaceEdit> self(this);
    OnValidate(this, errorText, accept);
    // The handler freed the editor: the edit is over and whatever asked for the validation must
    // stop here, without touching the editor. A refusal is still reported.
    if (!self) {
      // Abort raises the silent exception: the caller stops, but no message is shown for input
      // that was accepted.
      if (accept) Abort();
      MessageBeep(0);
      throw EdxEditInvalidInput(errorText);
    }
  }
  if (accept) return;
  MessageBeep(0);
  // The focus goes back to the editor before the throw, so the user can correct the input; a
  // hidden editor does not take it.
  if (HandleAllocated() && IsWindowVisible(Handle())) ::SetFocus(Handle());
  throw EdxEditInvalidInput(errorText);
}

// --- Used by hosts ---

void TdxInplaceEdit::MoveTo(const RECT& Rect) {
  if (!IsInplace() || IsRectEmpty(&Rect)) return;
  RECT r = Rect;
  // The editor reaches 2 pixels beyond the cell on each side: a cell from (10, 10) to (110, 30)
  // gives bounds from (8, 8) to (112, 32).
  InflateRect(&r, 2, 2);
  SetBoundsRect(r);
}

void TdxInplaceEdit::ShowAt(const RECT& Rect) {
  if (!IsInplace() || IsRectEmpty(&Rect)) return;
  MoveTo(Rect);
  // Read before ShowEdit sets the flag: the immediate drop-down is for an editor that was hidden,
  // not for one already visible that is shown at another cell.
  const bool wasVisible = inplaceVisible_;
  ShowEdit();
  if (GetFocus() != Handle()) ::SetFocus(Handle());
  SelectAll();
  if (!wasVisible && immediateDropDownLock_ == 0) ShowImmediateDropDown();
}

void TdxInplaceEdit::InvalidateEditor() {
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
}

void TdxInplaceEdit::InvalidateWithContainer() {
  TCustomdxContainer* container = GetContainer();
  if (!container || !HandleAllocated()) return;
  ValidateRect(Handle(), nullptr);
  InvalidateRect(Handle(), nullptr, TRUE);
  if (!container->HandleAllocated()) return;
  RECT r;
  GetWindowRect(Handle(), &r);
  // A RECT is laid out as two points, so the count of 2 converts both corners from screen to
  // container coordinates.
  MapWindowPoints(nullptr, container->Handle(), reinterpret_cast<POINT*>(&r), 2);
  ValidateRect(container->Handle(), &r);
  InvalidateRect(container->Handle(), &r, FALSE);
}

void TdxInplaceEdit::RefreshHotLook() {
  // The destructor resets the style, so a focus change during destruction must not reach the code
  // below.
  if (IsDestroying()) return;
  TdxEditButtonTransparence t = style_->ButtonTransparence();
  if (style_->HotTrack() || t == ebtInactive || t == ebtAlways || t == ebtHideInactive) UpdateBounds();
}

// Without a window nothing is measured; CreateWnd calls this again once there is one, which
// catches up with earlier style changes.
void TdxInplaceEdit::UpdateBounds() {
  if (!HandleAllocated()) return;
  TdxViewDataPtr viewData = CreateViewData(false);
  TdxEditViewInfo info;
  class_->CalcViewInfo(viewData.get(), EffectiveAutoSize(), info);
  const int w = info.Bounds.right - info.Bounds.left, h = info.Bounds.bottom - info.Bounds.top;
  if (w != Width() || h != Height()) SetBounds(Left(), Top(), w, h);
  // The system owns the region after this call, so it must not be deleted or used again here.
  SetWindowRgn(Handle(), TdxInplaceEditMetaClass::GetBorderRegion(info), TRUE);
}

// --- Window ---

void TdxInplaceEdit::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  if (!IsEditClass()) Params.WinClassName += u"NoEdit";
}

void TdxInplaceEdit::CreateWnd() {
  inherited::CreateWnd();
  // In-place editors keep their own visibility: a window made again for a new style (alignment,
  // offsets, case) while the editor is shown over its cell must be shown again.
  if (IsInplace() && inplaceVisible_)
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateBounds();
}

void TdxInplaceEdit::Loaded() {
  inherited::Loaded();
  if (CreateDataDefinition()) RefreshFromDataDefinition();
}

void TdxInplaceEdit::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  Filer->DefineProperty(
      u"Height", [this](TReader* Reader) { SetHeight(Reader->ReadInteger()); },
      [this](TWriter* Writer) { Writer->WriteInteger(Height()); }, !EffectiveAutoSize());
  Filer->DefineProperty(
      u"StoredValues",
      [this](TReader* Reader) {
        storedValues_ = static_cast<Byte>(Reader->ReadInteger());
        // Records that the flags came from the stream, which a value of zero alone would not show.
        storedValuesRead_ = true;
      },
      [this](TWriter* Writer) { Writer->WriteInteger(storedValues_); }, IsStoredValuesWritten());
}

// In a container the host decides what a double click does, and the control's own handling is
// skipped.
void TdxInplaceEdit::DblClick() {
  if (TCustomdxContainer* container = GetContainer())
    container->EditorDblClick();
  else
    inherited::DblClick();
}

// Takes out at most one message of the given kind. PeekMessage returns WM_QUIT whatever the
// filter, and removing it would lose the request to end the program, so it is posted again with
// its exit code.
void RemovePendingMessage(HWND Window, UINT Message) {
  MSG msg;
  if (PeekMessage(&msg, Window, Message, Message, PM_REMOVE) && msg.message == WM_QUIT)
    PostQuitMessage(static_cast<int>(msg.wParam));
}
