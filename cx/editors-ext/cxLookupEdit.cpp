// The lookup edit control: its value is the key, its text the key's record text; posting and the
// list's own moves raise no list change notification.
#include <algorithm>

#include "cx/data/cxVariants.h"
#include "cx/editors-ext/cxLookupEdit.h"
#include "platform/classes/WeakComponent.h"
#include "platform/rtl/TextChars.h"
#include "platform/win/Input.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomLookupEdit)

TcxCustomLookupEdit::TcxCustomLookupEdit(TComponent* AOwner) : TcxCustomComboBox(AOwner) {
  SetWidth(145);
  CreateProperties();
  InitializeLookup();
}

// Freed with its list dropped down, the edit closes the list first: the window's closing is not
// heard once the edit goes, and properties that outlive it (a repository item's) would keep the list
// locked, its handlers on this edit's lookup data, and the list's source changed for the drop-down.
TcxCustomLookupEdit::~TcxCustomLookupEdit() {
  if (TcxCustomLookupEditLookupData* lookup = EditLookupData(); lookup && lookup->PopupActive()) lookup->CloseList();
}

void TcxCustomLookupEdit::InitializeLookup() {
  CreateLookupData();
  LookupData()->SetOnItemSelected([this](TObject*) { LookupItemSelected(); });
  PropertiesChanged(Properties());
}

void TcxCustomLookupEdit::Loaded() {
  inherited::Loaded();
  // The list field index was read as given, the columns perhaps after it.
  ActiveProperties()->CheckListFieldIndex();
}

void TcxCustomLookupEdit::BeginPosting() {
  ActiveProperties()->LockChanges();
  inherited::BeginPosting();
}

void TcxCustomLookupEdit::EndPosting() {
  inherited::EndPosting();
  ActiveProperties()->UnlockChanges();
}

void TcxCustomLookupEdit::PropertiesChanged(TObject* Sender) {
  // A list change shows in every edit but one whose user is typing, and in that one too when its
  // text names no record any more (another list column shown, say) while its key still does: in the
  // styles that take only records' texts the text would otherwise be cleared, and the key with it.
  if (LookupData() && (!(Focused() && Modified()) || KeyOutlivesItsText())) SynchronizeDisplayValue();
  inherited::PropertiesChanged(Sender);
}

bool TcxCustomLookupEdit::KeyOutlivesItsText() {
  if (ActiveProperties()->DropDownListStyle() == lsEditList || VarIsNull(EditValue()) || !EditLookupData() ||
      ActiveProperties()->KeyIsListField())
    return false;
  String text;
  ILookupData()->GetDisplayText(EditValue(), text);
  return !text.empty() && !ILookupData()->ContainsText(Text());
}

void TcxCustomLookupEdit::SynchronizeDisplayValue() {
  // The user's typing is the text already: a free text that names no record stays as typed.
  const bool typing = InnerTextChanging();
  // The record's text shown again (read in new settings, say) keeps the whole selection the focus
  // coming in made.
  const bool wholeSelected = !typing && HandleAllocated() && Focused() && WholeTextSelected();
  TcxCustomLookupEditLookupData* lookup = EditLookupData();
  // The text about to be shown is this key's: taken back unchanged it gives this key, not another
  // record's with the same text.
  if (lookup && !typing) lookup->SetKey(EditValue());
  inherited::SynchronizeDisplayValue();
  lookup = EditLookupData();
  if (!lookup || typing) return;
  if (HasPopupWindow()) lookup->SetCurrentKey(EditValue());
  ShowKeyText(wholeSelected);
}

void TcxCustomLookupEdit::ShowKeyText(bool AWholeSelected) {
  TcxCustomLookupEditLookupData* lookup = EditLookupData();
  if (!lookup || ActiveProperties()->KeyIsListField()) return;
  String text;
  lookup->GetDisplayText(EditValue(), text);
  if (text.empty()) text = freeText_;
  SaveModified();
  DataBinding()->SetDisplayValue(text);
  RestoreModified();
  if (AWholeSelected && !WholeTextSelected()) SelectAll();
}

void TcxCustomLookupEdit::ShowKeyTextReadAgain() {
  if (InnerTextChanging() || (Focused() && Modified())) return;
  ShowKeyText(HandleAllocated() && Focused() && WholeTextSelected());
}

void TcxCustomLookupEdit::DisplayToEditValue(const Variant& DisplayValue, Variant& EditValue, bool) {
  TcxCustomLookupEditProperties* properties = ActiveProperties();
  if (properties->KeyIsListField()) {
    EditValue = DisplayValue;
    return;
  }
  TcxCustomLookupEditLookupData* lookup = EditLookupData();
  if (!lookup) {
    properties->GetNullKey(EditValue);
    return;
  }
  const String text = VarToStr(DisplayValue);
  String keyText;
  lookup->GetDisplayText(lookup->Key(), keyText);
  freeText_.clear();
  // An unchanged text keeps the key even when other records share that text.
  if (keyText == text) {
    EditValue = lookup->Key();
  } else if (lookup->LocateExactText(text)) {
    EditValue = lookup->Key();
  } else {
    properties->GetNullKey(EditValue);
    // The free-text style keeps what the user typed: no record, and the text as it is.
    if (properties->DropDownListStyle() == lsEditList) freeText_ = text;
  }
}

void TcxCustomLookupEdit::InternalSetEditValue(const Variant& Value, bool AValidateEditValue) {
  if (AValidateEditValue) freeText_.clear();
  inherited::InternalSetEditValue(Value, AValidateEditValue);
}

void TcxCustomLookupEdit::DropDown() {
  inherited::DropDown();
  if (TcxCustomLookupEditLookupData* lookup = EditLookupData()) lookup->SetCurrentKey(EditValue());
}

void TcxCustomLookupEdit::DoEditKeyDown(WORD& Key, TShiftState Shift) {
  // While the list is open its own keys move its focused row; the value changes only when the
  // popup closes accepting that row.
  if (DroppedDown() && ActiveProperties()->IsPopupNavigationKey(Key, Shift)) {
    TWinControl* list = ILookupData()->GetPopupListControl();
    if (list && list->HandleAllocated()) {
      SendMessage(list->Handle(), WM_KEYDOWN, Key, 0);
      Key = 0;
      return;
    }
  }
  // Ctrl+Home and Ctrl+End move to the list's ends, in every editing mode.
  if ((Key == VK_HOME || Key == VK_END) && ActiveProperties()->IsPopupNavigationKey(Key, Shift) &&
      CanSelectLookupItemByKey(false) && !ILookupData()->IsEmpty()) {
    const Variant key = CurrentLookupKey();
    // The item's handlers (OnChange, OnClick) may free the edit.
    const TWeakComponent<TcxCustomLookupEdit> self(this);
    {
      TLookupClickLockScope lock(this);
      ILookupData()->Navigate(Key == VK_HOME ? lnFirst : lnLast, false);
    }
    if (self && LookupKeyChanged(key)) {
      DoLookupClick();
      if (self) PostImmediately();
    }
    Key = 0;
    return;
  }
  inherited::DoEditKeyDown(Key, Shift);
}

void TcxCustomLookupEdit::DoEditKeyPress(Char& Key) {
  const bool freeText = ActiveProperties()->DropDownListStyle() == lsEditList;
  const bool typed = Key == 8 || Key >= 32;
  // The whole text the key makes, read before the inner edit takes it.
  String text = Text();
  const size_t selStart = std::min(static_cast<size_t>(SelStart()), text.size());
  const size_t selLength = std::min(static_cast<size_t>(SelLength()), text.size() - selStart);
  // The open list follows whole characters: the first half of a pair waits for its second.
  const bool wholeChar = EndsTypedChar(std::u16string_view(text).substr(0, selStart), Key);
  if (Key >= 32)
    text = text.substr(0, selStart) + Key + text.substr(selStart + selLength);
  else if (Key == 8 && selLength > 0)
    text.erase(selStart, selLength);
  else if (Key == 8 && selStart > 0)
    text = WithoutLastChar(text.substr(0, selStart)) + text.substr(selStart);
  const TWeakComponent<TcxCustomLookupEdit> self(this);
  inherited::DoEditKeyPress(Key);
  // The free-text style keeps the text as typed; its open list follows it as the other styles'
  // does, filtered to it and focused on its first record.
  if (!self || Key == 0 || !freeText || !typed || !wholeChar || !DroppedDown()) return;
  String tail;
  ILookupData()->LocateByText(text, tail, false);
}

void TcxCustomLookupEdit::LookupKeyToEditValue(const Variant& AKey, Variant& EditValue) {
  String text;
  ILookupData()->GetDisplayText(AKey, text);
  DisplayToEditValue(text, EditValue, true);
}

void TcxCustomLookupEdit::LookupItemSelected() {
  Variant key;
  ILookupData()->GetCurrentKey(key);
  Variant value;
  LookupKeyToEditValue(key, value);
  const bool changed = !cxVariantsEqual(value, EditValue());
  if (changed && !DoEditing()) return;
  SaveModified();
  // The value's handlers may free the edit.
  const TWeakComponent<TcxCustomLookupEdit> self(this);
  SetEditValue(value);
  if (!self) return;
  RestoreModified();
  if (changed) SetModifiedAfterEnter(true);
  SelectAll();
}
