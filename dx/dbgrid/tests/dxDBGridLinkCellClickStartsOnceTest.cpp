// A click on a link cell of the grid starts the link once: on another row's cell (the click both
// opens the editor and is a click on the link) and on the focused cell, with SingleClick on.

#include "DbColumnKindsTestSupport.h"
#include "platform/win/Input.h"

class DxDBGridLinkCellClickStartsOnceTest : public DxDBColumnKindsTest {
 protected:
  void ClickCell(int Row) {
    RECT r;
    grid->GetCellRect(grid->GetAbsoluteNode(Row), 1, r);
    POINT p{r.left + 6, (r.top + r.bottom) / 2};
    ClientToScreen(grid->Handle(), &p);
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, p);
    Pump();
    clock_->Advance(1000);  // past the click-to-edit wait
    Pump();
  }
};

TEST_F(DxDBGridLinkCellClickStartsOnceTest, EachClickOnALinkCellStartsItOnce) {
  int starts = 0;
  MakeGrid<TdxDBGridHyperLinkColumn>(u"NOTE", [&](TdxDBGridHyperLinkColumn* c) {
    c->SetSingleClick(true);
    c->OnStartClick = [&](TObject*) { ++starts; };
  });
  grid->SetFocusedNode(grid->GetAbsoluteNode(0), 0, true);
  grid->SetFocus();
  Pump();
  ClickCell(2);  // another row
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(grid->GetFocusedAbsoluteIndex(), 2);
  ClickCell(2);  // the focused cell
  EXPECT_EQ(starts, 2);
}
