// A host paints many cells on one device context: after each cell text, in every path the routine
// takes, the context's font, colours, background mode and clipping are what the host had set.
#include <gtest/gtest.h>

#include "dx/editors/dxDrawUtils.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Region.h"
#include "platform/win/Paint.h"

namespace {

// A memory context with a 120 by 40 bitmap, larger than the 60 by 22 cell painted on it, so that
// there is room beside the cell to test the clipping.
class CellTextContext : public testing::Test {
 protected:
  void SetUp() override {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    // The bitmap is made compatible with the screen, not with dc_: a new memory context holds a
    // monochrome bitmap, and one made to match it would lose the colours read back later.
    bitmap_ = CreateCompatibleBitmap(screen, 120, 40);
    ReleaseDC(nullptr, screen);
    oldBitmap_ = SelectObject(dc_, bitmap_);
    hostFont_ = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
    cellFont_ = CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
    brush_ = CreateSolidBrush(RGB(255, 0, 0));
  }
  void TearDown() override {
    // The original bitmap goes back first, because a bitmap cannot be deleted while it is selected
    // into a context.
    SelectObject(dc_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteObject(hostFont_);
    DeleteObject(cellFont_);
    DeleteObject(brush_);
    DeleteDC(dc_);
  }

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  HFONT hostFont_ = nullptr;
  HFONT cellFont_ = nullptr;
  HBRUSH brush_ = nullptr;
};

}  // namespace

TEST_F(CellTextContext, EveryPathRestoresFontColoursModeAndClip) {
  struct Case {
    const char* name;
    const char16_t* text;
    Word flags;
  };
  // The flags choose the path through DrawCellText. Long texts overflow the 40 pixel wide text
  // rectangle, and the measuring case must leave the context alone just as the painting ones do.
  const Case cases[] = {
      {"simple", u"ab", dxCellLeft},
      {"simple, wider than its rectangle", u"a rather long text for the cell", dxCellRight},
      {"wrapped", u"two words", dxCellMultiLine},
      {"end ellipsis", u"a rather long text for the cell", dxCellEndEllipsis},
      {"prefix", u"&File", dxCellPrefix},
      {"focus frame", u"ab", dxCellFocusRect},
      {"focus frame, formatted", u"a\nb", dxCellFocusRect | dxCellFocusAroundText | dxCellEndEllipsis},
      {"no fill", u"ab", dxCellNoFill},
      {"measure", u"two words", dxCellMeasureOnly | dxCellMultiLine},
  };
  const RECT textRect{10, 2, 50, 20};
  const RECT background{0, 0, 60, 22};
  for (const Case& c : cases) {
    // The host's state is set anew for each case, so one case cannot upset the next. Its font,
    // text colour and background colour all differ from those passed to DrawCellText; otherwise a
    // value left behind by the cell would go unnoticed.
    SelectObject(dc_, hostFont_);
    SetTextColor(dc_, RGB(0, 128, 0));
    SetBkColor(dc_, RGB(255, 255, 0));
    SetBkMode(dc_, OPAQUE);
    HRGN hostClip = CreateRectRgn(0, 0, 110, 40);
    // SelectClipRgn takes a copy of the region, so hostClip stays with the test, serves for the
    // comparison below and must be deleted here.
    SelectClipRgn(dc_, hostClip);
    const String text = c.text;
    DrawCellText(dc_, text.c_str(), static_cast<int>(text.size()), nullptr, RGB(0, 0, 255), RGB(255, 0, 0), cellFont_,
                 brush_, c.flags, textRect, background);
    // The handle itself is compared: an equal font under another handle would not do.
    EXPECT_EQ(GetCurrentObject(dc_, OBJ_FONT), hostFont_) << c.name;
    EXPECT_EQ(GetTextColor(dc_) & 0xFFFFFF, RGB(0, 128, 0)) << c.name;
    EXPECT_EQ(GetBkColor(dc_) & 0xFFFFFF, RGB(255, 255, 0)) << c.name;
    EXPECT_EQ(GetBkMode(dc_), OPAQUE) << c.name;
    // The host's clipping is back, nothing of the cell's: the host can still paint right of the cell.
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn fills an existing region and returns 1 when the context has a clipping region, 0
    // when it has none. Clipping that was removed instead of restored would therefore fail here.
    EXPECT_EQ(GetClipRgn(dc_, clip), 1) << c.name;
    EXPECT_TRUE(EqualRgn(clip, hostClip)) << c.name;
    DeleteObject(clip);
    DeleteObject(hostClip);
    const RECT beside{90, 0, 120, 40};
    FillRect(dc_, &beside, brush_);
    // The pixel at 100, 30 is right of the cell's edge at 60 and below its bottom at 22, but still
    // inside the host's clipping, which ends at 110.
    EXPECT_EQ(GetPixel(dc_, 100, 30) & 0xFFFFFF, RGB(255, 0, 0)) << c.name;
  }
}
