// The grid controller's wait before it opens what a dragged object rests over, on the virtual
// clock: the same target keeps the running wait, a new one restarts it, stopping cancels it, and the
// wait time is read when the wait starts.
#include <memory>

#include "cx/grid/tests/cxGridTestUtil.h"

namespace {

class CxGridDragOpenWaitTest : public CxGridTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    AddTopView(u"V1", &l1_);
    AddTopView(u"V2", &l2_);
    AddTopView(u"V3", &l3_);
    form_->Show();
    Pump();
  }
  void RestOver(TcxGridLevel* ALevel) {
    grid_->Controller()->StartDragOpen(std::make_unique<TcxGridDragOpenInfoTab>(ALevel));
  }

  TcxGridLevel *l1_ = nullptr, *l2_ = nullptr, *l3_ = nullptr;
};

TEST_F(CxGridDragOpenWaitTest, RestingOverTheSameTabKeepsTheWaitAndOpensItOnce) {
  RestOver(l2_);
  Advance(300);
  RestOver(l2_);
  Advance(190);
  EXPECT_EQ(grid_->ActiveLevel(), l1_);
  Advance(20);
  EXPECT_EQ(grid_->ActiveLevel(), l2_);
  EXPECT_FALSE(grid_->Controller()->IsDragOpenPending());
  Advance(1000);
  EXPECT_EQ(grid_->ActiveLevel(), l2_);
}

TEST_F(CxGridDragOpenWaitTest, MovingToAnotherTabRestartsTheWaitAndStoppingCancelsIt) {
  RestOver(l2_);
  Advance(300);
  RestOver(l3_);
  Advance(300);
  EXPECT_EQ(grid_->ActiveLevel(), l1_);
  Advance(220);
  EXPECT_EQ(grid_->ActiveLevel(), l3_);

  RestOver(l2_);
  Advance(400);
  grid_->Controller()->StopDragOpen();
  Advance(1000);
  EXPECT_EQ(grid_->ActiveLevel(), l3_);
}

TEST_F(CxGridDragOpenWaitTest, TheWaitTimeIsReadWhenTheWaitStarts) {
  grid_->SetDragOpeningWaitTime(100);
  RestOver(l2_);
  grid_->SetDragOpeningWaitTime(2000);
  Advance(120);
  EXPECT_EQ(grid_->ActiveLevel(), l2_);
}

}  // namespace
