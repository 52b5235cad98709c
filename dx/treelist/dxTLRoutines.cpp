/*
 * Orders variants for sorting, measures text and paints the small parts of the grid directly
 * through GDI. Measuring goes through one shared memory DC, while painting works on the DC the
 * caller passes. The header cell painter is the centre of the drawing half: it draws the frame
 * first, then takes room from the remaining rectangle for the filter button, the sort mark and the
 * glyph, and gives the text what is left. The indicator cell reuses the same frame. Routines that
 * change the clipping or the text colours put the DC's state back before returning.
 */
#include "dx/treelist/dxTLRoutines.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/Gdi.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

namespace {

// The groups of CompareVariantValues, in their order.
int ValueGroup(const Variant& V) {
  // Dates and booleans are listed beside the numeric test so that they share the numbers' group,
  // and Null and Empty share group 0. Arrays and other kinds end in group 3.
  TVarType t = VarType(V);
  if (t == varNull || t == varEmpty) return 0;
  if (VarIsNumeric(V) || t == varDate || t == varBoolean) return 1;
  if (VarIsStr(V)) return 2;
  return 3;
}

// The float test comes first so that AsDouble is not asked to convert a text or an array, which
// could raise.
bool IsNaN(const Variant& V) { return VarIsFloat(V) && std::isnan(V.AsDouble()); }

// A screen-compatible DC for measuring, made on first use.
HDC MeasureDC() {
  // The DC is created once and kept for the life of the process. Since every measurement selects
  // its font into it, two threads must not measure at the same time.
  static HDC dc = CreateCompatibleDC(nullptr);
  return dc;
}

// Measures Text as a single line. The old font is selected back because GDI cannot properly delete
// a font that is still selected into a DC. If the call fails, the size stays 0 x 0.
SIZE MeasureText(TFont* Font, const String& Text) {
  HDC dc = MeasureDC();
  HGDIOBJ old = SelectObject(dc, Font->Handle());
  SIZE size{};
  GetTextExtentPoint32(dc, Text.data(), static_cast<int>(Text.size()), &size);
  SelectObject(dc, old);
  return size;
}

// ColorToRGB is needed because a TColor may name a system colour. FillRect leaves out the right
// and bottom edges, so the lines below end one pixel before X2 or Y2.
void FillSolid(HDC DC, const RECT& Rect, TColor Color) {
  HBRUSH b = CreateSolidBrush(ColorToRGB(Color));
  FillRect(DC, &Rect, b);
  DeleteObject(b);
}

void HLine(HDC DC, int X1, int X2, int Y, TColor Color) { FillSolid(DC, RECT{X1, Y, X2, Y + 1}, Color); }
void VLine(HDC DC, int X, int Y1, int Y2, TColor Color) { FillSolid(DC, RECT{X, Y1, X + 1, Y2}, Color); }

}  // namespace

int CompareVariantValues(const Variant& A, const Variant& B) {
  // Whatever the variant comparison can order goes by value ("3" before 5, Null before Empty).
  try {
    // Both an answer of vrNotEqual and a raised EVariantError continue with the grouping below.
    switch (VarCompareValue(A, B)) {
      case vrEqual:
        return 0;
      case vrLessThan:
        return -1;
      case vrGreaterThan:
        return 1;
      case vrNotEqual:
        break;
    }
  } catch (const EVariantError&) {
  }
  // What it cannot order (a text that is no number, a NaN, arrays) still gets one consistent
  // place: by group, so a sort over mixed values sees the same answer both ways round.
  int ga = ValueGroup(A), gb = ValueGroup(B);
  if (ga != gb) return ga < gb ? -1 : 1;
  if (ga == 1) {
    // A NaN sorts before the other values of its group and equals another NaN, which keeps the
    // answer the same both ways round.
    bool na = IsNaN(A), nb = IsNaN(B);
    if (na || nb) return na == nb ? 0 : na ? -1 : 1;
  }
  // Within a group, different types are ordered by their type code; only equal types reach the
  // text comparison.
  if (VarType(A) != VarType(B)) return VarType(A) < VarType(B) ? -1 : 1;
  int c = CompareStr(VarToStr(A), VarToStr(B));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Compares instead of subtracting: -2000000000 minus 2000000000 would overflow an int and could
// give the wrong sign.
int CompareIntegers(int A, int B) { return A < B ? -1 : A > B ? 1 : 0; }

bool TextEqualIgnoreCase(const String& A, const String& B) { return AnsiUpperCase(A) == AnsiUpperCase(B); }

// Both ranges include their ends and must have their lower end first. 1..5 and 5..9 overlap at 5;
// the last clause catches A enclosing B, as 1..9 does 3..4.
bool RangesOverlap(int A1, int A2, int B1, int B2) {
  return (A1 >= B1 && A1 <= B2) || (A2 >= B1 && A2 <= B2) || (A1 <= B1 && A2 >= B2);
}

int FontTextHeight(TFont* Font) { return MeasureText(Font, u"Wg").cy; }
int FontDigitWidth(TFont* Font) { return MeasureText(Font, u"0").cx; }

int MeasureTextLines(const String& Text, int Width, int LineHeight, int& Height, int Indent, bool Wide,
                     TFont* Font, int MaxLines) {
  Height = 0;
  if (Text.empty() || MaxLines == 0) return 0;
  // With Width 100 and Indent 10 the text wraps within 86 pixels, after 2 are taken from each
  // side. DT_CALCRECT sets the bottom from the top, so the vertical inset does not change the
  // height.
  RECT r{0, 0, Width - Indent, 0};
  InflateRect(&r, -2, Wide ? -2 : -1);
  HDC dc = MeasureDC();
  HGDIOBJ old = SelectObject(dc, Font->Handle());
  DrawText(dc, Text, &r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, old);
  Height = r.bottom - r.top;
  if (LineHeight == 0) LineHeight = FontTextHeight(Font);
  int lines = LineHeight > 0 ? Height / LineHeight : 0;
  // With a text height of 48, a LineHeight of 16 and MaxLines 2, three lines are cut to two and
  // Height becomes 32, then 35 with the padding. A MaxLines of -1 skips the cut.
  if (MaxLines != -1 && lines > MaxLines) {
    lines = MaxLines;
    Height = MaxLines * LineHeight;
  }
  Height += 3;
  return lines;
}

// Paints the frame and background and shrinks Rect to the area left for content. Position matters
// only outside the standard look, and Pressed only inside it.
void DrawHeaderFrame(HDC DC, RECT& Rect, HBRUSH Brush, TdxLookAndFeel Look, int Position, bool Pressed) {
  if (Look == lfStandard) {
    DrawEdge(DC, &Rect, BDR_RAISEDOUTER, BF_RIGHT | BF_BOTTOM | BF_ADJUST);
    if (!Pressed)
      DrawEdge(DC, &Rect, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    else
      DrawEdge(DC, &Rect, BDR_SUNKENOUTER, BF_LEFT | BF_TOP | BF_ADJUST);
    FillRect(DC, &Rect, Brush);
    return;
  }
  if (Position == 0) {
    if (Look == lfUltraFlat) {
      HBRUSH b = CreateSolidBrush(ColorToRGB(clBtnShadow));
      FrameRect(DC, &Rect, b);
      DeleteObject(b);
      InflateRect(&Rect, -1, -1);
    } else {
      DrawEdge(DC, &Rect, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    }
    FillRect(DC, &Rect, Brush);
    InflateRect(&Rect, -1, 0);
    return;
  }
  FillRect(DC, &Rect, Brush);
  RECT r = Rect;
  DrawEdge(DC, &r, Look == lfFlat ? BDR_RAISEDINNER : BDR_SUNKENOUTER,
           BF_TOP | BF_BOTTOM | (Look == lfFlat ? 0 : BF_FLAT));
  // The separator of a first or middle cell stops 2 pixels short at both ends. In a cell from 0 to
  // 20 it runs from 2 to 18, but from 0 to 19 in the last cell.
  RECT right{Rect.right - 1, Rect.top + ((Position == 2 || Position == 3) ? 2 : 0), Rect.right,
             Rect.bottom - ((Position == 2 || Position == 3) ? 2 : 1)};
  DrawEdge(DC, &right, BDR_RAISEDINNER, BF_RIGHT);
  InflateRect(&Rect, -2, -1);
}

void DrawSortMark(HDC DC, const RECT& Rect, bool Up) {
  int x = (Rect.left + Rect.right - 8) / 2, y = (Rect.top + Rect.bottom - 7) / 2;
  if (Up) {
    for (int i = 0; i < 7; ++i) {
      // The sides spread one pixel every two rows: half is 0 in rows 0 and 1 and 3 in row 6, which
      // puts the light side at x + 7.
      int half = i / 2;
      HLine(DC, x + 3 - half, x + 4 - half + 1, y + i, clBtnShadow);
      HLine(DC, x + 4 + half, x + 5 + half, y + i, clBtnHighlight);
    }
    HLine(DC, x, x + 8, y + 6, clBtnHighlight);
  } else {
    HLine(DC, x, x + 8, y, clBtnShadow);
    for (int i = 0; i < 7; ++i) {
      int half = (6 - i) / 2;
      HLine(DC, x + 3 - half, x + 4 - half + 1, y + i, clBtnShadow);
      HLine(DC, x + 4 + half, x + 5 + half, y + i, clBtnHighlight);
    }
  }
}

void DrawFilterButton(HDC DC, const RECT& Rect, int State) {
  const bool pressed = State & 4, hot = State & 2;
  HBRUSH frame = CreateSolidBrush(ColorToRGB(clBtnShadow));
  FrameRect(DC, &Rect, frame);
  DeleteObject(frame);
  RECT inner = Rect;
  InflateRect(&inner, -1, -1);
  FillSolid(DC, inner, pressed ? clBtnText : hot ? clBtnShadow : clBtnFace);
  const TColor ink = pressed || hot ? clWindow : (State & 8) ? clBlue : clBtnText;
  // The forced odd width gives the arrow a one-pixel tip. An inner width of 13 gives 7, a height
  // of 4, and rows of 7, 5, 3 and 1 pixels.
  const int width = ((inner.right - inner.left) / 2) | 1;
  const int height = (width + 1) / 2;
  const int x = inner.left + (inner.right - inner.left - width) / 2;
  const int y = inner.top + (inner.bottom - inner.top - height) / 2;
  for (int i = 0; i < height; ++i) HLine(DC, x + i, x + width - i, y + i, ink);
}

void DrawHeaderCell(HDC DC, const RECT& Rect, const RECT& Clip, HBRUSH Brush, TdxLookAndFeel Look,
                    int Position, TdxTreeListColumnSort Sort, TAlignment Alignment, bool MultiLine,
                    bool Pressed, const String& Text, HFONT Font, TColor TextColor, TBitmap* Glyph,
                    int FilterState) {
  int saved = SaveDC(DC);
  IntersectClipRect(DC, Clip.left, Clip.top, Clip.right, Clip.bottom);
  RECT r = Rect;
  DrawHeaderFrame(DC, r, Brush, Look, Position, Pressed);
  if (Look == lfStandard && Pressed) OffsetRect(&r, 3, 3);
  InflateRect(&r, -1, -1);
  --r.bottom;
  if (FilterState != 0 && r.right - r.left > 14) {
    DrawFilterButton(DC, RECT{r.right - 15, r.top, r.right, r.bottom}, FilterState);
    r.right -= 15;
  }
  if (Sort != csNone && r.right - r.left > 15) {
    RECT mark{r.right - 16, r.top, r.right, r.bottom};
    DrawSortMark(DC, mark, Sort == csUp);
    r.right -= 16;
  }
  if (Glyph && !Glyph->Empty()) {
    // The same w serves source and target, so a glyph wider than the space is cut off and not
    // squeezed.
    const int w = std::min(Glyph->Width(), static_cast<int>(r.right - r.left)), h = Glyph->Height();
    const int x = Look == lfStandard ? r.left : r.left - 1;
    TransparentBlt(DC, x, (r.top + r.bottom - h) / 2, w, h, Glyph->Canvas()->Handle(), 0, 0, w, h,
                   ColorToRGB(Glyph->TransparentColor()));
    r.left = x + w + 2;
  }
  SelectObject(DC, Font);
  SetBkMode(DC, TRANSPARENT);
  SetTextColor(DC, ColorToRGB(TextColor));
  UINT align = Alignment == taRightJustify ? DT_RIGHT : Alignment == taCenter ? DT_CENTER : DT_LEFT;
  UINT format = MultiLine ? DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX
                          : DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_EXPANDTABS | DT_NOPREFIX;
  DrawText(DC, Text, &r, format | align);
  // The flat looks show a press by inverting the finished cell, so this must follow all other
  // drawing and precede the restored clipping.
  if (Look != lfStandard && Pressed) InvertRect(DC, &Rect);
  RestoreDC(DC, saved);
}

void DrawFlatExpandButton(HDC DC, const RECT& Rect, int CenterY, bool Collapsed) {
  int x = (Rect.left + Rect.right - 9) / 2, y = CenterY - 4;
  RECT box{x, y, x + 9, y + 9};
  HBRUSH frame = CreateSolidBrush(ColorToRGB(clGrayText));
  FrameRect(DC, &box, frame);
  DeleteObject(frame);
  RECT inner{x + 1, y + 1, x + 8, y + 8};
  FillSolid(DC, inner, clWindow);
  HLine(DC, x + 2, x + 7, y + 4, clWindowText);
  if (Collapsed) VLine(DC, x + 4, y + 2, y + 7, clWindowText);
}

void Draw3DExpandButton(HDC DC, const RECT& Rect, bool Collapsed) {
  int x = (Rect.left + Rect.right - 11) / 2, y = (Rect.top + Rect.bottom - 11) / 2;
  RECT shadow{x + 1, y + 1, x + 12, y + 12};
  DrawEdge(DC, &shadow, BDR_RAISEDINNER, BF_RECT);
  RECT box{x, y, x + 11, y + 11};
  HBRUSH frame = CreateSolidBrush(ColorToRGB(clWindowFrame));
  FrameRect(DC, &box, frame);
  DeleteObject(frame);
  HLine(DC, x + 3, x + 8, y + 5, clWindowFrame);
  if (Collapsed) VLine(DC, x + 5, y + 3, y + 8, clWindowFrame);
}

void DrawIndicatorCell(HDC DC, const RECT& Rect, const RECT& Clip, TdxLookAndFeel Look, int Glyph,
                       HBRUSH Brush) {
  int saved = SaveDC(DC);
  IntersectClipRect(DC, Clip.left, Clip.top, Clip.right, Clip.bottom);
  RECT r = Rect;
  if (Look == lfUltraFlat) {
    DrawEdge(DC, &r, BDR_SUNKENOUTER, BF_RIGHT | BF_BOTTOM | BF_FLAT | BF_ADJUST);
    FillRect(DC, &r, Brush);
  } else {
    DrawHeaderFrame(DC, r, Brush, Look, 0, false);
  }
  // Glyph 0 leaves the cell empty. For any positive glyph that could not be drawn, the arrow
  // stands in, with columns of 7, 5, 3 and 1 pixels.
  if (Glyph > 0 && !DrawIndicatorGlyph(DC, Rect, Glyph)) {
    // The focused-row arrow: a small triangle pointing right.
    int cx = (Rect.left + Rect.right) / 2, cy = (Rect.top + Rect.bottom) / 2;
    for (int i = 0; i < 4; ++i) VLine(DC, cx - 2 + i, cy - 3 + i, cy + 4 - i, clWindowText);
  }
  RestoreDC(DC, saved);
}

void DrawFocusMark(HDC DC, const RECT& Rect) {
  // DrawFocusRect combines its pattern with the pixels by XOR and depends on the DC's colours.
  // Setting white and black keeps the mark the same whatever was drawn before, so a second call
  // erases it.
  COLORREF oldText = SetTextColor(DC, RGB(255, 255, 255));
  COLORREF oldBk = SetBkColor(DC, RGB(0, 0, 0));
  DrawFocusRect(DC, &Rect);
  SetTextColor(DC, oldText);
  SetBkColor(DC, oldBk);
}

// The four strips share no pixel. A corner inverted twice would return to its old colour and leave
// a gap; a second call on the same rectangle removes the whole frame.
void InvertFrame(HDC DC, const RECT& Rect) {
  RECT top{Rect.left, Rect.top, Rect.right, Rect.top + 1};
  RECT right{Rect.right - 1, Rect.top + 1, Rect.right, Rect.bottom};
  RECT left{Rect.left, Rect.top + 1, Rect.left + 1, Rect.bottom};
  RECT bottom{Rect.left + 1, Rect.bottom - 1, Rect.right - 1, Rect.bottom};
  InvertRect(DC, &top);
  InvertRect(DC, &right);
  InvertRect(DC, &left);
  InvertRect(DC, &bottom);
}
