/*
 * Runs the pop-up window as either a plain-text rich edit or a self-painted picture view, and
 * decides when its value is handed back. Several settings live in the window's style, so their
 * setters rebuild it: DestroyWnd parks the text, selection and modified flag in members and
 * CreateWnd puts them back. Typed and pasted text passes through WndProc, which fixes the letter
 * case and lets Changed switch the OK button; picture changes arrive through the picture's
 * callback. Keys and bar buttons close the window through ClosePopup, and textSaved_ keeps
 * SaveText from calling OnSave again until ShowPopup or ClearSavedText resets it.
 */
#include "dx/editors/dxBlobPopup.h"

#include "dx/editors/dxEditConsts.h"
#include "dx/editors/dxInplaceEdit.h"
#include "dx/editors/dxTextEdit.h"
#include "platform/forms/PictureValues.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Menus.h"
#include "platform/forms/native/EditControls.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TCustomdxBlobPopup)

TRENVIK_MESSAGE_MAP(TCustomdxBlobPopup) {
  // The button bar, the grip and the sizing frame: dxBlobPopupFrame.cpp.
  M.On(WM_NCCALCSIZE, &TCustomdxBlobPopup::WMNCCalcSize);
  M.On(WM_NCPAINT, &TCustomdxBlobPopup::WMNCPaint);
  M.On(WM_NCHITTEST, &TCustomdxBlobPopup::WMNCHitTest);
  M.On(WM_NCLBUTTONDOWN, &TCustomdxBlobPopup::WMNCLButtonDown);
  // A double-click message replaces the second press of a quick pair, so it takes the press
  // handler too; otherwise a bar button clicked twice quickly would respond once.
  M.On(WM_NCLBUTTONDBLCLK, &TCustomdxBlobPopup::WMNCLButtonDown);
  M.On(WM_MOUSEMOVE, &TCustomdxBlobPopup::WMMouseMove);
  M.On(WM_LBUTTONUP, &TCustomdxBlobPopup::WMLButtonUp);
  M.On(WM_CAPTURECHANGED, &TCustomdxBlobPopup::WMButtonCutShort);
  M.On(WM_CANCELMODE, &TCustomdxBlobPopup::WMButtonCutShort);
  M.On(WM_GETMINMAXINFO, &TCustomdxBlobPopup::WMGetMinMaxInfo);
  M.On(WM_GETDLGCODE, &TCustomdxBlobPopup::WMGetDlgCode);
  M.On(WM_ERASEBKGND, &TCustomdxBlobPopup::WMEraseBkgnd);
  M.On(WM_SETFONT, &TCustomdxBlobPopup::WMSetFont);
  M.On(CM_COLORCHANGED, &TCustomdxBlobPopup::CMColorChanged);
  M.On(CM_SYSCOLORCHANGE, &TCustomdxBlobPopup::CMSysColorChange);
  M.On(WM_CONTEXTMENU, &TCustomdxBlobPopup::WMContextMenu);
  // Picture scrolling: dxBlobPopupScroll.cpp.
  M.On(WM_SIZE, &TCustomdxBlobPopup::WMSize);
  M.On(WM_HSCROLL, &TCustomdxBlobPopup::WMHScroll);
  M.On(WM_VSCROLL, &TCustomdxBlobPopup::WMVScroll);
}

TCustomdxBlobPopup::TCustomdxBlobPopup(TComponent* AOwner)
    : TdxInplacePopupControl(AOwner), ClipboardFormat(CF_PICTURE) {
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csOpaque});
  SetBounds(Left(), Top(), 185, 89);
  SetTabStop(true);
  SetParentColor(false);
  SetVisible(false);
  SetIsPopup(true);
  SetDrawFrame(true);
}

TCustomdxBlobPopup::~TCustomdxBlobPopup() {
  // The callback captures this, and the picture, being a member, is destroyed only after this
  // body; clearing it keeps a late change notice from reaching a half-destroyed pop-up.
  if (picture_) picture_->OnChange = nullptr;
}

// --- Settings ---

void TCustomdxBlobPopup::SetKind(TdxBlobPopupKind Value) {
  if (kind_ == Value) return;
  kind_ = Value;
  RebuildWindow();
}

// Besides the memo's ES_READONLY style this changes the set of buttons, and with it the bar's
// layout and the minimum width.
void TCustomdxBlobPopup::SetReadOnly(bool Value) {
  if (readOnly_ == Value) return;
  readOnly_ = Value;
  RebuildWindow();
}

void TCustomdxBlobPopup::SetWordWrap(bool Value) {
  if (wordWrap_ == Value) return;
  wordWrap_ = Value;
  RebuildWindow();
}

TPicture* TCustomdxBlobPopup::Picture() {
  if (!picture_) picture_ = std::make_unique<TPicture>();
  // Attached on each access, so a change made through the returned pointer reaches PictureChanged
  // and counts as an edit unless internalChange_ is set.
  picture_->OnChange = [this](TObject* Sender) { PictureChanged(Sender); };
  return picture_.get();
}

std::vector<int> TCustomdxBlobPopup::Buttons() const {
  if (readOnly_) return {dxBlobButtonClose};
  return {dxBlobButtonOK, dxBlobButtonCancel};
}

// --- Window ---

void TCustomdxBlobPopup::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  if (IsMemo()) {
    CreateSubClass(Params, kRichEditClassName);
    if (readOnly_) Params.Style |= ES_READONLY;
    if (charCase_ == ecUpperCase) Params.Style |= ES_UPPERCASE;
    if (charCase_ == ecLowerCase) Params.Style |= ES_LOWERCASE;
    const TScrollStyle bars = memoStyle_.ScrollBars;
    if (memoStyle_.OEMConvert) Params.Style |= ES_OEMCONVERT;
    if (bars == ssHorizontal || bars == ssBoth) Params.Style |= WS_HSCROLL;
    if (bars == ssVertical || bars == ssBoth) Params.Style |= WS_VSCROLL;
    // No ES_SELECTIONBAR here: on a top-level window its bit is WS_MAXIMIZE (see UpdateTextArea).
    // ES_DISABLENOSCROLL is left out: our edit control reads its bit as ES_NUMBER.
    Params.Style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL;
    // Without ES_AUTOHSCROLL a multi-line edit wraps at its right edge instead of scrolling
    // sideways.
    if (wordWrap_) Params.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
  }
  // The memo's class is a rich edit's subclass, the picture view's is not: two window classes.
  Params.WinClassName += IsMemo() ? u"Memo" : u"Pict";
  Params.Style &= ~static_cast<DWORD>(WS_BORDER);
  Params.WindowClass.style |= CS_SAVEBITS;
}

void TCustomdxBlobPopup::CreateWnd() {
  inherited::CreateWnd();
  if (IsMemo()) {
    // A rich edit takes a new text mode only while it is empty, so this has to come before
    // SetText.
    SendMessage(Handle(), EM_SETTEXTMODE, TM_PLAINTEXT, 0);
    SendMessage(Handle(), EM_EXLIMITTEXT, 0, maxLength_);
    ApplyMemoBackground();
    ApplyMemoTextColor();
    UpdateTextArea();
    // Marks the restored text as the pop-up's own doing, so WndProc does not take it for typing.
    TValueScope<bool> internal(internalChange_, true);
    SetText(pendingText_);
    // A window made again while open (a setting changed) keeps the caret where the user left it.
    SendMessage(Handle(), EM_SETSEL, pendingSelection_.x, pendingSelection_.y);
    SendMessage(Handle(), EM_SCROLLCARET, 0, 0);
  }
  // Comes after SetText, because replacing the text resets the rich edit's own modified flag. It
  // also brings okEnabled_ back in step.
  SetModified(storedModified_);
  UpdatePictureScrollBars();
}

void TCustomdxBlobPopup::DestroyWnd() {
  if (IsMemo()) {
    // Read while the handle still exists; after the inherited call whatever the rich edit held is
    // gone.
    pendingText_ = Text();
    DWORD start = 0, end = 0;
    SendMessage(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    pendingSelection_ = POINT{static_cast<LONG>(start), static_cast<LONG>(end)};
  }
  storedModified_ = Modified();
  inherited::DestroyWnd();
}

void TCustomdxBlobPopup::UpdateTextArea() {
  if (!IsMemo() || !HandleAllocated()) return;
  RECT r = ClientRect();
  // With the selection bar, a 200 by 100 client area gives the rectangle (9, 1) to (199, 99);
  // without it the left edge is 1.
  InflateRect(&r, -1, -1);
  if (memoStyle_.SelectionBar) r.left += 8;
  SendMessage(Handle(), EM_SETRECT, 0, reinterpret_cast<LPARAM>(&r));
}

// A wParam of 1 makes the rich edit use the system window colour and ignore the value; 0 makes it
// use the colour given.
void TCustomdxBlobPopup::ApplyMemoBackground() {
  if (!IsMemo() || !HandleAllocated()) return;
  // The window colour is left to the memo, which follows the system's as it changes.
  if (Color() == clWindow)
    SendMessage(Handle(), EM_SETBKGNDCOLOR, 1, 0);
  else
    SendMessage(Handle(), EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ColorToColorRef(Color())));
}

void TCustomdxBlobPopup::ApplyMemoTextColor() {
  if (IsMemo() && HandleAllocated()) SetRichEditTextColor(Handle(), Font()->Color(), false);
}

// A new font (its colour too) reaches the window as WM_SETFONT.
void TCustomdxBlobPopup::WMSetFont(TMessage& Message) {
  // WM_SETFONT carries only a font handle, so the font's colour has to be sent to the rich edit
  // separately.
  inherited::Dispatch(Message);
  ApplyMemoTextColor();
}

void TCustomdxBlobPopup::CMColorChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  ApplyMemoBackground();
}

// A system colour among those the memo holds is given again in the new scheme.
void TCustomdxBlobPopup::CMSysColorChange(TMessage& Message) {
  inherited::Dispatch(Message);
  ApplyMemoBackground();
  ApplyMemoTextColor();
}

void TCustomdxBlobPopup::SetMemoStyle(const TMemoStyle& Value) {
  if (memoStyle_ == Value) return;
  memoStyle_ = Value;
  RebuildWindow();
}

void TCustomdxBlobPopup::SetMaxLength(int Value) {
  maxLength_ = Value;
  if (HandleAllocated() && IsMemo()) SendMessage(Handle(), EM_EXLIMITTEXT, 0, Value);
}

// An open window keeps its style: existing text is converted here, later input in WndProc. Going
// back to ecNormal leaves the text as it is, since InCase then returns it unchanged.
void TCustomdxBlobPopup::SetCharCase(TEditCharCase Value) {
  if (charCase_ == Value) return;
  charCase_ = Value;
  ApplyCharCase();
}

String TCustomdxBlobPopup::InCase(const String& Text) const {
  if (charCase_ == ecUpperCase) return AnsiUpperCase(Text);
  if (charCase_ == ecLowerCase) return AnsiLowerCase(Text);
  return Text;
}

void TCustomdxBlobPopup::ApplyCharCase() {
  if (!IsMemo()) return;
  const String text = EditText();
  const String converted = InCase(text);
  if (converted == text) return;
  if (!HandleAllocated()) {
    pendingText_ = converted;
    return;
  }
  DWORD start = 0, end = 0;
  SendMessage(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // Taken before SetText, which resets the rich edit's flag; a case conversion must neither mark
  // the text as edited nor hide the edit that led to it.
  const bool modified = Modified();
  {
    TValueScope<bool> internal(internalChange_, true);
    SetText(converted);
  }
  SendMessage(Handle(), EM_SETMODIFY, modified ? TRUE : FALSE, 0);
  SendMessage(Handle(), EM_SETSEL, start, end);
  SendMessage(Handle(), EM_SCROLLCARET, 0, 0);
}

// While the memo has a window the rich edit holds the current text and pendingText_ may be stale.
String TCustomdxBlobPopup::EditText() { return HandleAllocated() && IsMemo() ? Text() : pendingText_; }

void TCustomdxBlobPopup::SetEditText(const String& Value) {
  // A text given to an upper- or lower-case memo is shown in its case, as a typed one is.
  pendingText_ = IsMemo() ? InCase(Value) : Value;
  pendingSelection_ = POINT{0, 0};
  if (!HandleAllocated() || !IsMemo()) return;
  TValueScope<bool> internal(internalChange_, true);
  SetText(pendingText_);
}

bool TCustomdxBlobPopup::Modified() {
  if (IsMemo() && HandleAllocated()) return SendMessage(Handle(), EM_GETMODIFY, 0, 0) != 0;
  return storedModified_;
}

// The flag lives in the rich edit while the memo has a window, otherwise in storedModified_.
// okEnabled_ mirrors it for the bar, which is repainted only when the state turns; wParam 1 asks
// for the whole frame.
void TCustomdxBlobPopup::SetModified(bool Value) {
  if (IsMemo() && HandleAllocated())
    SendMessage(Handle(), EM_SETMODIFY, Value ? TRUE : FALSE, 0);
  else
    storedModified_ = Value;
  if (okEnabled_ == Value) return;
  okEnabled_ = Value;
  if (HandleAllocated()) SendMessage(Handle(), WM_NCPAINT, 1, 0);
}

void TCustomdxBlobPopup::Changed() {
  const bool modified = Modified();
  if (okEnabled_ == modified) return;
  okEnabled_ = modified;
  if (HandleAllocated()) SendMessage(Handle(), WM_NCPAINT, 1, 0);
}

void TCustomdxBlobPopup::WndProc(TMessage& Message) {
  const TBusyHold busy(*this);  // what follows the inherited procedure reads the pop-up
  // The memo paints itself; the picture view paints through Paint.
  if (IsMemo() && HandleAllocated() && (Message.Msg == WM_PAINT || Message.Msg == WM_ERASEBKGND)) {
    DefaultHandler(Message);
    return;
  }
  // A typed character is converted before the rich edit sees it: with ecUpperCase an "a" goes in
  // as "A", so ApplyCharCase mostly has work only after a paste or an undo.
  if (Message.Msg == WM_CHAR && IsMemo() && charCase_ != ecNormal)
    Message.WParam = InCase(String(1, static_cast<Char>(Message.WParam)))[0];
  inherited::WndProc(Message);
  const UINT m = Message.Msg;
  const bool edits = m == WM_CHAR || m == WM_KEYDOWN || m == WM_PASTE || m == WM_CUT || m == WM_CLEAR ||
                     m == WM_UNDO || m == EM_UNDO || m == EM_REDO;
  // Handling a key may destroy the window, so the handle is checked again before the text is read.
  // A paste of "abc" into an upper-case memo becomes "ABC" in ApplyCharCase, and Changed then
  // enables OK.
  if (!edits || !IsMemo() || internalChange_ || !HandleAllocated()) return;
  ApplyCharCase();
  Changed();
}

// Paint fills the whole client area itself, so erasing first would only flicker. The memo's erase
// is dealt with in WndProc and does not get here.
void TCustomdxBlobPopup::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

// --- Showing and closing ---

void TCustomdxBlobPopup::ShowPopup() {
  inherited::ShowPopup();
  textSaved_ = false;
}

// The size and the saved text reach the editor's handlers, which may free the editor (and so this
// pop-up): held busy, the pop-up outlives it until the closing ends.
void TCustomdxBlobPopup::ClosePopup(bool Accept) {
  const TBusyHold busy(*this);
  // Text and size are taken before the inherited call closes the window. An OnSave handler can
  // then read the text through SavedText.
  if (HandleAllocated()) savedText_ = EditText();
  if (HandleAllocated() && IsWindowVisible(Handle())) SavePopupSize();
  inherited::ClosePopup(Accept);
  if (AlwaysSaveText) SaveText();
}

void TCustomdxBlobPopup::SavePopupSize() {
  if (OnSize) OnSize(this);
}

// textSaved_ is set even when nothing was modified, so a later call in the same showing does
// nothing. ButtonClick relies on this: Cancel and Close set it ahead of ClosePopup, and OK calls
// SaveText a second time for the case where AlwaysSaveText is off.
void TCustomdxBlobPopup::SaveText() {
  if (!textSaved_ && Modified() && OnSave) OnSave(this);
  textSaved_ = true;
}

void TCustomdxBlobPopup::ButtonClick(int Index) {
  const TBusyHold busy(*this);
  // Cancel and Close leave nothing to save.
  if (Index == dxBlobButtonCancel || Index == dxBlobButtonClose) textSaved_ = true;
  ClosePopup(Index == dxBlobButtonOK);
  if (Index == dxBlobButtonOK) SaveText();
}

void TCustomdxBlobPopup::KeyDown(WORD& Key, TShiftState Shift) {
  const bool alt = Shift.Contains(ssAlt);
  const TdxInplaceEdit* owner = OwnerControl();
  if (Key == VK_TAB && owner && owner->IsInplace() && !WantTabs) {
    ClosePopup(false);
    // The owner is asked for again, as the handlers run by ClosePopup may have freed the editor.
    if (OwnerControl()) OwnerControl()->MoveToAdjacentColumn(Shift.Contains(ssShift));
    Key = 0;
    return;
  }
  // These keys bypass ButtonClick, so with AlwaysSaveText on a modified value is still saved by
  // ClosePopup; the flag is cleared only afterwards. Escape below clears it first.
  if ((alt && (Key == VK_UP || Key == VK_DOWN)) || Key == VK_F4) {
    ClosePopup(false);
    SetModified(false);
    Key = 0;
    return;
  }
  if (alt && ButtonAccelerator(Key)) {
    Key = 0;
    return;
  }
  if (Key == VK_ESCAPE) {
    SetModified(false);
    ButtonClick(dxBlobButtonCancel);
    Key = 0;
    return;
  }
  const bool ctrl = Shift.Contains(ssCtrl);
  // A plain Enter stays with a memo that wants returns, where Ctrl+Enter closes instead. In the
  // picture view Enter closes with or without Ctrl.
  if (Key == VK_RETURN && (ctrl || !WantReturns || !IsMemo())) {
    ButtonClick(readOnly_ ? dxBlobButtonClose : dxBlobButtonOK);
    Key = 0;
    return;
  }
  inherited::KeyDown(Key, Shift);
  if (IsMemo()) return;
  // Both compare the whole shift state, so Ctrl+Shift+Insert matches neither.
  const bool shift = Shift == TShiftState{ssShift}, ctrlOnly = Shift == TShiftState{ssCtrl};
  if (Key == VK_INSERT && shift) PasteFromClipboard();
  if (Key == VK_INSERT && ctrlOnly) CopyToClipboard();
  if (Key == VK_DELETE && shift) CutToClipboard();
}

bool TCustomdxBlobPopup::ButtonAccelerator(WORD Key) {
  for (int index : Buttons()) {
    const String caption = LoadResString(dxSDialogOk + index);
    // A letter key's code equals its upper-case character, so a caption such as "&Cancel" matches
    // Key 67, "C".
    if (AnsiUpperCase(String(1, GetHotkey(caption))) != String(1, static_cast<Char>(Key))) continue;
    if (index != dxBlobButtonOK) SetModified(false);
    ButtonClick(index == dxBlobButtonOK ? dxBlobButtonOK : dxBlobButtonCancel);
    // The window is made again at the next showing.
    DestroyHandle();
    return true;
  }
  return false;
}

void TCustomdxBlobPopup::KeyPress(Char& Key) {
  // Ctrl+Enter (a line feed) accepted in KeyDown; a Tab typed only where tabs are wanted.
  if ((Key == 10 && !readOnly_) || (Key == VK_TAB && !WantTabs)) {
    Key = 0;
    return;
  }
  inherited::KeyPress(Key);
  if (IsMemo()) return;
  // The control characters that Ctrl+C, Ctrl+V and Ctrl+X produce.
  switch (Key) {
    case 3: CopyToClipboard(); break;
    case 22: PasteFromClipboard(); break;
    case 24: CutToClipboard(); break;
    default: break;
  }
}

void TCustomdxBlobPopup::WMGetDlgCode(TMessage& Message) {
  inherited::Dispatch(Message);
  Message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
  if (WantTabs)
    Message.Result |= DLGC_WANTTAB;
  else
    Message.Result &= ~static_cast<LRESULT>(DLGC_WANTTAB);
  if (WantReturns)
    Message.Result |= DLGC_WANTALLKEYS;
  else
    Message.Result &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
}

// --- Picture ---

void TCustomdxBlobPopup::PictureChanged(TObject*) {
  ApplyGraphicTransparency(picture_.get(), transparency_);
  // SetTransparency sets internalChange_, so a new transparency redraws the picture without
  // counting as an edit.
  if (!internalChange_) {
    SetModified(true);
    Changed();
  }
  if (HandleAllocated()) Invalidate();
}

void TCustomdxBlobPopup::SetTransparency(TdxGraphicEditTransparency Value) {
  if (transparency_ == Value) return;
  transparency_ = Value;
  TValueScope<bool> internal(internalChange_, true);
  PictureChanged(picture_.get());
}

void TCustomdxBlobPopup::PictureEdited() {
  if (!HandleAllocated()) return;
  Invalidate();
  SetModified(true);
}

void TCustomdxBlobPopup::CopyToClipboard() {
  if (!HandleAllocated()) return;
  if (IsMemo()) {
    SendMessage(Handle(), WM_COPY, 0, 0);
    return;
  }
  if (picture_ && picture_->Graphic()) Clipboard()->Assign(picture_.get());
}

void TCustomdxBlobPopup::CutToClipboard() {
  if (!HandleAllocated()) return;
  if (IsMemo()) {
    SendMessage(Handle(), WM_CUT, 0, 0);
    return;
  }
  if (!picture_ || !picture_->Graphic()) return;
  CopyToClipboard();
  // Copying works even when read-only; removing the picture needs the consent of both the pop-up
  // and its editor.
  if (readOnly_ || (OwnerControl() && !OwnerControl()->CanModify())) return;
  Picture()->SetGraphic(nullptr);
  PictureEdited();
}

void TCustomdxBlobPopup::PasteFromClipboard() {
  if (!HandleAllocated() || readOnly_) return;
  if (IsMemo()) {
    SendMessage(Handle(), WM_PASTE, 0, 0);
    return;
  }
  if (!ClipboardHasPicture(ClipboardFormat)) return;
  try {
    if (!OwnerControl() || OwnerControl()->CanModify()) Picture()->Assign(Clipboard());
  } catch (...) {
    // A clipboard image that fails to load closes the pop-up before the exception goes on, so it
    // is not left open over an error report.
    ClosePopup(false);
    throw;
  }
  PictureEdited();
}

void TCustomdxBlobPopup::ClearPicture() {
  if (!HandleAllocated() || IsMemo() || readOnly_ || !picture_ || !picture_->Graphic()) return;
  Picture()->SetGraphic(nullptr);
  PictureEdited();
}

void TCustomdxBlobPopup::Paint() {
  const RECT client = ClientRect();
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetColor(Color());
  if (PictureIsEmpty(picture_.get())) {
    canvas->FillRect(client);
    return;
  }
  TGraphic* graphic = picture_->Graphic();
  // Auto size fits the picture proportionally, anchored top-left; otherwise it keeps its size.
  RECT target = GraphicPictureRect(client, graphic->Width(), graphic->Height(), PictureAutoSize, false);
  // An offset of (30, 10) moves the picture 30 pixels left and 10 up, bringing its hidden right
  // and lower parts into view.
  if (!PictureAutoSize) OffsetRect(&target, -offset_.x, -offset_.y);
  canvas->FillRect(client);
  canvas->StretchDraw(target, graphic);
}
