/*
 * Implements an editor that shows a lookup field's text while it stores the key of the row behind
 * it. A typed character goes from KeyPress through SearchByKey and SearchTyped to Search, which
 * finds a row in the lookup dataset and passes its key to SelectKeyValue. That method writes the
 * key field unless the editor is Detached, then updates keyValue_ and the text. The drop-down ends
 * on the same path: DropDown binds the list to the dataset and the current key, and CloseUp hands
 * the chosen key to SelectKeyValue. Two flags break feedback loops: refreshGuard_ ignores values
 * set from outside while a key is written, and internalChange_ mutes change reports.
 */
#include "dx/editors/dxLookupEdit.h"

#include "dx/editors/dxContainer.h"
#include "dx/editors/dxEditButtonInput.h"
#include "dx/editors/dxPopupListBox.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

namespace {

// Comparing variants of types that do not convert to each other can throw. Such values count as
// different, so callers go on to report or select the new one.
bool LookupValuesEqual(const Variant& A, const Variant& B) {
  try {
    return A == B;
  } catch (const Exception&) {
    return false;
  }
}

// The dataset's locate compares unit by unit, so a letter typed with a combining mark ("е" + U+0308)
// never meets the same letter stored precomposed ("ё"), nor the other way round. This reads the rows
// character by character, as the user does; the current row stays when none starts with Text.
bool LocateStartReadingCharacters(TDataSet* DataSet, TField* Result, const String& Text) {
  const TBookmark start = DataSet->GetBookmark();
  DataSet->DisableControls();
  // Turns the controls on again on each way out, exceptions included. On a match the dataset is
  // left on the found row, where Search reads the key.
  TScopeExit enable([DataSet] { DataSet->EnableControls(); });
  for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
    if (StartsWithTextLength(Text, Result->AsString()) >= 0) return true;
  DataSet->GotoBookmark(start);
  return false;
}

}  // namespace

// --- The pop-up list ---

TRENVIK_IMPLEMENT_CLASS(TPopupDBLookupListBox)

TRENVIK_MESSAGE_MAP(TPopupDBLookupListBox) {
  M.On(WM_NCCALCSIZE, &TPopupDBLookupListBox::WMNCCalcSize);
  M.On(WM_NCPAINT, &TPopupDBLookupListBox::WMNCPaint);
  M.On(WM_SIZE, &TPopupDBLookupListBox::WMSize);
}

TPopupDBLookupListBox::TPopupDBLookupListBox(TComponent* AOwner) : TPopupDataList(AOwner) {}

void TPopupDBLookupListBox::CreateParams(TCreateParams& Params) {
  TPopupDataList::CreateParams(Params);
  Params.ExStyle = WS_EX_TOOLWINDOW;
  Params.Style &= ~WS_BORDER;
  Params.WindowClass.style = CS_SAVEBITS;
}

// The frame counts twice, for two opposite sides, but the shadow once. A frame 2 wide with a
// shadow of 2 gives 2 * 2 + 2 = 6. pbDefault keeps the inherited size.
int TPopupDBLookupListBox::GetBorderSize() {
  const int frame = frame_.Border == pbDefault ? TPopupDataList::GetBorderSize() : 2 * PopupFrameWidth(frame_.Border);
  return frame + (frame_.Shadow ? frame_.ShadowSize : 0);
}

void TPopupDBLookupListBox::WMNCCalcSize(TMessage& Message) {
  inherited::Dispatch(Message);
  frame_.CalcClient(Message);
}

void TPopupDBLookupListBox::WMNCPaint(TMessage& Message) {
  // The inherited painting comes first so that it cannot cover the frame.
  inherited::Dispatch(Message);
  frame_.Paint(Handle());
}

void TPopupDBLookupListBox::WMSize(TMessage& Message) {
  inherited::Dispatch(Message);
  frame_.ApplyShadowRegion(Handle());
}

void TPopupDBLookupListBox::SetPopupBorder(TdxPopupBorder Value) {
  if (frame_.Border == Value) return;
  frame_.Border = Value;
  // A new window has its non-client area worked out afresh with the new frame. Without a window
  // the stored value is enough.
  if (HandleAllocated()) RecreateWnd();
}

void TPopupDBLookupListBox::SetShadow(bool Value) {
  if (frame_.Shadow == Value) return;
  frame_.Shadow = Value;
  if (HandleAllocated()) RecreateWnd();
}

// --- The editor ---

TRENVIK_PUBLISHED(TdxInplaceLookupEdit) {
  using E = TdxInplaceLookupEdit;
  P.Property("CanDeleteText", &E::GetCanDeleteText, &E::SetCanDeleteText).Default(false);
  P.Property("ClearKey", &E::GetClearKey, &E::SetClearKey).Default(Word(0));
  P.Property("ListFieldName", &E::ListFieldName, &E::SetListFieldName);
}

TdxInplaceEditClass TdxInplaceLookupEdit::StaticEditClass() {
  // Built on the first call and kept until the program ends, so the returned pointer stays valid.
  static const TdxEditClassOf<TdxInplaceLookupEdit, TdxDropDownEditMetaClass> c("TdxInplaceLookupEdit");
  return &c;
}

// The source and the list get no owner component: the unique_ptr members alone decide when they
// are freed.
TdxInplaceLookupEdit::TdxInplaceLookupEdit(TComponent* AOwner, TdxInplaceEditClass Class)
    : TdxInplaceDropDownEdit(AOwner, Class),
      listSource_(std::make_unique<TDataSource>(nullptr)),
      list_(std::make_unique<TPopupDBLookupListBox>(nullptr)) {
  list_->SetVisible(false);
  list_->OnMouseUp = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    ListMouseUp(Sender, Button, Shift, X, Y);
  };
  DropDownWindow = list_.get();
  SearchInEdit = true;
}

TdxInplaceLookupEdit::~TdxInplaceLookupEdit() {
  // The base class destructor runs after this one and must not find a pointer to a freed list. The
  // list goes before the source it may still be bound to.
  DropDownWindow = nullptr;
  list_.reset();
  listSource_.reset();
}

void TdxInplaceLookupEdit::SetField(TField* Value) {
  // Just stores the link: keyValue_ and the text shown stay as they are until a value is set.
  field_ = Value;
}

// A lookup field may look into the very dataset it belongs to. Locating a row there would move the
// record being edited, so such a list is read through a copy with its own cursor. The copy is
// dropped once the list is another dataset or closed, and remade when it no longer matches.
// Pointers to the copy or its fields end with it, so fetch them anew rather than keeping them.
TDataSet* TdxInplaceLookupEdit::LookupDataSet() const {
  TDataSet* list = field_ ? field_->LookupDataSet() : nullptr;
  if (!list || list != field_->DataSet() || !list->Active()) {
    ownListCopy_.reset();
    return list;
  }
  // The open drop-down keeps the copy it shows.
  if (!ownListCopy_ || (!ownListCopy_->Holds(list) && !DropDownShown))
    ownListCopy_ = std::make_unique<TdxDataSetCopy>(list);
  return ownListCopy_->DataSet();
}

TField* TdxInplaceLookupEdit::ResultField() const {
  TDataSet* ds = LookupDataSet();
  // field_ needs no test here: LookupDataSet returns null without it.
  return ds ? ds->FindField(field_->LookupResultField()) : nullptr;
}

TField* TdxInplaceLookupEdit::LookupKeyField() const {
  TDataSet* ds = LookupDataSet();
  return ds ? ds->FindField(field_->LookupKeyFields()) : nullptr;
}

TField* TdxInplaceLookupEdit::GetKeyField() const {
  if (!field_ || !field_->DataSet()) return nullptr;
  // A lookup field holds no key of its own; the key is in the field that KeyFields names in the
  // same dataset. Any other field is its own key.
  return field_->Lookup() ? field_->DataSet()->FindField(field_->KeyFields()) : field_.Get();
}

bool TdxInplaceLookupEdit::GetDefaultReadOnly() {
  TField* key = GetKeyField();
  if (key && key->CanModify()) return false;
  return !Detached;
}

// FromList reads the list's current row, so the caller must have placed the cursor on it first. A
// Detached editor ignores FromList and locates keyValue_ itself, which moves the lookup dataset's
// cursor; a key that is not found gives an empty text.
String TdxInplaceLookupEdit::GetDisplayText(bool FromList) {
  if (!field_) return {};
  if (!Detached) {
    TField* result = ResultField();
    if (FromList && result) return result->DisplayText();
    return field_->DisplayText();
  }
  TDataSet* ds = LookupDataSet();
  TField* result = ResultField();
  if (!ds || !LookupKeyField() || !result) return {};
  return ds->Locate(field_->LookupKeyFields(), keyValue_, {}) ? result->DisplayText() : String();
}

void TdxInplaceLookupEdit::Change() {
  if (!internalChange_) TdxInplaceDropDownEdit::Change();
}

void TdxInplaceLookupEdit::ShowText(const String& Text) {
  // Keeps text set by the code from being reported as an edit by the user.
  TValueScope<bool> internal(internalChange_, true);
  SetText(Text);
}

// Leaves the search state alone, because SelectKeyValue calls it in the middle of a search that
// still needs searchText_. SetKeyValue is the variant that also ends the search.
void TdxInplaceLookupEdit::SetKeyValueInternal(const Variant& Value) {
  keyValue_ = Value;
  ShowText(GetDisplayText(false));
}

void TdxInplaceLookupEdit::SetKeyValue(const Variant& Value) {
  SetKeyValueInternal(Value);
  ResetSearch();
}

void TdxInplaceLookupEdit::ResetSearch() {
  searching_ = false;
  searchText_.clear();
  lastTypedDropped_ = false;
}

void TdxInplaceLookupEdit::SetEditValue(const Variant& Value) {
  // Writing the key field can bring the value back here. Taking it would run ResetSearch and lose
  // the text typed so far.
  if (refreshGuard_) return;
  TdxInplaceDropDownEdit::SetEditValue(Value);
  if (!(field_ && field_->Lookup()))
    keyValue_ = Value;
  else if (!Detached)
    ShowText(GetDisplayText(false));  // a host gives the key: the field's text is what is shown
  ResetSearch();
}

void TdxInplaceLookupEdit::SetActive(bool Active) {
  TdxInplaceDropDownEdit::SetActive(Active);
  ResetSearch();
}

bool TdxInplaceLookupEdit::CanDropDown() {
  if (ReadOnly()) return false;
  if (Detached) return true;
  return field_ && field_->Lookup();
}

// Answers false, with keyValue_ and the text untouched, when there is no key field or it cannot be
// modified. Change is called last, and its handler may free the editor, so a caller must check
// before touching members afterwards.
bool TdxInplaceLookupEdit::SelectKeyValue(const Variant& Value) {
  if (!Detached) {
    TField* key = GetKeyField();
    if (!key || !key->CanModify() || !CanModify()) return false;
    TValueScope<bool> guard(refreshGuard_, true);
    // Null clears the field instead of being assigned as a value.
    if (VarIsNull(Value))
      key->Clear();
    else
      key->SetValue(Value);
  }
  SetKeyValueInternal(Value);
  SetModified(true);
  Change();
  return true;
}

void TdxInplaceLookupEdit::ClearValue() {
  if (!field_ && !Detached) return;
  SelectKeyValue(Null());
  // Shown whether or not the key was accepted: after a refusal this puts the field's unchanged
  // text back.
  ShowText(GetDisplayText(false));
  ResetSearch();
  SelectAll();
}

// --- Incremental search ---

bool TdxInplaceLookupEdit::WholeTextSelected() {
  // An empty text counts as wholly selected (0 == 0), so Delete or Backspace in an empty editor
  // still clears the key when CanDeleteText is set.
  return GetSelectionLength() == static_cast<int>(Text().size());
}

bool TdxInplaceLookupEdit::LocateSearchText() {
  TDataSet* ds = LookupDataSet();
  TField* result = ResultField();
  try {
    // The dataset's own search is tried first; the walk over the rows runs only when that finds
    // nothing. Either way a success leaves the cursor on the found row.
    return ds && result &&
           (ds->Locate(result->FieldName(), Variant(searchText_), {loCaseInsensitive, loPartialKey}) ||
            LocateStartReadingCharacters(ds, result, searchText_));
  } catch (const Exception&) {
    return false;  // a failing locate counts as not found
  }
}

void TdxInplaceLookupEdit::Search() {
  ShowText(searchText_);
  const bool found = LocateSearchText();
  if (found) {
    bool fromList = false;
    {
      TValueScope<bool> guard(refreshGuard_, true);
      // The key comes from the row just located. If it is refused, fromList stays false and the
      // field's own text is shown instead of the row's.
      fromList = SelectKeyValue(LookupKeyField()->Value());
    }
    ShowText(GetDisplayText(fromList));
    SelectCompletedTail(searchText_);
    return;
  }
  // With "abx" not found, kept is "ab", retry is "b" and searchText_ becomes "a"; SearchTyped then
  // joins them to "ab" and searches again. If that fails too, the text shrinks further until a
  // single character is left, and the search is reset.
  if (::CharCount(searchText_) >= 2) {
    // Go on with the text minus its failing last character: its character before is typed again.
    const String kept = WithoutLastChar(searchText_);
    const size_t lastStart = static_cast<size_t>(PrevCharStart(kept, static_cast<int>(kept.size())));
    const String retry = kept.substr(lastStart);
    searchText_ = kept.substr(0, lastStart);
    ShowText(GetDisplayText(false));
    SearchTyped(retry);
    // Set after SearchTyped, which clears the flag at its start.
    lastTypedDropped_ = true;
    return;
  }
  ResetSearch();
  ShowText(GetDisplayText(false));
}

void TdxInplaceLookupEdit::KeyPress(Char& Key) {
  if (ReadOnly()) {
    Key = 0;
    return;
  }
  if (!field_ && !Detached) return;
  // Control characters other than Backspace belong to the base editor. The rest are consumed by
  // the search, which sets Key to 0 so that they are not inserted a second time.
  if (Key < 32 && Key != u'\b') {
    TdxInplaceDropDownEdit::KeyPress(Key);
    return;
  }
  // A search shows the searched text, then the found value's or the old one again: the user sees
  // one edit, told of once when it changed the text or the key.
  const String textBefore = Text();
  const Variant keyBefore = keyValue_;
  {
    // Mutes the Change calls made inside SelectKeyValue. The block ends before the comparison
    // below, so the single report gets through.
    TValueScope<bool> quiet(internalChange_, true);
    SearchByKey(Key);
  }
  // The key is compared as well because two rows can show the same text under different keys.
  if (Text() != textBefore || !LookupValuesEqual(keyValue_, keyBefore)) Change();
}

void TdxInplaceLookupEdit::SearchByKey(Char& Key) {
  if (Key == u'\b') {
    Key = 0;
    lastTypedDropped_ = false;
    if (WholeTextSelected() && CanDeleteText) {
      ClearValue();
      return;
    }
    // A Backspace with no search under way searches the whole text less its last character,
    // wherever the caret stands: the row shown stays unless the user goes on deleting.
    if (!searching_ && GetSelectionStart() > 0) {
      searching_ = true;
      searchText_ = Text();
    }
    // With no search under way and the caret at the start there is nothing to delete; the key has
    // been consumed all the same.
    if (!searching_) return;
    searchText_ = WithoutLastChar(searchText_);
    // With "Abc" shown and no search begun, the search runs for "Ab". Once the last character
    // goes, CanDeleteText decides between clearing the value and searching with an empty text.
    if (!searchText_.empty() || !CanDeleteText) {
      SelectCompletedTail(searchText_);
      Search();
    } else {
      ClearValue();
    }
    return;
  }
  // A character outside the basic plane searches once, when both its halves have come.
  const String typed = typedUnits_.Take(Key);
  // Consumed even when typed is empty, as it is after the first half of a pair.
  Key = 0;
  if (!typed.empty()) SearchTyped(typed);
}

void TdxInplaceLookupEdit::SearchTyped(const String& Typed) {
  if (!LookupDataSet() || !ResultField()) return;
  // A mark that comes after a character dropped for matching nothing is that character's (a letter
  // typed as its base and a mark): it goes with it, and the search goes on as it was.
  const bool markOfDropped = lastTypedDropped_ && !searchText_.empty() &&
                             ::CharCount(searchText_ + Typed) == ::CharCount(searchText_);
  lastTypedDropped_ = false;
  if (markOfDropped) return;
  searching_ = true;
  searchText_ += Typed;
  Search();
  // Opened after the search, so DropDown already picks up the key that was found.
  if (ImmediateDropDown && !DropDownShown) {
    DropDown();
    LocateText(Text());
  }
}

void TdxInplaceLookupEdit::KeyDown(WORD& Key, TShiftState Shift) {
  // The key is not consumed: Escape goes on to the base editor below.
  if (Key == VK_ESCAPE) ResetSearch();
  if (Key == VK_DELETE && WholeTextSelected() && CanDeleteText) {
    ClearValue();
    Key = 0;
    return;
  }
  // Used in place, the editor leaves these keys to the base class. Standing alone it steps through
  // the values: with DropDownRows 8, Page Up moves by -7 and Page Down by 7. With one row a page
  // step is 0, and the key passes on.
  if (!IsInplace()) {
    int step = 0;
    switch (Key) {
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
  // A ClearKey of 0 means that no shortcut is set.
  if (ClearKey != 0 && KeyToShortCut(Key, Shift) == ClearKey) {
    ClearValue();
    Key = 0;
    return;
  }
  TdxInplaceDropDownEdit::KeyDown(Key, Shift);
}

void TdxInplaceLookupEdit::SelectNextValue(int Delta, bool Cycle) {
  if (!CanDropDown()) return;
  ResetSearch();
  TDataSet* ds = LookupDataSet();
  TField* lookupKey = LookupKeyField();
  if (!ds || !lookupKey) return;
  TField* key = GetKeyField();
  const Variant current = Detached ? keyValue_ : key ? key->Value() : lookupKey->Value();
  if (ds->Locate(field_->LookupKeyFields(), current, {})) {
    // Moving past the end stops on the last row and sets Eof. Without Cycle a step from the last
    // row therefore finds the same key, and nothing is selected. Only the forward direction wraps.
    ds->MoveBy(Delta);
    if (ds->Eof() && Cycle) ds->First();
  } else {
    // A current key that is missing from the list, such as an empty one, starts at the first row.
    ds->First();
  }
  const Variant next = lookupKey->Value();
  if (!LookupValuesEqual(next, current)) SelectKeyValue(next);
  SelectAll();
}

// --- The list ---

void TdxInplaceLookupEdit::DropDown() {
  if (!CanDropDown() || !HandleAllocated()) return;
  ::SetFocus(Handle());
  // The list opens only if the focus really arrived; handlers run by the focus change may have
  // sent it elsewhere.
  if (GetFocus() != Handle()) return;
  if (!DoDropDown()) return;
  TPopupDBLookupListBox* list = list_.get();
  list->SetParent(this);
  list->SetPopupBorder(GetActualPopupBorder());
  list->SetColor(Color());
  list->Font()->Assign(Font());
  list->SetShadow(Style()->Shadow());
  list->SetWidth(DropDownWidth != 0 ? DropDownWidth : Width());
  list->SetRowCount(DropDownRows);
  // Unbound while the field names change, so the list does not look for the new names in the old
  // dataset.
  list->SetListSource(nullptr);
  TDataSet* ds = LookupDataSet();
  listSource_->SetDataSet(ds);
  list->SetKeyField(field_ ? field_->LookupKeyFields() : String());
  list->SetListField(!listFieldName_.empty() ? listFieldName_ : field_ ? field_->LookupResultField() : String());
  try {
    list->SetListSource(listSource_.get());
  } catch (...) {
    list->SetListSource(nullptr);
    throw;
  }
  TField* key = GetKeyField();
  // Follows the binding, because the list needs its rows to find the key.
  list->SetKeyValue(Detached ? keyValue_ : key ? key->Value() : Null());
  // Three records with DropDownRows 8 give a list of three rows; an empty dataset keeps all eight.
  // This comes before PlacePopup, which needs the final height.
  if (ds && ds->RecordCount() > 0 && ds->RecordCount() < DropDownRows) list->SetRowCount(ds->RecordCount());
  PlacePopup(list, false);
  ShowListWindow(list);
}

void TdxInplaceLookupEdit::CloseUp(bool Accept) {
  TPopupDBLookupListBox* list = list_.get();
  if (!list->HandleAllocated() || !IsWindowVisible(list->Handle())) {
    DropDownShown = false;
    return;
  }
  ResetSearch();
  HideListWindow(list);
  // Read before the source is detached, while the list still has its rows.
  Variant value = list->KeyValue();
  list->SetListSource(nullptr);
  listSource_->SetDataSet(nullptr);
  const TWeakComponent<TdxInplaceLookupEdit> self(this);  // the handler may free the editor
  if (OnLookupCloseUp) OnLookupCloseUp(this, value, Accept);
  if (!self || !Accept) return;
  SelectKeyValue(value);
  if (!self) return;  // the change's handler freed the editor
  if (field_) {
    // Read back rather than assumed, since the key may have been refused or a handler may have
    // changed the value.
    const String text = GetDisplayText(false);
    if (Text() != text) ShowText(text);
  }
  SelectAll();
}

// The text is ignored: the search has already turned it into a key, and the list is placed by that
// key.
void TdxInplaceLookupEdit::LocateText(const String&) {
  TField* key = GetKeyField();
  list_->SetKeyValue(Detached ? keyValue_ : key ? key->Value() : Null());
}
