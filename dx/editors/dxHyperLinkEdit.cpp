/*
 * Draws a text editor's value as an underlined, coloured link and opens it by mouse or keyboard.
 * Clicks, double clicks and the shortcut all end in StartLink, which hands over to OnStartLink or
 * else passes text accepted by IsOpenableLink to the shell. ClickStartsLink decides between one
 * click and two, and also sets the hand cursor through the view data. The link font is a derived
 * copy of the editor's font and has to be rebuilt whenever that font or the link colour changes.
 */
#include "dx/editors/dxHyperLinkEdit.h"

#include <utility>

#include "dx/editors/dxEditButtonInput.h"
#include "dx/editors/dxEditorRoutines.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Shell.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxHyperLinkEditViewData)
// The constructor turns AutoSelect off: the stream default says so, or a box set back on would read off.
TRENVIK_PUBLISHED(TdxInplaceHyperLinkEdit) {
  P.Property("AutoSelect", &TdxInplaceHyperLinkEdit::AutoSelect, &TdxInplaceHyperLinkEdit::SetAutoSelect)
      .Default(false);
}

TRENVIK_MESSAGE_MAP(TdxInplaceHyperLinkEdit) { M.On(CM_FONTCHANGED, &TdxInplaceHyperLinkEdit::CMFontChanged); }

namespace {

bool StartsWithNoCase(const String& Text, const String& Prefix) {
  return Text.size() >= Prefix.size() && SameText(Text.substr(0, Prefix.size()), Prefix);
}

}  // namespace

bool IsOpenableLink(const String& Link) {
  const String link = Trim(Link);
  for (Char c : link)
    if (c < 32 || c == 127) return false;
  for (const char16_t* scheme : {u"http://", u"https://", u"mailto:"}) {
    const String prefix(scheme);
    if (StartsWithNoCase(link, prefix) && link.size() > prefix.size()) return true;
  }
  return false;
}

TCursor TdxHyperLinkEditMetaClass::GetCursorAt(int X, int Y, TdxEditViewData* ViewData) const {
  auto* v = dynamic_cast<TdxHyperLinkEditViewData*>(ViewData);
  if (v && v->LinkCursor) return crdxHandPoint;
  return TdxTextEditMetaClass::GetCursorAt(X, Y, ViewData);
}

std::unique_ptr<TdxEditViewData> TdxHyperLinkEditMetaClass::CreateViewDataObject() const {
  return std::make_unique<TdxHyperLinkEditViewData>();
}

TdxInplaceEditClass TdxInplaceHyperLinkEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInplaceHyperLinkEdit, TdxHyperLinkEditMetaClass> c("TdxInplaceHyperLinkEdit");
  return &c;
}

TdxInplaceHyperLinkEdit::TdxInplaceHyperLinkEdit(TComponent* AOwner, TdxInplaceEditClass Class)
    : TdxInplaceTextEdit(AOwner, Class) {
  SetAutoSelect(false);
}

TdxInplaceHyperLinkEdit::~TdxInplaceHyperLinkEdit() = default;

TFont* TdxInplaceHyperLinkEdit::LinkFont() {
  if (!linkFont_) {
    linkFont_ = std::make_unique<TFont>();
    UpdateLinkFont();
  }
  return linkFont_.get();
}

// Assign overwrites style and colour, so it has to come before the underline and the link colour.
// Without a font yet there is nothing to do, as LinkFont() builds it on first use.
void TdxInplaceHyperLinkEdit::UpdateLinkFont() {
  if (!linkFont_) return;
  linkFont_->Assign(Font());
  linkFont_->SetStyle(linkFont_->Style() + TFontStyles{fsUnderline});
  linkFont_->SetColor(linkColor_);
}

void TdxInplaceHyperLinkEdit::SetLinkColor(TColor Value) {
  if (linkColor_ == Value) return;
  linkColor_ = Value;
  UpdateLinkFont();
  ApplyFontColor();
  InvalidateEditor();
}

void TdxInplaceHyperLinkEdit::CMFontChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  UpdateLinkFont();
}

std::unique_ptr<TdxEditViewData> TdxInplaceHyperLinkEdit::CreateViewData(bool FromDefinition) {
  auto v = TdxInplaceTextEdit::CreateViewData(FromDefinition);
  TFont* font = LinkFont();
  // A disabled editor keeps the text colour chosen by the base class.
  if (v->Enabled) v->TextColor = font->Color();
  v->Font = font->Handle();
  // The cast relies on the edit class creating this view data type, as TdxHyperLinkEditMetaClass
  // does.
  static_cast<TdxHyperLinkEditViewData*>(v.get())->LinkCursor = !IsDesigning() && ClickStartsLink();
  return v;
}

// Only an editable editor outside a grid cell with SingleClick off needs a double click, leaving
// single clicks free to place the caret.
bool TdxInplaceHyperLinkEdit::ClickStartsLink() { return SingleClick || IsInplace() || !IsEditable(); }

void TdxInplaceHyperLinkEdit::StartLink() {
  // A handler replaces the default action entirely, including the checks on the text.
  if (OnStartLink) {
    OnStartLink(this);
    return;
  }
  const String link = Trim(Text());
  if (link.empty()) return;
  // Empty text is ignored silently; other text that can't be opened gives a beep.
  if (!IsOpenableLink(link)) {
    MessageBeep(0);
    return;
  }
  TCustomForm* form = GetParentForm(this);
  ShellExecute(form && form->HandleAllocated() ? form->Handle() : nullptr, u"open", link.c_str(), nullptr,
               nullptr, SW_SHOWMAXIMIZED);
}

void TdxInplaceHyperLinkEdit::ActivateByClick() {
  if (!SingleClick) return;
  // Paints what is pending before the link is started.
  if (HandleAllocated()) UpdateWindow(Handle());
  StartLink();
}

void TdxInplaceHyperLinkEdit::SelectAll() {
  if (!IsInplace()) TdxInplaceTextEdit::SelectAll();
}

void TdxInplaceHyperLinkEdit::KeyDown(WORD& Key, TShiftState Shift) {
  const Word shortCut = KeyToShortCut(Key, Shift);
  if (StartKey != 0 && shortCut == StartKey) {
    // The key's WM_CHAR may already be queued; left there, it would still reach the editor as
    // typed input.
    if (HandleAllocated()) RemovePendingMessage(Handle(), WM_CHAR);
    StartLink();
    Key = 0;
    return;
  }
  TdxInplaceTextEdit::KeyDown(Key, Shift);
}

void TdxInplaceHyperLinkEdit::DblClick() {
  TdxInplaceTextEdit::DblClick();
  // Where single clicks start the link, the first release has already done so.
  if (!ClickStartsLink()) StartLink();
}

void TdxInplaceHyperLinkEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) pressedTwice_ = Shift.Contains(ssDouble);
  TdxInplaceTextEdit::MouseDown(Button, Shift, X, Y);
}

void TdxInplaceHyperLinkEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A double click brings two releases; the flag set by the second press makes the second one
  // skip, so the link starts once. It is cleared here for the next click.
  const bool secondRelease = Button == mbLeft && std::exchange(pressedTwice_, false);
  TdxInplaceTextEdit::MouseUp(Button, Shift, X, Y);
  // Releasing outside the client area cancels the click: with a width of 100, X = 99 counts and X
  // = 100 does not.
  const bool inside = X >= 0 && Y >= 0 && X < ClientWidth() && Y < ClientHeight();
  if (Button == mbLeft && inside && ClickStartsLink() && !secondRelease) StartLink();
}
