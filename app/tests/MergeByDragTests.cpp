// A row of the people list dragged onto another with the mouse, the drag ended by Esc or dropped on
// its own row: no merge dialog, nothing changed, the mouse released.
#include <gtest/gtest.h>

#include "app/PeopleJoin.h"
#include "app/tests/AppTestSupport.h"
#include "platform/win/Input.h"

namespace {

class MergeByDrag : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(12);
  }
  POINT RowCentre(int Row) {
    TdxDBGrid* grid = MainForm->dxDBGrid1;
    RECT r{};
    grid->GetNodeRect(grid->GetAbsoluteNode(Row), r);
    return grid->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  // Presses on row From, moves past the drag threshold and on to row To; the button stays down.
  void DragFromTo(int From, int To) {
    clock->Advance(1000);
    const POINT a = RowCentre(From), b = RowCentre(To);
    SimulateMouseMove(a);
    SimulateMouseDown(TSimButton::Left, a);
    RunUntilIdle();
    for (POINT p : {POINT{a.x, a.y + 6}, POINT{a.x, a.y + 12}, POINT{b.x, b.y - 1}, b}) {
      SimulateMouseMove(p);
      clock->Advance(20);
      RunUntilIdle();
    }
  }
  void Release(int To) {
    SimulateMouseUp(TSimButton::Left, RowCentre(To));
    RunUntilIdle();
  }
};

TEST_F(MergeByDrag, ADragEndedByEscOrOnItsOwnRowMergesNothing) {
  const std::string before = DatabaseDump();
  bool shown = false;
  WhenModal<TPeopleJoinForm>([&](TPeopleJoinForm* D) {
    shown = true;
    D->Close();  // Cancel
  });
  DragFromTo(2, 5);
  SimulateKeyPress(VK_ESCAPE);
  RunUntilIdle();
  Release(5);
  EXPECT_FALSE(shown) << "Esc ends the drag";
  EXPECT_EQ(GetCapture(), nullptr);

  DragFromTo(3, 3);
  Release(3);
  EXPECT_FALSE(shown) << "a row dropped on itself";

  // The same drag let go on the other row opens the dialog: the gestures above were drags.
  DragFromTo(2, 5);
  Release(5);
  EXPECT_TRUE(shown);
  SetMessagePumpHook(nullptr);
  EXPECT_EQ(DatabaseDump(), before);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
