// What a drag of a link in customizing mode leaves behind: however it ends, the bars show what they
// would paint anew (no insertion mark, the frame where the picked link is); a link dropped as a
// copy keeps the user's look of the dragged one but not its separator.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarCustomizingTestSupport.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace bar_link_drag_endings {

class BarLinkDragEndingsTest : public DxBarUiTest {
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
  // Presses the link at From, moves it to Target (Ctrl held when asked), rests there, and ends the
  // drag with End.
  void Drag(POINT From, POINT Target, bool Ctrl, const std::function<void(POINT)>& End) {
    if (Ctrl) SimulateKeyDown(VK_CONTROL);
    // The hand rests over the target a while (the loop goes idle) before the drag ends.
    OnIdleSteps({[Target] { SimulateMouseMove(Target); }, [] {}, [Target, End] { End(Target); }});
    clock->Advance(1000);
    SimulateMouseMove(From);
    SimulateMouseDown(TSimButton::Left, From);
    SimulateMouseMove(POINT{From.x, From.y + 30});
    RunIdleDrivenDrag(manager);
    SimulateMouseUp(TSimButton::Left, Target);
    if (Ctrl) SimulateKeyUp(VK_CONTROL);
    if (GetCapture() == form->Handle()) ReleaseCapture();
    Pump();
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

TEST_F(BarLinkDragEndingsTest, EveryWayTheDragEnds) {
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
      Drag(from, target, ctrl, end);
      EXPECT_FALSE(manager->Dragging());
      EXPECT_EQ(manager->DraggedItem(), nullptr);
      const std::vector<COLORREF> shown = Shown();
      EXPECT_TRUE(shown == Repainted()) << "the screen is stale after the drag";
      EXPECT_TRUE(exceptions.empty());
    }
  }
}

TEST_F(BarLinkDragEndingsTest, ACopyKeepsTheUsersLookButNotTheSeparator) {
  TdxBarItemLink* dragged = first->ItemLinks()->Items(1);
  dragged->SetBeginGroup(true);
  dragged->SetUserCaption(u"Mine");
  dragged->SetUserDefine(TdxBarUserDefines{udCaption});
  Pump();
  const RECT x = ScreenRectOf(second->ItemLinks()->Items(1));
  // Into the first half of Yy, which begins no group: the copy lands before it.
  Drag(On(first, 1), POINT{x.left + 3, (x.top + x.bottom) / 2}, true,
       [](POINT P) { SimulateMouseUp(TSimButton::Left, P); });
  ASSERT_EQ(second->ItemLinks()->Count(), 3);
  TdxBarItemLink* copy = second->ItemLinks()->Items(1);
  EXPECT_EQ(copy->Item(), dragged->Item());
  EXPECT_EQ(copy->Caption(), u"Mine");
  EXPECT_FALSE(copy->BeginGroup());
  EXPECT_TRUE(dragged->BeginGroup()) << "the dragged link stays as it was";
  EXPECT_EQ(first->ItemLinks()->Count(), 3);
}

TEST_F(BarLinkDragEndingsTest, ABarThatRefusesCustomizingTakesNothing) {
  second->SetAllowCustomizing(false);
  Pump();
  for (bool ctrl : {true, false}) {
    SCOPED_TRACE(ctrl ? "copy" : "move");
    Drag(On(first, 0), On(second, 0), ctrl, [](POINT P) { SimulateMouseUp(TSimButton::Left, P); });
    EXPECT_EQ(second->ItemLinks()->Count(), 2);
    EXPECT_EQ(second->ItemLinks()->Items(0)->Item()->Caption(), u"Xx");
    // Dropped where no bar takes it: as off every bar, a move takes the link away, a copy keeps it.
    EXPECT_EQ(first->ItemLinks()->Count(), ctrl ? 3 : 2);
  }
}

TEST_F(BarLinkDragEndingsTest, RestingOverAnOpenMenuLeavesNoMarkBehind) {
  TdxBar* menuBar = MakeFloatingBar(500, 200, {});
  TdxBarSubItem* file = AddMenuEntry(menuBar, form, u"File", {u"New", u"Open", u"Close"});
  Pump();
  const POINT from = On(second, 0);
  const POINT overFile = On(menuBar, 0);
  bool menuOpened = false;
  OnIdleSteps({[overFile] { SimulateMouseMove(overFile); },
               [&] {
                 // The menu dropped down under the drag: over its second entry.
                 if (file->ItemLinks()->BarControl())
                   SimulateMouseMove(CentreOf(ScreenRectOf(file->ItemLinks()->Items(1))));
               },
               [&] {
                 menuOpened = file->ItemLinks()->BarControl() != nullptr;
                 clock->Advance(5000);
               },
               [] {}, [] { SimulateKeyPress(VK_ESCAPE); }});
  clock->Advance(1000);
  SimulateMouseMove(from);
  SimulateMouseDown(TSimButton::Left, from);
  SimulateMouseMove(POINT{from.x, from.y + 30});
  RunIdleDrivenDrag(manager);
  SimulateMouseUp(TSimButton::Left, overFile);
  Pump();
  EXPECT_FALSE(manager->Dragging());
  // Every bar window still shown shows what it paints anew.
  for (TCustomdxBarControl* window : LiveBarControls()) {
    if (!window->HandleAllocated() || !IsWindowVisible(window->Handle())) continue;
    const std::vector<COLORREF> shown = ReadClientPixels(window->Handle());
    window->Invalidate();
    Pump();
    EXPECT_TRUE(shown == ReadClientPixels(window->Handle()))
        << "stale: " << StringToUtf8(window->ClassName());
  }
  EXPECT_TRUE(menuOpened) << "the drag went through the open menu";
}

}  // namespace bar_link_drag_endings
