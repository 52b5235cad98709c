/*
 * Paints text cells that have no window and drives the rich edit window that edits one in place.
 * While no window exists, the text's modified flag, length limit, case and mask character live in
 * fields; CreateWnd hands them to a new window and DestroyWnd takes the modified flag back. An
 * edit arrives as EN_CHANGE from the window, or as CM_TEXTCHANGED when there is none, and ends in
 * Change unless creating_ or assigningText_ is set. InitTextEditModule has to run before the first
 * edit window is made, because loading the library registers its window class.
 */
#include "dx/editors/dxTextEdit.h"

#include <algorithm>

#include "dx/editors/dxContainer.h"
#include "dx/editors/dxDrawUtils.h"
#include "dx/editors/dxEditConsts.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TextChars.h"
#include "platform/win/Libraries.h"
#include "platform/win/Windows.h"

namespace {

// Held from InitTextEditModule to FinalizeTextEditModule; null when the load failed.
HMODULE g_richEditLibrary = nullptr;

// The rich edit's callback: refuses inserting objects, and dragging text in or out of an editor
// that uses it for that (UsesOleCallback); in any other a drag moves text only while the editor may
// change (a read-only dataset keeps the window writable). Its reference count never frees it; the
// editor owns it.
constexpr HRESULT S_OK_ = 0;
constexpr HRESULT E_NOTIMPL_ = static_cast<HRESULT>(0x80004001L);

}  // namespace

// The count starts at one, the editor's reference, and the window adds its own when CreateWnd
// hands it the callback. The object deletes itself when the last reference goes, so it can outlive
// the editor for as long as a window still holds it.
class TdxInplaceTextEdit::TOleCallback final : public IRichEditOleCallback {
 public:
  // Made with the editor's reference.
  explicit TOleCallback(TdxInplaceTextEdit* AEditor) : editor_(AEditor) {}
  // With editor_ null, GetDragDropEffect refuses every drop and no longer reaches into the editor.
  void Detach() { editor_ = nullptr; }
  // No other interface is offered; the out pointer is nulled before failing, as COM callers
  // expect.
  HRESULT QueryInterface(const void*, void** object) override {
    if (object) *object = nullptr;
    return E_NOTIMPL_;
  }
  ULONG_PTR AddRef() override { return ++references_; }
  ULONG_PTR Release() override {
    // The count is copied to a local because the member is gone after the delete.
    const ULONG_PTR left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT GetNewStorage(void** storage) override {
    if (storage) *storage = nullptr;
    return E_NOTIMPL_;
  }
  HRESULT GetInPlaceContext(void** frame, void** doc, void*) override {
    if (frame) *frame = nullptr;
    if (doc) *doc = nullptr;
    return E_NOTIMPL_;
  }
  HRESULT ShowContainerUI(BOOL) override { return E_NOTIMPL_; }
  // A failing result is what keeps an OLE object out of the text.
  HRESULT QueryInsertObject(void*, void*, LONG) override { return E_NOTIMPL_; }
  HRESULT DeleteObject(void*) override { return E_NOTIMPL_; }
  HRESULT QueryAcceptData(void*, CLIPFORMAT*, DWORD, BOOL, HANDLE) override { return E_NOTIMPL_; }
  HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL_; }
  // "Not implemented" makes the rich edit build its own clipboard object, so copying and cutting
  // still work.
  HRESULT GetClipboardData(CHARRANGE*, DWORD, void** dataObject) override {
    if (dataObject) *dataObject = nullptr;
    return E_NOTIMPL_;
  }
  HRESULT GetDragDropEffect(BOOL, DWORD, DWORD* effect) override {
    // The effect proposed by the rich edit stays as it is when the drag is allowed; it is
    // overwritten just to refuse.
    if (effect && (!editor_ || editor_->UsesOleCallback() || !editor_->CanModify())) *effect = DROPEFFECT_NONE;
    return S_OK_;
  }
  HRESULT GetContextMenu(WORD, void*, CHARRANGE*, HMENU* menu) override {
    if (menu) *menu = nullptr;
    return E_NOTIMPL_;
  }

 private:
  TdxInplaceTextEdit* editor_;
  ULONG_PTR references_ = 1;
};

// Drops the editor's reference. Detach has to come first: Release may delete the callback, and if
// the window still holds it, it must not keep a pointer to an editor that is going away.
void TdxInplaceTextEdit::TOleCallbackRelease::operator()(TOleCallback* Callback) const {
  Callback->Detach();
  Callback->Release();
}

TRENVIK_IMPLEMENT_CLASS(TdxTextEditViewData)

// --- Class operations of text cells ---

bool TdxTextEditMetaClass::DrawContent(HDC DC, const RECT& Rect, bool LiveWindow, TdxEditViewData* ViewData) const {
  if (LiveWindow && ViewData->IsEditClass) return false;  // the edit window draws its own text
  auto* v = static_cast<TdxTextEditViewData*>(ViewData);
  RECT r = Rect;
  String text = VarIsNull(v->Data) || VarIsEmpty(v->Data) ? String() : VarToStr(v->Data);
  // A DataLength of 0 means the whole text; otherwise the shorter of the two counts. For a text of
  // 5 characters, a DataLength of 3 draws 3 and one of 20 draws 5.
  int length = v->DataLength == 0 ? static_cast<int>(text.size()) : std::min<int>(v->DataLength, text.size());
  if (v->CharCase != ecNormal) text = ApplyCharCase(text, v->CharCase);
  // Masking replaces characters one for one, so length still fits the text.
  if (v->PasswordChar && !text.empty()) std::fill(text.begin(), text.end(), v->PasswordChar);

  if (v->SelectionBar) r.left += 8;
  // This look, which CreateViewData chooses for a standalone editor without an edit window,
  // ignores TextOffsets and leaves two pixels on each side.
  if (v->FocusRectLook) {
    InflateRect(&r, -2, -2);
  } else {
    // These insets add up to the ones UpdateTextArea gives the live window, so text does not jump
    // when editing starts. With a selection bar and a left offset of 2, both start the text at 8 +
    // 1 + 2 = 11 pixels.
    InflateRect(&r, -1, -1);
    r.left += v->TextOffsets.left;
    r.top += v->TextOffsets.top;
    r.right -= v->TextOffsets.right;
    if (v->Alignment == taRightJustify) r.right -= 1;
  }
  Word flags = 0;
  switch (v->Alignment) {
    case taCenter: flags |= dxCellCenter; break;
    case taRightJustify: flags |= dxCellRight; break;
    default: break;
  }
  static const Word kVert[] = {dxCellTop, dxCellVCenter, dxCellBottom, dxCellMultiLine};
  // The table is indexed by VertAlignment, so its order must follow that enumeration; values above
  // 3 count as multi-line.
  flags |= kVert[std::min<int>(v->VertAlignment, 3)];
  if (v->FocusRectLook && v->Focused) flags |= dxCellFocusRect;
  if (v->Transparent) flags |= dxCellNoFill;
  if (v->OpaqueText) flags |= dxCellKeepBkMode;
  if (v->EndEllipsis) flags |= dxCellEndEllipsis;

  // Measuring goes through the same drawing routine with the same flags, so the result matches
  // what painting would do.
  if (v->MeasureOnly) {
    v->MeasuredLineCount = 0;
    v->LineHeight = 0;
    int lineHeight = 0;
    int height = DrawCellText(DC, text.c_str(), length, &lineHeight, v->TextColor, v->BkColor, v->Font, v->Brush,
                              flags | dxCellMeasureOnly, r, Rect);
    v->LineHeight = lineHeight;
    // A zero height leaves MeasuredHeight as it was. Without the focus look, a height of 20 and a
    // top offset of 1 give 17; at a line height of 8 the division below then counts 2 whole lines.
    if (height != 0) v->MeasuredHeight = v->FocusRectLook ? height - 2 : height - v->TextOffsets.top - 2;
    if (lineHeight != 0) v->MeasuredLineCount = v->MeasuredHeight / lineHeight;
  } else {
    DrawCellText(DC, text.c_str(), length, nullptr, v->TextColor, v->BkColor, v->Font, v->Brush, flags, r, Rect);
  }
  return true;
}

std::unique_ptr<TdxEditViewData> TdxTextEditMetaClass::CreateViewDataObject() const {
  return std::make_unique<TdxTextEditViewData>();
}

// --- TdxInplaceTextEdit ---

TRENVIK_PUBLISHED(TdxInplaceTextEdit) {
  P.Property("AutoSelect", &TdxInplaceTextEdit::AutoSelect, &TdxInplaceTextEdit::SetAutoSelect).Default(true);
  P.Property("CharCase", &TdxInplaceTextEdit::CharCase, &TdxInplaceTextEdit::SetCharCase).Default(ecNormal);
  P.Property("HideSelection", &TdxInplaceTextEdit::HideSelection, &TdxInplaceTextEdit::SetHideSelection)
      .Default(true);
  // No constant default can be declared, since the default comes from GetDefaultMaxLength;
  // IsMaxLengthWritten decides about storing instead.
  P.Property("MaxLength", &TdxInplaceTextEdit::MaxLength, &TdxInplaceTextEdit::SetMaxLength)
      .NoDefault()
      .Stored(&TdxInplaceTextEdit::IsMaxLengthWritten);
  P.Property("OEMConvert", &TdxInplaceTextEdit::OEMConvert, &TdxInplaceTextEdit::SetOEMConvert).Default(false);
  P.Property("SelectionBar", &TdxInplaceTextEdit::SelectionBar, &TdxInplaceTextEdit::SetSelectionBar)
      .Default(false);
}

TRENVIK_MESSAGE_MAP(TdxInplaceTextEdit) {
  M.On(CN_COMMAND, &TdxInplaceTextEdit::CNCommand);
  M.On(CN_NOTIFY, &TdxInplaceTextEdit::CNNotify);
  M.On(CM_TEXTCHANGED, &TdxInplaceTextEdit::CMTextChanged);
  M.On(CM_COLORCHANGED, &TdxInplaceTextEdit::CMColorChanged);
  M.On(CM_SYSCOLORCHANGE, &TdxInplaceTextEdit::CMSysColorChange);
  M.On(WM_SIZE, &TdxInplaceTextEdit::WMSize);
  M.On(WM_SETFONT, &TdxInplaceTextEdit::WMSetFont);
  M.On(WM_LBUTTONDOWN, &TdxInplaceTextEdit::WMMouseButtonDown);
  M.On(WM_RBUTTONDOWN, &TdxInplaceTextEdit::WMMouseButtonDown);
  M.On(WM_MBUTTONDOWN, &TdxInplaceTextEdit::WMMouseButtonDown);
  M.On(WM_RBUTTONUP, &TdxInplaceTextEdit::WMRButtonUp);
  M.On(WM_GETDLGCODE, &TdxInplaceTextEdit::WMGetDlgCode);
  M.On(WM_CONTEXTMENU, &TdxInplaceTextEdit::WMContextMenu);
}

TdxInplaceEditClass TdxInplaceTextEdit::StaticEditClass() {
  // Built on the first call and kept until the program ends, so the returned pointer can be stored
  // and compared.
  static const TdxEditClassOf<TdxInplaceTextEdit, TdxTextEditMetaClass> c("TdxInplaceTextEdit");
  return &c;
}

TdxInplaceTextEdit::TdxInplaceTextEdit(TComponent* AOwner, TdxInplaceEditClass Class)
    : TdxInplaceEdit(AOwner, Class), oleCallback_(new TOleCallback(this)) {
  SetParentColor(false);
  SetControlStyle(TControlStyle{csClickEvents, csSetCaption, csDoubleClicks});
}

// The window has to go here, while the members of this class still exist; by the time the base
// destructor runs, oleCallback_ and the flags used by the message handlers are destroyed.
TdxInplaceTextEdit::~TdxInplaceTextEdit() {
  // The window holds a reference to the callback until it goes.
  DestroyHandle();
}

// --- Window ---

void TdxInplaceTextEdit::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // A class without an edit window keeps the inherited window and paints its text through
  // DrawContent.
  if (!IsEditClass()) return;
  CreateSubClass(Params, kRichEditClassName);
  Params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL;
  // This is the starting state; ApplyReadOnly and UpdateDataDefaults later switch it with
  // EM_SETREADONLY.
  if (!IsEditable()) Params.Style |= ES_READONLY;
  if (passwordChar_) Params.Style |= ES_PASSWORD;
  if (charCase_ == ecUpperCase) Params.Style |= ES_UPPERCASE;
  if (charCase_ == ecLowerCase) Params.Style |= ES_LOWERCASE;
  if (!hideSelection_) Params.Style |= ES_NOHIDESEL;
  if (oemConvert_) Params.Style |= ES_OEMCONVERT;
  if (Alignment() == taRightJustify) Params.Style |= ES_RIGHT;
  if (Alignment() == taCenter) Params.Style |= ES_CENTER;
  // The selection bar is switched on once the window exists (CreateWnd): at creation its style bit
  // is WS_MAXIMIZE, which would spread the editor over its whole host.
}

void TdxInplaceTextEdit::CreateWnd() {
  // Clears creating_ on every way out, the early return and exceptions included; left set, it
  // would silence Change for good.
  struct TCreating {
    bool& flag;
    ~TCreating() { flag = false; }
  } creating{creating_ = true};
  const String text = Text();
  inherited::CreateWnd();
  if (!IsEditClass()) return;
  HWND h = WindowHandle();
  // The rich edit accepts a new text mode only while it is empty, so the text is taken out and put
  // back after the switch.
  SetWindowText(h, u"");
  SendMessage(h, EM_SETTEXTMODE, TM_PLAINTEXT, 0);
  SetWindowText(h, text.c_str());
  SetEditLimit(maxLength_);
  // Without these bits the window sends neither EN_CHANGE nor EN_SELCHANGE, and CNCommand and
  // CNNotify would hear nothing. They are set after the text, so that placing it raises no
  // notification.
  SendMessage(h, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE | ENM_DRAGDROPDONE);
  Perform(CM_COLORCHANGED, 0, 0);
  if (passwordChar_) SendMessage(h, EM_SETPASSWORDCHAR, passwordChar_, 0);
  SendMessage(h, EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(oleCallback_.get()));
  if (selectionBar_) SendMessage(h, EM_SETOPTIONS, ECOOP_OR, ECO_SELECTIONBAR);
  // Comes after the text, because setting a window's text clears its modified flag. The value is
  // the one DestroyWnd saved, so recreating the window does not lose it.
  SetModified(modifiedWithoutWindow_);
  // A text given while there was no window heard no change notification: its case is set now,
  // still as part of the creation (no Change).
  if (!IsLoading()) UpdateCharCase();
  ApplyFontColor();
  UpdateTextArea();
}

void TdxInplaceTextEdit::DestroyWnd() {
  // Read while the window can still answer; GetModified falls back to this field afterwards.
  modifiedWithoutWindow_ = GetModified();
  inherited::DestroyWnd();
}

void SetRichEditTextColor(HWND Window, TColor Color, bool Underlined) {
  CHARFORMAT2 cf;
  cf.dwMask = CFM_COLOR | CFM_UNDERLINETYPE;
  // The automatic colour below makes the window use the system text colour itself, and crTextColor
  // then plays no part.
  cf.bUnderlineType = Underlined ? CFU_UNDERLINE : CFU_UNDERLINENONE;
  if (Color == clWindowText || Color == clDefault)
    cf.dwEffects = CFE_AUTOCOLOR;
  else
    cf.crTextColor = ColorToColorRef(Color);
  SendMessage(Window, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
}

void TdxInplaceTextEdit::ApplyFontColor() {
  if (HandleAllocated() && IsEditClass())
    SetRichEditTextColor(WindowHandle(), LiveTextColor(), LiveTextUnderlined());
}

void TdxInplaceTextEdit::SetTextValue(const String& Value) {
  // A handler of the change may free the editor.
  const TWeakComponent<TdxInplaceTextEdit> self(this);
  inherited::SetTextValue(Value);
  // The limit is given again after a new text, so that maxLength_ holds for what is typed next.
  if (self && HandleAllocated()) SetEditLimit(maxLength_);
}

// Sets the text without raising Change. The earlier value of the flag is restored rather than
// false, so a call made inside another silent assignment leaves that one silent.
void TdxInplaceTextEdit::AssignText(const String& Value) {
  struct TAssigning {
    bool& flag;
    bool old;
    ~TAssigning() { flag = old; }
  } assigning{assigningText_, assigningText_};
  assigningText_ = true;
  SetText(Value);
}

// Computes the rectangle the window lays its text out in. A client area of 100 by 20 with offsets
// of 2 left, 1 top and 2 right, left-aligned and without a bar, gives left 3, top 2, right 97,
// bottom 19.
void TdxInplaceTextEdit::UpdateTextArea() {
  if (!HandleAllocated() || !IsEditClass()) return;
  RECT r;
  GetClientRect(WindowHandle(), &r);
  InflateRect(&r, -1, -1);
  // The window is asked, not selectionBar_: a WM_SIZE during creation arrives before CreateWnd has
  // switched the bar on.
  if (GetWindowLong(WindowHandle(), GWL_STYLE) & ES_SELECTIONBAR) r.left += 8;
  if (Alignment() == taRightJustify) r.right -= 1;
  const RECT offsets = TextOffsets();
  r.left += offsets.left;
  r.top += offsets.top;
  r.right -= offsets.right;
  SendMessage(WindowHandle(), EM_SETRECT, 0, reinterpret_cast<LPARAM>(&r));
}

void TdxInplaceTextEdit::WMSize(TWMSize& Message) {
  // The new size must have taken effect before the text area is worked out from the client
  // rectangle.
  inherited::Dispatch(Message);
  UpdateTextArea();
}

// The edit window lays its text out afresh for a new font (any change of the font, its colour too):
// the text area and the text colour are set again.
void TdxInplaceTextEdit::WMSetFont(TMessage& Message) {
  inherited::Dispatch(Message);
  ApplyFontColor();
  UpdateTextArea();
}

// --- Notifications ---

void TdxInplaceTextEdit::CNCommand(TWMCommand& Message) {
  if (Message.NotifyCode() != EN_CHANGE) {
    inherited::Dispatch(Message);
    return;
  }
  // The case is corrected before Change, so its handlers read the converted text. caseChanging_
  // stops the EN_CHANGE raised by that correction from starting another one.
  if (!IsLoading() && !caseChanging_) UpdateCharCase();
  if (!creating_ && !assigningText_) Change();
}

void TdxInplaceTextEdit::CNNotify(TMessage& Message) {
  auto* header = reinterpret_cast<NMHDR*>(Message.LParam);
  if (header && header->code == EN_SELCHANGE) {
    // Selection moves caused by reading the form's properties are not reported.
    if (!IsLoading()) SelectionChanged();
    return;
  }
  inherited::Dispatch(Message);
}

void TdxInplaceTextEdit::CMTextChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  if (IsEditClass()) {
    // With a window, EN_CHANGE already leads to Change through CNCommand, and calling it here too
    // would report the edit twice. Without one this is the sole notice; the case is then corrected
    // when the window is created.
    if (!HandleAllocated() && !IsLoading() && !creating_ && !assigningText_) Change();
    return;
  }
  // A cell without an edit window gets no EN_CHANGE, so case, Change and repainting are all done
  // here.
  UpdateCharCase();
  if (!creating_ && !assigningText_) {
    const TWeakComponent<TdxInplaceTextEdit> self(this);  // the change's handler may free the editor
    Change();
    if (!self) return;
  }
  Invalidate();
}

void TdxInplaceTextEdit::CMColorChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  ApplyBackgroundColor();
}

// A system colour among the colours the rich edit holds is given again in the new scheme.
void TdxInplaceTextEdit::CMSysColorChange(TMessage& Message) {
  inherited::Dispatch(Message);
  ApplyBackgroundColor();
  ApplyFontColor();
}

// The rich edit fills its background with a colour it stores itself, so it has to be told of each
// change.
void TdxInplaceTextEdit::ApplyBackgroundColor() {
  if (HandleAllocated() && IsEditClass())
    SendMessage(WindowHandle(), EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ColorToColorRef(Color())));
}

void TdxInplaceTextEdit::WMGetDlgCode(TMessage& Message) {
  inherited::Dispatch(Message);
  // Clearing the flag lets Tab move the focus out of a standalone editor; an in-place one keeps
  // the inherited answer.
  if (!IsInplace()) Message.Result &= ~DLGC_WANTTAB;
}

void TdxInplaceTextEdit::WMMouseButtonDown(TWMMouse& Message) {
  const TWeakComponent<TdxInplaceTextEdit> self(this);  // a double click's handler may free the host
  inherited::Dispatch(Message);
  if (!self) return;
  // The host kept the focus: no capture or pending button may stay with the editor.
  if (HandleAllocated() && GetFocus() != WindowHandle() && !IsDesigning() && !Dragging()) {
    // Posted, not sent, so that the release is handled after the present press has been
    // dispatched.
    if (Message.Msg == WM_MBUTTONDOWN) PostMessage(WindowHandle(), WM_MBUTTONUP, Message.WParam, Message.LParam);
    // A capture held by another window is left alone.
    if (GetCapture() == WindowHandle()) ReleaseCapture();
  }
}

// Takes the place of the inherited handling. The position is converted because WM_RBUTTONUP
// carries client coordinates and WM_CONTEXTMENU screen coordinates.
void TdxInplaceTextEdit::WMRButtonUp(TWMMouse& Message) {
  POINT p = ClientToScreen(Message.Pos());
  PostMessage(WindowHandle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(WindowHandle()), MAKELPARAM(p.x, p.y));
}

void TdxInplaceTextEdit::DoEnter() {
  // With the left button down the focus came from a click, and selecting everything would override
  // the caret position the user is pointing at.
  if (autoSelect_ && !(GetKeyState(VK_LBUTTON) & 0x8000)) SelectAll();
  inherited::DoEnter();
}

// Handling a settings change may write the text anew and so collapse the selection; a fully
// selected text is selected again. Wrapping WndProc rather than mapping the message also covers
// handlers added by descendants.
void TdxInplaceTextEdit::WndProc(TMessage& Message) {
  if (Message.Msg != CM_WININICHANGE) {
    inherited::WndProc(Message);
    return;
  }
  const bool wholeSelected = FocusedWithWholeTextSelected();
  inherited::WndProc(Message);
  if (wholeSelected && !FocusedWithWholeTextSelected()) SelectAll();
}

bool TdxInplaceTextEdit::FocusedWithWholeTextSelected() {
  if (!HandleAllocated() || !Focused()) return false;
  int start = 0, end = 0;
  GetSelectionRange(start, end);
  const int length = GetEditTextLength();
  // An empty text does not count as selected. The end is compared with >= because a rich edit can
  // include its closing paragraph mark: for "abc", with length 3, an end of 3 or 4 passes.
  return length > 0 && start == 0 && end >= length;
}

void TdxInplaceTextEdit::Loaded() {
  inherited::Loaded();
  // Applies the limit read from the form again, in case a default replaced it while loading was
  // under way.
  if (IsMaxLengthStored() || maxLengthRead_) SetMaxLengthValue(statedMaxLength_);
  maxLengthRead_ = false;
  // CNCommand and CreateWnd skip the case conversion during loading, so it is made up for here.
  UpdateCharCase();
}

bool TdxInplaceTextEdit::IsMaxLengthWritten() const {
  // A limit is written when it was stated, or when it differs from the current default even though
  // it was not.
  return IsMaxLengthStored() || maxLength_ != const_cast<TdxInplaceTextEdit*>(this)->GetDefaultMaxLength();
}

bool TdxInplaceTextEdit::WritesUnstatedValue() const {
  return inherited::WritesUnstatedValue() || (!IsMaxLengthStored() && IsMaxLengthWritten());
}

void TdxInplaceTextEdit::EditKeyPress(Char& Key) {
  // Characters below 32, such as Backspace, are commands and pass unchanged. Converting the key
  // before it is inserted means typed text needs no later correction.
  if (charCase_ != ecNormal && Key >= 32) Key = ApplyCharCase(String(1, Key), charCase_)[0];
  inherited::EditKeyPress(Key);
}

// --- The text editor's operations ---

void TdxInplaceTextEdit::UpdateCharCase() {
  if (charCase_ == ecNormal) return;
  const String text = Text();
  const String converted = ApplyCharCase(text, charCase_);
  // Stops here when nothing would change, which spares the caret and the undo state a needless
  // assignment.
  if (converted == text) return;
  struct TCaseChanging {
    bool& flag;
    ~TCaseChanging() { flag = false; }
  } changing{caseChanging_ = true};
  int start = 0, end = 0;
  if (HandleAllocated()) GetSelectionRange(start, end);
  // Assigning the text resets both the modified flag and the selection, so they are saved first
  // and put back after; a conversion does not count as a user's edit.
  const bool modified = GetModified();
  SetText(converted);
  SetModified(modified);
  if (HandleAllocated()) SetSelectionRange(start, end);
}

void TdxInplaceTextEdit::SetEditLimit(int Limit) {
  // 0 means no limit (the rich edit's own default would cut long texts).
  if (HandleAllocated()) SendMessage(WindowHandle(), EM_EXLIMITTEXT, 0, Limit > 0 ? Limit : 0x7FFFFFFE);
}

int TdxInplaceTextEdit::GetSelectionLength() {
  int start = 0, end = 0;
  GetSelectionRange(start, end);
  return end - start;
}

int TdxInplaceTextEdit::GetSelectionStart() {
  int start = 0, end = 0;
  GetSelectionRange(start, end);
  return start;
}

void TdxInplaceTextEdit::GetSelectedText(String& Text) {
  int start = 0, end = 0;
  GetSelectionRange(start, end);
  // Without a window the range is 0 to 0 and the result is empty; an end past the text is cut off
  // by substr.
  Text = this->Text().substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

// Copies at most Size characters, adds no terminating null and returns the number copied.
int TdxInplaceTextEdit::GetSelectedTextBuffer(Char* Buffer, int Size) {
  String text;
  GetSelectedText(text);
  const int count = std::min<int>(Size, static_cast<int>(text.size()));
  std::copy_n(text.data(), count, Buffer);
  return count;
}

void TdxInplaceTextEdit::SelectionChanged() {
  if (OnSelectionChange) OnSelectionChange(this);
}

void TdxInplaceTextEdit::SetMaxLengthValue(int Value) {
  // A negative limit becomes 0, which SetEditLimit treats as unlimited. The stored-values bit is
  // left alone, so defaults can be applied through here without counting as stated.
  Value = std::max(Value, 0);
  if (Value == maxLength_) return;
  maxLength_ = Value;
  SetEditLimit(maxLength_);
}

void TdxInplaceTextEdit::SetSelectionLength(int Length) {
  const int start = GetSelectionStart();
  SetSelectionRange(start, start + Length);
}

// Collapses the selection to a caret, so to select a range set the start first and the length
// second.
void TdxInplaceTextEdit::SetSelectionStart(int Start) { SetSelectionRange(Start, Start); }

// Loads a value without raising Change: the flag is set for just the inner block. Undo is emptied
// afterwards, so that the user cannot undo back into the previous value.
void TdxInplaceTextEdit::SetEditValue(const Variant& Value) {
  {
    struct TAssigning {
      bool& flag;
      ~TAssigning() { flag = false; }
    } assigning{assigningText_ = true};
    inherited::SetEditValue(Value);
  }
  ClearUndo();
}

void TdxInplaceTextEdit::UpdateDataDefaults() {
  inherited::UpdateDataDefaults();
  // A stated limit outranks the default taken from the data.
  if (!IsMaxLengthStored()) SetMaxLengthValue(GetDefaultMaxLength());
  if (HandleAllocated() && IsEditClass()) SendMessage(WindowHandle(), EM_SETREADONLY, !IsEditable(), 0);
}

std::unique_ptr<TdxEditViewData> TdxInplaceTextEdit::CreateViewData(bool FromDefinition) {
  auto data = inherited::CreateViewData(FromDefinition);
  // The cast relies on the metaclass creating TdxTextEditViewData or a descendant of it.
  auto* v = static_cast<TdxTextEditViewData*>(data.get());
  v->CharCase = charCase_;
  v->FocusRectLook = !IsInplace() && !IsEditClass();
  v->PasswordChar = passwordChar_;
  v->SelectionBar = selectionBar_;
  return data;
}

// The window's own flag counts while an edit window exists, and the field otherwise; SetModified
// follows the same split.
bool TdxInplaceTextEdit::GetModified() {
  if (HandleAllocated() && IsEditClass()) return SendMessage(WindowHandle(), EM_GETMODIFY, 0, 0) != 0;
  return modifiedWithoutWindow_;
}

void TdxInplaceTextEdit::SetModified(bool Value) {
  if (HandleAllocated() && IsEditClass())
    SendMessage(WindowHandle(), EM_SETMODIFY, Value, 0);
  else
    modifiedWithoutWindow_ = Value;
}

void TdxInplaceTextEdit::ApplyReadOnly(bool Value) {
  inherited::ApplyReadOnly(Value);
  // Sends the combined IsEditable state rather than Value, as CreateParams does.
  if (HandleAllocated() && IsEditClass()) SendMessage(WindowHandle(), EM_SETREADONLY, !IsEditable(), 0);
}

void TdxInplaceTextEdit::CaretToEnd() {
  const int length = GetEditTextLength();
  SetSelectionRange(length, length);
}

void TdxInplaceTextEdit::RestoreDefaults() {
  inherited::RestoreDefaults();
  // Unlike UpdateDataDefaults, this does not ask whether a limit was stated.
  SetMaxLengthValue(GetDefaultMaxLength());
}

void TdxInplaceTextEdit::SelectAll() { SetSelectionRange(0, -1); }

void TdxInplaceTextEdit::ClearText() { SetText(String()); }

void TdxInplaceTextEdit::DeleteSelection() {
  // Like cutting, pasting and undoing, this edits inside the window, so the change comes back as
  // EN_CHANGE and reaches Change through CNCommand.
  if (HandleAllocated()) SendMessage(WindowHandle(), WM_CLEAR, 0, 0);
}

void TdxInplaceTextEdit::CopySelection() {
  if (HandleAllocated()) SendMessage(WindowHandle(), WM_COPY, 0, 0);
}

void TdxInplaceTextEdit::CutSelection() {
  if (HandleAllocated()) SendMessage(WindowHandle(), WM_CUT, 0, 0);
}

void TdxInplaceTextEdit::PasteText() {
  if (HandleAllocated()) SendMessage(WindowHandle(), WM_PASTE, 0, 0);
}

void TdxInplaceTextEdit::UndoEdit() {
  if (HandleAllocated()) SendMessage(WindowHandle(), EM_UNDO, 0, 0);
}

void TdxInplaceTextEdit::RedoEdit() {
  if (HandleAllocated()) SendMessage(WindowHandle(), EM_REDO, 0, 0);
}

void TdxInplaceTextEdit::ClearUndo() {
  if (HandleAllocated()) SendMessage(WindowHandle(), EM_EMPTYUNDOBUFFER, 0, 0);
}

bool TdxInplaceTextEdit::CanUndoEdit() {
  return HandleAllocated() && SendMessage(WindowHandle(), EM_CANUNDO, 0, 0) != 0;
}

bool TdxInplaceTextEdit::CanRedoEdit() {
  return HandleAllocated() && SendMessage(WindowHandle(), EM_CANREDO, 0, 0) != 0;
}

bool TdxInplaceTextEdit::CanPasteText() {
  return CanChangeValue() && HandleAllocated() && SendMessage(WindowHandle(), EM_CANPASTE, 0, 0) != 0;
}

void TdxInplaceTextEdit::GetSelectionRange(int& Start, int& End) {
  Start = End = 0;
  if (!HandleAllocated()) return;
  CHARRANGE range;
  SendMessage(WindowHandle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  Start = range.cpMin;
  End = range.cpMax;
}

void TdxInplaceTextEdit::SetSelectionRange(int Start, int End) {
  if (!HandleAllocated()) return;
  CHARRANGE range{Start, End};
  SendMessage(WindowHandle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void TdxInplaceTextEdit::SelectCompletedTail(const String& Typed) {
  const String text = Text();
  // Leaves the completed part selected so that the next key replaces it: with a typed part of 2 in
  // a text of 6, the selection runs from 2 to 6.
  SetSelectionRange(TypedPartLength(Typed, text), static_cast<int>(text.size()));
}

int TdxInplaceTextEdit::GetEditTextLength() {
  return HandleAllocated() ? static_cast<int>(SendMessage(WindowHandle(), WM_GETTEXTLENGTH, 0, 0))
                           : static_cast<int>(Text().size());
}

// --- Properties ---

void TdxInplaceTextEdit::SetCharCase(TEditCharCase Value) {
  if (charCase_ == Value) return;
  charCase_ = Value;
  // Converts the present text at once without a new window, since later typing is converted in
  // EditKeyPress and CNCommand. Going back to ecNormal leaves the text as it stands.
  UpdateCharCase();
}

void TdxInplaceTextEdit::SetHideSelection(bool Value) {
  if (hideSelection_ == Value) return;
  hideSelection_ = Value;
  // The window's no-hide-selection style, as a new window would have it (hiding the selection now
  // would hide it from the focused editor too, and showing it would not outlast the focus).
  if (HandleAllocated() && IsEditClass())
    SendMessage(WindowHandle(), EM_SETOPTIONS, Value ? ECOOP_AND : ECOOP_OR, Value ? ~ECO_NOHIDESEL : ECO_NOHIDESEL);
}

void TdxInplaceTextEdit::SetMaxLength(int Value) {
  // Tells Loaded that a limit was read, even if the stored-values bit is cleared before loading
  // ends.
  if (IsLoading()) maxLengthRead_ = true;
  SetStoredValues(StoredValues() | dxsvMaxLength);
  // Kept as given, while maxLength_ holds the value in force: after -5 is set, this is -5 and
  // maxLength_ is 0.
  statedMaxLength_ = Value;
  SetMaxLengthValue(Value);
}

void TdxInplaceTextEdit::SetOEMConvert(bool Value) {
  if (oemConvert_ == Value) return;
  oemConvert_ = Value;
  // The conversion is a creation style, so the window is made anew; CreateWnd carries over the
  // text and the modified flag.
  if (HandleAllocated()) RecreateWnd();
}

void TdxInplaceTextEdit::SetSelectionBar(bool Value) {
  if (selectionBar_ == Value) return;
  selectionBar_ = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TdxInplaceTextEdit::SetPasswordChar(Char Value) {
  if (passwordChar_ == Value) return;
  passwordChar_ = Value;
  if (!HandleAllocated()) return;
  SendMessage(WindowHandle(), EM_SETPASSWORDCHAR, Value, 0);
  // Giving the text again makes the window show it with the new mask, and AssignText keeps that
  // from counting as a change.
  AssignText(Text());
}

// --- Free routines and module ---

String ApplyCharCase(const String& Text, TEditCharCase CharCase) {
  switch (CharCase) {
    case ecUpperCase: return AnsiUpperCase(Text);
    case ecLowerCase: return AnsiLowerCase(Text);
    default: return Text;
  }
}

bool HasPopupMenu(TControl* Control) {
  // The control itself is asked first, then its parents outwards; a null control gives false.
  for (TControl* c = Control; c; c = c->Parent())
    if (c->PopupMenu()) return true;
  return false;
}

void InitTextEditModule() {
  const UINT oldMode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  g_richEditLibrary = LoadLibrary(u"RICHED20.DLL");
  // The error mode belongs to the whole process, so the earlier one is put back right after the
  // load.
  SetErrorMode(oldMode);
}

void FinalizeTextEditModule() {
  // Edit windows must be gone by now, since the code of their window class lives in this library.
  // Nulling the handle makes a second call harmless.
  if (g_richEditLibrary) FreeLibrary(g_richEditLibrary);
  g_richEditLibrary = nullptr;
}
