// The text edit: the display value is the inner edit's text; typing completes from lookup items.
#include <algorithm>
#include <memory>
#include <utility>

#include "cx/data/cxVariants.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxEditScopes.h"
#include "cx/editors/cxTextEdit.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/TextChars.h"
#include "platform/win/Input.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomTextEdit)
TRENVIK_PUBLISHED(TcxTextEdit) { PublishTextEditControl(P); }

TClass TcxCustomTextEditProperties::GetContainerClass() { return TcxTextEdit::StaticClass(); }

TcxCustomTextEdit::TcxCustomTextEdit(TComponent* AOwner)
    : TcxCustomTextEdit(AOwner, [](TcxCustomTextEdit* AEdit) -> TCustomEdit* {
        return new TcxCustomInnerTextEdit(AEdit);
      }) {}

TcxCustomTextEdit::TcxCustomTextEdit(TComponent* AOwner, const TcxInnerEditFactory& ACreateInnerEdit)
    : TcxCustomEdit(AOwner) {
  innerEdit_ = ACreateInnerEdit(this);
  InitializeInnerEdit(innerEdit_);
  CreateProperties();
  SetParentColor(false);
  SetWidth(121);
  SetHeight(21);
  CreateLookupData();
  AdjustInnerControl();
}

void TcxCustomTextEdit::CreateLookupData() {
  lookupData_.reset();
  lookupData_ = ActiveProperties()->CreateLookupData(this);
  if (lookupData_) lookupData_->SetOnItemsChanged([this](TObject* Sender) { PropertiesChanged(Sender); });
}

TcxCustomTextEdit::~TcxCustomTextEdit() {
  BeforeDestruction();
  lookupData_.reset();
  ReleaseInnerEdit();
}

void TcxCustomTextEdit::RepositoryItemChanged() {
  inherited::RepositoryItemChanged();
  if (lookupData_) lookupData_->FollowActiveProperties();
}

void TcxCustomTextEdit::PropertiesChanged(TObject* Sender) {
  if (innerEdit_ && Properties()) {
    TcxCustomTextEditProperties* properties = ActiveProperties();
    if (auto* singleLine = dynamic_cast<TcxCustomInnerTextEdit*>(innerEdit_))
      singleLine->SetAlignment(properties->UseLeftAlignmentOnEditing() ? taLeftJustify
                                                                       : properties->Alignment()->Horz());
    innerEdit_->SetAutoSelect(properties->AutoSelect() && !IsInplace());
    // The window control converts every letter the locale knows, as the user types.
    innerEdit_->SetCharCase(properties->CharCase());
    // The selection an edit without the focus kept shows, or hides, at once.
    cxKeepingSelection(innerEdit_, [&] { innerEdit_->SetHideSelection(properties->HideSelection()); });
    innerEdit_->SetMaxLength(properties->MaxLength());
    innerEdit_->SetOEMConvert(properties->OEMConvert());
    innerEdit_->SetPasswordChar(properties->EchoMode() == eemPassword ? u'*' : Char(0));
    innerEdit_->SetReadOnly(properties->ReadOnly());
    if (lookupData_) lookupData_->TextChanged();
    ShowTextOfNewProperties();
  }
  inherited::PropertiesChanged(Sender);
}

void TcxCustomTextEdit::ShowTextOfNewProperties() {
  // A form file's values come in any order: the text read before the case or the items is shown
  // once they are all there (Loaded), as when it came after them.
  // An editor whose text follows a mask or the regional formats shows it again its own way.
  if (IsEditUnavailable() || IsLoading() || !RedisplaysWhenSettingsChange()) return;
  TcxCustomTextEditProperties* properties = ActiveProperties();
  const TcxTextEditingMode mode = properties->GetEditingMode();
  if (mode == temMatchItem || mode == temPickItem) {
    if (!ModifiedAfterEnter()) {
      SynchronizeDisplayValue();
      return;
    }
    // What the user typed stays while it is still valid; else the default text takes its place.
    Variant display = Text();
    if (properties->IsDisplayValueValid(display, IsEditFocused())) return;
    SaveModified();
    const TWeakComponent<TcxCustomTextEdit> self(this);
    DataBinding()->SetDisplayValue(properties->GetDefaultDisplayValue());
    if (self) RestoreModified();
  } else if (!Modified()) {
    // An edit value not yet posted is kept: a data-aware binding would read its field again.
    DataBinding()->UpdateDisplayValue();
  }
}

void TcxCustomTextEdit::SetText(const String& Value) {
  // A form file's text is taken as written, an item or not: the list it is checked against may be
  // filled only later, and an edit turned to a fixed list keeps and writes a text no item has.
  if (lookupData_ && ComponentState().Contains(csLoading)) {
    InternalSetDisplayValue(Variant(Value));
    return;
  }
  SetValidatedText(Value);
}

void TcxCustomTextEdit::SetValidatedText(const String& AText) {
  Variant value = AText;
  SetValidatedDisplayValue(value);
}

bool TcxCustomTextEdit::SetValidatedDisplayValue(Variant& DisplayValue) {
  if (VarIsStr(DisplayValue)) {
    String text = VarToStr(DisplayValue);
    const size_t zero = text.find(u'\0');
    if (zero != String::npos) DisplayValue = text.substr(0, zero);
  }
  if (!ActiveProperties()->IsDisplayValueValid(DisplayValue, IsEditFocused())) return false;
  if (userTextChange_ && !DoEditing()) return false;
  InternalSetDisplayValue(DisplayValue);
  return true;
}

void TcxCustomTextEdit::SetInternalDisplayValue(const Variant& Value) {
  const bool completionShown = completionShown_;
  const TWeakComponent<TcxCustomTextEdit> self(this);
  TScopeExit restoreCompletion([self, completionShown] {
    if (self) self->completionShown_ = completionShown;
  });
  TcxCustomTextEditProperties* properties = ActiveProperties();
  if (lookupData_ && properties->GetEditingMode() == temFreeText) {
    const String text = VarToStr(Value);
    if (!lookupData_->ContainsText(text)) properties->DoNewLookupDisplayText(text);
  }
  inherited::SetInternalDisplayValue(Value);
}

void TcxCustomTextEdit::SetInnerEditDisplayValue(const Variant& Value) {
  const String text = VarToStr(Value);
  if (innerEdit_->Text() != text) innerEdit_->SetText(text);
}

void TcxCustomTextEdit::InternalSetDisplayValue(const Variant& Value) {
  const TWeakComponent<TcxCustomTextEdit> self(this);
  DataBinding()->SetDisplayValue(Value);
  if (!self || userTextChange_) return;
  completionShown_ = false;
  SynchronizeEditValue();
  SetModified(false);
}

void TcxCustomTextEdit::SynchronizeEditValue() {
  const Variant old = EditValue();
  Variant value;
  DisplayToEditValue(innerEdit_->Text(), value, IsEditFocused());
  // The value the edit holds now; events only when it differs.
  const bool changed = VarType(value) != VarType(old) || !cxVariantsEqual(value, old);
  if (changed) {
    // The value's handlers may free the edit.
    const TWeakComponent<TcxCustomTextEdit> self(this);
    SaveModified();
    InternalSetEditValue(value, false);
    if (!self) return;
    RestoreModified();
  }
  if (userTextChange_)
    SetModifiedAfterEnter(true);
  else
    SetModified(false);
}

bool TcxCustomTextEdit::WholeTextSelected() {
  const int length = innerEdit_ ? static_cast<int>(Text().length()) : 0;
  return length > 0 && IsEditFocused() && SelStart() == 0 && SelLength() == length;
}

void TcxCustomTextEdit::RedisplayInNewFormat(bool AWholeSelected) {
  SynchronizeDisplayValue();
  if (AWholeSelected) SelectAll();
}

void TcxCustomTextEdit::EnvironmentChanged() {
  inherited::EnvironmentChanged();
  if (HandleAllocated() && Focused() && !ModifiedAfterEnter() && RedisplaysWhenSettingsChange()) RedisplayInNewFormat();
}

void TcxCustomTextEdit::SynchronizeDisplayValue() {
  // Reformatting the text being typed would move the caret away from the keys still to come (and
  // replace a number still being typed, such as a lone minus or "1,2", by the value read from it).
  if (!innerEdit_ || innerTextChanging_) return;
  Variant value = EditValue();
  Variant display;
  TcxCustomTextEditProperties* properties = ActiveProperties();
  // The edit's own preparation: an edit may show its value otherwise than its properties do in a cell.
  if (properties->IsEditValueValid(value, IsEditFocused()))
    PrepareDisplayValue(value, display, IsEditFocused());
  else if (IsEditFocused())
    display = properties->GetDefaultDisplayValue();
  else if (VarType(value) == varDate)
    display = DateTimeToStr(value.AsDouble());
  else
    display = VarToStr(value);
  SaveModified();
  // The shown text's OnChange may free the edit.
  const TWeakComponent<TcxCustomTextEdit> self(this);
  {
    TcxFlagScope showing(showingEditValue_, self);
    DataBinding()->SetDisplayValue(display);
  }
  if (!self) return;
  RestoreModified();
  completionShown_ = false;
  UpdateDrawValue();
}

bool TcxCustomTextEdit::InnerEditDrawsText() {
  if (!Properties()) return true;
  return Focused() || ActiveProperties()->Alignment()->Horz() == taLeftJustify;
}

void TcxCustomTextEdit::UpdateDrawValue() {
  if (!HandleAllocated() || cxContainerDestroying(this)) return;
  CalculateViewInfoAtCursor();
  if (UpdateInnerEditRegion() || !InnerEditDrawsText()) Invalidate();
}

bool TcxCustomTextEdit::UpdateInnerEditRegion() {
  // An alignment put off (while loading, or disabled) comes back as a whole realignment, which
  // sets no region: the region is not taken as set until it can be.
  if (!innerEdit_->HandleAllocated() || ComponentState().Contains(csLoading) || AlignDisabled()) return false;
  const bool hide = !InnerEditDrawsText();
  // A window made again (a new alignment) starts without a region.
  if (hide == innerEditHidden_ && innerEdit_->Handle() == regionWindow_) return false;
  innerEditHidden_ = hide;
  regionWindow_ = innerEdit_->Handle();
  AlignControl(innerEdit_);
  // Shown again, the inner window draws its text over what the edit drew there while it was hidden.
  if (!hide) innerEdit_->Invalidate();
  return true;
}

void TcxCustomTextEdit::AdjustInnerEditPosition() {
  inherited::AdjustInnerEditPosition();
  UpdateInnerEditRegion();
}

void TcxCustomTextEdit::GetInnerControlVisibleRect(const RECT& AAlignRect, TControl* AControl,
                                                   std::unique_ptr<RECT>& AVisibleRect) {
  if (AControl == innerEdit_ && !InnerEditDrawsText())
    AVisibleRect = std::make_unique<RECT>();
  else
    inherited::GetInnerControlVisibleRect(AAlignRect, AControl, AVisibleRect);
}

void TcxCustomTextEdit::ChangeHandler(TObject* Sender) {
  // The change's handlers may free the edit: its flags are then left alone.
  const TWeakComponent<TcxCustomTextEdit> self(this);
  TcxFlagScope change(innerTextChanging_, self);
  if (userTextChange_ || (Focused() && !showingEditValue_)) {
    TcxFlagScope userChange(userTextChange_, self);
    SynchronizeEditValue();
  }
  if (self) inherited::ChangeHandler(Sender);
}

bool TcxCustomTextEdit::CanKeyDownModifyEdit(WORD Key, TShiftState Shift) {
  return Key == VK_DELETE || (Key == VK_INSERT && Shift.Contains(ssShift));
}

bool TcxCustomTextEdit::CanKeyPressModifyEdit(Char Key) {
  return Key == 22 || Key == 24 || Key == 8 || (Key >= 32 && Key <= 255) || Key > 255;
}

void TcxCustomTextEdit::DoEditKeyDown(WORD& Key, TShiftState Shift) {
  // The keyboard's paste and cut go the edit's way (its checks, its mask), never straight into the
  // window control.
  const TShiftState modifiers = Shift * TShiftState{ssShift, ssCtrl, ssAlt};
  const bool paste = (Key == 'V' && modifiers == TShiftState{ssCtrl}) ||
                     (Key == VK_INSERT && modifiers == TShiftState{ssShift});
  // The cut too (its own way: a mask blanks the positions it cuts, a read-only edit only copies).
  const bool cut = (Key == 'X' && modifiers == TShiftState{ssCtrl}) ||
                   (Key == VK_DELETE && modifiers == TShiftState{ssShift} && innerEdit_->SelLength() > 0);
  if (paste || cut) {
    Key = 0;
    if (HandleAllocated()) SendMessage(Handle(), paste ? WM_PASTE : WM_CUT, 0, 0);
    return;
  }
  const bool hadCompletion = completionShown_;
  const WORD key = Key;
  // Esc and Enter revert and validate, whose handlers may free the edit.
  const TWeakComponent<TcxCustomTextEdit> self(this);
  inherited::DoEditKeyDown(Key, Shift);
  if (!self) {
    Key = 0;
    return;
  }
  if (key == VK_RETURN && hadCompletion) SelectAll();
  if (Key == VK_LEFT || Key == VK_RIGHT || Key == VK_DELETE || Key == VK_END) completionShown_ = false;
  // One line has no use for them: a grid around an in-place editor moves its focus with them.
  const bool verticalKey = Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT;
  if (verticalKey && !ActiveProperties()->IsMultiLine()) {
    if (OnInplaceKeyDown) OnInplaceKeyDown(this, Key, Shift);
    Key = 0;
  }
}

bool TcxCustomTextEdit::LocateCompletion(const String& ASearch) {
  if (!lookupData_) return false;
  String text = ASearch, tail;
  if (!lookupData_->Locate(text, tail, false, false)) return false;
  // The completed text's OnChange may free the edit: it is then located, and nothing more.
  const TWeakComponent<TcxCustomTextEdit> self(this);
  innerEdit_->SetText(text + tail);
  if (!self) return true;
  innerEdit_->SetSelStart(static_cast<int>(text.size()));
  innerEdit_->SetSelLength(static_cast<int>(tail.size()));
  completionShown_ = !tail.empty();
  return true;
}

void TcxCustomTextEdit::DoEditKeyPress(Char& Key) {
  const TWeakComponent<TcxCustomTextEdit> self(this);
  inherited::DoEditKeyPress(Key);
  if (!self) Key = 0;
  if (Key == 0) return;
  TcxFlagScope userChange(userTextChange_, self);
  const String text = innerEdit_->Text();
  const int selStart = innerEdit_->SelStart();
  const int selLength = innerEdit_->SelLength();
  // Completion only while typing at the end of the text (or over a selected tail).
  const bool atEnd = selLength > 0 || selStart == static_cast<int>(text.size());
  if (Key == 8 && completionShown_) {
    Key = 0;
    EraseLastTypedCharacter(text.substr(0, selStart));
    return;
  }
  // A character outside the basic plane completes once, when its second half follows its first.
  const bool wholeChar = EndsTypedChar(std::u16string_view(text).substr(0, static_cast<size_t>(selStart)), Key);
  if (Key > 31 && wholeChar && lookupData_ && ActiveProperties()->LookupItems()->Count() > 0 && atEnd) {
    const String search = text.substr(0, selStart) + Key;
    const int maxLength = ActiveProperties()->MaxLength();
    if ((maxLength == 0 || static_cast<int>(search.size()) <= maxLength) && LocateCompletion(search)) {
      Key = 0;
      return;
    }
    completionShown_ = false;
  }
}

// Backspace over a completion takes the completed tail and the last typed character, then completes
// the shorter prefix again.
void TcxCustomTextEdit::EraseLastTypedCharacter(String ATyped) {
  ATyped = WithoutLastChar(ATyped);
  if (!ATyped.empty() && LocateCompletion(ATyped)) return;
  completionShown_ = false;
  const TWeakComponent<TcxCustomTextEdit> self(this);
  innerEdit_->SetText(ATyped);
  if (self) innerEdit_->SetSelStart(static_cast<int>(ATyped.size()));
}

void TcxCustomTextEdit::CopyToClipboard() {
  const TcxTextEditingMode mode = ActiveProperties()->GetEditingMode();
  if (mode == temPickItem || mode == temNoText) innerEdit_->SelectAll();
  if (innerEdit_->SelLength() > 0) innerEdit_->CopyToClipboard();
}

void TcxCustomTextEdit::CutToClipboard() {
  // A handler of the change may free the edit.
  const TWeakComponent<TcxCustomTextEdit> self(this);
  TcxFlagScope userChange(userTextChange_, self);
  // An editor that refuses the edit (its OnEditing, a field it may not change) still copies.
  const bool canEdit = DoEditing();
  if (!self) return;
  if (canEdit)
    innerEdit_->CutToClipboard();
  else
    innerEdit_->CopyToClipboard();
}

void TcxCustomTextEdit::PasteFromClipboard() {
  String clip;
  if (!GetClipboardText(Handle(), &clip)) return;
  // A handler of the change may free the edit.
  const TWeakComponent<TcxCustomTextEdit> self(this);
  TcxFlagScope userChange(userTextChange_, self);
  const int maxLength = ActiveProperties()->MaxLength();
  const String text = innerEdit_->Text();
  const int selStart = innerEdit_->SelStart();
  const int selLength = innerEdit_->SelLength();
  const TcxTextEditingMode mode = ActiveProperties()->GetEditingMode();
  if (mode == temMatchItem || mode == temPickItem) {
    // A list's text: a paste that would leave no item of it is refused, the text left unchanged.
    Variant pasted = text.substr(0, selStart) + clip + text.substr(selStart + selLength);
    if (ActiveProperties()->IsDisplayValueValid(pasted, true) && DoEditing()) innerEdit_->SetSelText(clip);
    return;
  }
  if (maxLength == 0) {
    if (DoEditing()) innerEdit_->SetSelText(clip);
    return;
  }
  // A paste longer than the limit is cut, never refused, and never inside a character.
  String result = text.substr(0, selStart) + clip + text.substr(selStart + selLength);
  if (static_cast<int>(result.size()) > maxLength) result.resize(CharStartAtOrBefore(result, maxLength));
  const int caret = CharStartAtOrBefore(result, std::min(selStart + static_cast<int>(clip.size()),
                                                         static_cast<int>(result.size())));
  Variant value = result;
  if (SetValidatedDisplayValue(value) && self) {
    innerEdit_->SetSelStart(caret);
    innerEdit_->SetSelLength(0);
  }
}
