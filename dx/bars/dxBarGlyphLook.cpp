#include "dx/bars/dxBarGlyphLook.h"

#include <algorithm>
#include <vector>

#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarStretchedImage.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Graphic.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"
#include "platform/win/SysColors.h"

namespace {

bool lightenInactiveGlyphs = true;

// The glyph at the size it is drawn, as RGB colours, with which of them are its shape.
class TGlyphPixels {
 public:
  TGlyphPixels(TBitmap* Glyph, int AWidth, int AHeight, bool WholeWhenOneColour)
      : width_(AWidth), height_(AHeight) {
    const int sourceWidth = Glyph->Width(), sourceHeight = Glyph->Height();
    std::vector<Pixel> source;
    source.reserve(static_cast<size_t>(sourceWidth) * sourceHeight);
    for (int y = 0; y < sourceHeight; ++y) {
      const Pixel* row = Glyph->ScanLine(y);
      source.insert(source.end(), row, row + sourceWidth);
    }
    const Pixel transparent = source[static_cast<size_t>(sourceHeight - 1) * sourceWidth] & kRgb;
    colours_.reserve(static_cast<size_t>(width_) * height_);
    shape_.reserve(colours_.capacity());
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const Pixel p = source[static_cast<size_t>(y * sourceHeight / height_) * sourceWidth + x * sourceWidth / width_] & kRgb;
        colours_.push_back(p);
        shape_.push_back(p != transparent);
      }
    // A glyph of one colour would leave nothing to see: it is drawn whole.
    if (WholeWhenOneColour && std::find(shape_.begin(), shape_.end(), true) == shape_.end())
      shape_.assign(shape_.size(), true);
  }

  // Every pixel of the shape at (X, Y) in one colour.
  void PaintShape(HDC DC, int X, int Y, COLORREF Colour) const {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (InShape(x, y)) SetPixel(DC, X + x, Y + y, Colour);
  }

  // The glyph's own colours at (X, Y), each channel raised by three tenths of its way to white when
  // lightened.
  void Paint(HDC DC, int X, int Y, bool Lightened) const {
    auto channel = [Lightened](Pixel P, int Shift) {
      const int c = static_cast<int>((P >> Shift) & 0xFF);
      return static_cast<BYTE>(Lightened ? c + (255 - c) * 3 / 10 : c);
    };
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        if (!InShape(x, y)) continue;
        const Pixel p = colours_[static_cast<size_t>(y) * width_ + x];
        SetPixel(DC, X + x, Y + y, RGB(channel(p, 16), channel(p, 8), channel(p, 0)));
      }
  }

 private:
  static constexpr Pixel kRgb = 0x00FFFFFF;
  bool InShape(int X, int Y) const { return shape_[static_cast<size_t>(Y) * width_ + X]; }

  int width_;
  int height_;
  std::vector<Pixel> colours_;
  std::vector<bool> shape_;
};

void DrawGlyphPixels(TCanvas* Canvas, const RECT& Target, const TGlyphPixels& Glyph, const TdxGlyphLook& Look) {
  HDC dc = Canvas->Handle();
  const int x = Target.left, y = Target.top;
  if (!Look.Enabled) {
    // Embossed: a highlight copy of the shape one pixel right and down (not in the flat look),
    // the shape itself in the shadow colour.
    if (!Look.Flat) Glyph.PaintShape(dc, x + 1, y + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    Glyph.PaintShape(dc, x, y, GetSysColor(COLOR_BTNSHADOW));
  } else if (Look.Flat && Look.Hot && !Look.Pressed) {
    // Raised one pixel up and left over its shadow.
    Glyph.PaintShape(dc, x + 1, y + 1, GetSysColor(COLOR_BTNSHADOW));
    Glyph.Paint(dc, x - 1, y - 1, false);
  } else {
    const bool lightened =
        Look.Flat && !Look.Hot && !Look.Pressed && lightenInactiveGlyphs && ScreenBitsPerPixel() > 8;
    Glyph.Paint(dc, x, y, lightened);
  }
}

}  // namespace

bool LightenInactiveGlyphs() { return lightenInactiveGlyphs; }

void SetLightenInactiveGlyphs(bool Value) { lightenInactiveGlyphs = Value; }

void DrawBarBitmapGlyph(TCanvas* Canvas, const RECT& Target, TBitmap* Glyph, const TdxGlyphLook& Look) {
  const int width = Target.right - Target.left, height = Target.bottom - Target.top;
  if (!Glyph || Glyph->Empty() || width <= 0 || height <= 0) return;
  DrawGlyphPixels(Canvas, Target, TGlyphPixels(Glyph, width, height, true), Look);
}

void DrawBarListImage(TCanvas* Canvas, const RECT& Target, TCustomImageList* Images, int Index,
                      const TdxGlyphLook& Look) {
  const int width = Target.right - Target.left, height = Target.bottom - Target.top;
  if (width <= 0 || height <= 0) return;
  const bool stretched = width != Images->Width() || height != Images->Height();
  if (!Look.Enabled || !Look.Flat) {
    // The list's own rendering, embossed when disabled.
    if (stretched)
      DrawStretchedListImage(Images, Canvas, Target, Index, Look.Enabled);
    else
      Images->Draw(Canvas, Target.left, Target.top, Index, Look.Enabled);
    return;
  }
  // The flat look lightens or raises the image as it does a glyph: put over the list's background
  // colour first, which its bottom-left pixel then leaves out.
  const TColor background = Images->BkColor();
  TBitmap composed;
  composed.SetSize(width, height);
  composed.Canvas()->Brush()->SetColor(background == clNone || background == clDefault ? clFuchsia : background);
  composed.Canvas()->FillRect(RECT{0, 0, width, height});
  if (stretched)
    DrawStretchedListImage(Images, composed.Canvas(), RECT{0, 0, width, height}, Index, true);
  else
    Images->Draw(composed.Canvas(), 0, 0, Index, true);
  DrawGlyphPixels(Canvas, Target, TGlyphPixels(&composed, width, height, false), Look);
}
