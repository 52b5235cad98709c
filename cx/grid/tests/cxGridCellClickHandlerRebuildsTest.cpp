// A cell click handler that rebuilds what the click lies on (sorts the view, reopens the dataset,
// groups, hides the column): the layout under the mouse is made anew while the click is handled,
// and the grid goes on working afterwards.
#include <functional>

#include "cx/grid/tests/cxGridRecordGesturesTestUtil.h"
#include "platform/win/Timers.h"

namespace grid_cell_click_handler_rebuilds {

class CxGridCellClickHandlerRebuildsTest : public CxGridRecordGesturesTest {};

TEST_F(CxGridCellClickHandlerRebuildsTest, HandlerRebuildsTheRows) {
  const struct {
    const char* name;
    std::function<void()> act;
  } cases[] = {
      {"sort", [this] { Column(u"CITY")->SetSortOrder(soDescending); }},
      {"reopen", [this] {
         people_->Close();
         people_->Open();
       }},
      {"group", [this] { Column(u"CITY")->SetGroupIndex(0); }},
      {"hide", [this] { Column(u"CITY")->SetVisible(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    view_->OnCellClick = [&](TcxCustomGridTableView*, TcxGridTableDataCellViewInfo*, TMouseButton, TShiftState,
                             bool&) {
      ++calls;
      c.act();
    };
    const POINT p = CellCentre(3, u"CITY");
    Click(view_->Site(), p.x, p.y);
    Advance(GetDoubleClickTime() + 50);
    EXPECT_EQ(calls, 1);
    view_->OnCellClick = nullptr;
    // Put things back and check the grid still answers the mouse.
    Controller()->EditingController()->HideEditor(false);
    Column(u"CITY")->SetGroupIndex(-1);
    Column(u"CITY")->SetSortOrder(soNone);
    Column(u"CITY")->SetVisible(true);
    Pump();
    const POINT q = CellCentre(5, u"SURNAME");
    Click(view_->Site(), q.x, q.y);
    EXPECT_EQ(FocusedRow(), 5);
    Controller()->EditingController()->HideEditor(false);
    Pump();
  }
}

// The same from the handlers a press runs while it moves the focus onto the clicked cell.
TEST_F(CxGridCellClickHandlerRebuildsTest, FocusHandlersRebuildTheRows) {
  for (bool onRecord : {true, false}) {
    SCOPED_TRACE(onRecord ? "record" : "item");
    int calls = 0;
    const auto rebuild = [&] {
      if (calls++ == 0) Column(u"CITY")->SetSortOrder(soDescending);
    };
    if (onRecord)
      view_->OnFocusedRecordChanged = [&](auto&&...) { rebuild(); };
    else
      view_->OnFocusedItemChanged = [&](auto&&...) { rebuild(); };
    const POINT p = CellCentre(3, u"CITY");
    Click(view_->Site(), p.x, p.y);
    Advance(GetDoubleClickTime() + 50);
    EXPECT_GE(calls, 1);
    view_->OnFocusedRecordChanged = nullptr;
    view_->OnFocusedItemChanged = nullptr;
    Controller()->EditingController()->HideEditor(false);
    Column(u"CITY")->SetSortOrder(soNone);
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    view_->DataController()->ChangeFocusedRowIndex(0);
    Pump();
  }
}

}  // namespace grid_cell_click_handler_rebuilds
