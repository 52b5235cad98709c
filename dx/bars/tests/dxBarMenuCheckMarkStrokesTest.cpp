// The strokes of a menu entry's check mark in the standard look: enabled, a black tick over a silver
// shade with a white edge below and at its ends; disabled, a shadow tick one pixel lower with
// highlight lines beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dx/bars/tests/dxBarDropDownMenuFixture.h"

namespace menu_check_mark_strokes {

class DxBarMenuCheckMarkStrokesTest : public DxBarDropDownMenuTest {
 protected:
  // Opens the "Send" menu with "Disk" a down check button, the bar font at Points; answers the
  // tick's origin on the screen (the 9 by 7 units box centred in the entry's glyph cell).
  POINT OpenWithDiskChecked(int Points, bool Enabled, int Unit) {
    auto* disk = static_cast<TdxBarButton*>(menu->ItemLinks()->Items(2)->Item());
    disk->SetButtonStyle(bsChecked);
    disk->SetDown(true);
    disk->SetEnabled(Enabled);
    manager->Font()->SetSize(Points);
    Pump();
    Open();
    EXPECT_TRUE(menu->IsOpen());
    RECT row = ScreenRectOf(menu->ItemLinks()->Items(2));
    int cell = row.bottom - row.top;
    return POINT{row.left + (cell - 9 * Unit) / 2, row.top + (cell - 7 * Unit) / 2};
  }
  // The pixels of a line drawn from From towards To (To itself left out), horizontal, vertical or
  // at 45 degrees.
  static std::vector<COLORREF> LinePixels(POINT From, POINT To) {
    std::vector<COLORREF> pixels;
    int dx = (To.x > From.x) - (To.x < From.x), dy = (To.y > From.y) - (To.y < From.y);
    for (POINT p = From; p.x != To.x || p.y != To.y; p.x += dx, p.y += dy)
      pixels.push_back(ScreenPixel(p.x, p.y));
    return pixels;
  }
  static bool AllOf(const std::vector<COLORREF>& Pixels, COLORREF Color) {
    return !Pixels.empty() &&
           std::all_of(Pixels.begin(), Pixels.end(), [Color](COLORREF c) { return c == Color; });
  }
};

TEST_F(DxBarMenuCheckMarkStrokesTest, AnEnabledMarkHasASilverShadeAndWhiteEdges) {
  for (auto [points, u] : {std::pair{10, 1}, std::pair{16, 2}}) {
    SCOPED_TRACE(points);
    const POINT o = OpenWithDiskChecked(points, true, u);
    const int x = o.x, y = o.y;
    RECT row = ScreenRectOf(menu->ItemLinks()->Items(2));
    RECT cell{row.left, row.top, row.left + (row.bottom - row.top), row.bottom};
    std::vector<COLORREF> seen = Pixels(cell);
    EXPECT_GE(std::count(seen.begin(), seen.end(), RGB(192, 192, 192)), 5 * u)
        << "silver strokes above the tick";
    // The two white lines closing the tick at its ends; the down cell's checker alternates along them.
    EXPECT_TRUE(
        AllOf(LinePixels({x + u - 1, y + 2 * u + 1}, {x + u - 1, y + 6 * u - 1}), RGB(255, 255, 255)));
    EXPECT_TRUE(AllOf(LinePixels({x + 8 * u, y - u + 2}, {x + 8 * u, y + 3 * u}), RGB(255, 255, 255)));
    // At the tick's vertex the silver shade lies above the black tick.
    EXPECT_EQ(ScreenPixel(x + 3 * u, y + 4 * u), RGB(192, 192, 192));
    EXPECT_EQ(ScreenPixel(x + 3 * u, y + 7 * u - 1), RGB(0, 0, 0));
    CloseMenuAndLeaveToolbar();
  }
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarMenuCheckMarkStrokesTest, ADisabledMarkIsEmbossedWithHighlightLines) {
  for (auto [points, u] : {std::pair{10, 1}, std::pair{16, 2}}) {
    SCOPED_TRACE(points);
    const POINT o = OpenWithDiskChecked(points, false, u);
    const int x = o.x, y = o.y;
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int k = 0; k < u; ++k) {
      EXPECT_TRUE(AllOf(LinePixels({x + 3 * u + 1, y + 7 * u - k - 1}, {x + 9 * u, y + u - k}), highlight))
          << k;
      EXPECT_TRUE(AllOf(LinePixels({x + 4 * u, y + 7 * u - k}, {x + 9 * u, y + 2 * u - k}), highlight)) << k;
    }
    // The shadow strokes start one row down: the last one's vertex is 6u below the origin.
    EXPECT_EQ(ScreenPixel(x + 3 * u, y + 6 * u), GetSysColor(COLOR_BTNSHADOW));
    CloseMenuAndLeaveToolbar();
  }
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace menu_check_mark_strokes
