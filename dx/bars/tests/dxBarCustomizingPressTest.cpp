// A press on a link in customizing mode picks it (a frame shows where) and arms a drag: a move
// within the system's drag distance starts nothing, a longer one starts the drag of that link.
#include <gtest/gtest.h>

#include "dx/bars/tests/dxBarCustomizingTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"

namespace {

class DxBarCustomizingPressTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    bar = MakeFloatingBar(150, 200, {u"Aa", u"Bb", u"Cc"});
    manager->SetCustomizing(true);
    Pump();
    ASSERT_TRUE(manager->IsCustomizing());
  }
  void TearDown() override {
    if (GetCapture()) ReleaseCapture();
    manager->SetCustomizing(false);
    Pump();
    DxBarUiTest::TearDown();
  }
  POINT On(int Index) const { return CentreOf(ScreenRectOf(bar->ItemLinks()->Items(Index))); }
  std::vector<String> Captions() const {
    std::vector<String> captions;
    for (int i = 0; i < bar->ItemLinks()->Count(); ++i) captions.push_back(bar->ItemLinks()->Items(i)->Item()->Caption());
    return captions;
  }
  // The two one-pixel frames around the link, in the window-text colour.
  bool Framed(int Index) const {
    RECT r = ScreenRectOf(bar->ItemLinks()->Items(Index));
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    return ScreenPixel(midX, r.top) == text && ScreenPixel(midX, r.top + 1) == text &&
           ScreenPixel(r.left, midY) == text && ScreenPixel(r.left + 1, midY) == text &&
           ScreenPixel(midX, r.bottom - 1) == text && ScreenPixel(r.right - 2, midY) == text;
  }
  TdxBar* bar = nullptr;
};

TEST_F(DxBarCustomizingPressTest, AMoveWithinTheDragDistanceOnlyPicksTheLink) {
  const std::vector<String> before = Captions();
  const POINT from = On(1);
  clock->Advance(1000);
  SimulateMouseMove(from);
  SimulateMouseDown(TSimButton::Left, from);
  Pump();
  EXPECT_EQ(GetCapture(), bar->Control()->Handle());
  // Less than half the drag rectangle in each direction.
  const int dx = std::max(0, GetSystemMetrics(SM_CXDRAG) / 2 - 1);
  const int dy = std::max(0, GetSystemMetrics(SM_CYDRAG) / 2 - 1);
  MoveTo(POINT{from.x + dx, from.y - dy});
  EXPECT_FALSE(manager->Dragging());
  SimulateMouseUp(TSimButton::Left, POINT{from.x + dx, from.y - dy});
  Pump();
  EXPECT_FALSE(manager->Dragging());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Captions(), before);
  EXPECT_EQ(manager->SelectedItem(), bar->ItemLinks()->Items(1)->Control());
  EXPECT_TRUE(Framed(1));
  EXPECT_FALSE(Framed(0));

  // Another press moves the pick and its frame.
  ClickAt(On(2));
  EXPECT_EQ(manager->SelectedItem(), bar->ItemLinks()->Items(2)->Control());
  EXPECT_TRUE(Framed(2));
  EXPECT_FALSE(Framed(1));
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarCustomizingPressTest, AMoveBeyondTheDragDistanceDragsThePressedLink) {
  const POINT from = On(0);
  bool draggingInLoop = false;
  TdxBarItem* dragged = nullptr;
  OnIdleSteps({[&] {
    draggingInLoop = manager->Dragging();
    dragged = manager->DraggedItem();
    SimulateKeyPress(VK_ESCAPE);
  }});
  clock->Advance(1000);
  SimulateMouseMove(from);
  SimulateMouseDown(TSimButton::Left, from);
  Pump();
  SimulateMouseMove(POINT{from.x, from.y + GetSystemMetrics(SM_CYDRAG)});
  RunIdleDrivenDrag(manager);
  SimulateMouseUp(TSimButton::Left, from);
  Pump();
  EXPECT_TRUE(draggingInLoop);
  EXPECT_EQ(dragged, bar->ItemLinks()->Items(0)->Item());
  EXPECT_FALSE(manager->Dragging());
  // Escape ended it where it started.
  EXPECT_EQ(Captions(), (std::vector<String>{u"Aa", u"Bb", u"Cc"}));
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
