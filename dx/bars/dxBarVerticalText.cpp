/*
 * Draws a caption that runs down a vertical bar. CreateTurnedFont makes the rotated font, which
 * has to be selected into the DC before DrawVerticalText measures and draws with it. The drawing
 * strips the "&" prefixes first, so that measuring, text output and the hand-drawn underline all
 * work on the same plain string.
 */
#include "dx/bars/dxBarVerticalText.h"

#include "platform/gdi/Draw.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Text.h"

namespace {

// The text without its prefixes, and where the accelerated character (the one after the last
// single "&") lands in it, or -1.
struct TPlainText {
  String text;
  int accelerator = -1;
};

// "Salt && &Pepper" becomes "Salt & Pepper" with accelerator 7, the index of the P in the result.
// A lone "&" at the very end has nothing to mark and stays as text.
TPlainText WithoutPrefixes(const String& Text) {
  TPlainText plain;
  plain.text.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == u'&' && i + 1 < Text.size()) {
      ++i;
      if (Text[i] != u'&') plain.accelerator = static_cast<int>(plain.text.size());
    }
    plain.text += Text[i];
  }
  return plain;
}

int RunLength(HDC DC, const String& Text, int Count) {
  SIZE size{};
  GetTextExtentPoint32(DC, Text.c_str(), Count, &size);
  return size.cx;
}

}  // namespace

HFONT CreateTurnedFont(HFONT Font) {
  LOGFONT description;
  if (GetObject(Font, sizeof(description), &description) != sizeof(description)) return nullptr;
  description.lfEscapement = -900;
  description.lfOrientation = -900;
  // Raster fonts generally cannot be rotated, so the font mapper is held to TrueType.
  description.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  return CreateFontIndirect(&description);
}

void DrawVerticalText(HDC DC, const String& Text, const RECT& R, UINT Alignment) {
  const TPlainText plain = WithoutPrefixes(Text);
  const int count = static_cast<int>(plain.text.size());
  TEXTMETRIC metrics{};
  GetTextMetrics(DC, &metrics);
  const int length = RunLength(DC, plain.text, count);
  int top = R.top;
  if (Alignment & DT_CENTER)
    top += (R.bottom - R.top - length) / 2;
  else if (Alignment & DT_RIGHT)
    top = R.bottom - length;
  // Turned clockwise, the run's cell lies left of its reference point, its ascent on the right.
  const int cellLeft = R.left + (R.right - R.left - metrics.tmHeight) / 2;
  const int saved = SaveDC(DC);
  SetBkMode(DC, TRANSPARENT);
  SetTextAlign(DC, TA_LEFT | TA_TOP);
  // With R 20 wide from 0 and a text height of 16, cellLeft is 2 and the reference point is at 18.
  TextOut(DC, cellLeft + metrics.tmHeight, top, plain.text.c_str(), count);
  RestoreDC(DC, saved);
  if (plain.accelerator < 0) return;
  const int from = top + RunLength(DC, plain.text, plain.accelerator);
  const int to = top + RunLength(DC, plain.text, plain.accelerator + 1);
  // The descent lies on the left of the cell, so cellLeft + tmDescent is the baseline and two
  // pixels less is just under the letters.
  const int x = cellLeft + metrics.tmDescent - 2;
  HBRUSH line = CreateSolidBrush(GetTextColor(DC));
  const RECT underline{x, from, x + 1, to};
  FillRect(DC, &underline, line);
  DeleteObject(line);
}
