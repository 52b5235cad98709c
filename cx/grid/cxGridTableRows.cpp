/*
 * Gives data records rows that can hold detail views and decides which class of row a record gets.
 * A master row stores no detail state itself: expansion, the active relation and the detail views
 * are all reached through the data controller by record index. Focus searches and recursive
 * expanding or collapsing pass from the row into the records of its detail views, whose rows may
 * be masters in turn.
 */
#include "cx/grid/cxGridTableRows.h"

#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomTableController.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableView.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_IMPLEMENT_CLASS(TcxGridNewItemRow)
TRENVIK_IMPLEMENT_CLASS(TcxGridMasterDataRow)
TRENVIK_IMPLEMENT_CLASS(TcxGridViewData)

namespace {

// Null for a missing view or one that is not a table view, so recursive callers skip such details.
TcxCustomGridTableViewData* RecordsOf(TcxCustomGridView* AView) {
  auto* tableView = dynamic_cast<TcxCustomGridTableView*>(AView);
  return tableView ? tableView->ViewData() : nullptr;
}

}  // namespace

// --- TcxGridMasterDataRow ---

bool TcxGridMasterDataRow::Expanded() const { return DataController()->GetDetailExpanding(RecordIndex()); }

int TcxGridMasterDataRow::DetailGridViewCount() const { return DataController()->Relations()->GetCount(); }

TcxCustomGridView* TcxGridMasterDataRow::DetailGridViews(int AIndex) const {
  return dynamic_cast<TcxCustomGridView*>(DataController()->GetDetailLinkObject(RecordIndex(), AIndex));
}

// Not a plain getter: if relation 0 is active but its level is hidden and the first visible level
// has index 2, the data controller is switched to 2 and 2 is returned. One index serves for both
// relations and child levels.
int TcxGridMasterDataRow::ActiveDetailIndex() {
  TcxCustomDataController* dc = DataController();
  const int index = dc->GetDetailActiveRelationIndex(RecordIndex());
  if (index == -1) return -1;
  TcxGridLevel* level = GridView()->Level();
  if (!level || level->Items(index)->Visible() || GridView()->IsDestroying()) return index;
  TcxGridLevel* first = level->FirstVisibleChild();
  if (!first) return index;
  TcxCustomGrid* grid = GridView()->Grid();
  if (grid) grid->BeginUpdate();
  dc->BeginUpdate();
  // Closes the brackets in reverse order on every way out, the grid's last.
  TScopeExit endUpdate([&] {
    dc->EndUpdate();
    if (grid) grid->EndUpdate();
  });
  dc->ChangeDetailActiveRelationIndex(RecordIndex(), first->Index());
  return first->Index();
}

// A hidden level chosen here gives way at the next ActiveDetailIndex call if another level is
// visible.
void TcxGridMasterDataRow::SetActiveDetailIndex(int Value) {
  DataController()->ChangeDetailActiveRelationIndex(RecordIndex(), Value);
}

TcxCustomGridView* TcxGridMasterDataRow::ActiveDetailGridView() {
  const int index = ActiveDetailIndex();
  return index == -1 ? nullptr : DetailGridViews(index);
}

TcxGridLevel* TcxGridMasterDataRow::ActiveDetailLevel() {
  const int index = ActiveDetailIndex();
  TcxGridLevel* level = GridView()->Level();
  return index == -1 || !level || index >= level->Count() ? nullptr : level->Items(index);
}

// Makes no detail view, yet may still switch the active relation through ActiveDetailIndex.
bool TcxGridMasterDataRow::ActiveDetailGridViewExists() {
  if (!IsValid()) return false;
  const int index = ActiveDetailIndex();
  return index != -1 && DataController()->IsDetailLinkObjectExist(RecordIndex(), index);
}

TcxCustomGridRecord* TcxGridMasterDataRow::GetFirstFocusableChild() {
  if (!Expanded()) return nullptr;
  auto* detail = dynamic_cast<TcxCustomGridTableView*>(ActiveDetailGridView());
  if (!detail) return nullptr;
  if (TcxCustomGridRecord* newItem = detail->ViewData()->NewItemRecord()) return newItem;
  bool cycleChanged = false;
  return detail->ViewData()->GetRecordByIndex(detail->Controller()->FindNextRecord(-1, true, false, cycleChanged));
}

TcxCustomGridRecord* TcxGridMasterDataRow::GetLastFocusableChild(bool ARecursive) {
  if (!Expanded()) return nullptr;
  auto* detail = dynamic_cast<TcxCustomGridTableView*>(ActiveDetailGridView());
  if (!detail) return nullptr;
  TcxCustomGridTableViewData* records = detail->ViewData();
  bool cycleChanged = false;
  // The backward search starts one past the end: with 3 records it starts from 3, so record 2 can
  // be found.
  TcxCustomGridRecord* last =
      records->GetRecordByIndex(detail->Controller()->FindNextRecord(records->RecordCount(), false, false, cycleChanged));
  // The new-item row stands above the others, so going backwards it comes last.
  if (!last) return records->NewItemRecord();
  if (ARecursive)
    if (TcxCustomGridRecord* inner = last->GetLastFocusableChild(true)) return inner;
  return last;
}

void TcxGridMasterDataRow::DoCollapse(bool ARecursive) {
  // Details are collapsed while the row is still expanded; a closed row is skipped, as asking for
  // its views would make them.
  if (ARecursive && Expanded())
    for (int i = 0; i < DetailGridViewCount(); ++i)
      if (TcxCustomGridTableViewData* details = RecordsOf(DetailGridViews(i))) details->Collapse(true);
  DataController()->ChangeDetailExpanding(RecordIndex(), false);
}

// Expanding rebuilds the rows: this object may be stale afterwards, so the rest is done by the
// record that now stands for the same data record.
void TcxGridMasterDataRow::DoExpand(bool ARecursive) {
  // Copied to locals because this row's members must not be read once the expanding has replaced
  // it.
  const int recordIndex = RecordIndex();
  TcxCustomGridTableViewData* data = ViewData();
  DataController()->ChangeDetailExpanding(recordIndex, true);
  auto* current = dynamic_cast<TcxGridMasterDataRow*>(data->GetRecordByRecordIndex(recordIndex));
  if (current && current != this) {
    current->DoExpand(ARecursive);
    return;
  }
  // Expanded() is evaluated only after this row has proved to be the current one.
  if (current != this || !ARecursive || !Expanded()) return;
  for (int i = 0; i < DetailGridViewCount(); ++i)
    if (TcxCustomGridTableViewData* details = RecordsOf(DetailGridViews(i))) details->Expand(true);
}

// --- TcxGridViewData ---

bool TcxGridViewData::HasNewItemRecord() {
  auto* view = dynamic_cast<TcxGridTableView*>(GridView());
  return view && view->OptionsView()->NewItemRow();
}

std::unique_ptr<TcxCustomGridRecord> TcxGridViewData::CreateRecord(int AIndex, const TcxRowInfo& ARowInfo) {
  // With two grouping items, levels 0 and 1 are group rows and level 2 holds data, so only the
  // latter can become a master row.
  if (ARowInfo.Level >= DataController()->Groups()->GetGroupingItemCount() && GridView()->HasDetailLevels())
    return std::make_unique<TcxGridMasterDataRow>(this, AIndex, ARowInfo);
  return inherited::CreateRecord(AIndex, ARowInfo);
}

std::unique_ptr<TcxCustomGridRecord> TcxGridViewData::CreateNewItemRecord() {
  return std::make_unique<TcxGridNewItemRow>(this, -1,
                                             TcxRowInfo{false, 0, DataController()->GetNewItemRecordIndex()});
}
