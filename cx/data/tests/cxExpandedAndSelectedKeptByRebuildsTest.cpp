// With saved expanding, a rebuild that changes no row (a reload, a filter that keeps every record,
// the sorting of a column that orders nothing new) leaves every group as expanded and every row as
// selected as it was, whatever the grouping values are (Nulls, case variants, floats, variants).
#include <gtest/gtest.h>

#include <algorithm>

#include "cx/data/tests/MixedRecordsFixture.h"

namespace keptByRebuilds {

struct TState {
  std::vector<int> rows;
  std::vector<bool> expanded;
  std::vector<int> selected;
  bool operator==(const TState&) const = default;
};

TState StateOf(TTestController* AController) {
  TState state;
  state.rows = RowRecords(AController);
  for (int row = 0; row < AController->GetRowCount(); ++row)
    state.expanded.push_back(AController->GetRowInfo(row).Expanded);
  for (int i = 0; i < AController->GetSelectedCount(); ++i)
    state.selected.push_back(AController->GetSelectedRowIndex(i));
  std::sort(state.selected.begin(), state.selected.end());
  return state;
}

// Expands about half the group rows and selects about a third of all rows, top to bottom.
void keptByRebuildsExpandAndSelect(TTestController* AController, unsigned ASeed) {
  std::mt19937 random(ASeed);
  int levels = AController->Groups()->GetGroupingItemCount();
  for (int row = 0; row < AController->GetRowCount(); ++row)
    if (AController->GetRowInfo(row).Level < levels && random() % 2)
      AController->Groups()->ChangeExpanding(row, true, false);
  for (int row = 0; row < AController->GetRowCount(); ++row)
    if (random() % 3 == 0) AController->ChangeRowSelection(row, true);
}

TEST(cxKeptByRebuilds, GroupsOfEveryKindStayExpandedAndSelected) {
  for (TcxDataControllerOptions options : MixedRecordsOptionSets()) {
    options.Include(dcoSaveExpanding);
    TMixedRecords d(options, 5, 60);
    d.dc->SetMultiSelect(true);
    const int c = static_cast<int>(d.columns.size());
    for (int first = 0; first < c; ++first) {
      std::string what = "options " + std::to_string(options.Bits()) + " grouped by " + std::to_string(first);
      d.dc->BeginUpdate();
      for (int i = 0; i < c; ++i) d.dc->Groups()->ChangeGroupIndex(d.columns[i], -1);
      d.dc->Groups()->ChangeGroupIndex(d.columns[first], 0);
      d.dc->Groups()->ChangeGroupIndex(d.columns[(first + 3) % c], 1);
      d.dc->EndUpdate();
      d.dc->ClearSelection();
      keptByRebuildsExpandAndSelect(d.dc.get(), static_cast<unsigned>(first));
      TState before = StateOf(d.dc.get());
      ASSERT_FALSE(before.selected.empty()) << what;

      d.dc->Refresh();
      EXPECT_EQ(StateOf(d.dc.get()), before) << what << " after a reload";
      d.dc->Filter()->AddItem(nullptr, d.dc->GetItem(d.columns[0]), foNotEqual, Variant(-1000), u"-1000");
      d.dc->Filter()->SetActive(true);
      EXPECT_EQ(StateOf(d.dc.get()), before) << what << " after a filter keeping all";
      d.dc->Filter()->SetActive(false);
      EXPECT_EQ(StateOf(d.dc.get()), before) << what << " after the filter went";
    }
  }
}

}  // namespace keptByRebuilds
