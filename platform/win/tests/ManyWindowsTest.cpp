// Many top-level windows: what is uncovered when they go, and how the work of finding it grows with
// their number (counted, not timed).
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Objects.h"
#include "platform/win/WindowWork.h"
#include "platform/win/tests/WinTestSupport.h"

namespace {

// The tiles of the screen's top rows, 16 pixels square, Count of them left to right.
RECT ManyWindowsTile(int Index) {
  constexpr int kSide = 16, kPerRow = 1024 / kSide;
  const int x = Index % kPerRow * kSide, y = Index / kPerRow * kSide;
  return RECT{x, y, x + kSide, y + kSide};
}

class ManyWindowsTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    SetScreenSize(1024, 768);
    below = Top(0, 0, 1024, 768, WS_POPUP | WS_VISIBLE);
    Overrides()[below] = [this](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m != WM_PAINT) return std::nullopt;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      painted.push_back(ps.rcPaint);
      FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      EndPaint(h, &ps);
      return 0;
    };
    Pump();
  }

  // An owner under the first tiles and Count pop-ups it owns, one on each tile, all shown and
  // painted.
  HWND OwnerOfTiles(int Count) {
    HWND owner = Top(0, 0, 32, 16, WS_POPUP | WS_VISIBLE);
    tiles.clear();
    for (int i = 0; i < Count; ++i) {
      const RECT r = ManyWindowsTile(i);
      tiles.push_back(Top(r.left, r.top, r.right - r.left, r.bottom - r.top, WS_POPUP | WS_VISIBLE, 0, owner));
    }
    Pump();
    painted.clear();
    return owner;
  }
  static COLORREF ManyWindowsPixel(POINT P) {
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, P.x, P.y);
    ReleaseDC(nullptr, dc);
    return c;
  }
  // The shape tests an action took.
  template <class Action>
  static unsigned long long Work(Action action) {
    const unsigned long long before = WindowShapeTests();
    action();
    return WindowShapeTests() - before;
  }

  HWND below = nullptr;  // covers the screen under all the others
  std::vector<HWND> tiles;
  std::vector<RECT> painted;
};

// Freeing an owner with its many windows works out what they uncovered once, not window by window
// against all the others: twice the windows, about twice the work.
TEST_F(ManyWindowsTest, DestroyingAnOwnerUncoversWhatItsWindowsCoveredInWorkInProportionToThem) {
  unsigned long long work[2];
  int counts[2] = {150, 300};
  for (int k = 0; k < 2; ++k) {
    HWND owner = OwnerOfTiles(counts[k]);
    work[k] = Work([&] { DestroyWindow(owner); });
    Pump();
    // What the tiles covered shows the window below again, painted in one go.
    ASSERT_EQ(painted.size(), 1u) << counts[k];
    const RECT last = ManyWindowsTile(counts[k] - 1);
    EXPECT_EQ(painted[0], (RECT{0, 0, 1024, last.bottom})) << counts[k];
    for (int i : {0, counts[k] / 2, counts[k] - 1})
      EXPECT_EQ(ManyWindowsPixel(POINT{ManyWindowsTile(i).left + 3, ManyWindowsTile(i).top + 3}), RGB(255, 255, 255));
  }
  EXPECT_LE(work[1], work[0] * 5 / 2) << work[0] << " then " << work[1];
}

// One window after another hidden, moved or shown again: each costs in proportion to the windows
// there are (twice the windows, four times the work for all of them), not to their square.
TEST_F(ManyWindowsTest, HidingMovingAndShowingWindowsOneByOneCostsEachInProportionToTheWindows) {
  const struct {
    const char* what;
    void (*act)(HWND, int);
  } actions[] = {
      {"hiding", [](HWND h, int) { ShowWindow(h, SW_HIDE); }},
      {"showing", [](HWND h, int) { ShowWindow(h, SW_SHOWNA); }},
      {"moving", [](HWND h, int i) {
         SetWindowPos(h, nullptr, 8 * (i % 100), 400 + i / 100 * 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
       }},
  };
  for (const auto& action : actions) {
    unsigned long long work[2];
    int counts[2] = {100, 200};
    for (int k = 0; k < 2; ++k) {
      HWND owner = OwnerOfTiles(counts[k]);
      if (std::string(action.what) == "showing")
        for (HWND h : tiles) ShowWindow(h, SW_HIDE);
      work[k] = Work([&] {
        for (size_t i = 0; i < tiles.size(); ++i) action.act(tiles[i], static_cast<int>(i));
      });
      DestroyWindow(owner);
      Pump();
    }
    EXPECT_LE(work[1], work[0] * 9 / 2) << action.what << ": " << work[0] << " then " << work[1];
  }
}

}  // namespace
