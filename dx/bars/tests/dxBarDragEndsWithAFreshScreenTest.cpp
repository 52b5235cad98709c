// However a drag of a link in customizing mode ends, the bars show what they would paint anew: the
// insertion mark is gone and the frame of the picked link is where the picked link is.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarCustomizingTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace bar_drag_fresh_screen {

class BarDragFreshScreenTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    first = MakeFloatingBar(150, 200, {u"Aa", u"Bb", u"Cc"});
    second = MakeFloatingBar(150, 400, {u"Xx", u"Yy"});
    manager->SetCustomizing(true);
    Pump();
    ASSERT_TRUE(manager->IsCustomizing());
  }
  void TearDown() override {
    manager->SetCustomizing(false);
    Pump();
    DxBarUiTest::TearDown();
  }
  POINT On(TdxBar* Bar, int Index) const { return CentreOf(ScreenRectOf(Bar->ItemLinks()->Items(Index))); }
  // What the bars show now, and what they show once painted anew.
  std::vector<COLORREF> Shown() const {
    std::vector<COLORREF> pixels = ReadClientPixels(first->Control()->Handle());
    const std::vector<COLORREF> more = ReadClientPixels(second->Control()->Handle());
    pixels.insert(pixels.end(), more.begin(), more.end());
    return pixels;
  }
  std::vector<COLORREF> Repainted() {
    first->Control()->Invalidate();
    second->Control()->Invalidate();
    Pump();
    return Shown();
  }

  TdxBar* first = nullptr;
  TdxBar* second = nullptr;
};

TEST_F(BarDragFreshScreenTest, EveryWayTheDragEnds) {
  const std::vector<std::pair<const char*, std::function<void(POINT)>>> ends = {
      {"escape", [](POINT) { SimulateKeyPress(VK_ESCAPE); }},
      {"released", [](POINT P) { SimulateMouseUp(TSimButton::Left, P); }},
      {"capture taken", [this](POINT) { SetCapture(form->Handle()); }},
  };
  for (bool ctrl : {false, true}) {
    for (const auto& [name, end] : ends) {
      SCOPED_TRACE(std::string(name) + (ctrl ? " with Ctrl" : ""));
      const POINT from = On(first, 0);
      const POINT target = On(second, 0);
      if (ctrl) SimulateKeyDown(VK_CONTROL);
      // The hand rests over the target a while (the loop goes idle) before the drag ends.
      OnIdleSteps({[target] { SimulateMouseMove(target); }, [] {}, [target, end = end] { end(target); }});
      clock->Advance(1000);
      SimulateMouseMove(from);
      SimulateMouseDown(TSimButton::Left, from);
      SimulateMouseMove(POINT{from.x, from.y + 30});
      RunIdleDrivenDrag(manager);
      SimulateMouseUp(TSimButton::Left, target);
      if (ctrl) SimulateKeyUp(VK_CONTROL);
      if (GetCapture() == form->Handle()) ReleaseCapture();
      Pump();
      EXPECT_FALSE(manager->Dragging());
      EXPECT_EQ(manager->DraggedItem(), nullptr);
      const std::vector<COLORREF> shown = Shown();
      EXPECT_TRUE(shown == Repainted()) << "the screen is stale after the drag";
      EXPECT_TRUE(exceptions.empty());
    }
  }
}

}  // namespace bar_drag_fresh_screen
