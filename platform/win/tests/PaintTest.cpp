// Painting over the one framebuffer: invalidation, exposure when windows move over each other,
// save-bits, the screen DC, scrolling and layered windows.
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Objects.h"
#include "platform/win/tests/ScreenPixel.h"
#include "platform/win/tests/WinTestSupport.h"

namespace {

std::map<HWND, COLORREF>& Colors() {
  static std::map<HWND, COLORREF> colors;
  return colors;
}

// Paints the whole client area in the window's colour and remembers what it was asked to paint.
std::map<HWND, std::vector<RECT>>& Painted() {
  static std::map<HWND, std::vector<RECT>> painted;
  return painted;
}

// Answers WM_PAINT by drawing the client area with draw.
std::optional<LRESULT> PaintBy(HWND h, UINT m, void (*draw)(HWND, HDC)) {
  if (m != WM_PAINT) return std::nullopt;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  Painted()[h].push_back(ps.rcPaint);
  draw(h, dc);
  EndPaint(h, &ps);
  return 0;
}

void FillInColor(HWND h, HDC dc) {
  HBRUSH brush = CreateSolidBrush(Colors()[h]);
  RECT r;
  GetClientRect(h, &r);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

std::optional<LRESULT> PaintInColor(HWND h, UINT m, WPARAM, LPARAM) { return PaintBy(h, m, &FillInColor); }

// Bands 10 pixels high, alternately the window's colour and black, counted from the window's
// scroll offset: content that moves when the window scrolls.
std::map<HWND, int>& BandOffsets() {
  static std::map<HWND, int> offsets;
  return offsets;
}

COLORREF BandColor(HWND h, int y) { return ((y + BandOffsets()[h]) / 10) % 2 ? RGB(0, 0, 0) : Colors()[h]; }

void DrawBands(HWND h, HDC dc) {
  RECT client;
  GetClientRect(h, &client);
  for (int y = 0; y < client.bottom; ++y) {
    HBRUSH brush = CreateSolidBrush(BandColor(h, y));
    RECT row{0, y, client.right, y + 1};
    FillRect(dc, &row, brush);
    DeleteObject(brush);
  }
}

std::optional<LRESULT> PaintBands(HWND h, UINT m, WPARAM, LPARAM) { return PaintBy(h, m, &DrawBands); }

}  // namespace

class PaintTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    Colors().clear();
    Painted().clear();
  }
  HWND Painting(int x, int y, int w, int h, COLORREF color, LPCWSTR cls = u"TestWnd",
                DWORD style = WS_POPUP | WS_VISIBLE) {
    HWND hwnd = Top(x, y, w, h, style, 0, nullptr, cls);
    Colors()[hwnd] = color;
    Overrides()[hwnd] = &PaintInColor;
    InvalidateRect(hwnd, nullptr, TRUE);
    return hwnd;
  }
};

TEST_F(PaintTest, MovingAWindowAwayExposesAndRepaintsOnlyWhatItCovered) {
  HWND a = Painting(0, 0, 400, 300, RGB(255, 0, 0));
  HWND b = Painting(50, 40, 100, 80, RGB(0, 0, 255));
  Pump();
  EXPECT_EQ(ScreenPixel(60, 50), RGB(0, 0, 255));
  EXPECT_EQ(ScreenPixel(10, 10), RGB(255, 0, 0));
  Painted().clear();
  ClearLog();
  SetWindowPos(b, nullptr, 200, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The uncovered part of a is erased at once and waits for WM_PAINT.
  EXPECT_EQ(Logged(a, WM_ERASEBKGND).size(), 1u);
  RECT update;
  ASSERT_TRUE(GetUpdateRect(a, &update, FALSE));
  EXPECT_EQ(update, (RECT{50, 40, 150, 120}));
  Pump();
  ASSERT_EQ(Painted()[a].size(), 1u);
  EXPECT_EQ(Painted()[a][0], (RECT{50, 40, 150, 120}));
  ASSERT_EQ(Painted()[b].size(), 1u);
  EXPECT_EQ(ScreenPixel(60, 50), RGB(255, 0, 0));
  EXPECT_EQ(ScreenPixel(210, 50), RGB(0, 0, 255));
  EXPECT_FALSE(GetUpdateRect(a, &update, FALSE));
}

TEST_F(PaintTest, TheDesktopRepaintsWhatAWindowLeftWithoutTouchingOtherWindows) {
  HWND a = Painting(0, 0, 100, 100, RGB(255, 0, 0));
  HWND b = Painting(200, 0, 100, 100, RGB(0, 255, 0));
  Pump();
  SetWindowPos(b, nullptr, 200, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  EXPECT_EQ(ScreenPixel(250, 50), GetSysColor(COLOR_BACKGROUND));
  EXPECT_EQ(ScreenPixel(250, 250), RGB(0, 255, 0));
  EXPECT_EQ(ScreenPixel(50, 50), RGB(255, 0, 0));
  (void)a;
}

TEST_F(PaintTest, RaisingAWindowRepaintsItAndHidingItExposesTheOneBelow) {
  HWND a = Painting(0, 0, 200, 200, RGB(255, 0, 0));
  HWND b = Painting(100, 100, 200, 200, RGB(0, 255, 0));
  Pump();
  EXPECT_EQ(ScreenPixel(150, 150), RGB(0, 255, 0));
  Painted().clear();
  SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Pump();
  EXPECT_EQ(Painted()[a].size(), 1u);
  EXPECT_TRUE(Painted()[b].empty());
  EXPECT_EQ(ScreenPixel(150, 150), RGB(255, 0, 0));
  Painted().clear();
  ShowWindow(a, SW_HIDE);
  Pump();
  ASSERT_EQ(Painted()[b].size(), 1u);
  EXPECT_EQ(Painted()[b][0], (RECT{0, 0, 100, 100}));  // only the part a covered
  EXPECT_EQ(ScreenPixel(150, 150), RGB(0, 255, 0));
}

TEST_F(PaintTest, LoweringAWindowRepaintsWhatItCoveredOfTheOnesNowAboveIt) {
  HWND a = Painting(0, 0, 200, 200, RGB(255, 0, 0));
  HWND b = Painting(100, 100, 200, 200, RGB(0, 255, 0));
  HWND c = Painting(400, 0, 50, 50, RGB(0, 0, 255));
  Pump();
  Painted().clear();
  SetWindowPos(b, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Pump();
  ASSERT_EQ(Painted()[a].size(), 1u);
  EXPECT_EQ(Painted()[a][0], (RECT{100, 100, 200, 200}));  // only the part b covered
  EXPECT_TRUE(Painted()[c].empty()) << "b never covered it";
  EXPECT_EQ(ScreenPixel(150, 150), RGB(255, 0, 0));
  EXPECT_EQ(ScreenPixel(250, 250), RGB(0, 255, 0));
}

TEST_F(PaintTest, SaveBitsPopupPutsBackWhatItCoveredWithoutRepaints) {
  HWND a = Painting(0, 0, 300, 300, RGB(255, 0, 0));
  Pump();
  HWND popup = Painting(50, 50, 100, 100, RGB(0, 0, 255), u"TestSaveBits", WS_POPUP);
  ShowWindow(popup, SW_SHOWNA);
  Pump();
  EXPECT_EQ(ScreenPixel(60, 60), RGB(0, 0, 255));
  Painted().clear();
  ClearLog();
  ShowWindow(popup, SW_HIDE);
  EXPECT_TRUE(Logged(a, WM_ERASEBKGND).empty());
  Pump();
  EXPECT_TRUE(Painted()[a].empty());
  EXPECT_EQ(ScreenPixel(60, 60), RGB(255, 0, 0));
  // Moved while shown, the saved bits are stale: the window below repaints instead.
  ShowWindow(popup, SW_SHOWNA);
  Pump();
  SetWindowPos(popup, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  Painted().clear();
  ShowWindow(popup, SW_HIDE);
  Pump();
  EXPECT_EQ(Painted()[a].size(), 1u);
  EXPECT_EQ(ScreenPixel(110, 110), RGB(255, 0, 0));
  // The window below changed while it was shown: the saved bits are stale too.
  ShowWindow(popup, SW_SHOWNA);
  Pump();
  Colors()[a] = RGB(0, 255, 0);
  InvalidateRect(a, nullptr, TRUE);
  Pump();
  ShowWindow(popup, SW_HIDE);
  Pump();
  EXPECT_EQ(ScreenPixel(110, 110), RGB(0, 255, 0));
  // A larger box closes and the next one opens before the window below has painted again.
  HWND large = Painting(20, 20, 250, 250, RGB(128, 128, 128), u"TestSaveBits", WS_POPUP);
  ShowWindow(large, SW_SHOWNA);
  Pump();
  DestroyWindow(large);
  ShowWindow(popup, SW_SHOWNA);
  Pump();
  EXPECT_EQ(ScreenPixel(30, 30), RGB(0, 255, 0)) << "around the next box";
  ShowWindow(popup, SW_HIDE);
  Pump();
  EXPECT_EQ(ScreenPixel(110, 110), RGB(0, 255, 0)) << "under the next box";
}

// The window below changes while a save-bits popup is up without asking to be painted: it draws
// through a DC of its own, or scrolls (itself or its DC). At the popup's hiding what changed is
// painted again, and the rest of the saved bits, over the window beside it, is put back as it was.
TEST_F(PaintTest, SaveBitsPutBackOnlyWhatTheWindowsBelowDidNotChange) {
  const RECT client{0, 0, 100, 300};
  struct Case {
    const char* Name;
    std::function<void(HWND)> Change;  // moves the bands 10 pixels up
  };
  const Case cases[] = {
      {"drawn through GetDC",
       [](HWND a) {
         BandOffsets()[a] += 10;
         HDC dc = GetDC(a);
         DrawBands(a, dc);
         ReleaseDC(a, dc);
       }},
      {"ScrollWindowEx",
       [](HWND a) {
         BandOffsets()[a] += 10;
         ScrollWindowEx(a, 0, -10, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
       }},
      {"ScrollDC",
       [&client](HWND a) {
         BandOffsets()[a] += 10;
         HDC dc = GetDC(a);
         RECT uncovered{};
         ScrollDC(dc, 0, -10, &client, &client, nullptr, &uncovered);
         ReleaseDC(a, dc);
         InvalidateRect(a, &uncovered, TRUE);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    HWND a = Painting(0, 0, 100, 300, RGB(255, 0, 0));
    BandOffsets()[a] = 0;
    Overrides()[a] = &PaintBands;
    HWND b = Painting(100, 0, 100, 300, RGB(0, 0, 255));
    Pump();
    HWND popup = Painting(50, 50, 100, 100, RGB(128, 128, 128), u"TestSaveBits", WS_POPUP);
    ShowWindow(popup, SW_SHOWNA);
    Pump();
    c.Change(a);
    Pump();
    Painted().clear();
    ShowWindow(popup, SW_HIDE);
    Pump();
    int stale = 0;
    for (int y = 0; y < 300; ++y) stale += ScreenPixel(60, y) != BandColor(a, y);
    EXPECT_EQ(stale, 0) << "rows of the window below showing what it held before";
    EXPECT_EQ(ScreenPixel(120, 60), RGB(0, 0, 255));
    EXPECT_TRUE(Painted()[b].empty()) << "the window beside changed nothing";
    DestroyWindow(popup);
    DestroyWindow(b);
    DestroyWindow(a);
    Pump();
  }
}

TEST_F(PaintTest, XorOnTheScreenDcDrawnTwiceRestoresThePixels) {
  Painting(0, 0, 200, 200, RGB(10, 120, 200));
  Pump();
  COLORREF before = ScreenPixel(50, 50);
  HDC dc = GetDC(nullptr);
  PatBlt(dc, 40, 40, 30, 30, DSTINVERT);
  COLORREF inverted = GetPixel(dc, 50, 50);
  PatBlt(dc, 40, 40, 30, 30, DSTINVERT);
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(inverted, RGB(245, 135, 55));
  EXPECT_EQ(ScreenPixel(50, 50), before);
}

TEST_F(PaintTest, WindowDcsAreClippedToWhatIsVisible) {
  HWND a = Painting(0, 0, 200, 200, RGB(255, 0, 0));
  HWND b = Painting(100, 0, 200, 200, RGB(0, 255, 0));
  Pump();
  HDC dc = GetDC(a);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  RECT all{0, 0, 200, 200};
  FillRect(dc, &all, white);
  DeleteObject(white);
  ReleaseDC(a, dc);
  EXPECT_EQ(ScreenPixel(50, 50), RGB(255, 255, 255));
  EXPECT_EQ(ScreenPixel(150, 50), RGB(0, 255, 0));  // b is on top there
  (void)b;
}

TEST_F(PaintTest, InvalidateValidateAndTheEraseFlag) {
  HWND w = Top(0, 0, 200, 200, WS_POPUP | WS_VISIBLE);
  Pump();
  ClearLog();
  RECT r{10, 10, 20, 20};
  InvalidateRect(w, &r, FALSE);
  r = {30, 30, 40, 40};
  InvalidateRect(w, &r, FALSE);
  RECT update;
  GetUpdateRect(w, &update, FALSE);
  EXPECT_EQ(update, (RECT{10, 10, 40, 40}));
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetUpdateRgn(w, rgn, FALSE), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(rgn, 15, 15));
  EXPECT_FALSE(PtInRegion(rgn, 25, 25));
  DeleteObject(rgn);
  r = {10, 10, 20, 20};
  ValidateRect(w, &r);
  GetUpdateRect(w, &update, FALSE);
  EXPECT_EQ(update, (RECT{30, 30, 40, 40}));
  Pump();
  EXPECT_EQ(Logged(w, WM_PAINT).size(), 1u);
  EXPECT_TRUE(Logged(w, WM_ERASEBKGND).empty());  // invalidated without erasing
  ClearLog();
  InvalidateRect(w, nullptr, TRUE);
  ValidateRect(w, nullptr);
  Pump();
  EXPECT_TRUE(Logged(w, WM_PAINT).empty());
  // An internal paint request paints with an empty update region.
  RedrawWindow(w, nullptr, nullptr, RDW_INTERNALPAINT);
  Pump();
  EXPECT_EQ(Logged(w, WM_PAINT).size(), 1u);
  // UpdateWindow paints at once, without the loop.
  ClearLog();
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
  EXPECT_EQ(Logged(w, WM_PAINT).size(), 1u);
  EXPECT_EQ(Logged(w, WM_ERASEBKGND).size(), 1u);
}

// A rectangle or region reaching to the integer's ends, as a control with a huge computed extent
// asks, invalidates what of the window it covers, wherever the window lies; no coordinate
// overflows on the way to the screen.
TEST_F(PaintTest, AnAreaToTheIntegersEndsInvalidatesWhatOfTheWindowItCovers) {
  for (const POINT at : {POINT{50, 60}, POINT{-40, -30}}) {
    SCOPED_TRACE(at.x);
    HWND w = Top(at.x, at.y, 200, 200, WS_POPUP | WS_VISIBLE);
    Pump();
    // What of the window lies on the screen.
    const int left = std::max<int>(0, -at.x), top = std::max<int>(0, -at.y);
    const RECT huge{INT_MIN, 100, INT_MAX, INT_MAX};
    InvalidateRect(w, &huge, FALSE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(w, &update, FALSE));
    EXPECT_EQ(update, (RECT{left, 100, 200, 200}));
    ValidateRect(w, nullptr);
    HRGN rgn = CreateRectRgn(INT_MIN, INT_MIN, 60, INT_MAX);
    RedrawWindow(w, nullptr, rgn, RDW_INVALIDATE);
    DeleteObject(rgn);
    ASSERT_TRUE(GetUpdateRect(w, &update, FALSE));
    EXPECT_EQ(update, (RECT{left, top, 60, 200}));
    DestroyWindow(w);
    Pump();
  }
}

TEST_F(PaintTest, ParentInvalidationReachesChildrenUnlessItClipsThem) {
  HWND p = Top(0, 0, 200, 200, WS_POPUP | WS_VISIBLE);
  HWND c = Child(p, 10, 10, 50, 50);
  HWND clipping = Top(300, 0, 200, 200, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND c2 = Child(clipping, 10, 10, 50, 50);
  Pump();
  ClearLog();
  InvalidateRect(p, nullptr, TRUE);
  InvalidateRect(clipping, nullptr, TRUE);
  Pump();
  EXPECT_EQ(Logged(c, WM_PAINT).size(), 1u);
  EXPECT_TRUE(Logged(c2, WM_PAINT).empty());
  EXPECT_EQ(Logged(clipping, WM_PAINT).size(), 1u);
}

// A child shows inside its parent's client area only: where it overhangs the caption (a bar aligned
// to the bottom of a window sized smaller than the bar), the caption is painted anew when the
// window grows back in place; the caption buttons it showed there while narrow do not stay.
TEST_F(PaintTest, AChildOverhangingTheFrameLeavesTheFramePaintedAsTheWindowGrows) {
  HWND parent = Top(0, 0, 200, 120, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND child = Child(parent, 10, 10, 90, 30);
  Colors()[child] = RGB(0, 255, 0);
  Overrides()[child] = &PaintInColor;
  Pump();
  POINT origin{0, 0};
  ClientToScreen(parent, &origin);
  const int captionRow = origin.y - 6;
  const COLORREF caption = ScreenPixel(origin.x + 150, captionRow);
  constexpr UINT kInPlace = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(parent, nullptr, 0, 0, 100, 120, kInPlace);  // the caption buttons over the child's columns
  Pump();
  SetWindowPos(child, nullptr, 10, -12, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  SetWindowPos(parent, nullptr, 0, 0, 200, 120, kInPlace);
  Pump();
  for (int x = 40; x < 100; x += 4) EXPECT_EQ(ScreenPixel(origin.x + x, captionRow), caption) << "at " << x;
  EXPECT_EQ(ScreenPixel(origin.x + 40, origin.y + 4), RGB(0, 255, 0)) << "the child in the client area";
}

TEST_F(PaintTest, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredStrip) {
  HWND w = Painting(0, 0, 100, 100, RGB(200, 200, 200));
  Pump();
  HDC dc = GetDC(w);
  HBRUSH dark = CreateSolidBrush(RGB(0, 0, 0));
  RECT band{0, 50, 100, 60};
  FillRect(dc, &band, dark);
  DeleteObject(dark);
  ReleaseDC(w, dc);
  RECT updateRect;
  ScrollWindowEx(w, 0, -20, nullptr, nullptr, nullptr, &updateRect, SW_INVALIDATE);
  EXPECT_EQ(updateRect, (RECT{0, 80, 100, 100}));
  EXPECT_EQ(ScreenPixel(50, 35), RGB(0, 0, 0));
  EXPECT_EQ(ScreenPixel(50, 55), RGB(200, 200, 200));
  RECT update;
  GetUpdateRect(w, &update, FALSE);
  EXPECT_EQ(update, (RECT{0, 80, 100, 100}));
}

TEST_F(PaintTest, LayeredWindowImagesAreBlendedOverTheScreen) {
  Painting(0, 0, 200, 200, RGB(0, 0, 200));
  Pump();
  HWND shadow = Top(20, 20, 40, 40, WS_POPUP | WS_VISIBLE, WS_EX_LAYERED | WS_EX_TRANSPARENT);
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 40, 40);
  HGDIOBJ old = SelectObject(mem, bmp);
  RECT all{0, 0, 40, 40};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(mem, &all, white);
  DeleteObject(white);
  BLENDFUNCTION blend;
  blend.SourceConstantAlpha = 128;
  SIZE size{40, 40};
  POINT src{0, 0};
  EXPECT_TRUE(UpdateLayeredWindow(shadow, screen, nullptr, &size, mem, &src, 0, &blend, ULW_ALPHA));
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  // The framebuffer keeps the window below; what is shown blends the image over it.
  EXPECT_EQ(ScreenPixel(30, 30), RGB(0, 0, 200));
  TSurface shown(1, 1);
  ComposeScreen(shown);
  COLORREF c = PixelToColor(shown.At(30, 30));
  EXPECT_NEAR(GetRValue(c), 128, 2);
  EXPECT_NEAR(GetBValue(c), 228, 2);
  EXPECT_EQ(PixelToColor(shown.At(100, 100)), RGB(0, 0, 200));
  // Clicks pass through a transparent layered window.
  EXPECT_NE(WindowFromPoint(POINT{30, 30}), shadow);
}

TEST_F(PaintTest, WindowRegionShapesHitTestingAndPainting) {
  HWND below = Painting(0, 0, 200, 200, RGB(255, 0, 0));
  HWND round = Painting(0, 0, 100, 100, RGB(0, 0, 255));
  Pump();
  SetWindowRgn(round, CreateEllipticRgn(0, 0, 100, 100), TRUE);
  Pump();
  EXPECT_EQ(WindowFromPoint(POINT{50, 50}), round);
  EXPECT_EQ(WindowFromPoint(POINT{2, 2}), below);  // outside the ellipse
  EXPECT_EQ(ScreenPixel(50, 50), RGB(0, 0, 255));
  EXPECT_EQ(ScreenPixel(2, 2), RGB(255, 0, 0));
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(round, copy), ERROR);
  EXPECT_TRUE(PtInRegion(copy, 50, 50));
  EXPECT_FALSE(PtInRegion(copy, 2, 2));
  DeleteObject(copy);
  SetWindowRgn(round, nullptr, TRUE);
  EXPECT_EQ(WindowFromPoint(POINT{2, 2}), round);
}

// A window whose region grows shows what it and its children hold in the part it newly shows,
// though neither its rectangle nor its children moved.
TEST_F(PaintTest, AGrownWindowRegionPaintsTheNewlyShownPartOfTheChildren) {
  HWND parent = Painting(0, 0, 200, 100, RGB(255, 0, 0), u"TestWnd", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND child = Child(parent, 0, 0, 200, 100);
  Colors()[child] = RGB(0, 255, 0);
  Overrides()[child] = &PaintInColor;
  SetWindowRgn(parent, CreateRectRgn(0, 0, 100, 100), TRUE);
  Pump();
  EXPECT_EQ(ScreenPixel(50, 50), RGB(0, 255, 0));
  EXPECT_EQ(ScreenPixel(150, 50), GetSysColor(COLOR_BACKGROUND));
  SetWindowRgn(parent, CreateRectRgn(0, 0, 200, 100), TRUE);
  Pump();
  EXPECT_EQ(ScreenPixel(150, 50), RGB(0, 255, 0));
  // Shrunk again, the desktop shows where the window no longer does.
  SetWindowRgn(parent, CreateRectRgn(0, 0, 100, 100), TRUE);
  Pump();
  EXPECT_EQ(ScreenPixel(150, 50), GetSysColor(COLOR_BACKGROUND));
  EXPECT_EQ(ScreenPixel(50, 50), RGB(0, 255, 0));
}

TEST_F(PaintTest, ScrollDcCopiesInsideTheDcAndReportsTheUncoveredPart) {
  HWND w = Painting(0, 0, 100, 100, RGB(200, 200, 200));
  Pump();
  HDC dc = GetDC(w);
  HBRUSH dark = CreateSolidBrush(RGB(0, 0, 0));
  RECT cell{0, 0, 10, 10};
  FillRect(dc, &cell, dark);
  DeleteObject(dark);
  RECT scroll{0, 0, 50, 50}, update;
  ScrollDC(dc, 20, 0, &scroll, &scroll, nullptr, &update);
  EXPECT_EQ(GetPixel(dc, 25, 5), RGB(0, 0, 0));
  EXPECT_EQ(update, (RECT{0, 0, 20, 50}));
  ReleaseDC(w, dc);
}

TEST_F(PaintTest, GrowingInPlaceRepaintsOnlyTheNewPartUnlessTheClassRedrawsOnResize) {
  WNDCLASSEX wc;
  wc.lpfnWndProc = &LoggingProc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpszClassName = u"TestRedraw";
  RegisterClassEx(&wc);
  struct TCase {
    LPCWSTR cls;
    RECT painted;
  };
  for (TCase t : {TCase{u"TestWnd", RECT{100, 0, 150, 80}}, TCase{u"TestRedraw", RECT{0, 0, 150, 80}}}) {
    HWND w = Painting(0, 0, 100, 80, RGB(0, 128, 0), t.cls);
    Pump();
    Painted().clear();
    SetWindowPos(w, nullptr, 0, 0, 150, 80, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    ASSERT_EQ(Painted()[w].size(), 1u);
    EXPECT_EQ(Painted()[w][0], t.painted);
    DestroyWindow(w);
  }
  UnregisterClass(u"TestRedraw", nullptr);
}

// A frame that grows inward moves the client area and the children in it on the screen: both are
// painted where they now are. A frame change that leaves the client where it was paints the frame
// only.
TEST_F(PaintTest, AFrameThatMovesTheClientRepaintsTheClientAndItsChildren) {
  HWND parent = Painting(0, 0, 200, 100, RGB(255, 0, 0), u"TestWnd", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND child = Child(parent, 10, 10, 50, 30);
  Colors()[child] = RGB(0, 255, 0);
  Overrides()[child] = &PaintInColor;
  int border = 0;
  Overrides()[parent] = [&border](HWND h, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
    if (m != WM_NCCALCSIZE || !wp) return PaintInColor(h, m, wp, lp);
    InflateRect(&reinterpret_cast<NCCALCSIZE_PARAMS*>(lp)->rgrc[0], -border, -border);
    return 0;
  };
  Pump();
  EXPECT_EQ(ScreenPixel(12, 12), RGB(0, 255, 0));
  constexpr UINT kFrameChanged = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
  border = 5;
  SetWindowPos(parent, nullptr, 0, 0, 0, 0, kFrameChanged);
  Pump();
  EXPECT_EQ(ScreenPixel(12, 12), RGB(255, 0, 0));  // the client, where the child no longer is
  EXPECT_EQ(ScreenPixel(62, 42), RGB(0, 255, 0));  // the child's new lower right corner
  Painted().clear();
  SetWindowPos(parent, nullptr, 0, 0, 0, 0, kFrameChanged);
  Pump();
  for (const RECT& painted : Painted()[parent]) EXPECT_TRUE(IsRectEmpty(&painted));
  EXPECT_TRUE(Painted()[child].empty());
}

// A paint that shows a scroll bar (its content turned out wider than the window) changes the client
// area under itself: the window is painted again as it now is. A handler that never begins a paint
// is not asked again and again.
TEST_F(PaintTest, WhatAPaintInvalidatesIsPaintedNextAndAPaintLeftUndoneIsNotAskedForAgain) {
  HWND w = Painting(0, 0, 200, 100, RGB(0, 0, 255));
  Pump();
  bool shownBar = false;
  Overrides()[w] = [&shownBar](HWND h, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
    std::optional<LRESULT> r = PaintInColor(h, m, wp, lp);
    if (m == WM_PAINT && !shownBar) {
      shownBar = true;
      Colors()[h] = RGB(0, 255, 0);
      SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 399, 200, 0, 0};
      SetScrollInfo(h, SB_HORZ, &si, TRUE);
    }
    return r;
  };
  Painted().clear();
  InvalidateRect(w, nullptr, TRUE);
  Pump();
  ASSERT_TRUE(shownBar);
  RECT client{};
  GetClientRect(w, &client);
  EXPECT_LT(client.bottom, 100);
  EXPECT_EQ(Painted()[w].size(), 2u);
  EXPECT_EQ(ScreenPixel(100, client.bottom / 2), RGB(0, 255, 0));
  EXPECT_EQ(ScreenPixel(5, client.bottom - 1), RGB(0, 255, 0));

  Overrides()[w] = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_PAINT) return 0;
    return std::nullopt;
  };
  InvalidateRect(w, nullptr, TRUE);
  ClearLog();
  Pump();
  EXPECT_EQ(Logged(w, WM_PAINT).size(), 1u);
  RECT update{};
  EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
}
