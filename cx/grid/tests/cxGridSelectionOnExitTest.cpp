// What the focused record's selection becomes when the focus leaves the view for another view of
// the grid (another level's tab made active).
#include "cx/grid/tests/cxGridControllerTestUtil.h"

using CxGridSelectionOnExitTest = CxGridControllerTest;

TEST_F(CxGridSelectionOnExitTest, TheLoneSelectedFocusedRecordIsUnselectedOnExitWhenTheOptionsSaySo) {
  TcxGridLevel* first = grid_->RootLevel()->Items(0);
  TcxGridLevel* second = grid_->RootLevel()->AddLevel();
  auto* other = new TcxGridDBTableView(form_);
  second->SetGridView(other);
  other->DataController()->SetDataSource(source_);
  struct Case {
    bool option, multiSelect;
    std::vector<int> selected;
    int stillSelected;
  };
  // Record 3 has the focus in each case. Its selection is dropped only when the option is on and
  // it alone is selected: {2, 3} keeps both rows, and {2} keeps its one unfocused row.
  for (const Case& c : {Case{true, true, {3}, 0}, Case{false, true, {3}, 1}, Case{true, true, {2, 3}, 2},
                        Case{true, true, {2}, 1}}) {
    // Going back to the first level makes the later switch a real exit in each pass.
    grid_->SetActiveLevel(first);
    view_->OptionsSelection()->SetUnselectFocusedRecordOnExit(c.option);
    view_->OptionsSelection()->SetMultiSelect(c.multiSelect);
    Controller()->FocusRecord(3);
    // Clearing comes after focusing, so that just the listed rows are selected, whatever the focus
    // move selected.
    DC()->ClearSelection();
    for (int row : c.selected) DC()->ChangeRowSelection(row, true);
    Pump();
    grid_->SetActiveLevel(second);
    Pump();
    ASSERT_EQ(grid_->FocusedView(), other);
    EXPECT_EQ(DC()->GetSelectedCount(), c.stillSelected)
        << "option " << c.option << ", " << c.selected.size() << " selected, the first " << c.selected[0];
  }
}
