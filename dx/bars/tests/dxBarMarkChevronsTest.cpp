// The mark at the end of a docked bar that hides links shows a double chevron: embossed in the
// standard look, and pointing down beside the triangle (not over it) on a vertical bar.
#include "dx/bars/tests/ShownToolbarFixture.h"
#include "platform/gdi/Draw.h"

namespace {

class DxBarMarkChevronsTest : public ShownToolbarTest {
 protected:
  // Enough buttons that the dock cannot show them all.
  void Overfill() {
    for (int i = 0; i < 30; ++i) AddButton(bar, u"More");
    Pump();
    bar->Relayout();
    Pump();
  }
  COLORREF MarkPixel(int X, int Y) const {
    RECT mark = Toolbar()->GetMarkRect();
    POINT p = Toolbar()->ClientToScreen(POINT{mark.left + X, mark.top + Y});
    return ScreenPixel(p.x, p.y);
  }
};

TEST_F(DxBarMarkChevronsTest, TheStandardLookEmbossesTheChevronsOfHiddenLinks) {
  manager->SetStyle(bmsStandard);
  Overfill();
  ASSERT_TRUE(Toolbar()->HasHiddenLinks());
  const RECT mark = Toolbar()->GetMarkRect();
  ASSERT_EQ(mark.bottom - mark.top, 9);
  // The first chevron's tip in the shadow colour, its highlight copy one pixel right and down.
  EXPECT_EQ(MarkPixel(2, 2), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(MarkPixel(4, 4), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(MarkPixel(3, 7), GetSysColor(COLOR_BTNHIGHLIGHT));
  // The second chevron, 4 pixels further along.
  EXPECT_EQ(MarkPixel(6, 2), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(MarkPixel(7, 7), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(DxBarMarkChevronsTest, AVerticalBarsChevronsPointDownBesideTheTriangle) {
  bar->SetDockingStyle(dsLeft);
  manager->SetStyle(bmsEnhanced);
  Overfill();
  ASSERT_TRUE(Toolbar()->HasHiddenLinks());
  const RECT mark = Toolbar()->GetMarkRect();
  const int right = mark.right - mark.left, bottom = mark.bottom - mark.top;
  const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
  // The triangle pointing left keeps the left part to itself: its point is drawn, and nothing of
  // the chevrons reaches it.
  EXPECT_EQ(MarkPixel(3, 5), ink);
  for (int x = 0; x < right - 8; ++x) {
    EXPECT_NE(MarkPixel(x, bottom - 9), ink) << x;
    EXPECT_NE(MarkPixel(x, bottom - 3), ink) << x;
  }
  // Each chevron: the arms' ends at its top row, the point two rows below.
  for (int top : {bottom - 9, bottom - 5}) {
    EXPECT_EQ(MarkPixel(right - 7, top), ink) << top;
    EXPECT_EQ(MarkPixel(right - 3, top), ink) << top;
    EXPECT_NE(MarkPixel(right - 5, top), ink) << top;
    EXPECT_EQ(MarkPixel(right - 5, top + 2), ink) << top;
  }
}

}  // namespace
