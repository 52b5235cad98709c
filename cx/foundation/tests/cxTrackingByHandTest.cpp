// Mouse-leave tracking and the small shared functions, checked on the virtual clock.
#include <gtest/gtest.h>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

struct TrackingByHandCaller : IcxMouseTrackingCaller {
  int leaves = 0;
  void MouseLeave() override { ++leaves; }
};

class CxTrackingByHand : public CxControlsTest {};

TEST_F(CxTrackingByHand, TheFirstBoundsStayWhenTrackingStartsTwice) {
  TrackingByHandCaller caller;
  SetCursorPos(50, 50);
  Pump();
  cxBeginMouseTracking(nullptr, {0, 0, 100, 100}, &caller);
  // Asked again with bounds that no longer hold the cursor: the first bounds still count.
  cxBeginMouseTracking(nullptr, {200, 200, 300, 300}, &caller);
  Advance(50);
  EXPECT_EQ(caller.leaves, 0);
  EXPECT_TRUE(cxIsMouseTracking(&caller));
  // The right edge is outside.
  SetCursorPos(100, 50);
  Advance(20);
  EXPECT_EQ(caller.leaves, 1);
  EXPECT_FALSE(cxIsMouseTracking(&caller)) << "the leave ends the tracking";
  Advance(50);
  EXPECT_EQ(caller.leaves, 1);
}

TEST_F(CxTrackingByHand, StoppingBeforeTheCursorLeavesReportsNothing) {
  TrackingByHandCaller caller;
  SetCursorPos(50, 50);
  Pump();
  cxBeginMouseTracking(nullptr, {0, 0, 100, 100}, &caller);
  cxStopMouseTracking(&caller);
  cxStopMouseTracking(&caller);
  SetCursorPos(500, 500);
  Advance(50);
  EXPECT_EQ(caller.leaves, 0);
}

TEST(cxSharedByHand, TruncToShortKeepsTheLowSixteenBitsSigned) {
  struct Case {
    int value;
    int expected;
  } cases[] = {{0, 0}, {32767, 32767}, {32768, -32768}, {65535, -1}, {65536, 0}, {-1, -1}, {-32769, 32767}};
  for (const Case& c : cases) EXPECT_EQ(cxTruncToShort(c.value), c.expected) << c.value;
}

}  // namespace
