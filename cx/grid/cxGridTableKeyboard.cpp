// The record-based views' keys and incremental search.
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomTableController.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridViewGuard.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/TextChars.h"
#include "platform/win/Input.h"

// Only Shift, Ctrl and Alt are compared, so mouse button flags in the state do not matter. The
// match is exact: {ssShift, ssLeft} passes for {ssShift}, but {ssShift, ssCtrl} does not.
bool cxGridShiftIs(TShiftState AShift, TShiftState AExpected) {
  return AShift * TShiftState{ssShift, ssCtrl, ssAlt} == AExpected;
}

void TcxCustomGridTableController::KeyDown(WORD& Key, TShiftState Shift) {
  TcxCustomGridView* view = GridView();
  // The inherited handling can destroy the view. Registering the address of this local lets the
  // view clear it, and the scope exit withdraws the address so that a living view never keeps a
  // pointer into a finished stack frame.
  view->RegisterReference(&view);
  TScopeExit unregister([&view] {
    if (view) view->UnregisterReference(&view);
  });
  // Position and mark are taken before the inherited call, because that call may move the focus;
  // both are compared afterwards.
  const int prevRow = FocusedRecordIndex();
  const AnsiString prevMark = DataController()->FocusedRecordMark();
  inherited::KeyDown(Key, Shift);
  if (!view) {
    // With the view gone, no member may be read any more. The zero key tells the caller that
    // nothing is left to handle.
    Key = 0;
    return;
  }
  // In grid mode the focus may stay on the window's last row while another record comes under it.
  const bool moved = FocusedRecordIndex() != prevRow || DataController()->FocusedRecordMark() != prevMark;
  if (IsKeyForMultiSelect(Key, Shift, moved)) DoKeyboardSelection(Key, Shift);
}

bool TcxCustomGridTableController::IsKeyForController(WORD AKey, TShiftState) {
  switch (AKey) {
    case VK_TAB:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
    case VK_INSERT:
      return true;
    case VK_LEFT:
    case VK_RIGHT:
      // The horizontal arrows are claimed only while an editor is always shown.
      return GridView()->OptionsBehavior()->AlwaysShowEditor();
    default:
      return false;
  }
}

// The key is offered in turn to the focused record, a running search and the switch below. A stage
// consumes it by setting Key to 0, which matches no case. The guard is asked after calls that may
// destroy the view.
void TcxCustomGridTableController::HandleKeyDown(WORD& Key, TShiftState Shift) {
  TcxGridViewGuard guard(GridView());
  if (!forwardingEnter_)
    if (TcxCustomGridRecord* record = FocusedRecord()) record->KeyDown(Key, Shift);
  if (!guard.Alive()) {
    Key = 0;
    return;
  }
  // The search comes before the switch, so Escape during a search ends only the search: Key
  // becomes 0 and dc->Cancel() is not reached. The next Escape cancels the data changes.
  if (Key != 0 && IsIncSearching()) IncSearchKeyDown(Key, Shift);
  TcxCustomGridTableView* view = GridView();
  TcxCustomDataController* dc = DataController();
  switch (Key) {
    case VK_TAB:
      // Plain Tab moves forward and Shift+Tab backward; with Ctrl or Alt the key is left alone.
      if (view->OptionsBehavior()->FocusCellOnTab() && (cxGridShiftIs(Shift, {}) || cxGridShiftIs(Shift, {ssShift}))) {
        FocusNextCell(cxGridShiftIs(Shift, {}));
        Key = 0;
      }
      break;
    case VK_RETURN:
      if (view->OptionsBehavior()->GoToNextCellOnEnter()) FocusNextCell(true);
      break;
    case VK_ESCAPE:
      dc->Cancel();
      break;
    case VK_PRIOR:
      MakeFocusedRecordVisible();
      // The page scrolls only when the focus is already on the top record. With top 20 and focus
      // 25, the first press goes to 20 and the second scrolls.
      if (guard.Alive() && FocusedRecordIndex() == topRecordIndex_) ScrollPageUp();
      if (guard.Alive()) FocusRecord(topRecordIndex_);
      break;
    case VK_NEXT: {
      MakeFocusedRecordVisible();
      if (!guard.Alive()) break;
      const int visible = Layout() ? Layout()->VisibleRecordCount() : 0;
      // With top 20, 10 visible records and focus 29, 20 + 10 equals 29 + 1, so the focus is on
      // the last record and the page scrolls. The count is read again afterwards, since the new
      // page may hold a different number.
      if (topRecordIndex_ + visible == FocusedRecordIndex() + 1) ScrollPageDown();
      if (guard.Alive()) FocusRecord(topRecordIndex_ + (Layout() ? Layout()->VisibleRecordCount() : 0) - 1);
      break;
    }
    case VK_INSERT:
      if (cxGridShiftIs(Shift, {}) && view->OptionsData()->Inserting()) StartNewRecord(false);
      break;
    case VK_DELETE:
      if ((cxGridShiftIs(Shift, {}) || cxGridShiftIs(Shift, {ssCtrl})) && view->OptionsData()->Deleting()) {
        DeleteRecords();
        Key = 0;
      }
      break;
    default:
      break;
  }
}

void TcxCustomGridTableController::KeyPress(Char& Key) {
  inherited::KeyPress(Key);
  if (selectionKeyHandled_) {
    // The flag holds back one character from the search and the record, then clears itself.
    selectionKeyHandled_ = false;
    return;
  }
  if (Key == VK_BACK || Key >= 32) {
    TcxCustomGridTableItem* item = GetIncSearchItem();
    const int state = DataController()->GetEditState();
    // Typed characters start or extend a search only while no record is being inserted or edited;
    // otherwise they go on to the focused record.
    if (item && item->CanIncSearch() && (state & (dceInsert | dceEdit)) == 0) {
      // Backspace adds nothing here, because IncSearchKeyDown shortens the text of a running
      // search on the key-down.
      if (Key != VK_BACK) SetIncSearchingText(IncSearchingText() + Key);
      Key = 0;
    }
  }
  if (Key != 0)
    if (TcxCustomGridRecord* record = FocusedRecord()) record->KeyPress(Key);
}

// --- Incremental search ---

bool TcxCustomGridTableController::IsIncSearching() { return DataController()->Search()->GetSearching(); }

TcxCustomGridTableItem* TcxCustomGridTableController::IncSearchingItem() {
  if (!IsIncSearching()) return nullptr;
  const int index = DataController()->Search()->GetItemIndex();
  return index >= 0 && index < GridView()->ItemCount() ? GridView()->Items(index) : nullptr;
}

String TcxCustomGridTableController::IncSearchingText() { return DataController()->Search()->GetSearchText(); }

TcxCustomGridTableItem* TcxCustomGridTableController::GetIncSearchItem() {
  TcxCustomGridTableView* view = GridView();
  // With cell selection the focused item alone decides, and without one there is no search.
  // Otherwise the named search item goes before the first visible one.
  if (view->OptionsSelection()->CellSelect()) return focusedItem_;
  if (TcxCustomGridTableItem* item = view->OptionsBehavior()->IncSearchItem()) return item;
  return view->VisibleItemCount() > 0 ? view->VisibleItems(0) : nullptr;
}

void TcxCustomGridTableController::SetIncSearchingText(const String& AText) {
  if (AText == IncSearchingText()) return;
  // A running search stays in its own item even if the focus has moved since; only a new search
  // picks an item.
  TcxCustomGridTableItem* item = IsIncSearching() ? IncSearchingItem() : GetIncSearchItem();
  if (!item) return;
  if (AText.empty())
    CancelIncSearching();
  else
    DataController()->Search()->Locate(item->Index(), AText);
}

void TcxCustomGridTableController::CancelIncSearching() { DataController()->Search()->Cancel(); }

void TcxCustomGridTableController::IncSearchKeyDown(WORD& Key, TShiftState Shift) {
  switch (Key) {
    case VK_BACK: {
      const String text = IncSearchingText();
      // Text "ab" becomes "a" and is located again; "a" becomes empty, which cancels the search.
      SetIncSearchingText(WithoutLastChar(text));
      Key = 0;
      break;
    }
    case VK_ESCAPE:
      CancelIncSearching();
      Key = 0;
      break;
    case VK_UP:
    case VK_DOWN:
      if (cxGridShiftIs(Shift, {ssCtrl})) {
        DataController()->Search()->LocateNext(Key == VK_DOWN);
        Key = 0;
      }
      break;
    default:
      break;
  }
}
