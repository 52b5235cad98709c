/*
 * Edits the text of a multi-line rich edit as a whole and line by line. The line list stores no
 * text: counts, reads and edits of single lines are messages to the memo's window, so without a
 * window the list counts zero lines and such edits do nothing. Reading or setting the whole text
 * goes through the memo and needs no window. The properties that CreateParams turns into window
 * styles recreate an existing window when they change. Enter passes WMGetDlgCode, then WndProc,
 * then KeyDown, and each of them can settle what becomes of it.
 */
#include "dx/editors/dxMemoEdit.h"

#include "dx/editors/dxContainer.h"
#include "platform/classes/Published.h"
#include "platform/win/Windows.h"

namespace {

// CR LF, a lone CR or a lone LF all become CR LF.
String NormalisedLineBreaks(const String& Value) {
  String result;
  result.reserve(Value.size());
  for (size_t i = 0; i < Value.size(); ++i) {
    const Char c = Value[i];
    if (c == u'\r' || c == u'\n') {
      result += u"\r\n";
      // The LF of a pair is skipped here, so CR LF gives one break. CR CR LF gives two, because
      // the first CR is followed by another CR and stands alone.
      if (c == u'\r' && i + 1 < Value.size() && Value[i + 1] == u'\n') ++i;
    } else {
      result.push_back(c);
    }
  }
  return result;
}

}  // namespace

// --- TdxMemoStrings ---

TRENVIK_IMPLEMENT_CLASS(TdxMemoStrings)

HWND TdxMemoStrings::Window() const {
  // Null when there is no memo or no window yet. The helpers below send without testing for it, so
  // their callers check first.
  return memo_ && memo_->HandleAllocated() ? memo_->Handle() : nullptr;
}

// Character position at which a line begins, or -1 when the window has no such line. The message
// takes -1 as the caret's line, which is why callers turn negative indexes away.
int TdxMemoStrings::LineStart(int Index) const {
  return static_cast<int>(SendMessage(Window(), EM_LINEINDEX, static_cast<WPARAM>(Index), 0));
}

int TdxMemoStrings::LineLength(int Index) const {
  // EM_LINELENGTH wants a character position inside the line, not a line number, and leaves the
  // break out of the result.
  return static_cast<int>(SendMessage(Window(), EM_LINELENGTH, static_cast<WPARAM>(LineStart(Index)), 0));
}

// Works through the window's selection, so the user's selection is lost. Equal positions insert
// and an empty Text deletes; FALSE keeps the edit out of the undo buffer.
void TdxMemoStrings::ReplaceRange(int Start, int End, const String& Text) const {
  SendMessage(Window(), EM_SETSEL, static_cast<WPARAM>(Start), End);
  SendMessage(Window(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Text.c_str()));
}

// Counts the lines as the window breaks them, so with word wrap a long paragraph counts several
// times. The window reports at least one line: an empty text gives 1 and becomes 0 here, and "a",
// break, "b", break gives 3 and becomes 2. At most one empty line is taken off the end.
int TdxMemoStrings::GetCount() const {
  HWND h = Window();
  if (!h) return 0;
  int count = static_cast<int>(SendMessage(h, EM_GETLINECOUNT, 0, 0));
  if (count > 0) {
    const int start = LineStart(count - 1);
    const int length = static_cast<int>(SendMessage(h, EM_LINELENGTH, static_cast<WPARAM>(start), 0));
    const int textLength = GetWindowTextLength(h);
    if (length == 0 || start >= textLength) --count;  // the empty line after a final break
  }
  return count;
}

String TdxMemoStrings::Get(int Index) const {
  HWND h = Window();
  // A bad index gives an empty string, not an exception.
  if (!h || Index < 0 || Index >= GetCount()) return String();
  // As long as the line is: no fixed buffer cuts long lines.
  const int length = LineLength(Index);
  String line;
  if (length > 0 && length <= 0xFFFF) {
    line.assign(static_cast<size_t>(length) + 1, u'\0');
    // EM_GETLINE reads the buffer's capacity from its first 16-bit word, so the length must be
    // stored there before the call. The same word sets the 0xFFFF limit of this branch.
    line[0] = static_cast<Char>(length);
    const int got = static_cast<int>(SendMessage(h, EM_GETLINE, static_cast<WPARAM>(Index),
                                                 reinterpret_cast<LPARAM>(line.data())));
    // The message returns how many characters it copied and adds no terminator, so the string is
    // cut to that count.
    line.resize(static_cast<size_t>(std::max(got, 0)));
  } else if (length > 0) {
    line = GetWindowTextString(h).substr(static_cast<size_t>(LineStart(Index)), static_cast<size_t>(length));
  }
  while (!line.empty() && (line.back() == u'\r' || line.back() == u'\n')) line.pop_back();
  return line;
}

void TdxMemoStrings::Put(int Index, const String& S) {
  if (!Window() || Index < 0 || Index >= GetCount()) return;
  const int start = LineStart(Index);
  ReplaceRange(start, start + LineLength(Index), S);
}

void TdxMemoStrings::Insert(int Index, const String& S) {
  if (!Window() || Index < 0) return;
  // -1 here means that the window has no line Index, which is the case of adding after the last
  // line.
  int p = LineStart(Index);
  String text;
  // The break is CR LF, as Enter and SetWholeText give it: a lone CR would reach the stored text.
  if (p >= 0) {  // the window has that line (the empty one after a final break too)
    // The new line brings its own break and pushes the old line down: "x" inserted at 1 into "a",
    // "b" goes in front of "b" and gives "a", "x", "b".
    text = S + u"\r\n";
  } else {
    // One past the last line: after the last line, unless that line is empty or missing.
    if (Index == 0) return;
    p = LineStart(Index - 1);
    if (p < 0) return;
    const int length = LineLength(Index - 1);
    if (length == 0) return;
    p += length;
    text = u"\r\n" + S;
  }
  ReplaceRange(p, p, text);
}

void TdxMemoStrings::Delete(int Index) {
  if (!Window() || Index < 0 || Index >= GetCount()) return;
  const int start = LineStart(Index);
  const int next = Index + 1 < static_cast<int>(SendMessage(Window(), EM_GETLINECOUNT, 0, 0)) ? LineStart(Index + 1) : -1;
  const int end = next >= 0 ? next : start + LineLength(Index);
  ReplaceRange(start, end, String());
}

void TdxMemoStrings::Clear() {
  if (memo_) memo_->SetText(String());
}

// Turns painting off for a run of edits. WM_SETREDRAW does not repaint when it turns drawing on
// again, so the end of the run refreshes the memo and then reports the text change.
void TdxMemoStrings::SetUpdating(bool Updating) {
  if (!memo_ || !memo_->Showing() || !Window()) return;
  SendMessage(Window(), WM_SETREDRAW, !Updating, 0);
  if (!Updating) {
    memo_->Refresh();
    memo_->Perform(CM_TEXTCHANGED, 0, 0);
  }
}

String TdxMemoStrings::GetTextStr() const { return memo_ ? memo_->Text() : String(); }

void TdxMemoStrings::SetTextStr(const String& Value) {
  // Takes the memo's route for whole texts, so breaks of any kind in Value arrive as CR LF.
  if (memo_) memo_->SetWholeText(Value);
}

// --- TdxInplaceMemoEdit ---

TRENVIK_PUBLISHED(TdxInplaceMemoEdit) {
  // A memo is made without auto-size and with the selection bar: those are its stream defaults.
  P.Property("AutoSize", &TdxInplaceMemoEdit::AutoSize, &TdxInplaceMemoEdit::SetAutoSize).Default(false);
  P.Property("SelectionBar", &TdxInplaceMemoEdit::SelectionBar, &TdxInplaceMemoEdit::SetSelectionBar)
      .Default(true);
  P.Property("HideScrollBars", &TdxInplaceMemoEdit::HideScrollBars, &TdxInplaceMemoEdit::SetHideScrollBars)
      .Default(true);
  P.Property("ScrollBars", &TdxInplaceMemoEdit::ScrollBars, &TdxInplaceMemoEdit::SetScrollBars).Default(ssNone);
  P.Property("WantReturns", &TdxInplaceMemoEdit::WantReturns, &TdxInplaceMemoEdit::SetWantReturns).Default(true);
  P.Property("WantTabs", &TdxInplaceMemoEdit::WantTabs, &TdxInplaceMemoEdit::SetWantTabs).Default(false);
  P.Property("WordWrap", &TdxInplaceMemoEdit::WordWrap, &TdxInplaceMemoEdit::SetWordWrap).Default(true);
}

TRENVIK_MESSAGE_MAP(TdxInplaceMemoEdit) { M.On(WM_GETDLGCODE, &TdxInplaceMemoEdit::WMGetDlgCode); }

TdxInplaceEditClass TdxInplaceMemoEdit::StaticEditClass() {
  // Built on the first call, so it is ready whenever a constructor uses it as its default
  // argument. Later calls return the same address.
  static const TdxEditClassOf<TdxInplaceMemoEdit, TdxTextEditMetaClass> c("TdxInplaceMemoEdit");
  return &c;
}

TdxInplaceMemoEdit::TdxInplaceMemoEdit(TComponent* AOwner, TdxInplaceEditClass Class)
    : TdxInplaceTextEdit(AOwner, Class), lines_(std::make_unique<TdxMemoStrings>(this)) {
  SetBounds(Left(), Top(), 185, 89);
  // Only a memo that stands on its own gives up auto-select; one used in place keeps the inherited
  // setting.
  if (!IsInplace()) SetAutoSelect(false);
  SetAutoSize(false);
  SetSelectionBar(true);
}

TdxInplaceMemoEdit::~TdxInplaceMemoEdit() = default;

void TdxInplaceMemoEdit::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.Style |= ES_MULTILINE;
  // A multi-line edit wraps at its right edge only when it lacks ES_AUTOHSCROLL, so the bit is
  // taken out of the inherited style.
  if (wordWrap_) Params.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
  if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) Params.Style |= WS_HSCROLL;
  if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) Params.Style |= WS_VSCROLL;
  // With this style the rich edit shows a scroll bar it does not need as disabled instead of
  // hiding it.
  if (!hideScrollBars_) Params.Style |= ES_DISABLENOSCROLL;
}

void TdxInplaceMemoEdit::CreateWnd() {
  // The rich edit may size itself while it is made; the editor keeps its bounds.
  const RECT bounds = BoundsRect();
  inherited::CreateWnd();
  SetBoundsRect(bounds);
}

std::unique_ptr<TdxEditViewData> TdxInplaceMemoEdit::CreateViewData(bool FromDefinition) {
  auto v = inherited::CreateViewData(FromDefinition);
  v->VertAlignment = dxVertMultiLine;
  return v;
}

void TdxInplaceMemoEdit::SelectAll() {
  inherited::SelectAll();
  if (IsInplace() && HandleAllocated()) {
    const int first = static_cast<int>(SendMessage(WindowHandle(), EM_GETFIRSTVISIBLELINE, 0, 0));
    SendMessage(WindowHandle(), EM_LINESCROLL, 0, -first);
  }
}

void TdxInplaceMemoEdit::Loaded() {
  inherited::Loaded();
  // Must follow the inherited call, so that values set while loading do not count as an edit.
  SetModified(false);
}

void TdxInplaceMemoEdit::SetTextValue(const String& Value) {
  // With a window, an empty text is set before the new one. The flag lets a call that comes back
  // here during the emptying go straight to the last line instead of emptying again, and the local
  // object resets it even when the inherited call throws.
  if (HandleAllocated() && !clearing_) {
    struct TClearing {
      bool& flag;
      ~TClearing() { flag = false; }
    } clearing{clearing_ = true};
    inherited::SetTextValue(String());
  }
  inherited::SetTextValue(Value);
}

void TdxInplaceMemoEdit::SetWholeText(const String& Value) {
  const String text = NormalisedLineBreaks(Value);
  HWND h = HandleAllocated() ? WindowHandle() : nullptr;
  const LRESULT mask = h ? SendMessage(h, EM_GETEVENTMASK, 0, 0) : 0;
  // Stops the window's own change notification, since the change is reported by CM_TEXTCHANGED
  // below.
  if (h) SendMessage(h, EM_SETEVENTMASK, 0, mask & ~static_cast<LRESULT>(ENM_CHANGE));
  // Puts the old event mask back on every way out: equal text, refused text and success. It runs
  // after CM_TEXTCHANGED has been handled.
  struct TRestoreMask {
    HWND h;
    LRESULT mask;
    ~TRestoreMask() {
      if (h) SendMessage(h, EM_SETEVENTMASK, 0, mask);
    }
  } restore{h, mask};
  // Compared after the breaks are unified, so a text that differs only in its kind of break
  // changes nothing and reports nothing.
  if (text == Text()) return;
  if (h && !SetWindowText(h, text.c_str())) throw EInvalidOperation("Text exceeds memo capacity");
  if (!h) TdxInplaceTextEdit::SetText(text);
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TdxInplaceMemoEdit::KeyDown(WORD& Key, TShiftState Shift) {
  const bool ctrl = Shift.Contains(ssCtrl);
  TCustomdxContainer* container = GetContainer();
  if (Key == VK_RETURN && IsEditable() && !ctrl) {
    // The line break is sent to the window at once and the key is then cleared. When the text may
    // not be modified, Enter is swallowed without effect.
    if (CanModify()) SendMessage(Handle(), WM_CHAR, u'\r', 0);
    Key = 0;
    return;
  }
  const bool vertical = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
  // An empty text is selected whole too: the key leaves an empty cell.
  if (vertical && !(Shift.Empty() && GetSelectionLength() == GetEditTextLength())) {
    if (container) container->DoEditKeyDown(Key, Shift);
    return;  // the window moves the caret
  }
  if (Key == VK_TAB && wantTabs_) {
    // Skips the inherited Tab handling; the container may still look at the key first.
    if (container) container->DoEditKeyDown(Key, Shift);
    return;
  }
  inherited::KeyDown(Key, Shift);
}

void TdxInplaceMemoEdit::WndProc(TMessage& Message) {
  if (Message.Msg == WM_KEYDOWN && Message.WParam == VK_RETURN && !wantReturns_) {
    const bool ctrl = GetKeyState(VK_CONTROL) & 0x8000, alt = GetKeyState(VK_MENU) & 0x8000;
    // Ctrl+Enter without Alt is let through to the window even though plain Enter is not wanted.
    if (!(ctrl && !alt)) {
      // The form's default button acts on Enter; the line break Enter already queued is dropped,
      // or it would reach the window after all.
      RemovePendingMessage(Handle(), WM_CHAR);
      if (Parent() && Parent()->HandleAllocated())
        SendMessage(Parent()->Handle(), WM_KEYDOWN, Message.WParam, Message.LParam);
      return;
    }
  }
  inherited::WndProc(Message);
}

void TdxInplaceMemoEdit::WMGetDlgCode(TMessage& Message) {
  // The inherited answer must come first, because the lines below only add or remove bits in it.
  // DLGC_WANTTAB keeps Tab from moving the focus, and without DLGC_WANTALLKEYS Enter is left to
  // the dialog.
  inherited::Dispatch(Message);
  if (wantTabs_) Message.Result |= DLGC_WANTTAB;
  if (!wantReturns_) Message.Result &= ~DLGC_WANTALLKEYS;
}

void TdxInplaceMemoEdit::SetHideScrollBars(bool Value) {
  if (hideScrollBars_ == Value) return;
  hideScrollBars_ = Value;
  // The style is read only while the window is made, so an existing window must be made again. The
  // equality test above spares that when nothing changes.
  if (HandleAllocated()) RecreateWnd();
}

void TdxInplaceMemoEdit::SetScrollBars(TScrollStyle Value) {
  if (scrollBars_ == Value) return;
  scrollBars_ = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TdxInplaceMemoEdit::SetWordWrap(bool Value) {
  if (wordWrap_ == Value) return;
  wordWrap_ = Value;
  if (HandleAllocated()) RecreateWnd();
}
