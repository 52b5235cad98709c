// TCustomMemo: a multi-line edit, and its Lines read and written through the window.
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/classes/StringList.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/WindowRedraw.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Windows.h"

// Presents the text of a multi-line edit control as a list of strings, and sets up the control
// itself. The list keeps no copy of the text: TMemoStrings asks the memo's window through edit
// messages, so line numbers are the control's own and rows made by word wrap count as lines. Edits
// select a range of characters and replace it, which moves the user's selection. TCustomMemo owns
// the list, turns its stored options into window styles in CreateParams, and recreates the window
// when one of those options changes.
TRENVIK_IMPLEMENT_CLASS(TMemoStrings)
TRENVIK_IMPLEMENT_CLASS(TCustomMemo)

TRENVIK_PUBLISHED(TMemo) {
  P.Property("Alignment", &TMemo::Alignment, &TMemo::SetAlignment).Default(taLeftJustify);
  P.Property("BorderStyle", &TMemo::BorderStyle, &TMemo::SetBorderStyle).Default(bsSingle);
  P.Property("HideSelection", &TMemo::HideSelection, &TMemo::SetHideSelection).Default(true);
  P.Property("Lines", &TMemo::Lines, &TMemo::SetLines);
  P.Property("MaxLength", &TMemo::MaxLength, &TMemo::SetMaxLength).Default(0);
  P.Property("OEMConvert", &TMemo::OEMConvert, &TMemo::SetOEMConvert).Default(false);
  P.Property("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly).Default(false);
  P.Property("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars).Default(ssNone);
  P.Property("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns).Default(true);
  P.Property("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs).Default(false);
  P.Property("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap).Default(true);
  P.Event("OnChange", &TMemo::OnChange);
}

namespace {

constexpr const char* kMemoCapacity = "Text exceeds memo capacity";

LRESULT Send(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessage(h, msg, w, l); }

}  // namespace

// --- TMemoStrings ---

HWND TMemoStrings::Wnd() const { return memo_->Handle(); }

int TMemoStrings::GetCount() const {
  HWND h = Wnd();
  // The control counts at least one line even when empty. "a\r\nb\r\n" is three lines to the
  // control, the last one empty, and gives 2 here; an empty memo gives 0.
  int count = static_cast<int>(Send(h, EM_GETLINECOUNT));
  // The empty line after a final line break is no line of the list.
  if (count > 0 && Send(h, EM_LINELENGTH, static_cast<WPARAM>(Send(h, EM_LINEINDEX, count - 1))) == 0)
    --count;
  return count;
}

String TMemoStrings::Get(int Index) const {
  HWND h = Wnd();
  if (Index < 0 || Index >= GetCount()) Error("List index out of bounds (%d)", Index);
  // EM_LINELENGTH takes a character position, not a line number, hence the EM_LINEINDEX inside it.
  int length = static_cast<int>(Send(h, EM_LINELENGTH, static_cast<WPARAM>(Send(h, EM_LINEINDEX, Index))));
  // EM_GETLINE reads the buffer's size from its first character, so the buffer needs room for one
  // even when the line is empty.
  String s(static_cast<size_t>(length) + 1, u'\0');
  s[0] = static_cast<Char>(length + 1);
  int got =
      static_cast<int>(Send(h, EM_GETLINE, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(s.data())));
  // The control adds no terminating null; the count it returns is what cuts off the spare
  // character.
  s.resize(static_cast<size_t>(got));
  return s;
}

void TMemoStrings::Put(int Index, const String& S) {
  HWND h = Wnd();
  int start = static_cast<int>(Send(h, EM_LINEINDEX, static_cast<WPARAM>(Index)));
  if (start < 0) Error("List index out of bounds (%d)", Index);
  int length = static_cast<int>(Send(h, EM_LINELENGTH, static_cast<WPARAM>(start)));
  // Only the characters of the line are selected, so its line break stays and the lines after it
  // keep their numbers.
  Send(h, EM_SETSEL, static_cast<WPARAM>(start), start + length);
  Send(h, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(S.c_str()));
}

void TMemoStrings::Insert(int Index, const String& S) {
  HWND h = Wnd();
  if (Index < 0) Error("List index out of bounds (%d)", Index);
  int before = GetWindowTextLength(h);
  int pos = static_cast<int>(Send(h, EM_LINEINDEX, static_cast<WPARAM>(Index)));
  String line;
  if (pos >= 0) {
    // The new line goes in front of the line now at Index and brings its own break: inserting "a"
    // at 0 in an empty memo gives "a\r\n".
    line = S + u"\r\n";
  } else {
    // After the last line: a line break first unless the text already ends with one.
    if (Index > GetCount()) Error("List index out of bounds (%d)", Index);
    // Appending to "a\r\nb" at Index 2 finds no such line in the control, so "\r\nc" goes in at
    // position 4, the end of the text.
    pos = before;
    String text = GetWindowTextString(h);
    line = (text.empty() || text.back() == u'\n' || text.back() == u'\r') ? S : u"\r\n" + S;
  }
  Send(h, EM_SETSEL, static_cast<WPARAM>(pos), pos);
  Send(h, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(line.c_str()));
  // EM_REPLACESEL returns no result, so text cut off by the control's limit shows only as a length
  // that grew by less than the inserted string.
  if (GetWindowTextLength(h) != before + static_cast<int>(line.size()))
    throw EInvalidOperation(kMemoCapacity);
}

void TMemoStrings::Delete(int Index) {
  HWND h = Wnd();
  int start = static_cast<int>(Send(h, EM_LINEINDEX, static_cast<WPARAM>(Index)));
  // The count check also refuses the empty line after a final break, which has a start position in
  // the control but is not in the list.
  if (start < 0 || Index >= GetCount()) Error("List index out of bounds (%d)", Index);
  int end = static_cast<int>(Send(h, EM_LINEINDEX, static_cast<WPARAM>(Index + 1)));
  if (end < 0) {
    // The last line: its line break before it goes with it.
    end = GetWindowTextLength(h);
    String text = GetWindowTextString(h);
    if (start >= 2 && text[start - 2] == u'\r' && text[start - 1] == u'\n')
      start -= 2;
    else if (start >= 1 && (text[start - 1] == u'\n' || text[start - 1] == u'\r'))
      start -= 1;
  }
  Send(h, EM_SETSEL, static_cast<WPARAM>(start), end);
  Send(h, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u""));
}

void TMemoStrings::Clear() { memo_->SetText(String()); }

String TMemoStrings::GetTextStr() const { return GetWindowTextString(Wnd()); }

void TMemoStrings::SetTextStr(const String& Value) {
  // Line breaks of any kind become CR LF, as the edit control keeps them.
  String text;
  text.reserve(Value.size());
  for (size_t i = 0; i < Value.size(); ++i) {
    if (Value[i] == u'\r' || Value[i] == u'\n') {
      // The LF of a CR LF pair is skipped so that the pair gives one break, not two: "a\rb\r\nc"
      // becomes "a\r\nb\r\nc".
      if (Value[i] == u'\r' && i + 1 < Value.size() && Value[i + 1] == u'\n') ++i;
      text += u"\r\n";
    } else {
      text += Value[i];
    }
  }
  // The comparison comes after the breaks are converted, so "a\nb" counts as equal to a window
  // holding "a\r\nb" and is not set again.
  if (text != GetWindowTextString(Wnd())) memo_->SetText(text);
}

void TMemoStrings::DefineProperties(TFiler* Filer) {
  TStringList held;
  // Filled only for a writer, and from the whole text instead of line by line, so that
  // word-wrapped rows are not stored as separate lines. The write function below refers to this
  // local list and must run before DefineProperties returns.
  if (dynamic_cast<TWriter*>(Filer)) held.SetText(GetTextStr());
  Filer->DefineProperty(
      u"Strings",
      [this](TReader* reader) {
        // Each line ends with a line break, as lines added one by one do.
        String text;
        reader->ReadListBegin();
        while (!reader->EndOfList()) text += reader->ReadString() + u"\r\n";
        reader->ReadListEnd();
        // The lines are gathered first and set in one go; "x" and "y" arrive as "x\r\ny\r\n",
        // which GetCount reports as 2.
        SetTextStr(text);
      },
      [&held](TWriter* writer) {
        writer->WriteListBegin();
        for (int i = 0; i < held.Count(); ++i) writer->WriteString(held.Strings(i));
        writer->WriteListEnd();
      },
      held.Count() > 0);
}

void TMemoStrings::SetUpdating(bool Updating) { SetWindowUpdating(Wnd(), Updating); }

// --- TCustomMemo ---

TRENVIK_MESSAGE_MAP(TCustomMemo) { M.On(WM_GETDLGCODE, &TCustomMemo::WMGetDlgCode); }

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner) {
  SetBounds(Left(), Top(), 185, 89);
  SetAutoSize(false);
  // A memo's height is free, unlike that of a single-line edit fitted to its font.
  SetControlStyle(ControlStyle() - TControlStyle{csFixedHeight});
  lines_ = std::make_unique<TMemoStrings>(this);
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
  // A multi-line edit wraps its lines only without ES_AUTOHSCROLL, so the bit is cleared whatever
  // the inherited styles hold and set again just for an unwrapped memo.
  Params.Style &= ~ES_AUTOHSCROLL;
  if (!wordWrap_) Params.Style |= ES_AUTOHSCROLL;
  if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) Params.Style |= WS_VSCROLL;
  // A bar asked for shows, idle while the lines wrap.
  if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) Params.Style |= WS_HSCROLL;
  if (alignment_ == taRightJustify) Params.Style |= ES_RIGHT;
  if (alignment_ == taCenter) Params.Style |= ES_CENTER;
}

void TCustomMemo::WMGetDlgCode(TMessage& Message) {
  // The inherited answer must come first: the lines below change two bits of its Result and keep
  // the others.
  inherited::Dispatch(Message);
  if (wantTabs_)
    Message.Result |= DLGC_WANTTAB;
  else
    Message.Result &= ~DLGC_WANTTAB;
  if (wantReturns_)
    Message.Result |= DLGC_WANTALLKEYS;
  else
    Message.Result &= ~DLGC_WANTALLKEYS;
}

void TCustomMemo::KeyPress(Char& Key) {
  inherited::KeyPress(Key);
  // Key 0 drops the character. A Return or Tab the memo does not want would otherwise still be
  // typed into the text if it got this far.
  if ((Key == u'\r' && !wantReturns_) || (Key == u'\t' && !wantTabs_)) Key = 0;
}

void TCustomMemo::SetAlignment(TAlignment Value) {
  if (alignment_ == Value) return;
  alignment_ = Value;
  // The alignment is a window style read in CreateParams, so a new value needs a new window; the
  // scroll bars and word wrap work the same way.
  RecreateWnd();
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
  if (scrollBars_ == Value) return;
  scrollBars_ = Value;
  RecreateWnd();
}

void TCustomMemo::SetWordWrap(bool Value) {
  if (wordWrap_ == Value) return;
  wordWrap_ = Value;
  RecreateWnd();
}

POINT TCustomMemo::CaretPos() {
  // EM_GETSEL writes the full 32-bit position here; its return value packs positions into 16 bits
  // each.
  DWORD start = 0;
  SendMessage(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  int line = static_cast<int>(SendMessage(Handle(), EM_LINEFROMCHAR, start, 0));
  int column = static_cast<int>(start) -
               static_cast<int>(SendMessage(Handle(), EM_LINEINDEX, static_cast<WPARAM>(line), 0));
  return POINT{column, line};
}
