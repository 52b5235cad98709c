#include <utility>

#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Metrics.h"

namespace {

class DxBarFloatingOnScreenTest : public DxBarUiTest {
 protected:
  static RECT WindowRectOf(TdxBar* Bar) {
    RECT r;
    GetWindowRect(Bar->Control()->Handle(), &r);
    return r;
  }
};

TEST_F(DxBarFloatingOnScreenTest, ANewWorkAreaTakesTheFloatingBarsOntoIt) {
  TScopeExit restore([] { SetWorkArea(RECT{0, 0, 1024, 768}); });
  TdxBar* corner = MakeFloatingBar(900, 700, {u"Open", u"Save"});
  RECT before = WindowRectOf(corner);
  const int width = before.right - before.left, height = before.bottom - before.top;
  // Hidden floating bars are moved by their float position and client size with the frame.
  TdxBar* hidden = manager->Bars()->Add();
  hidden->SetCaption(u"Hidden");
  hidden->SetFloatLeft(-300);
  hidden->SetFloatTop(-200);
  hidden->SetFloatClientWidth(100);
  hidden->SetFloatClientHeight(20);
  TdxBar* docked = MakeTopBar(u"Docked", 0);
  AddButton(docked, u"Cut");
  docked->SetVisible(true);
  Pump();
  RECT dockedBefore = WindowRectOf(docked);

  SetWorkArea(RECT{40, 30, 800, 600});
  Pump();
  EXPECT_EQ(WindowRectOf(corner), (RECT{800 - width, 600 - height, 800, 600}));
  EXPECT_EQ(corner->FloatLeft(), 800 - width) << "the moved window's place is the bar's";
  EXPECT_EQ(hidden->FloatLeft(), 40);
  EXPECT_EQ(hidden->FloatTop(), 30);
  EXPECT_EQ(WindowRectOf(docked), dockedBefore);

  // A bar larger than the area keeps its top left corner on it.
  SetWorkArea(RECT{850, 720, 870, 740});
  Pump();
  RECT small = WindowRectOf(corner);
  EXPECT_EQ(small.left, 850);
  EXPECT_EQ(small.top, 720);
}

TEST_F(DxBarFloatingOnScreenTest, ASmallerDisplayTakesTheFloatingBarsAlong) {
  TScopeExit restore([] { SetScreenSize(1024, 768); });
  TdxBar* bar = MakeFloatingBar(900, 700, {u"Open"});
  RECT before = WindowRectOf(bar);
  SetScreenSize(800, 600);
  Pump();
  RECT after = WindowRectOf(bar);
  EXPECT_EQ(after.right, 800);
  EXPECT_EQ(after.bottom, 600);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
}

// Moving a floating bar wholly off the work area puts it back at the edge it left by.
TEST_F(DxBarFloatingOnScreenTest, AFloatingBarMovedOffTheWorkAreaSnapsBackToItsEdge) {
  TdxBar* bar = MakeFloatingBar(300, 300, {u"Open"});
  TdxBarControl* control = bar->Control();
  const int width = control->Width(), height = control->Height();
  struct TCase {
    POINT to;
    POINT expected;
  };
  const TCase cases[] = {
      {{-width - 50, 300}, {0, 300}},
      {{300, -height - 5}, {300, 0}},
      {{1100, 300}, {1024 - width, 300}},
      {{300, 800}, {300, 768 - height}},
      {{-width + 1, 300}, {-width + 1, 300}},  // one pixel still on the area: left alone
  };
  for (const TCase& c : cases) {
    control->SetBounds(c.to.x, c.to.y, width, height);
    RECT r = WindowRectOf(bar);
    EXPECT_EQ(std::make_pair(r.left, r.top), std::make_pair(c.expected.x, c.expected.y)) << c.to.x << "," << c.to.y;
  }
}

}  // namespace
