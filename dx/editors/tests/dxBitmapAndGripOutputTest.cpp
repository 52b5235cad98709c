// Pictures put into cells and the pop-up bar's pieces: a bitmap's transparent colour showing the
// brush, a picture overhanging its cell cut at the cell's edges, image-list colours, and the size
// grip and close button on the sides their corner names.
#include <gtest/gtest.h>

#include <memory>

#include "dx/editors/dxDrawUtils.h"
#include "platform/forms/Graphics.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"
#include "platform/win/Metrics.h"
#include "platform/win/Paint.h"
#include "platform/win/SysColors.h"

namespace {

constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr TColor kKey = TColor(0xFF00FF);  // magenta, the pictures' transparent colour

// One picture row: column X of row 1 carries its own colour; everything else is the key colour.
COLORREF Marked(int X) { return RGB(0, 0, 50 + 20 * X); }

std::unique_ptr<TBitmap> MarkedPicture() {
  auto b = std::make_unique<TBitmap>();
  b->SetSize(8, 8);
  b->Canvas()->Brush()->SetColor(kKey);
  b->Canvas()->FillRect(RECT{0, 0, 8, 8});
  for (int x = 0; x < 8; ++x) b->Canvas()->SetPixels(x, 1, TColor(Marked(x)));
  return b;
}

class Surface : public testing::Test {
 protected:
  void SetUp() override {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, 80, 80);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    red_ = CreateSolidBrush(kRed);
    Fill();
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteObject(red_);
    DeleteDC(dc_);
  }
  void Fill() {
    HBRUSH green = CreateSolidBrush(kGreen);
    RECT all{0, 0, 80, 80};
    FillRect(dc_, &all, green);
    DeleteObject(green);
  }
  COLORREF At(int X, int Y) const { return GetPixel(dc_, X, Y) & 0xFFFFFF; }
  // The box of the pixels that are no longer green (empty when none).
  RECT Changed() const {
    RECT box{80, 80, 0, 0};
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x)
        if (At(x, y) != kGreen) box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                                       std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
    return box;
  }

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  HBRUSH red_ = nullptr;
};

}  // namespace

TEST_F(Surface, TransparentBitmapShowsTheBrushThroughItsKeyColour) {
  auto picture = MarkedPicture();
  DrawTransparentBitmap(dc_, red_, RECT{20, 30, 26, 36}, picture.get());
  for (int x = 0; x < 6; ++x) EXPECT_EQ(At(20 + x, 31), Marked(x)) << x;
  EXPECT_EQ(At(20, 30), kRed);
  EXPECT_EQ(At(25, 35), kRed);
  // Rect's size, not the picture's.
  EXPECT_EQ(Changed(), (RECT{20, 30, 26, 36}));
}

TEST_F(Surface, BitmapInCellIsCutAtTheCellsEdgesWhereverItOverhangs) {
  struct Case {
    const char* name;
    RECT picture;  // where the 8 x 8 picture goes, partly outside the cell {10, 10, 40, 30}
  };
  const RECT cell{10, 10, 40, 30};
  const Case cases[] = {
      {"inside", {14, 12, 22, 20}},
      {"over the right edge", {36, 12, 44, 20}},
      {"over the left edge", {5, 12, 13, 20}},
      {"over the top edge", {20, 7, 28, 15}},
  };
  for (const Case& c : cases) {
    Fill();
    auto picture = MarkedPicture();
    DrawBitmapInCell(dc_, red_, cell, picture.get(), c.picture);
    EXPECT_EQ(Changed(), cell) << c.name;
    const int row = c.picture.top + 1;
    for (int x = 0; x < 8; ++x) {
      const int at = c.picture.left + x;
      if (at < cell.left || at >= cell.right || row < cell.top) continue;
      EXPECT_EQ(At(at, row), Marked(x)) << c.name << " column " << x;
    }
    // Key-coloured pixels of the picture show the brush.
    if (c.picture.top + 3 < cell.bottom) {
      EXPECT_EQ(At(std::max(c.picture.left, cell.left), c.picture.top + 3), kRed) << c.name;
    }
  }
}

TEST(ImageListColour, NoneAndDefaultBecomeTheImageListsOwnValues) {
  EXPECT_EQ(ColorToImageListColor(clNone), CLR_NONE);
  EXPECT_EQ(ColorToImageListColor(clDefault), CLR_DEFAULT);
  EXPECT_EQ(ColorToImageListColor(clRed), RGB(255, 0, 0));
  EXPECT_EQ(ColorToImageListColor(clBtnFace), GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
}

TEST_F(Surface, SizeGripSitsInItsCornerAndPointsToIt) {
  const int w = GetSystemMetrics(SM_CXVSCROLL), h = GetSystemMetrics(SM_CYHSCROLL);
  ASSERT_LT(w, 40);
  ASSERT_LT(h, 40);
  const RECT area{0, 0, 60, 50};
  const RECT squares[4] = {{0, 0, w, h}, {60 - w, 0, 60, h}, {0, 50 - h, w, 50}, {60 - w, 50 - h, 60, 50}};
  std::vector<COLORREF> glyph[4];
  for (int corner = 0; corner < 4; ++corner) {
    Fill();
    RECT r = area;
    DrawPopupSizeGrip(dc_, r, corner);
    const RECT changed = Changed();
    const RECT& sq = squares[corner];
    EXPECT_GE(changed.left, sq.left) << corner;
    EXPECT_GE(changed.top, sq.top) << corner;
    EXPECT_LE(changed.right, sq.right) << corner;
    EXPECT_LE(changed.bottom, sq.bottom) << corner;
    // Nothing of what lay there before is left inside the grip.
    int oldPixels = 0;
    for (int y = sq.top; y < sq.bottom; ++y)
      for (int x = sq.left; x < sq.right; ++x) oldPixels += At(x, y) == kGreen;
    EXPECT_EQ(oldPixels, 0) << corner;
    // The outer 2-pixel strips are button face.
    const COLORREF face = GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    const bool left = corner % 2 == 0, top = corner < 2;
    EXPECT_EQ(At(left ? sq.left : sq.right - 1, sq.top + h / 2), face) << corner;
    EXPECT_EQ(At(sq.left + w / 2, top ? sq.top : sq.bottom - 1), face) << corner;
    for (int y = sq.top; y < sq.bottom; ++y)
      for (int x = sq.left; x < sq.right; ++x) glyph[corner].push_back(At(x, y));
  }
  // Mirrored: the top-left grip is the bottom-right one turned both ways, and so on.
  auto mirrored = [&](int a, int b, bool horz, bool vert) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int mx = horz ? w - 1 - x : x, my = vert ? h - 1 - y : y;
        if (glyph[a][y * w + x] != glyph[b][my * w + mx]) return false;
      }
    return true;
  };
  EXPECT_TRUE(mirrored(3, 2, true, false));
  EXPECT_TRUE(mirrored(3, 1, false, true));
  EXPECT_TRUE(mirrored(3, 0, true, true));
  EXPECT_FALSE(mirrored(3, 3, true, false));
}

TEST_F(Surface, CloseButtonGoesOnTheSideAwayFromTheGrip) {
  const int w = GetSystemMetrics(SM_CXSIZE);
  const RECT bar{0, 20, 70, 20 + GetPopupBarHeight()};
  for (int corner = 0; corner < 4; ++corner) {
    Fill();
    RECT r = bar;
    DrawPopupCloseButton(dc_, r, false, corner, false);
    const RECT changed = Changed();
    ASSERT_LT(changed.left, changed.right) << corner;
    const bool gripRight = corner % 2 == 1;
    if (gripRight) {
      EXPECT_LE(changed.right, bar.left + w) << corner;
    } else {
      EXPECT_GE(changed.left, bar.right - w) << corner;
    }
    EXPECT_GE(changed.top, bar.top) << corner;
    EXPECT_LE(changed.bottom, bar.bottom + 1) << corner;
  }
  // Hot and pressed looks differ from the resting one.
  auto look = [&](bool Hot, bool Pressed) {
    Fill();
    RECT r = bar;
    DrawPopupCloseButton(dc_, r, Hot, 3, Pressed);
    std::vector<COLORREF> pixels;
    for (int y = bar.top; y < bar.bottom; ++y)
      for (int x = 0; x < w; ++x) pixels.push_back(At(x, y));
    return pixels;
  };
  const auto resting = look(false, false), hot = look(true, false), pressed = look(true, true);
  EXPECT_NE(resting, hot);
  EXPECT_NE(hot, pressed);
}
