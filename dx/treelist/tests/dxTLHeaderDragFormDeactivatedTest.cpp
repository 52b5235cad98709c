// A header drag given with the mouse and cut short by another form taking the activation while the
// button is held.
#include "dxTreeListTestSupport.h"

namespace header_drag_deactivated {

class HeaderDragDeactivatedTest : public DxTreeListTest {
 public:
  static POINT HeaderPoint(TCustomdxTreeList* tl, int Column, bool RightHalf) {
    const RECT r = DrawInfo(tl).FindHeader(Column)->Rect;
    const int x = RightHalf ? r.right - 5 : r.left + 5;
    return ToScreen(tl, x, (r.top + r.bottom) / 2);
  }
  // Presses on Column's header and moves in steps to Target with the button held.
  static void PressAndMove(TCustomdxTreeList* tl, int Column, POINT Target) {
    POINT p = HeaderPoint(tl, Column, false);
    SimulateMouseDown(TSimButton::Left, p);
    Pump();
    for (int i = 1; i <= 4; ++i) {
      SimulateMouseMove({p.x + (Target.x - p.x) * i / 4, p.y + (Target.y - p.y) * i / 4});
      Pump();
    }
  }
  static std::string Order(TTestTreeList* tl) {
    std::string s;
    for (int i = 0; i < tl->GetColumnCount(); ++i)
      s += std::to_string(tl->GetColumnBandIndex(i)) + ":" + std::to_string(tl->GetColumnColIndex(i)) + " ";
    return s;
  }
};

TEST_F(HeaderDragDeactivatedTest, AnotherFormActivatedDuringTheDragMovesNothing) {
  auto* tl = MakeThreeBands();
  const std::string before = Order(tl);
  const POINT target = HeaderPoint(tl, 3, true);
  PressAndMove(tl, 0, target);
  ASSERT_EQ(tl->State(), tsColumnDragging);
  TForm* other = NewForm<TForm>(nullptr);
  forms_.push_back(other);
  other->SetBounds(600, 500, 200, 150);
  other->Show();
  Pump();
  EXPECT_EQ(tl->State(), tsNormal);
  SimulateMouseUp(TSimButton::Left, target);
  Pump();
  EXPECT_EQ(Order(tl), before);
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

}  // namespace header_drag_deactivated
