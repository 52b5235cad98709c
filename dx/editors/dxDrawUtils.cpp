/*
 * Paints cell text, bitmaps and pop-up frames straight onto a caller's device context, and works
 * out where a pop-up and its grip go. Several routines take their rectangle by reference and hand
 * it back changed: the frame returns its inside, the close button and size grip the area they
 * took. The checker and shadow brushes are the only shared state; their init functions must run
 * before DitherRect or a shadowed frame is drawn. Bitmaps that need mirroring or composing are
 * built in a memory DC first and then copied out.
 */
#include "dx/editors/dxDrawUtils.h"

#include <algorithm>

#include "platform/forms/Graphic.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

namespace {

// Null until the init functions run. The getters lend these handles out, so callers must not
// delete them.
HBRUSH g_checkerBrush = nullptr;
HBRUSH g_shadowBrush = nullptr;

// Deletes the GDI object at the end of the scope. A bitmap must be selected out of its DC before
// that, since GDI does not delete a selected one.
template <class Handle>
struct TGdiObjectGuard {
  Handle handle;
  ~TGdiObjectGuard() {
    if (handle) DeleteObject(handle);
  }
};

// Not copyable, because two copies would delete the same DC.
struct TMemoryDC {
  HDC dc;
  explicit TMemoryDC(HDC Compatible) : dc(CreateCompatibleDC(Compatible)) {}
  ~TMemoryDC() { DeleteDC(dc); }
  TMemoryDC(const TMemoryDC&) = delete;
  TMemoryDC& operator=(const TMemoryDC&) = delete;
};

int Width(const RECT& R) { return R.right - R.left; }
int Height(const RECT& R) { return R.bottom - R.top; }

UINT FormattedPathFlags(Word Flags, bool Fits) {
  UINT f = DT_EXPANDTABS;
  switch (Flags & dxCellHorzMask) {
    case dxCellCenter: f |= DT_CENTER; break;
    case dxCellRight: f |= DT_RIGHT; break;
    default: break;
  }
  // Skipping the clipping is quicker, and is asked for only when the measured text is no wider
  // than its rectangle.
  if (Fits) f |= DT_NOCLIP;
  // Without the prefix flag an ampersand is drawn as itself instead of underlining the next
  // letter.
  if (!(Flags & dxCellPrefix)) f |= DT_NOPREFIX;
  if (Flags & dxCellEndEllipsis) f |= DT_END_ELLIPSIS;
  if (Flags & dxCellPathEllipsis) f |= DT_PATH_ELLIPSIS;
  // DrawText honours vertical centring and bottom alignment only together with DT_SINGLELINE, so
  // multi-line text starts at the top.
  switch (Flags & dxCellVertMask) {
    case dxCellVCenter: f |= DT_SINGLELINE | DT_VCENTER; break;
    case dxCellBottom: f |= DT_SINGLELINE | DT_BOTTOM; break;
    case dxCellMultiLine: f |= DT_WORDBREAK; break;
    default: f |= DT_SINGLELINE; break;
  }
  return f;
}

bool HasLineBreak(const Char* Text, int Count) {
  return std::any_of(Text, Text + Count, [](Char c) { return c == u'\r' || c == u'\n'; });
}

// R is a copy, so growing it by a pixel does not reach the caller. DrawFocusRect works by XOR:
// drawing the same rectangle a second time removes it.
void DrawInvertingFocusRect(HDC DC, RECT R) {
  InflateRect(&R, 1, 1);
  SetBkColor(DC, RGB(0, 0, 0));
  SetTextColor(DC, RGB(255, 255, 255));
  DrawFocusRect(DC, &R);
}

}  // namespace

// Measures the text once, then takes one of two paths. DrawText handles prefixes, several lines
// and ellipses that are really needed; everything else is positioned here and put out by
// ExtTextOut. Measuring follows the same choice, so the height matches what drawing would use.
int DrawCellText(HDC DC, const Char* Text, int Count, int* LineHeight, TColor TextColor, TColor BkColor,
                 HFONT Font, HBRUSH Brush, Word Flags, const RECT& TextRect, const RECT& BackgroundRect) {
  TSavedDCState state(DC);
  if (Font) SelectObject(DC, Font);
  SetBkColor(DC, ColorToColorRef(BkColor));
  SetTextColor(DC, ColorToColorRef(TextColor));
  const bool measureOnly = Flags & dxCellMeasureOnly;
  const bool fill = !(Flags & dxCellNoFill);
  // From here on a null text is an empty one; drawing still goes on, so the background and focus
  // rectangle appear.
  if (!Text) Count = 0;

  SIZE extent{0, 0};
  GetTextExtentPoint32(DC, Count > 0 ? Text : u"", Count, &extent);
  if (Count == 0) extent.cy = 0;  // an empty text measures nothing
  if (measureOnly && LineHeight) {
    *LineHeight = extent.cy;
    // Leaves before the margins are added at the end, so an empty text needs height 0 and not just
    // the margins.
    if (extent.cy == 0) return 0;
  }
  if (measureOnly && Count == 0) return 0;

  const bool wider = extent.cx > Width(TextRect);
  // Ellipsis flags alone do not force the slower path: a text 80 wide in a 100 wide rectangle has
  // nothing to shorten and is drawn plainly, unless it holds a line break.
  const bool formatted = (Flags & (dxCellPrefix | dxCellMultiLine)) ||
                         ((Flags & (dxCellEndEllipsis | dxCellPathEllipsis)) && (wider || HasLineBreak(Text, Count)));
  int measured = extent.cy;
  RECT textBounds = TextRect;  // the text's own rectangle, for a focus rectangle around it

  if (formatted) {
    UINT f = FormattedPathFlags(Flags, !wider);
    if (measureOnly) {
      RECT r = TextRect;
      // DT_CALCRECT draws nothing; it returns the height, wrapping at the rectangle's width when
      // the text is multi-line.
      measured = DrawText(DC, Text, Count, &r, f | DT_CALCRECT);
    } else {
      if (fill) FillRect(DC, &BackgroundRect, Brush);
      // The brush has already painted the background, and opaque text would cover it with BkColor.
      if (!(Flags & dxCellKeepBkMode)) SetBkMode(DC, TRANSPARENT);
      RECT r = TextRect;
      DrawText(DC, Text, Count, &r, f);
      if ((Flags & dxCellFocusRect) && (Flags & dxCellFocusAroundText)) {
        RECT calc = TextRect;
        DrawText(DC, Text, Count, &calc, f | DT_CALCRECT);
        textBounds = calc;
      }
    }
  } else {
    RECT clip = BackgroundRect;
    int x = TextRect.left;
    int y = TextRect.top;
    // Text that is too wide starts at the left whatever its alignment and is cut at
    // TextRect.right. The clip then no longer reaches the background's right margin, so that is
    // filled apart: with a background of 0 to 100 and text of 2 to 98, the strip is 98 to 100.
    if (wider) {
      if (fill && !measureOnly) {
        RECT right{TextRect.right, BackgroundRect.top, BackgroundRect.right, BackgroundRect.bottom};
        if (right.right > right.left) FillRect(DC, &right, Brush);
      }
      clip.right = TextRect.right;
    } else if ((Flags & dxCellHorzMask) == dxCellCenter) {
      // For a rectangle from 10 to 110 and a text 40 wide this gives 40, leaving 30 on both sides.
      x = (TextRect.left + TextRect.right - extent.cx) / 2;
    } else if ((Flags & dxCellHorzMask) == dxCellRight) {
      x = TextRect.right - extent.cx;
    }
    if ((Flags & dxCellVertMask) == dxCellVCenter)
      y = (TextRect.top + TextRect.bottom - extent.cy) / 2;
    else if ((Flags & dxCellVertMask) == dxCellBottom)
      y = TextRect.bottom - extent.cy;
    textBounds = RECT{x, y, x + extent.cx, y + extent.cy};
    if (!measureOnly) {
      if (fill) {
        // Background and text go out in one call, which avoids flicker. The fill here is BkColor,
        // while the other fills use Brush, so callers should pass a matching pair.
        ExtTextOut(DC, x, y, ETO_OPAQUE | ETO_CLIPPED, &clip, Text, static_cast<UINT>(Count), nullptr);
      } else {
        if (!(Flags & dxCellKeepBkMode)) SetBkMode(DC, TRANSPARENT);
        ExtTextOut(DC, x, y, ETO_CLIPPED, &clip, Text, static_cast<UINT>(Count), nullptr);
      }
    }
  }

  if ((Flags & dxCellFocusRect) && !measureOnly) {
    if (!(Flags & dxCellFocusAroundText))
      DrawInvertingFocusRect(DC, TextRect);
    else if (Count > 0)
      DrawInvertingFocusRect(DC, textBounds);
  }
  // Adds the cell's vertical margins: a text 13 high, with a background of 20 and a text rectangle
  // of 16, needs 17.
  return measureOnly ? measured + (Height(BackgroundRect) - Height(TextRect)) : 0;
}

// Takes the monitor nearest to the point, so a point off every screen still gets an area; if that
// query fails, the primary monitor's work area is used.
void GetMonitorWorkArea(POINT Point, RECT& Rect) {
  HMONITOR monitor = MonitorFromPoint(Point, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info;
  if (monitor && GetMonitorInfo(monitor, &info)) {
    Rect = info.rcWork;
    return;
  }
  SystemParametersInfo(SPI_GETWORKAREA, 0, &Rect, 0);
}

void AdjustPopupPosition(POINT& Point, int Width, int Height, int OwnerHeight) {
  RECT w;
  GetMonitorWorkArea(Point, w);
  if (Point.x < w.left) Point.x = w.left;
  // Runs after the left edge test, so a pop-up wider than the work area is aligned right and
  // sticks out on the left. With a right edge of 1920, a width of 300 at 1700 moves to 1620.
  if (Point.x + Width > w.right) Point.x = w.right - Width;
  if (Point.y + Height > w.bottom - w.top && w.bottom - (Point.y + OwnerHeight) < Point.y - w.top)
    Point.y = Point.y - OwnerHeight - Height;
}

int GetPopupBarHeight() {
  // High enough for both the size grip and a caption button, whichever is larger in the current
  // system metrics.
  return std::max(GetSystemMetrics(SM_CYHSCROLL) + 3, GetSystemMetrics(SM_CYSIZE) + 1);
}

TdxSizeGripCorner GetPopupSizeGripCorner(const RECT& OwnerClientRect, const RECT& PopupRect) {
  // The corner number is built from two bits, 2 for bottom and 1 for right, so both together give
  // 3, the bottom right.
  TdxSizeGripCorner corner = 0;
  if (PopupRect.bottom > OwnerClientRect.bottom) corner += 2;
  if (PopupRect.right > OwnerClientRect.left) corner += 1;
  return corner;
}

int SizeGripCornerToHitTest(TdxSizeGripCorner Corner) {
  // Indexed by the corner number, so the order must follow that numbering.
  static const int kCodes[4] = {HTTOPLEFT, HTTOPRIGHT, HTBOTTOMLEFT, HTBOTTOMRIGHT};
  return Corner >= 0 && Corner < 4 ? kCodes[Corner] : HTNOWHERE;
}

void DrawPopupCloseButton(HDC DC, RECT& Rect, bool Hot, TdxSizeGripCorner Corner, bool Pressed) {
  const int w = GetSystemMetrics(SM_CXSIZE);
  const bool gripRight = Corner == 1 || Corner == 3;
  const bool gripBottom = Corner == 2 || Corner == 3;
  // The button goes to the end of the bar away from the grip, and Rect becomes the button's own
  // rectangle.
  if (gripRight)
    Rect.right = Rect.left + w;
  else
    Rect.left = Rect.right - w;
  // With w = 18, a bar of 200 by 22 and corner 3, top is (22 - 19) / 2 + 1 = 2 and bottom 21;
  // after the deflation Rect is 1 to 17 across and 4 to 19 down.
  Rect.top = (Rect.top + Rect.bottom - w - 1) / 2 + (gripBottom ? 1 : 0);
  Rect.bottom = Rect.top + w + 1;
  InflateRect(&Rect, -1, -2);
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  RECT r = Rect;
  // When not hot, a frame in the face colour wipes out an edge left from the hot state.
  if (Hot)
    DrawEdge(DC, &r, Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  else
    FrameRect(DC, &r, face);
  InflateRect(&r, -1, -1);
  FrameRect(DC, &r, face);

  TSavedDCState state(DC);
  // The frame control is drawn larger than this clip, so its own border is cut off and the edge
  // just drawn stays.
  IntersectClipRect(DC, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
  InflateRect(&r, 1, 1);
  if (w != 22) r.top += 1;
  DrawFrameControl(DC, &r, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_FLAT | (Pressed ? DFCS_PUSHED : 0));
}

// Shrinks Rect to the grip's corner, then paints two-pixel strips along its outer sides and takes
// them off. With 17 pixel scroll bars, a bar of 200 by 22 and corner 3, Rect ends as 183 to 198
// across and 5 to 20 down.
void DrawPopupSizeGrip(HDC DC, RECT& Rect, TdxSizeGripCorner Corner) {
  const bool left = Corner == 0 || Corner == 2;
  const bool top = Corner == 0 || Corner == 1;
  const int w = GetSystemMetrics(SM_CXVSCROLL);
  const int h = GetSystemMetrics(SM_CYHSCROLL);
  if (left)
    Rect.right = Rect.left + w;
  else
    Rect.left = Rect.right - w;
  if (top)
    Rect.bottom = Rect.top + h;
  else
    Rect.top = Rect.bottom - h;
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  RECT strip = Rect;
  if (left) {
    strip.right = strip.left + 2;
    Rect.left += 2;
  } else {
    strip.left = strip.right - 2;
    Rect.right -= 2;
  }
  FillRect(DC, &strip, face);
  strip = Rect;
  if (top) {
    strip.bottom = strip.top + 2;
    Rect.top += 2;
  } else {
    strip.top = strip.bottom - 2;
    Rect.bottom -= 2;
  }
  FillRect(DC, &strip, face);

  const int gw = Rect.right - Rect.left, gh = Rect.bottom - Rect.top;
  if (gw <= 0 || gh <= 0) return;
  // The glyph needs a source bitmap because StretchBlt mirrors while copying.
  TMemoryDC mem(DC);
  TGdiObjectGuard<HBITMAP> bitmap{CreateCompatibleBitmap(DC, gw, gh)};
  HGDIOBJ old = SelectObject(mem.dc, bitmap.handle);
  RECT glyph{0, 0, gw, gh};
  DrawFrameControl(mem.dc, &glyph, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  // The glyph points to the bottom right; mirroring turns it to the grip's corner. A negative extent
  // spans [x + extent, x), so a mirrored copy starts at the grip's far edge itself.
  StretchBlt(DC, left ? Rect.right : Rect.left, top ? Rect.bottom : Rect.top, left ? -gw : gw, top ? -gh : gh,
             mem.dc, 0, 0, gw, gh, SRCCOPY);
  // The bitmap must leave the DC before its guard deletes it.
  SelectObject(mem.dc, old);
}

void EnsureBitmapSize(TBitmap* Bitmap, int Width, int Height) {
  if (!Bitmap) return;
  // The sides grow independently: a 100 by 20 bitmap asked for 50 by 30 becomes 100 by 30.
  int w = std::max(Bitmap->Width(), Width);
  int h = std::max(Bitmap->Height(), Height);
  if (w != Bitmap->Width() || h != Bitmap->Height()) Bitmap->SetSize(w, h);
}

void DitherRect(HDC DC, const RECT& Rect, TColor Color) {
  TSavedDCState state(DC);
  SelectObject(DC, dxCheckerBrush());
  // Clear the pattern's black pixels, then put the colour into them.
  SetTextColor(DC, RGB(0, 0, 0));
  SetBkColor(DC, RGB(255, 255, 255));
  // A monochrome pattern brush shows its 0 bits in the text colour and its 1 bits in the
  // background colour. With black and white, the AND blackens the pixels under 0 bits and keeps
  // the others.
  PatBlt(DC, Rect.left, Rect.top, Width(Rect), Height(Rect), 0x00A000C9);  // D & P
  SetTextColor(DC, ColorToColorRef(Color));
  SetBkColor(DC, RGB(0, 0, 0));
  // XOR puts Color into the blackened pixels; the others meet black and do not change.
  PatBlt(DC, Rect.left, Rect.top, Width(Rect), Height(Rect), PATINVERT);
}

void DrawTransparentBitmap(HDC DC, HBRUSH Brush, const RECT& Rect, TBitmap* Bitmap) {
  // Without a bitmap nothing is painted, not even the brush; DrawBitmapInCell still fills its cell
  // in that case.
  if (!Bitmap || Bitmap->Empty()) return;
  FillRect(DC, &Rect, Brush);
  HDC src = Bitmap->Canvas()->Handle();
  TransparentBlt(DC, Rect.left, Rect.top, Width(Rect), Height(Rect), src, 0, 0, Width(Rect), Height(Rect),
                 ColorToColorRef(Bitmap->TransparentColor()));
}

void DrawBitmapInCell(HDC DC, HBRUSH Brush, const RECT& CellRect, TBitmap* Bitmap, const RECT& BitmapRect) {
  const int w = Width(CellRect), h = Height(CellRect);
  if (w <= 0 || h <= 0) return;
  TMemoryDC mem(DC);
  TGdiObjectGuard<HBITMAP> buffer{CreateCompatibleBitmap(DC, w, h)};
  HGDIOBJ old = SelectObject(mem.dc, buffer.handle);
  RECT all{0, 0, w, h};
  FillRect(mem.dc, &all, Brush);
  if (Bitmap && !Bitmap->Empty()) {
    RECT target = BitmapRect;
    // The buffer starts at 0,0, so the target is made relative to the cell: a bitmap at 104,53 in
    // a cell at 100,50 goes to 4,3. What lies outside the buffer is cut off.
    OffsetRect(&target, -CellRect.left, -CellRect.top);
    HDC src = Bitmap->Canvas()->Handle();
    TransparentBlt(mem.dc, target.left, target.top, Width(target), Height(target), src, 0, 0, Width(target),
                   Height(target), ColorToColorRef(Bitmap->TransparentColor()));
  }
  BitBlt(DC, CellRect.left, CellRect.top, w, h, mem.dc, 0, 0, SRCCOPY);
  SelectObject(mem.dc, old);
}

COLORREF ColorToImageListColor(TColor Color) {
  // These two are markers and not real colours, so they must be mapped before the ordinary
  // conversion.
  if (Color == clNone) return CLR_NONE;
  if (Color == clDefault) return CLR_DEFAULT;
  return ColorToColorRef(Color);
}

void DrawImageListImage(HDC DC, int X, int Y, TCustomImageList* ImageList, int Index) {
  if (!ImageList || !ImageList->HandleAllocated()) return;
  // Indexed by the drawing style's numeric value, so the order must follow that enumeration.
  static const UINT kStyles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
  UINT style = kStyles[static_cast<int>(ImageList->DrawingStyle())];
  // The image type adds the mask flag only: the image flag would draw the picture without its mask.
  if (ImageList->ImageType() == itMask) style |= ILD_MASK;
  // A width and height of 0 draw the whole image.
  ImageList_DrawEx(ImageList->Handle(), Index, DC, X, Y, 0, 0, ColorToImageListColor(ImageList->BkColor()),
                   ColorToImageListColor(ImageList->BlendColor()), style);
}

void FillShadowStrips(HDC DC, const RECT& Rect, int Size, HBRUSH Brush) {
  // The bottom strip takes the shared corner and the right one stops above it, so the corner is
  // painted once.
  RECT bottom{Rect.left, Rect.bottom - Size, Rect.right, Rect.bottom};
  RECT right{Rect.right - Size, Rect.top, Rect.right, Rect.bottom - Size};
  FillRect(DC, &bottom, Brush);
  FillRect(DC, &right, Brush);
}

void DrawPopupFrameOnDC(HDC DC, RECT& Rect, TdxPopupBorder Border, int ShadowSize, bool Shadow,
                        bool BothScrollBars) {
  RECT shadowRect{};
  // The frame gives up ShadowSize at the right and bottom. A 200 by 100 window with size 4 leaves
  // a frame of 196 by 96, and the shadow rectangle runs from 4,4 to 200,100.
  if (Shadow) {
    Rect.right -= ShadowSize;
    Rect.bottom -= ShadowSize;
    shadowRect = Rect;
    OffsetRect(&shadowRect, ShadowSize, ShadowSize);
  }
  switch (Border) {
    case pbSingle: DrawEdge(DC, &Rect, BDR_RAISEDOUTER, BF_RECT | BF_MONO | BF_ADJUST); break;
    case pbFrame3D:
      // BF_ADJUST shrinks Rect after each edge, so the three edges nest and their order matters.
      DrawEdge(DC, &Rect, EDGE_RAISED, BF_RECT | BF_ADJUST);
      DrawEdge(DC, &Rect, BDR_SUNKENINNER, BF_RECT | BF_FLAT | BF_ADJUST);
      DrawEdge(DC, &Rect, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
      break;
    case pbFlat: DrawEdge(DC, &Rect, EDGE_RAISED, BF_RECT | BF_ADJUST); break;
    default: break;
  }
  if (Shadow) FillShadowStrips(DC, shadowRect, ShadowSize, dxShadowBrush());
  if (BothScrollBars) {
    RECT corner{Rect.right - GetSystemMetrics(SM_CXVSCROLL), Rect.bottom - GetSystemMetrics(SM_CYHSCROLL),
                Rect.right, Rect.bottom};
    if (Shadow) OffsetRect(&corner, -ShadowSize, -ShadowSize);
    FillRect(DC, &corner, GetSysColorBrush(COLOR_BTNFACE));
  }
}

void DrawPopupFrame(HWND Window, TdxPopupBorder Border, bool BothScrollBars, int ShadowSize, bool Shadow) {
  HDC dc = GetWindowDC(Window);
  RECT r;
  GetWindowRect(Window, &r);
  // A window DC has its origin at the window's top left, so the screen rectangle is moved to 0,0.
  OffsetRect(&r, -r.left, -r.top);
  DrawPopupFrameOnDC(dc, r, Border, ShadowSize, Shadow, BothScrollBars);
  ReleaseDC(Window, dc);
}

void SetShadowRegion(HWND Window, bool Shadow, int ShadowSize) {
  HRGN region = nullptr;
  if (Shadow) {
    RECT r;
    GetWindowRect(Window, &r);
    OffsetRect(&r, -r.left, -r.top);
    // The visible shape is the frame joined with the same rectangle moved by ShadowSize, which
    // cuts notches at the top right and bottom left where no shadow falls.
    region = CreateRectRgn(0, 0, r.right - ShadowSize, r.bottom - ShadowSize);
    TGdiObjectGuard<HRGN> moved{CreateRectRgn(ShadowSize, ShadowSize, r.right, r.bottom)};
    CombineRgn(region, region, moved.handle, RGN_OR);
  }
  // The system owns the region after this call, so it is not deleted here. A null region removes
  // an earlier one and shows the whole window again.
  SetWindowRgn(Window, region, TRUE);
}

HBRUSH dxCheckerBrush() { return g_checkerBrush; }
HBRUSH dxShadowBrush() { return g_shadowBrush; }

void InitDrawUtilsModule() {
  // Rows are word aligned: black where x and y are both even or both odd.
  static const Word kRows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, kRows);
  g_checkerBrush = CreatePatternBrush(pattern);
  // The brush keeps its own copy of the pattern, so the bitmap can go at once.
  DeleteObject(pattern);
}

void FinalizeDrawUtilsModule() {
  DeleteObject(g_checkerBrush);
  g_checkerBrush = nullptr;
}

// The colour is read once; a later change of the system colours shows only after
// FinalizeShadowBrush and another call.
void InitShadowBrush() { g_shadowBrush = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW)); }

void FinalizeShadowBrush() {
  DeleteObject(g_shadowBrush);
  g_shadowBrush = nullptr;
}

// Frees the one-pixel ring that PaintOwnBorder then draws on; both must agree on its width.
void InsetClientByOwnBorder(LPARAM CalcSizeParams) {
  InflateRect(reinterpret_cast<RECT*>(CalcSizeParams), -1, -1);  // also the first rectangle of the params
}

void PaintOwnBorder(HWND Window, const std::function<void(HDC DC, const RECT& WindowRect)>& Paint) {
  RECT r;
  GetWindowRect(Window, &r);
  OffsetRect(&r, -r.left, -r.top);
  HDC dc = GetWindowDC(Window);
  // Releases the DC even when Paint throws; Paint must not keep it after returning.
  const TScopeExit release([&] { ReleaseDC(Window, dc); });
  Paint(dc, r);
}
