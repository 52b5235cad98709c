/*
 * Carries out queued repaints for a table view. A record change asks the view for the rectangle of
 * one row or cell and invalidates it on the site. A focus change first has the controller bring
 * the focused record into view, then looks up the records left and reached and calls Invalidate on
 * them, which hands the view new record changes. The equality and compatibility tests compare a
 * waiting change with another one, so they depend on the stored indexes and pointers and look up
 * no rows.
 */
#include "cx/grid/cxGridRecordChanges.h"

#include <algorithm>
#include <vector>

#include "cx/grid/cxGridCustomTableController.h"
#include "cx/grid/cxGridCustomTableView.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridViewGuard.h"

TRENVIK_IMPLEMENT_CLASS(TcxGridRecordChange)
TRENVIK_IMPLEMENT_CLASS(TcxGridFocusedRecordChange)

// --- TcxGridRecordChange ---

TcxGridRecordChange::TcxGridRecordChange(TcxCustomGridTableView* AGridView, TcxCustomGridTableItem* AItem,
                                         int ARecordIndex, const TObject* ARecord)
    : TcxCustomGridViewChange(AGridView), Item(AItem), RecordIndex(ARecordIndex), Record(ARecord) {}

void TcxGridRecordChange::Execute() {
  auto* view = static_cast<TcxCustomGridTableView*>(GridView);
  // An item that has left the view or been hidden since the change was made has no cell to
  // repaint. A null Item skips this test and is passed on as null, which stands for the whole
  // record.
  if (Item && (!view->HasItem(Item) || !Item->Visible())) return;
  if (!view->IsVisibleOrPattern() || !view->HasSite()) return;
  RECT bounds;
  // The row is found by RecordIndex alone, at the time of execution; bounds is read only when the
  // view reports a rectangle.
  if (view->GetRecordRepaintBounds(RecordIndex, Item, bounds)) view->Site()->InvalidateRect(bounds, false);
}

bool TcxGridRecordChange::IsCompatibleWith(TcxCustomGridChange* AChange) {
  if (inherited::IsCompatibleWith(AChange)) return true;
  auto* later = dynamic_cast<TcxCustomGridViewChange*>(AChange);
  // The view must match too: a layout of another view does not repaint this record.
  return later && later->GridView == GridView &&
         (later->InheritsFrom(TcxGridLayoutChange::StaticClass()) ||
          later->InheritsFrom(TcxGridSizeChange::StaticClass()) ||
          later->InheritsFrom(TcxGridDataChange::StaticClass()));
}

bool TcxGridRecordChange::IsEqual(TcxCustomGridChange* AChange) {
  // The inherited comparison has to come first, as the static_cast below relies on it to turn away
  // changes of another class.
  if (!inherited::IsEqual(AChange)) return false;
  auto* other = static_cast<TcxGridRecordChange*>(AChange);
  // Record is compared by address only. The same row index with a different record object counts
  // as a different change.
  return other->Record == Record && other->RecordIndex == RecordIndex && other->Item.Get() == Item.Get();
}

// --- TcxGridFocusedRecordChange ---

TcxGridFocusedRecordChange::TcxGridFocusedRecordChange(TcxCustomGridTableView* AGridView,
                                                       bool ANewItemRecordFocusingChanged,
                                                       int AFocusedRecordIndex, int APrevFocusedRecordIndex)
    : TcxCustomGridViewChange(AGridView),
      FocusedRecordIndex(AFocusedRecordIndex),
      PrevFocusedRecordIndex(APrevFocusedRecordIndex),
      NewItemRecordFocusingChanged(ANewItemRecordFocusingChanged) {}

bool TcxGridFocusedRecordChange::IsEqual(TcxCustomGridChange* AChange) {
  if (!inherited::IsEqual(AChange)) return false;
  auto* other = static_cast<TcxGridFocusedRecordChange*>(AChange);
  // Moves 4 to 5 and 5 to 6 differ, so both run and 4, 5 and 6 are all repainted. The row indexes
  // are not constructor arguments: they stay -1 until set from outside, and count here with
  // whatever they hold by then.
  return other->FocusedRecordIndex == FocusedRecordIndex && other->PrevFocusedRecordIndex == PrevFocusedRecordIndex &&
         other->FocusedRowIndex == FocusedRowIndex && other->PrevFocusedRowIndex == PrevFocusedRowIndex &&
         other->NewItemRecordFocusingChanged == NewItemRecordFocusingChanged;
}

void TcxGridFocusedRecordChange::Execute() {
  auto* view = static_cast<TcxCustomGridTableView*>(GridView);
  if (!view->IsVisibleOrPattern()) return;
  if (view->HasHandlers()) {
    // The top-record event this may raise can free the view.
    TcxGridViewGuard guard(view);
    view->Controller()->MakeFocusedRecordVisible();
    if (!guard.Alive()) return;
  }
  // Fetched only after the scroll, once the view is known to be alive; the records are likewise
  // looked up from the rows as they stand now.
  TcxCustomGridTableViewData* data = view->ViewData();
  // A data row is found by its record index; a group row, which has none of its own, by its row.
  // Each record is repainted once.
  std::vector<const TcxCustomGridRecord*> repainted;
  auto repaint = [&repainted](TcxCustomGridRecord* ARecord) {
    // Lookups that find nothing, such as a row index left at -1, give null and are dropped. For a
    // data row both lookups can return the same object, so a move between two data rows makes four
    // calls but two repaints.
    if (!ARecord || std::find(repainted.begin(), repainted.end(), ARecord) != repainted.end()) return;
    repainted.push_back(ARecord);
    ARecord->Invalidate();
  };
  repaint(data->GetRecordByRecordIndex(PrevFocusedRecordIndex));
  repaint(data->GetRecordByIndex(PrevFocusedRowIndex));
  repaint(data->GetRecordByRecordIndex(FocusedRecordIndex));
  repaint(data->GetRecordByIndex(FocusedRowIndex));
  // The new-item record has the row index -1, which GetRecordByIndex refuses, so it is asked for
  // directly.
  if (NewItemRecordFocusingChanged)
    if (TcxCustomGridRecord* record = data->NewItemRecord()) record->Invalidate();
}
