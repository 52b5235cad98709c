/*
 * Completes typed text from a list of strings and offers the same strings in a drop-down. KeyPress
 * collects what was typed in searchText_, Complete looks up the first match and sets it, and
 * LocateText moves the highlight in the open list. Changing the text normally ends a search;
 * keepSearch_ holds it open while the editor itself sets a completion. Setting text can run a
 * handler that frees the editor, so weak references are tested before members are touched again.
 */
#include "dx/editors/dxPickEdit.h"

#include "platform/classes/WeakComponent.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxInplacePickEdit)

TdxInplaceEditClass TdxInplacePickEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInplacePickEdit, TdxDropDownEditMetaClass> c("TdxInplacePickEdit");
  return &c;
}

TdxInplacePickEdit::TdxInplacePickEdit(TComponent* AOwner, TdxInplaceEditClass Class)
    : TdxInplaceDropDownEdit(AOwner, Class),
      items_(std::make_unique<TStringList>()),
      list_(std::make_unique<TdxPopupPickListBox>(nullptr)) {
  // The popup has no owner component; the unique_ptr alone frees it.
  list_->SetVisible(false);
  list_->SetIntegralHeight(true);
  list_->SetItemHeight(11);
  list_->OnMouseUp = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    ListMouseUp(Sender, Button, Shift, X, Y);
  };
  SearchInEdit = true;
}

TdxInplacePickEdit::~TdxInplacePickEdit() {
  // Cleared before the list is freed, so that the base class is not left with a dangling pointer.
  DropDownWindow = nullptr;
  list_.reset();
}

// Searches in list order, so of several matching items the first one wins.
int TdxInplacePickEdit::FindItem(const String& Text) const {
  if (Text.empty()) return -1;
  for (int i = 0; i < items_->Count(); ++i)
    if (StartsWithTextLength(Text, items_->Strings(i)) >= 0) return i;
  return -1;
}

void TdxInplacePickEdit::SetSorted(bool Value) {
  if (items_->Sorted() == Value) return;
  // The popup shows its own copy of the items, in the old order, so it is closed before they are
  // sorted.
  SetDroppedDown(false);
  items_->SetSorted(Value);
}

void TdxInplacePickEdit::SetDropDownListStyle(bool Value) {
  if (dropDownListStyle_ == Value) return;
  dropDownListStyle_ = Value;
  ApplyReadOnly(ReadOnly());
}

void TdxInplacePickEdit::ApplyReadOnly(bool Value) {
  TdxInplaceDropDownEdit::ApplyReadOnly(Value);
  // In list style the window stays read-only even when Value is false, so text changes only
  // through this class's key handling and the list.
  if (dropDownListStyle_ && HandleAllocated()) SendMessage(Handle(), EM_SETREADONLY, TRUE, 0);
}

void TdxInplacePickEdit::ResetSearch() {
  if (keepSearch_) return;
  searching_ = false;
  searchText_.clear();
}

void TdxInplacePickEdit::SetValueText(const String& Text) {
  // An equal text is not a change and does not mark the editor as modified.
  if (Text == this->Text()) return;
  const TWeakComponent<TdxInplacePickEdit> self(this);  // the change's handler may free the editor
  SetText(Text);
  if (self) SetModified(true);
}

void TdxInplacePickEdit::ClearValue() {
  if (!CanModify()) return;
  SetValueTextKeepingSearch(String());
}

bool TdxInplacePickEdit::SetValueTextKeepingSearch(const String& Text) {
  const TWeakComponent<TdxInplacePickEdit> self(this);  // the change's handler may free the editor
  // The former value is kept and restored, so nested calls do not end the outer one's protection.
  // Nothing is restored once the editor is gone.
  const bool kept = keepSearch_;
  keepSearch_ = true;
  const TScopeExit restore([&] {
    if (self) keepSearch_ = kept;
  });
  SetValueText(Text);
  return static_cast<bool>(self);
}

void TdxInplacePickEdit::SetEditValue(const Variant& Value) {
  TdxInplaceDropDownEdit::SetEditValue(Value);
  ResetSearch();
}

void TdxInplacePickEdit::SetActive(bool Active) {
  TdxInplaceDropDownEdit::SetActive(Active);
  ResetSearch();
}

bool TdxInplacePickEdit::WholeTextSelected() {
  // Also true for an empty text, as 0 equals 0.
  return GetSelectionLength() == static_cast<int>(Text().size());
}

// --- The list ---

void TdxInplacePickEdit::DropDown() {
  if (GetDataReadOnly() || !HandleAllocated()) return;
  ::SetFocus(Handle());
  // Moving the focus can run other code, so the list opens only if the editor really holds it.
  if (GetFocus() != Handle()) return;
  if (!DoDropDown()) return;
  DropDownWindow = list_.get();
  if (items_->Count() == 0) return;
  TdxPopupPickListBox* list = list_.get();
  list->SetParent(this);
  list->SetColor(Color());
  list->Font()->Assign(Font());
  list->SetPopupBorder(GetActualPopupBorder());
  list->SetShadow(Style()->Shadow());
  list->HandleNeeded();
  // Copied on each opening, so changes to Items show from the next drop-down on.
  list->Items()->Assign(items_.get());
  // Three items with DropDownRows at 8 give a list of three rows.
  const int rows = std::min(items_->Count(), DropDownRows);
  list->SetClientHeight(rows * list->ItemHeight());
  if (DropDownWidth != 0) {
    list->SetWidth(DropDownWidth);
  } else {
    // Without a set width the list fits its longest item, with 10 as the least text width and 4
    // pixels added.
    int widest = 10;
    for (int i = 0; i < items_->Count(); ++i) widest = std::max(widest, list->Canvas()->TextWidth(items_->Strings(i)));
    list->SetClientWidth(widest + 4);
  }
  list->SetItemIndex(list->Items()->IndexOf(Text()));
  PlacePopup(list, true);
  ShowListWindow(list);
}

void TdxInplacePickEdit::CloseUp(bool Accept) {
  if (!DropDownShown) return;
  ResetSearch();
  TdxPopupPickListBox* list = list_.get();
  HideListWindow(list);
  const int selected = list->ItemIndex();
  // Without a chosen row the current text stands in as the value.
  Variant value = selected >= 0 ? Variant(list->Items()->Strings(selected)) : Variant(Text());
  const TWeakComponent<TdxInplacePickEdit> self(this);  // the handler may free the editor
  DoCloseUp(value, Accept);
  if (self && Accept && CanModify()) {
    SetValueText(value.AsString());
    if (self) SelectAll();
  }
}

void TdxInplacePickEdit::SelectNextValue(int Delta, bool Cycle) {
  if (ReadOnly() || items_->Count() == 0) return;
  ResetSearch();
  // The last stepped-to index wins over the text; the text is looked up only while there is none.
  const int start = itemIndex_ != -1 ? itemIndex_ : FindItem(Text());
  int index = 0;
  if (start >= 0 && start < items_->Count()) {
    index = std::max(start + Delta, 0);
    // With 5 items, from 3 by 3 gives 6: item 0 when cycling, else item 4. Going below the start
    // stops at 0, and an unknown text also begins at item 0.
    if (index >= items_->Count()) index = Cycle ? 0 : items_->Count() - 1;
  }
  itemIndex_ = index;
  if (CanModify()) SetValueText(items_->Strings(index));
  SelectAll();
}

void TdxInplacePickEdit::LocateText(const String& Text) {
  if (!DropDownShown) return;
  if (!searching_ && itemIndex_ < list_->Count())
    list_->SetItemIndex(itemIndex_);
  else
    list_->SetItemIndex(FindItem(Text));
}

// --- Keys ---

void TdxInplacePickEdit::KeyDown(WORD& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE) ResetSearch();
  // The read-only window would ignore Delete in list style, so the editor clears the value itself.
  if (Key == VK_DELETE && dropDownListStyle_ && WholeTextSelected() && CanDeleteText) {
    ClearValue();
    Key = 0;
    return;
  }
  // Only a stand-alone editor steps through the items with these keys; in a cell they go to the
  // base class.
  if (!IsInplace() && items_->Count() > 0) {
    int step = 0;
    switch (Key) {
      // A page is one row less than the list shows: 8 rows step by 7.
      case VK_PRIOR: step = 1 - DropDownRows; break;
      case VK_NEXT: step = DropDownRows - 1; break;
      case VK_UP: step = -1; break;
      case VK_DOWN: step = 1; break;
      default: break;
    }
    if (step != 0) {
      SelectNextValue(step, false);
      Key = 0;
      return;
    }
  }
  TdxInplaceDropDownEdit::KeyDown(Key, Shift);
}

bool TdxInplacePickEdit::Complete(Char& Key) {
  const int found = FindItem(searchText_);
  if (found < 0) return true;  // typed normally by the edit control
  // The match already contains the typed character, so the edit control must not type it again.
  Key = 0;
  if (CanModify() && !SetValueTextKeepingSearch(items_->Strings(found))) return false;
  SelectCompletedTail(searchText_);
  return true;
}

void TdxInplacePickEdit::KeyPress(Char& Key) {
  if (ReadOnly()) {
    Key = 0;
    return;
  }
  const int length = static_cast<int>(Text().size());
  if (Key == u'\b') {
    if (GetSelectionStart() < length && !dropDownListStyle_) ResetSearch();
    if (dropDownListStyle_) {
      if (WholeTextSelected() && CanDeleteText) {
        ClearValue();
        Key = 0;
        return;
      }
      if (!searching_) {
        searching_ = true;
        // The first Backspace in list style starts a search from the whole text, which is then
        // shortened.
        searchText_ = Text();
      }
    }
    if (!searching_) {
      TdxInplaceDropDownEdit::KeyPress(Key);
      return;
    }
    // "Ber" becomes "Be", which is completed again below. When nothing is left, the value is
    // cleared, unless list style forbids an empty value.
    searchText_ = WithoutLastChar(searchText_);
    if (!searchText_.empty() || (dropDownListStyle_ && !CanDeleteText)) {
      SelectCompletedTail(searchText_);
      Key = 0;
      Char none = u'\0';
      Complete(none);
    } else {
      ClearValue();
      Key = 0;
    }
    return;
  }
  if (Key < 32) {
    TdxInplaceDropDownEdit::KeyPress(Key);
    return;
  }
  // A character outside the basic plane completes once, when its second half comes. Its first half
  // goes to the edit control meanwhile, which types it unless it is read-only; a stray second half
  // is the control's to drop.
  const String typed = typedUnits_.Take(Key);
  if (typed.empty()) {
    TdxInplaceDropDownEdit::KeyPress(Key);
    return;
  }
  String text = Text();
  int start = GetSelectionStart();
  const int selected = GetSelectionLength();
  if (typed.size() == 2 && selected == 0 && start > 0 && text[static_cast<size_t>(start) - 1] == typed[0])
    text.erase(static_cast<size_t>(--start), 1);  // the first half typed counts with its second
  // A caret before the end, or a text that no longer matches the search in length, starts the
  // search afresh from what is in the editor.
  if (start < static_cast<int>(text.size()) || text.size() != searchText_.size()) ResetSearch();
  if (searching_) {
    searchText_ += typed;
  } else {
    searching_ = true;
    // Drops the selected tail first: "Berlin" with "rlin" selected and "r" typed gives "Be" + "r",
    // so "Ber" is searched.
    text.erase(static_cast<size_t>(start), static_cast<size_t>(selected));
    searchText_ = text + typed;
  }
  // False means the editor is gone, so no member may be used after it.
  if (!Complete(Key)) return;
  // Reached with a key only when no item matched; the edit control then handles it.
  if (Key != 0) TdxInplaceDropDownEdit::KeyPress(Key);
  if (ImmediateDropDown && !DropDownShown) {
    DropDown();
    // Drops a mouse move queued for the newly opened list, so that it does not follow the row set
    // by LocateText.
    if (DropDownShown) RemovePendingMessage(list_->Handle(), WM_MOUSEMOVE);
  }
  LocateText(Text());
}

void TdxInplacePickEdit::DblClick() {
  if (Revertable && items_->Count() > 1) {
    // Steps to the next item and wraps from the last to the first.
    SelectNextValue(1, true);
    LocateText(Text());
  }
  TdxInplaceDropDownEdit::DblClick();
}
