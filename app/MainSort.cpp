// The people list sorted by header clicks: each click cycles the column's mark (none, ascending,
// descending), and the marks of all columns, in column order, become the dataset's client sort.
#include "app/ColumnSortMarks.h"
#include "app/DataModule.h"
#include "app/Main.h"
#include "app/RowInView.h"
#include "platform/data/DB.h"
#include "platform/rtl/HeapSettings.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"

#include <vector>

String TMainForm::GetSortString(TCustomdxDBGrid* Grid) {
  String text;
  for (int i = 0; i < Grid->GetColumnCount(); ++i) {
    auto* column = dynamic_cast<TdxDBTreeListColumn*>(Grid->GetColumn(i));
    if (!column || column->Sorted() == csNone) continue;
    if (!text.empty()) text += u" , ";
    text += UpperCase(column->FieldName()) + (column->Sorted() == csDown ? u" DESC " : u" ASC ");
  }
  return text;
}

void TMainForm::ApplyListSort() { DataModule2->OPEOPLE_LIST->SetSort(GetSortString(dxDBGrid1)); }

namespace {
// The columns of the list statement's ORDER BY, without their table, upper-cased.
std::vector<String> StatementOrderColumns() {
  std::vector<String> columns;
  String rest = DataModule2->BaseOrderBy;
  while (!Trim(rest).empty()) {
    const size_t comma = rest.find(u',');
    String column = UpperCase(Trim(rest.substr(0, comma)));
    if (const size_t dot = column.rfind(u'.'); dot != String::npos) column.erase(0, dot + 1);
    columns.push_back(column);
    rest = comma == String::npos ? String() : rest.substr(comma + 1);
  }
  return columns;
}

// True when the marks ask for the order the statement's ORDER BY gives already: ascending marks on
// its first columns, in its order. The rows read then stand in the marks' order.
bool MarksFollowTheStatement(TCustomdxDBGrid* Grid) {
  const std::vector<String> order = StatementOrderColumns();
  size_t matched = 0;
  for (int i = 0; i < Grid->GetColumnCount(); ++i) {
    auto* column = dynamic_cast<TdxDBTreeListColumn*>(Grid->GetColumn(i));
    if (!column || column->Sorted() == csNone) continue;
    if (column->Sorted() != csUp || matched >= order.size() || UpperCase(column->FieldName()) != order[matched])
      return false;
    ++matched;
  }
  return true;
}
}  // namespace


// The layout read from "edu.ini" brings the columns' sort marks back; the rows and the glyphs
// follow them, so the header never shows a sort the list does not have.
void TMainForm::ApplyStoredSort() {
  for (int i = 0; i < dxDBGrid1->GetColumnCount(); ++i) ShowSortGlyph(dxDBGrid1->GetColumn(i));
  KeepListSort();
}

// A reopened list has lost its client sort; the marks stay, so the order comes back from them,
// unless the statement has read the rows in that order already.
void TMainForm::KeepListSort() {
  if (GetSortString(dxDBGrid1).empty() || MarksFollowTheStatement(dxDBGrid1)) return;
  TADODataSet* list = DataModule2->OPEOPLE_LIST;
  list->DisableControls();
  TScopeExit enable([&] { list->EnableControls(); });
  ApplyListSort();
  list->First();
}

void TMainForm::ReopenPeopleList() {
  TADODataSet* list = DataModule2->OPEOPLE_LIST;
  list->Close();
  list->Open();
  KeepListSort();
}

void TMainForm::dxDBGrid1ColumnClick(TObject*, TdxTreeListColumn* Column) {
  Column->SetSorted(NextSort(Column->Sorted()));
  ShowSortGlyph(Column);
  TADODataSet* list = DataModule2->OPEOPLE_LIST;
  TBookmark mark = list->GetBookmark();
  TScopeExit freeMark([&] { list->FreeBookmark(mark); });
  {
    // The list hears of the new order and of the row found again once, not twice.
    list->DisableControls();
    TScopeExit enable([&] { list->EnableControls(); });
    ApplyListSort();
    if (!mark.empty()) list->GotoBookmark(mark);
  }
  // The row kept through the sort may now stand anywhere: it is shown with rows below it.
  KeepFocusedRowClearOfTheBottom(dxDBGrid1);
  // The sort's keys and the grid's new order were tens of megabytes for a long list.
  GiveFreedHeapBack();
}

// The sort's priority is the columns' order, so a moved column re-sorts the list.
void TMainForm::dxDBGrid1ColumnMoved(TObject*, int, int) {
  if (dxDBGrid1->GetSortedColumnCount() > 0) ApplyListSort();
}
