// Load-all mode: the selected records stay selected, found again by key, when the dataset changes
// under a plain, sorted or grouped view, and each selected row says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "cx/data/tests/DBControllerFixture.h"

namespace db_selection_kept_by_key_test {

// Runs each of five dataset edits under each of three view states, with a fresh fixture per pair
// and IDs 2 and 4 selected before the edit. The outcome is read from both sides: SelectedIds goes
// from the selection's entries to their rows, RowsShownSelected from the rows to their selected
// flag. Comparing the entry count as well exposes an entry that no longer leads to a row. Rows are
// looked up by ID, since sorting and grouping place the same record differently.
std::set<int> SelectedIds(TDBFixture& f) {
  std::set<int> ids;
  for (int i = 0; i < f.dc->GetSelectedCount(); ++i) {
    int row = f.dc->GetSelectedRowIndex(i);
    // An entry without a row is passed over here and shows up in the count comparison instead.
    if (row < 0) continue;
    TcxRowInfo info = f.dc->GetRowInfo(row);
    if (info.RecordIndex >= 0 && f.dc->IsRowSelected(row) &&
        info.Level == f.dc->DataControllerInfo()->GroupingFieldList()->Count())
      ids.insert(f.dc->Values(info.RecordIndex, f.id).AsInteger());
  }
  return ids;
}

// The data rows each shown as selected.
std::set<int> RowsShownSelected(TDBFixture& f) {
  std::set<int> ids;
  int groups = f.dc->DataControllerInfo()->GroupingFieldList()->Count();
  for (int row = 0; row < f.dc->GetRowCount(); ++row) {
    TcxRowInfo info = f.dc->GetRowInfo(row);
    if (info.Level == groups && f.dc->IsRowSelected(row)) ids.insert(f.dc->Values(info.RecordIndex, f.id).AsInteger());
  }
  return ids;
}

// Only existing rows are searched, so a record inside a collapsed group gives -1 just like a
// missing one.
int RowOfId(TDBFixture& f, int id) {
  int groups = f.dc->DataControllerInfo()->GroupingFieldList()->Count();
  for (int row = 0; row < f.dc->GetRowCount(); ++row) {
    TcxRowInfo info = f.dc->GetRowInfo(row);
    if (info.Level == groups && f.dc->Values(info.RecordIndex, f.id).AsInteger() == id) return row;
  }
  return -1;
}

// Leaves the dataset's cursor on the record, where the caller's Edit or Delete then acts. FAIL
// ends this helper alone, not the caller.
void Locate(TDBFixture& f, int id) {
  for (f.data->First(); !f.data->Eof(); f.data->Next())
    if (f.CurrentId() == id) return;
  FAIL() << "no record " << id;
}

struct Edit {
  const char* Name;
  std::function<void(TDBFixture&)> Run;
  std::set<int> Expected;
};

// Set runs once the dataset is open and before any row is selected, so it may rearrange the rows
// freely.
struct ViewState {
  const char* Name;
  std::function<void(TDBFixture&)> Set;
};

}  // namespace db_selection_kept_by_key_test

using namespace db_selection_kept_by_key_test;

TEST(cxDBSelectionKeptByKey, SelectedRecordsSurviveEditsOfTheDataSetUnderEachViewState) {
  const Edit edits[] = {
      {"delete an unselected record before them",
       [](TDBFixture& f) {
         Locate(f, 1);
         f.data->Delete();
       },
       {2, 4}},
      {"delete a selected record",
       [](TDBFixture& f) {
         Locate(f, 2);
         f.data->Delete();
       },
       {4}},
      {"append a record",
       [](TDBFixture& f) { f.data->AppendRecord({9, S("Ivan"), S("Omsk")}); },
       {2, 4}},
      {"delete two records through another view",
       [](TDBFixture& f) {
         // Held in a variable so the second view stays alive through both deletions.
         auto other = f.SecondView();
         Locate(f, 3);
         f.data->Delete();
         Locate(f, 1);
         f.data->Delete();
       },
       {2, 4}},
      {"change another field of a selected record",
       [](TDBFixture& f) {
         Locate(f, 4);
         f.data->Edit();
         // Changes the column that one of the view states sorts by, so the row may move while the
         // ID stays 4.
         f.data->FieldByName(u"NAME")->SetAsString(u"Aaron");
         f.data->Post();
       },
       {2, 4}},
  };
  const ViewState states[] = {
      {"plain", [](TDBFixture&) {}},
      {"sorted by name descending", [](TDBFixture& f) { f.dc->ChangeSorting(f.name, soDescending); }},
      {"grouped by city",
       [](TDBFixture& f) {
         f.dc->Groups()->ChangeGroupIndex(f.city, 0);
         // The row count is read again on each pass because expanding a group adds rows below it;
         // otherwise later groups could be left closed.
         for (int row = 0; row < f.dc->GetRowCount(); ++row) f.dc->Groups()->ChangeExpanding(row, true, true);
       }},
  };
  for (const ViewState& state : states)
    for (const Edit& edit : edits) {
      TDBFixture f(FiveCities());
      f.dc->SetMultiSelect(true);
      f.data->Open();
      state.Set(f);
      // Guards the selection below: under grouping, the record has a row only if its group was
      // expanded.
      ASSERT_NE(RowOfId(f, 2), -1) << state.Name;
      f.dc->ChangeRowSelection(RowOfId(f, 2), true);
      f.dc->ChangeRowSelection(RowOfId(f, 4), true);
      ASSERT_EQ(SelectedIds(f), (std::set<int>{2, 4})) << state.Name;
      edit.Run(f);
      EXPECT_EQ(SelectedIds(f), edit.Expected) << state.Name << ": " << edit.Name;
      EXPECT_EQ(RowsShownSelected(f), edit.Expected) << state.Name << ": " << edit.Name;
      EXPECT_EQ(static_cast<size_t>(f.dc->GetSelectedCount()), edit.Expected.size()) << state.Name << ": " << edit.Name;
    }
}
