// A table view's handlers of a click on a data cell (the cell click, the focus change it causes)
// that free the grid: the click ends quietly, no delayed editor follows, and the form takes input.
#include <gtest/gtest.h>

#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridShownTable.h"
#include "platform/win/Timers.h"

namespace {

class CxGridCellClickFreesGridTest : public CxShownTableTest {
 protected:
  void ClickCell(int ARow, int AColumn) {
    auto* row = static_cast<TcxGridDataRowViewInfo*>(ViewInfo()->RowsViewInfo()->Items(ARow));
    const RECT r = row->Cells(AColumn)->Bounds;
    Click(view_->Site(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void WaitPastDoubleClickTime() { Advance(static_cast<int>(GetDoubleClickTime()) + 50); }
  bool Editing() const { return Controller()->IsEditing(); }
  void FreeGrid() {
    delete grid_;
    grid_ = nullptr;
    view_ = nullptr;
  }
};

TEST_F(CxGridCellClickFreesGridTest, GridFreedFromAClickOrFocusHandlerLeavesNothingBehind) {
  const struct {
    const char* Name;
    bool FromFocusChange, Immediate;
  } cases[] = {{"cell click", false, true},
               {"cell click, delayed editor", false, false},
               {"focus change", true, true},
               {"focus change, delayed editor", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ShowTable(2, {{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}});
    view_->OptionsBehavior()->SetImmediateEditor(c.Immediate);
    ClickCell(0, 0);
    if (Editing()) Key(VK_ESCAPE);
    int calls = 0;
    if (c.FromFocusChange)
      view_->OnFocusedRecordChanged = [&](TcxCustomGridTableView*, TcxCustomGridRecord*, TcxCustomGridRecord*, bool) {
        ++calls;
        FreeGrid();
      };
    else
      view_->OnCellClick = [&](TcxCustomGridTableView*, TcxGridTableDataCellViewInfo*, TMouseButton, TShiftState,
                               bool&) {
        ++calls;
        FreeGrid();
      };
    const POINT p = At(form_, 60, 95);  // over the third row of the grid's rows, taken before the grid goes
    SimulateClick(TSimButton::Left, p);
    Pump();
    WaitPastDoubleClickTime();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(grid_, nullptr);
    // The form still takes input.
    Click(form_, 60, 95);
    Key(VK_DOWN);
    Forget(form_);
    delete form_;
    form_ = nullptr;
    Pump();
  }
}

}  // namespace
