// The territories picked in the filter window stay marked when the user goes on to the other
// sections: the tree draws its selected rows in gold (223, 189, 55) once it has lost the focus.
#include "app/tests/FilterWindowFixture.h"
#include "dx/dbgrid/dxDBTL.h"
#include "platform/display/testing/ScreenPixels.h"

namespace {

class TerritoryChoiceShownWithoutFocusTest : public FilterWindowTest {};

TEST_F(TerritoryChoiceShownWithoutFocusTest, PickedRowTurnsGoldWhenTheFocusGoesToAnotherSection) {
  StartWithFilterWindow(10);
  COLORREF picked = 0;
  bool treeFocusedAtPick = false, treeFocusedAfter = true;
  WhenModal<TFilterForm>([&](TFilterForm* f) {
    Click(f->dxCheckEdit1);
    Click(f->dxCheckEdit1);
    ASSERT_EQ(TFilterForm::CheckOf(f->dxCheckEdit1), TFilterCheck::Ticked);
    TdxDBTreeList* tree = f->DBTreeList;
    RECT row{};
    tree->GetNodeRect(tree->TopVisibleNode(), row);
    OffsetRect(&row, 0, row.bottom - row.top);
    // Right of the names the row shows its background only.
    const POINT at{row.right - 20, (row.top + row.bottom) / 2};
    ClickAt(tree, at.x, at.y);
    Settle();
    ASSERT_EQ(tree->GetSelectedCount(), 1);
    treeFocusedAtPick = tree->Focused();
    Click(f->dxCheckEdit2);
    treeFocusedAfter = tree->Focused();
    f->Repaint();
    Settle();
    const POINT screen = tree->ClientToScreen(at);
    picked = ReadScreenPixels(RECT{screen.x, screen.y, screen.x + 1, screen.y + 1}).at(0);
    f->ACancelFilter->Execute();
  });
  MainForm->ASetFilter->Execute();
  RunUntilIdle();
  EXPECT_TRUE(treeFocusedAtPick);
  EXPECT_FALSE(treeFocusedAfter);
  EXPECT_EQ(picked, RGB(223, 189, 55));
}

}  // namespace
