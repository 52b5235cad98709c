/*
 * Lays out a button's glyph and caption as one block and draws them into a given DC. The caption
 * is measured first, the block is then placed along the layout's axis and centred across it, and
 * last come the glyph and the text. Measuring uses the font selected in the DC, so the caller
 * selects it beforehand. The text colour and background mode are left changed.
 */
#include "platform/forms/ButtonFace.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"

void DrawButtonFace(HDC dc, RECT client, const TButtonFace& f) {
  const String text = f.Caption ? *f.Caption : String();
  int glyphW = 0, glyphH = 0;
  if (f.Glyph && !f.Glyph->Empty()) {
    glyphW = f.Glyph->Width() / std::max(1, f.NumGlyphs);
    glyphH = f.Glyph->Height();
  }
  SIZE textSize{};
  const bool horizontal = f.Layout == blGlyphLeft || f.Layout == blGlyphRight;
  // The width left for wrapped text: a 75-pixel face with an 18-pixel glyph and spacing 4 leaves
  // 53.
  const int room = client.right - client.left - (glyphW && horizontal ? glyphW + std::max(0, f.Spacing) : 0);
  const UINT lines = f.WordWrap ? DT_WORDBREAK : DT_SINGLELINE;
  RECT measure{0, 0, std::max(1, room), 0};
  if (!text.empty()) {
    DrawText(dc, text, &measure, DT_CALCRECT | lines);
    textSize = {measure.right - measure.left, measure.bottom - measure.top};
  }
  int w = client.right - client.left, h = client.bottom - client.top;
  int extent = std::max(0, horizontal ? w : h);
  // A margin or spacing beyond the face puts the glyph and text off it: held there, so that a form
  // file's largest values add up without overflowing.
  const int margin = std::min(f.Margin, extent);
  // A glyph or a caption on its own gets no gap and is centred exactly.
  int gap = (glyphW && textSize.cx) ? std::clamp(f.Spacing, -extent, extent) : 0;
  int total = horizontal ? glyphW + gap + textSize.cx : glyphH + gap + textSize.cy;
  // With extent 75, glyph 18, gap 4 and text 20 the total is 42, so the block starts at 16 and the
  // text at 38.
  int start = margin < 0 ? (extent - total) / 2 : margin;
  POINT glyphPos, textPos;
  if (horizontal) {
    glyphPos.y = (h - glyphH) / 2;
    textPos.y = (h - textSize.cy) / 2;
    if (f.Layout == blGlyphLeft) {
      glyphPos.x = start;
      textPos.x = start + glyphW + gap;
    } else {
      // Here the margin counts from the far edge. With margin 5 the text in that example starts at
      // 28 and the glyph at 52, ending at 70.
      textPos.x = margin < 0 ? start : extent - margin - total;
      glyphPos.x = textPos.x + textSize.cx + gap;
    }
  } else {
    glyphPos.x = (w - glyphW) / 2;
    textPos.x = (w - textSize.cx) / 2;
    if (f.Layout == blGlyphTop) {
      glyphPos.y = start;
      textPos.y = start + glyphH + gap;
    } else {
      textPos.y = margin < 0 ? start : extent - margin - total;
      glyphPos.y = textPos.y + textSize.cy + gap;
    }
  }
  int offset = f.Pressed ? 1 : 0;
  if (glyphW) {
    const int index = std::clamp(f.GlyphIndex, 0, std::max(1, f.NumGlyphs) - 1);
    HDC src = f.Glyph->Canvas()->Handle();
    // The key comes from the first image and serves for the others as well.
    COLORREF key = GetPixel(src, 0, glyphH - 1);
    TransparentBlt(dc, client.left + glyphPos.x + offset, client.top + glyphPos.y + offset, glyphW, glyphH,
                   src, index * glyphW, 0, glyphW, glyphH, key);
  }
  if (!text.empty()) {
    RECT tr{client.left + textPos.x + offset, client.top + textPos.y + offset, 0, 0};
    tr.right = tr.left + textSize.cx;
    tr.bottom = tr.top + textSize.cy;
    SetBkMode(dc, TRANSPARENT);
    if (f.Disabled) {
      // Disabled text looks engraved: a highlight copy one pixel down and right, then the shadow
      // colour over it at the real place.
      OffsetRect(&tr, 1, 1);
      SetTextColor(dc, ColorToColorRef(clBtnHighlight));
      DrawText(dc, text, &tr, lines | DT_CENTER | DT_VCENTER);
      OffsetRect(&tr, -1, -1);
      SetTextColor(dc, ColorToColorRef(clBtnShadow));
    } else {
      SetTextColor(dc, ColorToColorRef(f.TextColor));
    }
    DrawText(dc, text, &tr, lines | DT_CENTER | DT_VCENTER);
  }
}
