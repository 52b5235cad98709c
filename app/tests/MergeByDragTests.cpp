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
  void Release(int To) {
    SimulateMouseUp(TSimButton::Left, GridRowCentre(To));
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
  CarryRow(2, GridRowCentre(5));
  SimulateKeyPress(VK_ESCAPE);
  RunUntilIdle();
  Release(5);
  EXPECT_FALSE(shown) << "Esc ends the drag";
  EXPECT_EQ(GetCapture(), nullptr);

  CarryRow(3, GridRowCentre(3));
  Release(3);
  EXPECT_FALSE(shown) << "a row dropped on itself";

  // The same drag let go on the other row opens the dialog: the gestures above were drags.
  CarryRow(2, GridRowCentre(5));
  Release(5);
  EXPECT_TRUE(shown);
  SetMessagePumpHook(nullptr);
  EXPECT_EQ(DatabaseDump(), before);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
