// Header and band drags given with the mouse: one cut short by another form taking the activation
// while the button is held, and band drops around a band fixed at the left.
#include "dxTreeListTestSupport.h"

namespace header_and_band_drag {

// Drags column headers and bands with simulated mouse input and reads the resulting order back as
// text. Points are worked out from the draw info before the button goes down, and the pointer then
// travels in four steps, each followed by Pump so that the list can react. The state is checked
// while the button is held, which proves that a drag was running. After the end of a drag the
// order and the picture on the screen are checked.
class HeaderAndBandDragTest : public DxTreeListTest {
 public:
  static POINT HeaderPoint(TCustomdxTreeList* tl, int Column, bool RightHalf) {
    const RECT r = DrawInfo(tl).FindHeader(Column)->Rect;
    // The half of the header that is hit decides the side: 5 pixels inside the left or the right
    // edge.
    const int x = RightHalf ? r.right - 5 : r.left + 5;
    return ToScreen(tl, x, (r.top + r.bottom) / 2);
  }
  // Presses on Column's header and moves in steps to Target with the button held.
  static void PressAndMove(TCustomdxTreeList* tl, int Column, POINT Target) {
    POINT p = HeaderPoint(tl, Column, false);
    SimulateMouseDown(TSimButton::Left, p);
    Pump();
    for (int i = 1; i <= 4; ++i) {
      // Goes a quarter of the way each time: from x 10 to 210 the stops are 60, 110, 160 and 210,
      // so the last is exactly the target.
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

TEST_F(HeaderAndBandDragTest, AnotherFormActivatedDuringTheDragMovesNothing) {
  auto* tl = MakeThreeBands();
  const std::string before = Order(tl);
  const POINT target = HeaderPoint(tl, 3, true);
  PressAndMove(tl, 0, target);
  ASSERT_EQ(tl->State(), tsColumnDragging);
  TForm* other = NewForm<TForm>(nullptr);
  // Handed to forms_ like the list's own form, which is no longer the last one there.
  forms_.push_back(other);
  other->SetBounds(600, 500, 200, 150);
  other->Show();
  Pump();
  // Checked with the button still down, so it is the activation that ended the drag and not the
  // release.
  EXPECT_EQ(tl->State(), tsNormal);
  SimulateMouseUp(TSimButton::Left, target);
  Pump();
  EXPECT_EQ(Order(tl), before);
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

TEST_F(HeaderAndBandDragTest, BandDropsBeforeALeftFixedBandAreRefusedAndAfterItAccepted) {
  auto* tl = MakeThreeBands();
  tl->Bands()->Items(0)->SetFixed(bfLeft);
  Pump();
  auto bandOrder = [&] {
    std::string s;
    // GetBandIndex turns a place on the screen into an index in Bands, so the text follows the
    // order shown.
    for (int v = 0; v < 3; ++v) s += StringToUtf8(tl->Bands()->Items(tl->GetBandIndex(v))->Caption());
    return s;
  };
  auto dragBand = [&](int FromVisible, int ToVisible, bool RightHalf) {
    // Read anew for each drag, since an accepted drop changes which band is where.
    const auto info = DrawInfo(tl);
    const RECT from = info.Bands[FromVisible].Rect, to = info.Bands[ToVisible].Rect;
    const POINT p = ToScreen(tl, (from.left + from.right) / 2, (from.top + from.bottom) / 2);
    const POINT q = ToScreen(tl, RightHalf ? to.right - 5 : to.left + 5, (to.top + to.bottom) / 2);
    SimulateMouseDown(TSimButton::Left, p);
    Pump();
    for (int i = 1; i <= 4; ++i) {
      SimulateMouseMove({p.x + (q.x - p.x) * i / 4, q.y});
      Pump();
    }
    EXPECT_EQ(tl->State(), tsBandDragging);
    SimulateMouseUp(TSimButton::Left, q);
    Pump();
    EXPECT_EQ(tl->State(), tsNormal);
  };
  ASSERT_EQ(bandOrder(), "ABC");
  // The left half of A means a place before the fixed band, so C stays where it is.
  dragBand(2, 0, false);
  EXPECT_EQ(bandOrder(), "ABC");
  EXPECT_TRUE(ScreenIsRepainted(tl));
  // The right half means directly after A: C moves from the third place to the second, and B
  // follows it.
  dragBand(2, 0, true);
  EXPECT_EQ(bandOrder(), "ACB");
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

}  // namespace header_and_band_drag
