// The memo editor, its properties and its inner multi-line control.
#include "cx/editors/cxMemo.h"

#include <algorithm>

#include "cx/data/cxVariants.h"
#include "cx/editors/cxEditPublishing.h"
#include "platform/rtl/TextChars.h"
#include "platform/win/Input.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomMemoProperties)
using MemoProps = TcxCustomMemoProperties;

TRENVIK_PUBLISHED(TcxMemoProperties) {
  P.Property("Alignment", &MemoProps::HorzAlignment, &MemoProps::SetHorzAlignment)
      .NoDefault()
      .Stored(&MemoProps::IsHorzAlignmentStored);
  PublishAutoSelect(P, false);
  PublishCharCase(P);
  PublishHideSelection(P);
  PublishMaxLength(P);
  PublishOEMConvert(P);
  PublishReadOnly(P);
  // These defaults repeat the field initialisers of the properties class, so the two have to be
  // changed together.
  P.Property("ScrollBars", &MemoProps::ScrollBars, &MemoProps::SetScrollBars).Default(ssNone);
  P.Property("WantReturns", &MemoProps::WantReturns, &MemoProps::SetWantReturns).Default(true);
  P.Property("WantTabs", &MemoProps::WantTabs, &MemoProps::SetWantTabs).Default(false);
  P.Property("WordWrap", &MemoProps::WordWrap, &MemoProps::SetWordWrap).Default(true);
  PublishEditValueEvents(P);
}
TRENVIK_IMPLEMENT_CLASS(TcxCustomInnerMemo)
TRENVIK_IMPLEMENT_CLASS(TcxCustomMemo)
TRENVIK_PUBLISHED(TcxMemo) {
  PublishEditControl(P, false);
  // Lines read from a form go straight into the inner memo; ReadState makes them the edit value
  // afterwards.
  P.Property("Lines", &TcxCustomMemo::Lines, &TcxCustomMemo::SetLines);
}

namespace {
// Counted in UTF-16 units, not in characters.
constexpr size_t kMaxDisplayTextLength = 250;
}  // namespace

// --- Properties ---

TcxCustomMemoProperties::TcxCustomMemoProperties(TPersistent* AOwner) : TcxCustomTextEditProperties(AOwner) {
  Alignment()->SetVert(taTopJustify);
  SetAutoSelect(false);
}

void TcxCustomMemoProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomMemoProperties*>(Source);
  // A source of another kind has no scroll bar, return, tab or wrap settings to give, so these
  // four keep their values.
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // Each setter that changes something calls Changed, so the copying is bracketed to be one
  // update.
  BeginUpdate();
  inherited::Assign(Source);
  SetScrollBars(source->ScrollBars());
  SetWantReturns(source->WantReturns());
  SetWantTabs(source->WantTabs());
  SetWordWrap(source->WordWrap());
  EndUpdate();
}

TClass TcxCustomMemoProperties::GetContainerClass() { return TcxMemo::StaticClass(); }

String TcxCustomMemoProperties::GetDisplayText(const Variant& AEditValue, bool AFullText) {
  String text = inherited::GetDisplayText(AEditValue, AFullText);
  if (AFullText) return text;
  // The length is cut before the line break is looked for, which keeps the search short for a huge
  // text. A surrogate pair lying across index 250 is left out whole, giving 249 units. A text that
  // begins with a line break shows as empty.
  const String head = text.size() > kMaxDisplayTextLength
                          ? text.substr(0, CharStartAtOrBefore(text, static_cast<int>(kMaxDisplayTextLength)))
                          : text;
  const size_t lineEnd = head.find_first_of(u"\r\n");
  return lineEnd == String::npos ? head : head.substr(0, lineEnd);
}

// --- Inner memo ---

TcxCustomInnerMemo::TcxCustomInnerMemo(TcxCustomTextEdit* AOwner) : inherited(AOwner) {
  SetTabStop(false);
  SetBorderStyle(bsNone);
  SetParentColor(true);
  SetParentFont(true);
}

TcxCustomMemo* TcxCustomInnerMemo::Memo() const { return static_cast<TcxCustomMemo*>(Owner()); }

void TcxCustomInnerMemo::KeyDown(WORD& Key, TShiftState Shift) {
  // The key's handlers (a paste's OnChange) may free the memo, and this control with it.
  const TWeakComponent<TControl> self(this);
  inherited::KeyDown(Key, Shift);
  if (!self) return;
  // A key may have scrolled the text.
  if (TcxCustomMemo* memo = Memo()) memo->PostScrollBarsRefresh();
}

// A tab is dropped before the editor sees it unless the memo wants tabs; Enter always passes.
void TcxCustomInnerMemo::KeyPress(Char& Key) {
  if (Key == u'\t' && !Memo()->ActiveProperties()->WantTabs()) Key = 0;
  if (Key != 0) inherited::KeyPress(Key);
}

void TcxCustomInnerMemo::DoEnter() {
  const TWeakComponent<TControl> self(this);
  inherited::DoEnter();
  // The inherited call may run handlers that free this control, so self is tested before
  // AutoSelect touches a member.
  if (self && AutoSelect()) SelectAll();
}

void TcxCustomInnerMemo::KeyUp(WORD& Key, TShiftState Shift) {
  // KeyPress drops the tab character under the same condition, so without WantTabs the editor gets
  // neither the character nor the key's release.
  if (Key == VK_TAB && !Memo()->ActiveProperties()->WantTabs()) Key = 0;
  if (Key != 0) inherited::KeyUp(Key, Shift);
}

// An LF CR pair is no line break to the native memo: it becomes two, so that the text put in shows
// the lines it meant.
static String cxMemoReplacementWithLineBreaks(const Char* AText) {
  String text = AText ? String(AText) : String();
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == u'\n' && text[i + 1] == u'\r') {
      text.replace(i, 2, u"\r\n\r\n");
      i += 3;
    }
  return text;
}

void TcxCustomInnerMemo::WndProc(TMessage& Message) {
  const bool written = Message.Msg == WM_SETTEXT || Message.Msg == EM_REPLACESEL;
  const TWeakComponent<TControl> self(this);
  if (Message.Msg == EM_REPLACESEL) {
    // The converted text must outlive the inherited call, which reads it through the pointer. The
    // sender's own pointer is put back afterwards, so the message returns as it was given. A null
    // pointer counts as an empty text.
    const LPARAM given = Message.LParam;
    const String text = cxMemoReplacementWithLineBreaks(reinterpret_cast<const Char*>(given));
    Message.LParam = reinterpret_cast<LPARAM>(text.c_str());
    inherited::WndProc(Message);
    Message.LParam = given;
  } else {
    inherited::WndProc(Message);
  }
  // Only these two messages report to the memo, and only if the control survived them. WM_SETTEXT
  // replaces the whole text, EM_REPLACESEL just the selection, and the flag passes on that
  // difference.
  if (written && self)
    if (TcxCustomMemo* memo = Memo()) memo->LinesWritten(Message.Msg == WM_SETTEXT);
}

// --- Editor ---

void TcxCustomMemo::LinesWritten(bool ANewText) {
  // The edit showing its own value, or a change it synchronised already (typed, pasted), leaves the
  // text equal to the value.
  if (IsEditUnavailable() || IsDestroying()) return;
  const String text = Text();
  // A null value reads as an empty string here, so writing an empty text to a memo without a value
  // leaves it null.
  if (VarToStr(EditValue()) == text) return;
  if (ANewText)
    SetEditValue(text);
  else
    StoreEditValue(text);
}

TcxCustomMemo::TcxCustomMemo(TComponent* AOwner)
    : TcxCustomTextEdit(AOwner, [](TcxCustomTextEdit* AEdit) -> TCustomEdit* {
        // The base constructor calls this, so the inner memo exists before the body below runs;
        // Lines and InnerMemo depend on it.
        return new TcxCustomInnerMemo(AEdit);
      }) {
  CreateProperties();
  SetAutoSize(false);
  SetWidth(185);
  SetHeight(89);
  // Needs the properties made by CreateProperties above, as without them the inner memo would be
  // given no settings. Later changes take the same path.
  PropertiesChanged(Properties());
}

TClass TcxCustomMemo::GetPropertiesClass() { return TcxMemoProperties::StaticClass(); }

bool TcxCustomMemo::CanKeyDownModifyEdit(WORD Key, TShiftState Shift) {
  if (inherited::CanKeyDownModifyEdit(Key, Shift)) return true;
  TcxCustomMemoProperties* properties = ActiveProperties();
  // Ctrl+Enter breaks the line even when WantReturns is off, so it counts as a modifying key in
  // both cases.
  if (Key == VK_RETURN) return properties->WantReturns() || Shift.Contains(ssCtrl);
  return Key == VK_TAB && properties->WantTabs();
}

bool TcxCustomMemo::CanKeyPressModifyEdit(Char Key) {
  if (inherited::CanKeyPressModifyEdit(Key)) return true;
  TcxCustomMemoProperties* properties = ActiveProperties();
  // Ctrl+Enter arrives as a line feed rather than as u'\r', so it is left to the inherited answer.
  return (Key == u'\r' && properties->WantReturns()) || (Key == u'\t' && properties->WantTabs());
}

void TcxCustomMemo::DoEditKeyDown(WORD& Key, TShiftState Shift) {
  inherited::DoEditKeyDown(Key, Shift);
  // Runs after the inherited handler, so a key already set to 0 there is not taken again. Alt is
  // excluded because AltGr reports as Ctrl+Alt and may be typing a character. Setting Key to 0
  // stops further handling; an empty memo lets the key through.
  if (Key == 'A' && Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt) && Lines()->Count() > 0) {
    SelectAll();
    Key = 0;
  }
}

void TcxCustomMemo::ReadState(TReader* Reader) {
  inherited::ReadState(Reader);
  // Without lines the value is left alone, instead of being replaced by an empty string.
  if (Lines()->Count() > 0) SetEditValue(Text());
}

void TcxCustomMemo::PropertiesChanged(TObject* Sender) {
  // With the inner control or the properties absent, or during destruction, nothing is pushed to
  // the memo and only the inherited part and the refresh request run.
  if (InnerTextEdit() && Properties() && !IsDestroying()) {
    TcxCustomMemoProperties* properties = ActiveProperties();
    TcxCustomInnerMemo* memo = InnerMemo();
    // The memo draws its text itself, so it takes the alignment the single-line inner edit takes.
    memo->KeepingSelection([&] { memo->SetAlignment(properties->Alignment()->Horz()); });
    memo->SetScrollBars(properties->ScrollBars());
    memo->SetWantReturns(properties->WantReturns());
    memo->SetWantTabs(properties->WantTabs());
    memo->SetWordWrap(properties->WordWrap());
  }
  inherited::PropertiesChanged(Sender);
  // Requested last, since the new scroll bar and wrap settings decide which bars there are to
  // mirror.
  PostScrollBarsRefresh();
}

// In a grid cell, Enter is the memo's own key when it would make a new line.
void TcxCustomMemo::KeyDown(WORD& Key, TShiftState Shift) {
  if (IsInplace() && Key == VK_RETURN) {
    const bool ctrl = Shift.Contains(ssCtrl);
    // Plain Enter with WantReturns on and Ctrl+Enter with it off differ here and go to the memo.
    // Ctrl+Enter with it on and plain Enter with it off are equal and take the inherited path, as
    // any other key does.
    if (ctrl != ActiveProperties()->WantReturns()) {
      DoEditKeyDown(Key, Shift);
      return;
    }
  }
  inherited::KeyDown(Key, Shift);
}
