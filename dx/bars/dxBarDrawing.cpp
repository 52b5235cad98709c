// Painting routines the bar windows and item controls share.
#include "dx/bars/dxBarServices.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Colors.h"
#include "platform/gdi/Draw.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/SysColors.h"

namespace {

constexpr int kGradientBands = 256;

// Dividing by 255 makes band 0 exactly Top and band 255 exactly Bottom, also when Bottom is the
// smaller. From 0 to 100, band 128 gives 50.
int ChannelAt(int Band, int Top, int Bottom) { return Top + MulDiv(Band, Bottom - Top, kGradientBands - 1); }

}  // namespace

void FrameHighlight(HDC DC, const RECT& Rect) { FrameRect(DC, &Rect, GetSysColorBrush(COLOR_HIGHLIGHT)); }

void DrawGradient(TCanvas* Canvas, const RECT& Rect, TColor TopColor, TColor BottomColor) {
  const COLORREF top = ColorToColorRef(TopColor);
  const COLORREF bottom = ColorToColorRef(BottomColor);
  const int height = Rect.bottom - Rect.top;
  RECT band = Rect;
  for (int i = 0; i < kGradientBands; ++i) {
    // Each edge is worked out from the whole height, so rounding never adds up and the last band
    // ends at Rect.bottom. At a height of 100, bands 0 and 1 end at 0 and are skipped, and band 2
    // paints the first pixel row.
    band.bottom = Rect.top + (i + 1) * height / kGradientBands;
    if (band.bottom <= band.top) continue;
    Canvas->Brush()->SetColor(static_cast<TColor>(RGB(ChannelAt(i, GetRValue(top), GetRValue(bottom)),
                                                      ChannelAt(i, GetGValue(top), GetGValue(bottom)),
                                                      ChannelAt(i, GetBValue(top), GetBValue(bottom)))));
    Canvas->FillRect(band);
    band.top = band.bottom;
  }
}
