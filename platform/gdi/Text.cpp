/*
 * Measures and paints runs of UTF-16 text with the font selected in a device context. The output
 * calls work out advances and a position, then hand a RunPaint to PaintRun, which blends glyph
 * coverage into the target surface and reports the touched area as damage. Measuring goes through
 * the same RunAdvances and UnitAdvance, so measured and painted widths agree. Character extra,
 * justification, alignment and the current position live in the DC's state and are read at each
 * call.
 */
#include "platform/gdi/Text.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/gdi/PixelOps.h"
#include "platform/gdi/TextImpl.h"
#include "platform/rtl/String.h"

namespace {

bool IsHigh(WCHAR c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(WCHAR c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
// A half without its partner, also one cut off by `length`, is returned as it stands.
char32_t CodePointAt(const WCHAR* text, int i, int length) {
  const WCHAR c = text[i];
  if (IsHigh(c) && i + 1 < length && IsLow(text[i + 1]))
    return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
  return c;
}

// A negative length means the text ends at its terminating zero; null text then counts as empty.
int Length(const WCHAR* text, int length) {
  if (length >= 0 || !text) return std::max(length, 0);
  int n = 0;
  while (text[n]) ++n;
  return n;
}

// Coverage of text pixels over the destination, clipped.
void Composite(TDC* dc, const GdiRegion& clip, int left, int top, int width, int height,
               const unsigned char* coverage, int pitch, Pixel color, RECT& touched) {
  TSurface* s = dc->Target();
  const bool mono = s->Monochrome();
  const int cr = (color >> 16) & 0xFF, cg = (color >> 8) & 0xFF, cb = color & 0xFF;
  ForEachClipped(clip, RECT{left, top, left + width, top + height}, [&](const RECT& part) {
    UnionRect(&touched, &touched, &part);
    for (int y = part.top; y < part.bottom; ++y) {
      // Shifted back by `left` so that the surface's own x indexes the coverage row directly.
      const unsigned char* cov = coverage + static_cast<std::ptrdiff_t>(y - top) * pitch - left;
      Pixel* row = s->Row(y);
      for (int x = part.left; x < part.right; ++x) {
        const unsigned a = cov[x];
        if (a == 0) continue;
        // A monochrome surface can't hold blended shades, so coverage of 128 and up becomes the
        // full colour and anything less leaves the pixel alone.
        if (a == 255 || (mono && a >= 128)) {
          row[x] = color;
          continue;
        }
        if (mono) continue;
        const Pixel d = row[x];
        const int dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
        // Moves each channel towards the text colour by a/255. From 0 to 255 at coverage 128 this
        // is (32640 + 127) / 255 = 128.
        const int r = dr + ((cr - dr) * static_cast<int>(a) + 127) / 255;
        const int g = dg + ((cg - dg) * static_cast<int>(a) + 127) / 255;
        const int b = db + ((cb - db) * static_cast<int>(a) + 127) / 255;
        row[x] = 0xFF000000u | (static_cast<Pixel>(r) << 16) | (static_cast<Pixel>(g) << 8) |
                 static_cast<Pixel>(b);
      }
    }
  });
}

// Rotation of the text direction, in quarter turns counter-clockwise (escapement / 900).
int QuarterTurns(const LOGFONT& lf) {
  // The second modulo brings negative angles into 0..3599: -900 becomes 2700, which is three
  // turns.
  const int e = ((static_cast<int>(lf.lfEscapement) % 3600) + 3600) % 3600;
  // Rounds to the nearest quarter turn, as only those can be painted. 3300 gives 3750 / 900 = 4,
  // and the last modulo wraps it to 0.
  return (e + 450) / 900 % 4;
}

// An offset along (Along) and across (Across, downwards) the text, on the surface of a run turned
// that many quarter turns counter-clockwise.
POINT TurnedOffset(int Turns, int Along, int Across) {
  // Surface y grows downwards, so one turn counter-clockwise sends a step of 10 along the text to
  // y -10.
  switch (Turns) {
    case 1:
      return {Across, -Along};
    case 2:
      return {-Along, -Across};
    case 3:
      return {-Across, Along};
    default:
      return {Along, Across};
  }
}

}  // namespace

int UnitAdvance(TFontInstance& font, const WCHAR* text, int i, int length) {
  // The first half of the pair already carries the whole advance. Keeping a zero entry here leaves
  // the advances indexed by unit, as callers expect.
  if (IsLow(text[i]) && i > 0 && IsHigh(text[i - 1])) return 0;
  return font.Advance(CodePointAt(text, i, length));
}

void RunAdvances(TDC* dc, TFontInstance& font, const WCHAR* text, int length, std::vector<int>& out) {
  out.resize(length);
  const int extra = dc->st.textCharExtra;
  int breaks = dc->st.breakCount, breakExtra = dc->st.breakExtra;
  for (int i = 0; i < length; ++i) {
    int a = UnitAdvance(font, text, i, length);
    // The second half of a pair gets no character extra, or one visible character would be widened
    // twice. A lone low surrogate with an advance of its own does get it.
    if (a > 0 || !IsLow(text[i])) a += extra;
    if (text[i] == u' ' && breaks > 0) {
      // The remainder goes to the first breaks, as the platform spreads it.
      const int share = breakExtra / breaks + (breakExtra % breaks ? 1 : 0);
      a += share;
      breakExtra -= share;
      --breaks;
    }
    out[i] = a;
  }
}

int RunWidth(TDC* dc, TFontInstance& font, const WCHAR* text, int length) {
  // With no extra and no justification the plain advances can be summed without a buffer.
  if (dc->st.textCharExtra == 0 && dc->st.breakCount == 0) {
    int w = 0;
    for (int i = 0; i < length; ++i) w += UnitAdvance(font, text, i, length);
    return w;
  }
  std::vector<int> adv;
  RunAdvances(dc, font, text, length, adv);
  int w = 0;
  for (int a : adv) w += a;
  return w;
}

int PaintRun(TDC* dc, const WCHAR* text, int length, const RunPaint& how) {
  // Upright text goes straight to the surface; turned text is first built in a buffer. Both paths
  // paint the background, then glyphs and lines, and gather the touched area for one damage report
  // at the end.
  TFontObject* fontObject = CurrentFont(dc);
  TSurface* s = dc->Target();
  if (!fontObject || !s) return 0;
  TFontInstance& font = fontObject->Instance();
  const LOGFONT& lf = fontObject->logFont;
  const FontMetrics& m = font.Metrics();
  // Declared out here because `adv` may point into it until the end of the function.
  std::vector<int> measured;
  const int* adv = how.advances;
  if (!adv) {
    RunAdvances(dc, font, text, length, measured);
    adv = measured.data();
  }
  int width = 0;
  for (int i = 0; i < length; ++i) width += adv[i];

  // The DC's clip, narrowed by the run's own rectangle when it has one.
  GdiRegion narrowed;
  const GdiRegion* clipRegion = &dc->Clip();
  if (how.clip) {
    // The run's rectangle is in logical coordinates while the DC's clip is in surface coordinates,
    // so it is converted before the two are intersected.
    narrowed = *clipRegion & ToSurfaceRect(dc, *how.clip);
    clipRegion = &narrowed;
  }
  const GdiRegion& clip = *clipRegion;
  // The width is returned even when nothing can be seen, since Tabbed moves its pen by it.
  if (clip.IsEmpty()) return width;
  const Pixel color =
      s->Monochrome() ? ToMono(ColorToPixel(dc->st.textColor)) : ColorToPixel(dc->st.textColor);
  const int turns = QuarterTurns(lf);
  RECT touched{};

  if (turns == 0) {
    const int sx = how.x + dc->Dx(), sy = how.top + dc->Dy();
    // The background of the whole run goes first. Filling cell by cell would cut off glyph parts
    // that reach into a neighbouring cell.
    if (how.fillBackground) {
      const Pixel bk = s->Monochrome() ? ToMono(ColorToPixel(dc->st.bkColor)) : ColorToPixel(dc->st.bkColor);
      ForEachClipped(clip, RECT{sx, sy, sx + width, sy + m.height}, [&](const RECT& part) {
        UnionRect(&touched, &touched, &part);
        for (int y = part.top; y < part.bottom; ++y)
          std::fill(s->Row(y) + part.left, s->Row(y) + part.right, bk);
      });
    }
    const int baseline = sy + m.ascent;
    int pen = sx;
    for (int i = 0; i < length; ++i) {
      // A surrogate pair is drawn at its first unit, so the second one is skipped here; the pen
      // still moves by its advance below, which callers may have set.
      if (!how.underlineOnly && !(IsLow(text[i]) && i > 0 && IsHigh(text[i - 1]))) {
        if (const GlyphBitmap* g = font.Glyph(CodePointAt(text, i, length)))
          Composite(dc, clip, pen + g->left, baseline - g->top, g->width, g->height, g->coverage.data(),
                    g->width, color, touched);
      }
      // The flags may be shorter than the text; units past their end are not underlined.
      if (how.underline && i < static_cast<int>(how.underline->size()) && (*how.underline)[i]) {
        // Lines are painted as solid coverage so that they share the clipping and damage handling
        // of glyphs. A negative advance is taken as 0, which leaves the buffer empty and skips the
        // line.
        std::vector<unsigned char> line(static_cast<std::size_t>(std::max(adv[i], 0)) * m.underlineThickness,
                                        255);
        if (!line.empty())
          Composite(dc, clip, pen, baseline + m.underlinePosition, adv[i], m.underlineThickness, line.data(),
                    adv[i], color, touched);
      }
      pen += adv[i];
    }
    if (!how.underlineOnly && width > 0) {
      // One solid buffer serves both lines, so it is sized for the thicker of the two.
      std::vector<unsigned char> line(
          static_cast<std::size_t>(width) * std::max(m.underlineThickness, m.strikeoutThickness), 255);
      if (lf.lfUnderline)
        Composite(dc, clip, sx, baseline + m.underlinePosition, width, m.underlineThickness, line.data(),
                  width, color, touched);
      if (lf.lfStrikeOut)
        Composite(dc, clip, sx, baseline - m.strikeoutPosition, width, m.strikeoutThickness, line.data(),
                  width, color, touched);
    }
  } else {
    // Rotated text: the run is rendered upright into a coverage buffer, then turned onto the surface.
    const int bw = std::max(width, 1), bh = m.height;
    std::vector<unsigned char> buf(static_cast<std::size_t>(bw) * bh, 0);
    auto put = [&](int left, int top, int w, int h, const unsigned char* cov, int pitch) {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const int bx = left + x, by = top + y;
          // Glyph parts outside the cell box are dropped here, whereas upright text lets them
          // overhang.
          if (bx < 0 || by < 0 || bx >= bw || by >= bh) continue;
          unsigned char& d = buf[static_cast<std::size_t>(by) * bw + bx];
          // Keeping the larger coverage lets glyphs and lines overlap without one erasing the
          // other.
          d = std::max(d, cov[y * pitch + x]);
        }
    };
    // A single solid row is enough: passing a pitch of 0 to `put` reads it again for each line of
    // the thickness.
    std::vector<unsigned char> line(static_cast<std::size_t>(bw), 255);
    int pen = 0;
    for (int i = 0; i < length; ++i) {
      if (!how.underlineOnly && !(IsLow(text[i]) && i > 0 && IsHigh(text[i - 1])))
        if (const GlyphBitmap* g = font.Glyph(CodePointAt(text, i, length)))
          put(pen + g->left, m.ascent - g->top, g->width, g->height, g->coverage.data(), g->width);
      if (how.underline && i < static_cast<int>(how.underline->size()) && (*how.underline)[i])
        put(pen, m.ascent + m.underlinePosition, adv[i], m.underlineThickness, line.data(), 0);
      pen += adv[i];
    }
    if (!how.underlineOnly && lf.lfUnderline)
      put(0, m.ascent + m.underlinePosition, width, m.underlineThickness, line.data(), 0);
    if (!how.underlineOnly && lf.lfStrikeOut)
      put(0, m.ascent - m.strikeoutPosition, width, m.strikeoutThickness, line.data(), 0);
    // Turned buffer in surface space.
    const int tw = turns % 2 ? bh : bw, th = turns % 2 ? bw : bh;
    std::vector<unsigned char> out(static_cast<std::size_t>(tw) * th, 0);
    for (int v = 0; v < bh; ++v)
      for (int u = 0; u < bw; ++u) {
        // (u, v) is the upright position and (ox, oy) the turned one. With one turn and bw = 10,
        // column 0 lands in row 9 and column 9 in row 0, so the text starts at the bottom.
        int ox = u, oy = v;
        switch (turns) {
          case 1:
            ox = v, oy = bw - 1 - u;
            break;  // text runs upwards
          case 2:
            ox = bw - 1 - u, oy = bh - 1 - v;
            break;  // upside down
          case 3:
            ox = bh - 1 - v, oy = u;
            break;  // text runs downwards
        }
        out[static_cast<std::size_t>(oy) * tw + ox] = buf[static_cast<std::size_t>(v) * bw + u];
      }
    // The reference point is the cell's top-left corner in text space.
    int left = how.x + dc->Dx(), top = how.top + dc->Dy();
    // Turning about the reference point moves the box's own corner. With one turn, a width of 10
    // and a reference y of 50, the box covers rows 40 to 49 and the text starts at row 49, next to
    // the reference point.
    switch (turns) {
      case 1:
        top -= bw;
        break;
      case 2:
        left -= bw, top -= bh;
        break;
      case 3:
        left -= bh;
        break;
    }
    if (how.fillBackground && width > 0) {
      const Pixel bk = s->Monochrome() ? ToMono(ColorToPixel(dc->st.bkColor)) : ColorToPixel(dc->st.bkColor);
      ForEachClipped(clip, RECT{left, top, left + tw, top + th}, [&](const RECT& part) {
        UnionRect(&touched, &touched, &part);
        for (int y = part.top; y < part.bottom; ++y) std::fill(s->Row(y) + part.left, s->Row(y) + part.right, bk);
      });
    }
    Composite(dc, clip, left, top, tw, th, out.data(), tw, color, touched);
  }
  // Reported once for the whole run, and not at all when clipping left nothing painted.
  if (!IsRectEmpty(&touched)) Damage(dc, touched);
  return width;
}

// --- Metrics ---

BOOL GetTextMetrics(HDC h, TEXTMETRIC* tm) {
  TDC* dc = DCFromHandle(h);
  if (!dc || !tm) return 0;
  TFontObject* f = CurrentFont(dc);
  const FontMetrics& m = f->Instance().Metrics();
  *tm = TEXTMETRIC{};
  tm->tmHeight = m.height;
  tm->tmAscent = m.ascent;
  tm->tmDescent = m.descent;
  tm->tmInternalLeading = m.internalLeading;
  tm->tmExternalLeading = m.externalLeading;
  tm->tmAveCharWidth = m.aveCharWidth;
  tm->tmMaxCharWidth = m.maxCharWidth;
  // A weight of 0 in the font request means no preference, so the normal weight is reported.
  tm->tmWeight = f->logFont.lfWeight ? f->logFont.lfWeight : FW_NORMAL;
  tm->tmItalic = f->logFont.lfItalic;
  tm->tmUnderlined = f->logFont.lfUnderline;
  tm->tmStruckOut = f->logFont.lfStrikeOut;
  // The default charset is only a request, so a concrete one is reported in its place.
  tm->tmCharSet = f->logFont.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : f->logFont.lfCharSet;
  // The low bits describe the font as realised; the family in the high four bits is taken from the
  // request.
  tm->tmPitchAndFamily = static_cast<BYTE>((m.fixedPitch ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR |
                                           TMPF_TRUETYPE | (f->logFont.lfPitchAndFamily & 0xF0));
  return 1;
}

String GetTextFaceName(HDC h) {
  TDC* dc = DCFromHandle(h);
  if (!dc) return {};
  TFontObject* f = CurrentFont(dc);
  String name = LogFontFaceName(f->logFont);
  // A request without a face name reports the family that was picked for it.
  return name.empty() ? Utf8ToString(f->Instance().FamilyName()) : name;
}

int GetTextFace(HDC h, int count, WCHAR* name) {
  // A null buffer asks for the size, terminator included: 6 for "Arial". Otherwise the name is cut
  // to fit and the result leaves out the terminator, so a count of 4 stores "Ari" and returns 3.
  if (!DCFromHandle(h)) return 0;
  const String face = GetTextFaceName(h);
  if (!name) return static_cast<int>(face.size()) + 1;
  if (count <= 0) return 0;
  const int n = std::min<int>(count - 1, static_cast<int>(face.size()));
  std::copy_n(face.data(), n, name);
  name[n] = 0;
  return n;
}

BOOL GetTextExtentPoint32(HDC h, const WCHAR* text, int length, SIZE* size) {
  TDC* dc = DCFromHandle(h);
  // Null text is accepted when the length is 0; the result is then zero wide and one line high.
  if (!dc || !size || length < 0 || (length > 0 && !text)) return 0;
  TFontInstance& font = CurrentFont(dc)->Instance();
  *size = {RunWidth(dc, font, text, length), font.Metrics().height};
  return 1;
}

SIZE TextExtent(HDC dc, const String& text) {
  // Stays zero if the call below fails, so callers get an empty size and no error.
  SIZE s{};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &s);
  return s;
}

BOOL GetTextExtentExPoint(HDC h, const WCHAR* text, int length, int maxExtent, int* fit, int* dx,
                          SIZE* size) {
  TDC* dc = DCFromHandle(h);
  if (!dc || length < 0 || (length > 0 && !text)) return 0;
  TFontInstance& font = CurrentFont(dc)->Instance();
  std::vector<int> adv;
  // `dx` and `size` cover the whole text, not just the part that fits. Advances of 5, 6 and 7 with
  // a limit of 11 give a fit of 2, extents of 5, 11 and 18, and a width of 18.
  RunAdvances(dc, font, text, length, adv);
  int total = 0, fitted = 0;
  bool stopped = false;
  for (int i = 0; i < length; ++i) {
    total += adv[i];
    if (dx) dx[i] = total;
    // Once a unit goes over the limit, fitting ends for good, even if a later negative advance
    // brings the total back under it.
    if (!stopped && total <= maxExtent)
      fitted = i + 1;
    else
      stopped = true;
  }
  if (fit) *fit = fitted;
  if (size) *size = {total, font.Metrics().height};
  return 1;
}

BOOL GetCharWidth32(HDC h, UINT first, UINT last, int* widths) {
  TDC* dc = DCFromHandle(h);
  if (!dc || !widths || last < first) return 0;
  TFontInstance& font = CurrentFont(dc)->Instance();
  // `last` is included, so `widths` needs last - first + 1 entries. These are the font's own
  // advances, without character extra.
  for (UINT c = first; c <= last; ++c) widths[c - first] = font.Advance(static_cast<char32_t>(c));
  return 1;
}

UINT SetTextAlign(HDC h, UINT align) {
  TDC* dc = DCFromHandle(h);
  if (!dc) return GDI_ERROR;
  return std::exchange(dc->st.textAlign, align);
}

UINT GetTextAlign(HDC h) {
  TDC* dc = DCFromHandle(h);
  return dc ? dc->st.textAlign : GDI_ERROR;
}

int SetTextCharacterExtra(HDC h, int extra) {
  TDC* dc = DCFromHandle(h);
  // An extra of 0 or below is a possible setting, so failure is reported as the lowest int.
  if (!dc) return static_cast<int>(0x80000000);
  return std::exchange(dc->st.textCharExtra, extra);
}

int GetTextCharacterExtra(HDC h) {
  TDC* dc = DCFromHandle(h);
  return dc ? dc->st.textCharExtra : static_cast<int>(0x80000000);
}

BOOL SetTextJustification(HDC h, int breakExtra, int breakCount) {
  TDC* dc = DCFromHandle(h);
  if (!dc) return 0;
  // Without breaks the extra is dropped as well. RunAdvances counts down its own copies, so
  // painting a run doesn't use up these values.
  dc->st.breakExtra = breakCount > 0 ? breakExtra : 0;
  dc->st.breakCount = std::max(breakCount, 0);
  return 1;
}

// --- Output ---

BOOL ExtTextOut(HDC h, int x, int y, UINT options, const RECT* rect, const WCHAR* text, UINT length,
                const int* dx) {
  TDC* dc = DCFromHandle(h);
  if (!dc || (length > 0 && !text)) return 0;
  TFontObject* f = CurrentFont(dc);
  const FontMetrics& m = f->Instance().Metrics();
  // Filled before the length check, so a call with no text still paints the rectangle.
  if (rect && (options & ETO_OPAQUE)) {
    FillRectRop(dc, ToSurfaceRect(dc, *rect), PatternSource(ColorToPixel(dc->st.bkColor)), 0xF0);
  }
  if (length == 0) return 1;
  std::vector<int> adv;
  // The caller's advances are taken as they are; character extra and justification apply only to
  // measured ones.
  if (dx)
    adv.assign(dx, dx + length);
  else
    RunAdvances(dc, f->Instance(), text, static_cast<int>(length), adv);
  int width = 0;
  for (int a : adv) width += a;
  const UINT align = dc->st.textAlign;
  // In this mode the DC's current position replaces the x and y that were passed in.
  if (align & TA_UPDATECP) {
    x = dc->st.curPos.x;
    y = dc->st.curPos.y;
  }
  int left = x;
  // TA_CENTER (6) contains the TA_RIGHT bit (2), so both bits are masked and compared as one
  // value. Neither bit set means left.
  switch (align & TA_CENTER) {
    case TA_RIGHT:
      left = x - width;
      break;
    case TA_CENTER:
      left = x - width / 2;
      break;
  }
  int top = y;
  // TA_BASELINE (24) contains the TA_BOTTOM bit (8), so it must be tested first and in full.
  if ((align & TA_BASELINE) == TA_BASELINE)
    top = y - m.ascent;
  else if (align & TA_BOTTOM)
    top = y - m.height;
  // The alignment moves the cell along and across the text, which a turned font turns as well.
  const int turns = QuarterTurns(f->logFont);
  // Centred text 40 wide has an offset of -20 along the run. Turned once, that becomes 20
  // downwards, so the text running upwards is centred on y.
  const POINT cell = TurnedOffset(turns, left - x, top - y);
  RunPaint how;
  how.x = x + cell.x;
  how.top = y + cell.y;
  how.advances = adv.data();
  how.clip = rect && (options & ETO_CLIPPED) ? rect : nullptr;
  // An opaque rectangle has already painted the background, so the cells aren't filled again.
  how.fillBackground = dc->st.bkMode == OPAQUE && !(rect && (options & ETO_OPAQUE));
  PaintRun(dc, text, static_cast<int>(length), how);
  if (align & TA_UPDATECP) {
    // The position moves to the far end of the run: forwards for left alignment, backwards for
    // right, and not at all for centred text.
    const int advance = (align & TA_CENTER) == TA_LEFT ? width : (align & TA_CENTER) == TA_RIGHT ? -width : 0;
    const POINT moved = TurnedOffset(turns, advance, 0);
    dc->st.curPos.x = x + moved.x;
    dc->st.curPos.y = y + moved.y;
  }
  return 1;
}

BOOL TextOut(HDC h, int x, int y, const WCHAR* text, int length) {
  // Refused before the cast below, which would turn a negative length into a huge one.
  if (length < 0) return 0;
  return ExtTextOut(h, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

namespace {

// Tabbed text: runs between tabs measured or drawn; returns the total width.
LONG Tabbed(HDC h, int x, int y, const WCHAR* text, int length, int count, const int* positions,
            int tabOrigin, bool draw) {
  // Drawing and measuring share this loop so that both place tabs alike. Tabs themselves paint
  // nothing, so their gaps keep the old background.
  TDC* dc = DCFromHandle(h);
  if (!dc) return 0;
  TFontInstance& font = CurrentFont(dc)->Instance();
  const int defaultTab = 8 * font.Metrics().aveCharWidth;
  auto nextStop = [&](int pos) {
    const int rel = pos - tabOrigin;
    // Goes to the next multiple strictly beyond the pen. With stops every 56, positions 56 and 60
    // both lead to 112.
    if (count <= 0 || !positions) return tabOrigin + (rel / defaultTab + 1) * defaultTab;
    // Stops are distances from the origin, and the first one listed beyond the pen wins, so they
    // should be in ascending order. The sign is ignored.
    for (int i = 0; i < count; ++i)
      if (std::abs(positions[i]) > rel) return tabOrigin + std::abs(positions[i]);
    // Past the listed stops a single entry repeats: with {50} and a pen at 120 the next stop is
    // 150. Longer lists go on with default stops.
    const int last = count == 1 ? std::abs(positions[0]) : defaultTab;
    return tabOrigin + (last > 0 ? (rel / last + 1) * last : rel + 1);
  };
  int pen = x;
  int start = 0;
  // Runs one step past the end so that the last run, which has no tab after it, is handled too.
  for (int i = 0; i <= length; ++i) {
    if (i < length && text[i] != u'\t') continue;
    const int n = i - start;
    if (n > 0) {
      if (draw) {
        RunPaint how;
        how.x = pen;
        how.top = y;
        how.fillBackground = dc->st.bkMode == OPAQUE;
        pen += PaintRun(dc, text + start, n, how);
      } else {
        pen += RunWidth(dc, font, text + start, n);
      }
    }
    if (i < length) pen = std::max(nextStop(pen), pen);
    start = i + 1;
  }
  // Width goes in the low word and height in the high word, so each is limited to 16 bits.
  return MAKELONG(static_cast<WORD>(pen - x), static_cast<WORD>(font.Metrics().height));
}

}  // namespace

LONG TabbedTextOut(HDC h, int x, int y, const WCHAR* text, int length, int count, const int* positions,
                   int tabOrigin) {
  return Tabbed(h, x, y, text, Length(text, length), count, positions, tabOrigin, true);
}

DWORD GetTabbedTextExtent(HDC h, const WCHAR* text, int length, int count, const int* positions) {
  // Measured with the start and the tab origin both at 0, so the result matches drawing only where
  // these two coincide.
  return static_cast<DWORD>(Tabbed(h, 0, 0, text, Length(text, length), count, positions, 0, false));
}
