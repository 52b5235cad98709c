// The lookup data of a lookup edit: the current key, the drop-down list's opening, closing and
// sizing, typed search with incremental filtering, navigation, and the chosen record's key.
#include <algorithm>

#include "cx/data/cxCustomData.h"
#include "cx/editors-ext/cxLookupEdit.h"
#include "cx/editors/cxEditPopupWindow.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TextChars.h"

// Turns the edit's typing, arrow moves and list clicks into one current key, and keeps the
// drop-down list's focus, selection, filter and height in step with it. A search or move focuses a
// record in the list's data controller and takes the key from that record; a list click or a move
// then raises the item-selected event, whose handler in the edit reads the key back. The selected
// mark on the focused row decides whether a click or an accept counts. OpenList takes a list lock
// that CloseList gives back, so the two must pair up.
TRENVIK_IMPLEMENT_CLASS(TcxCustomLookupEditLookupData)

TcxCustomLookupEditLookupData::TcxCustomLookupEditLookupData(TcxCustomEdit* AOwner)
    : TcxCustomTextEditLookupData(AOwner, [] { return String(); }) {}

// Asked for afresh on each call, because the edit's active properties can be exchanged while this
// object lives.
TcxCustomLookupEditProperties* TcxCustomLookupEditLookupData::LookupProperties() const {
  return static_cast<TcxCustomLookupEditProperties*>(Edit()->GetActiveProperties());
}

TcxCustomLookupEdit* TcxCustomLookupEditLookupData::LookupEdit() const {
  return static_cast<TcxCustomLookupEdit*>(Edit());
}

// The controller is used unchecked: callers make sure first that there is one and that the
// effective list index is not -1.
void TcxCustomLookupEditLookupData::RecordText(int ARecordIndex, String& AText) {
  Controller()->GetDisplayText(ARecordIndex, LookupProperties()->GetEffectiveListIndex(), AText);
}

void TcxCustomLookupEditLookupData::MarkFocusedSelected(bool ASelected) {
  if (TcxCustomDataController* controller = Controller()) controller->SetFocusedSelected(ASelected);
}

// --- IcxTextEditLookupData ---

bool TcxCustomLookupEditLookupData::CanResizeList(SIZE& ASize) {
  TcxCustomLookupEditProperties* properties = LookupProperties();
  // Only the height is adjusted, to one the list can show; the width asked for stands.
  if (properties->AdjustsPopupHeight()) ASize.cy = properties->GetNearestPopupHeight(ASize.cy);
  return true;
}

// The list is set up, given its handlers and look, and put in popup mode before it is moved to the
// current key. The key and selection steps come last because they work on the list as it will be
// shown.
void TcxCustomLookupEditLookupData::OpenList() {
  TcxCustomLookupEditProperties* properties = LookupProperties();
  TcxLookupChangeScope lock(properties);
  // The list stays locked until it closes.
  properties->LockList();
  properties->InitializePopup();
  properties->SetListEvents([this](TObject* Sender) { ListClick(Sender); },
                            [this](TObject* Sender) { ListNotify(Sender); },
                            [this](TObject* Sender, bool AAccept) { ListCloseUp(Sender, AAccept); });
  TcxCustomLookupEdit* edit = LookupEdit();
  properties->SetListAppearance(edit->PopupControlsLookAndFeel(), edit->Style()->Color(), edit->Style()->Font());
  properties->BeginPopupMode();
  properties->SetListOpenedBy(LookupEdit());
  // Set before the selection is updated: the filter refresh and the height update there do nothing
  // while this is false.
  popupActive_ = true;
  SyncListPosition();
  UpdateListSelection();
}

// Undoes OpenList, with the filter dropped first so that the list is left with its full contents.
// The change lock outlasts UnlockList, since the scope ends after it, so unlocking raises no
// Changed either.
void TcxCustomLookupEditLookupData::CloseList() {
  TcxCustomLookupEditProperties* properties = LookupProperties();
  TcxLookupChangeScope lock(properties);
  ResetIncrementalFilter();
  popupActive_ = false;
  properties->SetListOpenedBy(nullptr);
  properties->SetListEvents(nullptr, nullptr, nullptr);
  properties->EndPopupMode();
  properties->DeinitializePopup();
  properties->UnlockList();
}

void TcxCustomLookupEditLookupData::ReleaseList() {
  // Works on the remembered control, not on the properties' present one, which may be another by
  // now.
  if (TWinControl* list = attachedList_) list->SetParent(nullptr);
  attachedList_ = nullptr;
}

void TcxCustomLookupEditLookupData::AttachList(TWinControl* AParent) {
  TWinControl* list = LookupProperties()->GetListControl();
  if (list != attachedList_) ReleaseList();
  attachedList_ = list;
  if (list) list->SetParent(AParent);
}

void TcxCustomLookupEditLookupData::PlaceList(const RECT& ARect) {
  TcxCustomLookupEditProperties* properties = LookupProperties();
  TWinControl* list = properties->GetListControl();
  if (!list) return;
  list->SetBounds(ARect.left, ARect.top, ARect.right - ARect.left, ARect.bottom - ARect.top);
  // The list needs its window before it can be scrolled to the focused row.
  list->HandleNeeded();
  properties->MakeFocusedRowVisible();
}

void TcxCustomLookupEditLookupData::GetDisplayText(const Variant& AKey, String& AText) {
  LookupProperties()->GetDisplayTextByKey(AKey, AText);
}

int TcxCustomLookupEditLookupData::PopupHeightForListRows() {
  TcxCustomLookupEditProperties* properties = LookupProperties();
  // Between one row and DropDownRows: with DropDownRows 8, a list of 3 rows gets height for 3, one
  // of 20 rows for 8, and an empty one for 1.
  int rows = properties->DropDownRows();
  if (TcxCustomDataController* controller = Controller()) rows = std::min(rows, controller->GetRowCount());
  return properties->GetPopupHeightForRows(std::max(rows, 1));
}

// The height and width limits passed in are not applied; the size comes from the list alone.
void TcxCustomLookupEditLookupData::GetListSize(int, int, SIZE& ASize) {
  ASize.cx = LookupProperties()->GetListAutoWidth();
  ASize.cy = PopupHeightForListRows();
}

bool TcxCustomLookupEditLookupData::IsEmpty() {
  TcxCustomDataController* controller = Controller();
  return LookupProperties()->GetEffectiveListIndex() == -1 || !controller || controller->GetRecordCount() == 0;
}

bool TcxCustomLookupEditLookupData::IsPointOverList(POINT AScreenPoint) {
  TWinControl* list = LookupProperties()->GetListControl();
  return list && LookupProperties()->IsRecordAtPoint(list->ScreenToClient(AScreenPoint));
}

void TcxCustomLookupEditLookupData::Navigate(TcxLookupNavigation ADirection, bool ACircular) {
  TcxCustomDataController* controller = Controller();
  if (!controller || controller->GetRecordCount() == 0) return;
  TcxCustomLookupEditProperties* properties = LookupProperties();
  TcxLookupChangeScope lock(properties);
  // The filter goes first, so the move runs over the whole list and not just over the rows that
  // matched the typing.
  ResetIncrementalFilter();
  UpdatePopupHeight();
  {
    TcxLookupListScope listLock(properties);
    switch (ADirection) {
      case lnFirst:
        controller->GotoFirst();
        break;
      case lnLast:
        controller->GotoLast();
        break;
      case lnNext:
      case lnPageDown:
        // Relative moves start from the current key's record, not from wherever the focus was
        // left. With a Null key the focus stays put and the move starts there.
        SyncListPosition();
        // A circular move wraps only when the focus already stands on the end; a page move that
        // starts short of it does not wrap.
        if (ACircular && controller->IsEOF())
          controller->GotoFirst();
        else if (ADirection == lnNext)
          controller->GotoNext();
        else
          controller->MoveBy(properties->DropDownRows());
        break;
      case lnPrior:
      case lnPageUp:
        SyncListPosition();
        if (ACircular && controller->IsBOF())
          controller->GotoLast();
        else if (ADirection == lnPrior)
          controller->GotoPrev();
        else
          controller->MoveBy(-properties->DropDownRows());
        break;
    }
  }
  // Read after the list lock is released. It is -1 when nothing is focused, and then no row is
  // marked selected.
  const int focused = controller->GetFocusedRecordIndex();
  SetCurrentKeyByRecord(focused);
  if (focused != -1) MarkFocusedSelected(true);
  // The edit's handlers of the chosen item may free it, and with it the properties it owns.
  TcxCustomLookupEdit* edit = LookupEdit();
  // Worked out before the event, as the edit can no longer be asked afterwards.
  const bool ownProperties = edit->Properties() == properties;
  const TWeakComponent<TcxCustomLookupEdit> self(edit);
  DoItemSelected();
  // Without this the scope's end would unlock freed properties. Properties that are not the edit's
  // own outlive it and must still be unlocked.
  if (!self && ownProperties) lock.Forget();
}

// Finds the first record starting with AText. On success AText becomes the matched part in the
// record's own spelling and ATail the rest; on failure both, and the key, stay as they were and
// only the selected mark is cleared.
bool TcxCustomLookupEditLookupData::LocateByText(String& AText, String& ATail, bool) {
  TcxCustomLookupEditProperties* properties = LookupProperties();
  TcxLookupChangeScope lock(properties);
  const int index = properties->GetEffectiveListIndex();
  TcxCustomDataController* controller = Controller();
  if (index == -1 || !controller) return false;
  const int record = popupActive_ && properties->IsIncrementalFilteringActive()
                         ? FilterAndFind(index, AText)
                         : properties->FindRecordByText(index, AText, true);
  if (record == -1) {
    MarkFocusedSelected(false);
    return false;
  }
  controller->ChangeFocusedRecordIndex(record);
  SetCurrentKeyByRecord(record);
  String text;
  RecordText(record, text);
  // The record may spell a typed letter otherwise (precomposed, or with a combining mark); a letter
  // typed before its mark matches unit by unit.
  const int spelled = StartsWithTextLength(AText, text);
  // Typing "ber" with the record "Berlin" gives 3, so AText becomes "Ber" and ATail "lin". The
  // fallback is capped at the record's length, which keeps substr in range.
  const size_t typed = spelled >= 0 ? static_cast<size_t>(spelled) : std::min(AText.size(), text.size());
  AText = text.substr(0, typed);
  ATail = text.substr(typed);
  MarkFocusedSelected(true);
  return true;
}

int TcxCustomLookupEditLookupData::FilterAndFind(int AItemIndex, const String& AText) {
  TcxCustomLookupEditProperties* properties = LookupProperties();
  TcxCustomDataController* controller = Controller();
  int record;
  if (!AText.empty()) {
    // Filter text and focus are saved now because setting the new filter replaces both.
    const String previous = controller->GetIncrementalFilterText();
    const int focused = controller->GetFocusedRecordIndex();
    record = controller->SetIncrementalFilter(AItemIndex, AText);
    if (controller->GetFilteredRecordCount() == 0) {
      // The fixed styles keep the list's last non-empty contents, and the row focused in them: the
      // empty filter in between took the focus.
      if (properties->DropDownListStyle() != lsEditList) {
        // Say "ab" matched and "abx" matches nothing: the filter returns to "ab" with its focused
        // row, yet -1 is still returned, so the search counts as failed.
        controller->SetIncrementalFilter(AItemIndex, previous);
        if (focused != -1) controller->ChangeFocusedRecordIndex(focused);
      }
      record = -1;
    }
  } else {
    ResetIncrementalFilter();
    record = properties->FindRecordByText(AItemIndex, String(), true);
  }
  UpdatePopupHeight();
  return record;
}

void TcxCustomLookupEditLookupData::AcceptFocusedItem() {
  // A row left unmarked by a failed search is not taken. The check also guarantees the controller
  // used below.
  if (!IsFocusedRowSelected()) return;
  SetCurrentKeyByRecord(Controller()->GetFocusedRecordIndex());
  DoItemSelected();
}

void TcxCustomLookupEditLookupData::SetCurrentKey(const Variant& AKey) {
  // Stored before the sync, which reads it. No event is raised, so the edit can call this while
  // showing its own value.
  currentKey_ = AKey;
  SyncListPosition();
}

void TcxCustomLookupEditLookupData::TextChanged() {
  // A located record's text: the list was filtered by the typed part only, and stays so.
  if (LookupEdit()->ShowsLookupText()) return;
  TcxLookupChangeScope lock(LookupProperties());
  UpdateListSelection();
}

// --- Operations it introduces ---

void TcxCustomLookupEditLookupData::DoKeyChanged() {
  if (TNotifyEvent handler = GetOnKeyChanged()) handler(this);
}

void TcxCustomLookupEditLookupData::DoItemSelected() {
  // The handler reads the key through GetCurrentKey, so the key must be set before this call. It
  // may also free the edit, so callers use no member of this object afterwards.
  if (TNotifyEvent handler = GetOnItemSelected()) handler(this);
}

// Here the key is simply the record index. FocusCurrentKeyRecord reads it back the same way, so a
// descendant with another kind of key must override both.
void TcxCustomLookupEditLookupData::SetCurrentKeyByRecord(int ARecordIndex) { currentKey_ = ARecordIndex; }

void TcxCustomLookupEditLookupData::FocusCurrentKeyRecord() {
  TcxCustomDataController* controller = Controller();
  // A key that is no record index (Null) focuses nothing.
  if (!controller || !VarIsOrdinal(currentKey_)) return;
  const int record = currentKey_.AsInteger();
  // An index outside the records leaves the focus alone: with 5 records, 0 to 4 are focused, -1
  // and 5 are ignored.
  if (record >= 0 && record < controller->GetRecordCount()) controller->ChangeFocusedRecordIndex(record);
}

void TcxCustomLookupEditLookupData::ListClick(TObject*) { AcceptFocusedItem(); }

// Closing goes through the edit, which also settles whether the row is accepted.
void TcxCustomLookupEditLookupData::ListCloseUp(TObject*, bool AAccept) { LookupEdit()->CloseUp(AAccept); }

bool TcxCustomLookupEditLookupData::IsFocusedRowSelected() {
  TcxCustomDataController* controller = Controller();
  return controller && controller->GetSelectedCount() == 1 &&
         controller->GetSelectedRowIndex(0) == controller->GetFocusedRowIndex();
}

// Matches the whole text and never filters. After true, Key() is the found record's key; after
// false it is still the old one, so the caller must check the result.
bool TcxCustomLookupEditLookupData::LocateExactText(const String& AText) {
  TcxCustomLookupEditProperties* properties = LookupProperties();
  const int index = properties->GetEffectiveListIndex();
  TcxCustomDataController* controller = Controller();
  if (index == -1 || !controller) return false;
  const int record = properties->FindRecordByText(index, AText, false);
  if (record == -1) {
    MarkFocusedSelected(false);
    return false;
  }
  controller->ChangeFocusedRecordIndex(record);
  SetCurrentKeyByRecord(record);
  MarkFocusedSelected(true);
  return true;
}

void TcxCustomLookupEditLookupData::ResetIncrementalFilter() {
  if (TcxCustomDataController* controller = Controller()) controller->ResetIncrementalFilter();
}

void TcxCustomLookupEditLookupData::SyncListPosition() {
  FocusCurrentKeyRecord();
  LookupProperties()->MakeFocusedRowVisible();
}

void TcxCustomLookupEditLookupData::UpdateListSelection() {
  TcxCustomLookupEditProperties* properties = LookupProperties();
  TcxCustomDataController* controller = Controller();
  const String text = LookupEdit()->Text();
  if (popupActive_ && properties->IsIncrementalFilteringActive() && controller &&
      controller->RefreshIncrementalFilter(text))
    UpdatePopupHeight();
  bool selected = false;
  const int index = properties->GetEffectiveListIndex();
  if (index != -1 && controller && controller->GetFocusedRecordIndex() != -1) {
    String focusedText;
    RecordText(controller->GetFocusedRecordIndex(), focusedText);
    // The match must be full: with "Ber" in the edit and "Berlin" focused, the row is unmarked and
    // accepting it does nothing.
    selected = focusedText == text;
  }
  MarkFocusedSelected(selected);
}

void TcxCustomLookupEditLookupData::UpdatePopupHeight() {
  TcxCustomLookupEdit* edit = LookupEdit();
  TcxCustomLookupEditProperties* properties = LookupProperties();
  if (!popupActive_ || !edit->HasPopupWindow() || !Controller()) return;
  const int height = PopupHeightForListRows();
  TWinControl* list = properties->GetListControl();
  // An unchanged height skips the window's layout work, which matters as this runs on each
  // filtering keystroke.
  if (!list || height == list->ClientHeight()) return;
  if (!edit->IsPopupResized()) edit->ResetPopupHeight();
  TcxCustomEditPopupWindow* window = edit->PopupWindow();
  // Position depends on the new size, and the content is realigned to the final window, so the
  // order matters.
  window->CalculateSize();
  window->CalculatePosition();
  window->RealignContent();
}
