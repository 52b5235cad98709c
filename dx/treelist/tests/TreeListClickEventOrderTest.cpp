// The framework's mouse events of one click on each part of a tree list, in the order they fire:
// OnClick once on the rows, between OnMouseDown and OnMouseUp, and never where the press did not
// go down on a row.
#include "dx/treelist/tests/TreeListOnScreen.h"

namespace {

class TreeListClickEventOrder : public TreeListOnScreen {
 protected:
  void Record() {
    list_->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { events_ += "down "; };
    list_->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { events_ += "up "; };
    list_->OnClick = [this](TObject*) { events_ += "click "; };
    list_->OnDblClick = [this](TObject*) { events_ += "double "; };
  }
  // The events of Clicks clicks at the client point, the second one the second half of a double
  // click.
  std::string ClickAt(POINT P, int Clicks = 1) {
    events_.clear();
    clock_->Advance(GetDoubleClickTime() + 100);
    for (int i = 0; i < Clicks; ++i) SimulateClick(TSimButton::Left, At(P.x, P.y));
    Pump();
    Wait(GetDoubleClickTime() * 2);
    return events_;
  }

  std::string events_;
};

TEST_F(TreeListClickEventOrder, EachPartFiresItsEventsOnce) {
  MakeList(2, 3, 100, [](TOnScreenTreeList* tl) { tl->GetItem(0)->AddChild()->SetString(0, u"child"); });
  Record();
  RECT cell{}, last{};
  list_->GetCellRect(list_->GetItem(0), 1, cell);
  list_->GetNodeRect(list_->GetItem(2), last);
  const POINT button = list_->ScreenToClient(NodeButtonPoint(list_, list_->GetItem(0)));
  struct TCase {
    const char* Where;
    POINT Point;
    int Clicks;
    const char* Events;
  };
  const TCase cases[] = {
      {"a cell", CellCentre(list_->GetItem(1), 1), 1, "down click up "},
      {"another row's cell", CellCentre(list_->GetItem(2), 0), 1, "down click up "},
      {"a cell, double click", CellCentre(list_->GetItem(1), 0), 2, "down click up double up "},
      {"a header", POINT{cell.left + 10, cell.top - 5}, 1, "down up "},
      {"below the rows", POINT{40, last.bottom + 20}, 1, "down up "},
      {"below the rows, double click", POINT{40, last.bottom + 20}, 2, "down up double down up "},
      {"an expand button", button, 1, "up "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Where);
    EXPECT_EQ(c.Events, ClickAt(c.Point, c.Clicks));
    EXPECT_EQ(tsNormal, list_->State());
  }
}

}  // namespace
