/*
 * Wraps GDI regions and a platform canvas, and supplies the text, frame, bevel and colour helpers
 * that painters draw with. TcxCanvas draws either through the methods of its TCanvas or through
 * raw GDI calls on Handle(), which first brings the handle, font, pen and brush up to date. Frames
 * and bevels come down to filled strips in FrameRect, and text flags are translated to DT_ values
 * for the platform. Clip regions are handed out as TcxRegion objects that the caller must free.
 * TcxScreenCanvas owns its canvas, which holds a screen DC until FreeHandle.
 */
#include "cx/foundation/cxGraphics.h"

#include <algorithm>

#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TcxRegion)
TRENVIK_IMPLEMENT_CLASS(TcxCanvas)
TRENVIK_IMPLEMENT_CLASS(TScreenCanvas)
TRENVIK_IMPLEMENT_CLASS(TcxScreenCanvas)

namespace {

// The rectangle that stands for "no clipping".
constexpr int cxMaxRegionSize = 107374182;

// Reaches the canvas's protected RequiredState through a member pointer (no cast of the object).
struct TCanvasAccess : TCanvas {
  // RequiredState is inherited, so the pointer taken through TCanvasAccess has the type of a
  // TCanvas member and can be applied to a plain TCanvas.
  static void Realize(TCanvas* ACanvas, TCanvasState AState) {
    (ACanvas->*(&TCanvasAccess::RequiredState))(AState);
  }
};

// Isolates the horizontal bits so that DrawText can compare the alignment as one value with ==.
int HorzBits(int AFlags) { return AFlags & (cxtfLeft | cxtfRight | cxtfHorzCenter); }
int VertBits(int AFlags) { return AFlags & (cxtfTop | cxtfBottom | cxtfVertCenter); }

}  // namespace

UINT cxTextFlagsToDrawTextFlags(int AFlags) {
  // Prefix handling starts switched off, so an ampersand is drawn literally unless cxtfShowPrefix
  // clears the bit below.
  UINT result = DT_NOPREFIX;
  if (AFlags & cxtfRight) result |= DT_RIGHT;
  if (AFlags & cxtfHorzCenter) result |= DT_CENTER;
  if (AFlags & cxtfBottom) result |= DT_BOTTOM;
  if (AFlags & cxtfVertCenter) result |= DT_VCENTER;
  if (AFlags & cxtfSingleLine) result |= DT_SINGLELINE;
  if (AFlags & cxtfNoClip) result |= DT_NOCLIP;
  if (AFlags & cxtfExpandTabs) result |= DT_EXPANDTABS;
  if (AFlags & cxtfShowPrefix) result &= ~DT_NOPREFIX;
  if (AFlags & cxtfWordBreak) result |= DT_WORDBREAK | DT_EDITCONTROL;
  if (AFlags & cxtfEndEllipsis) result |= DT_END_ELLIPSIS;
  if (AFlags & cxtfCalcRect) result |= DT_CALCRECT;
  return result;
}

// --- TcxRegion ---

TcxRegion::TcxRegion(HRGN AHandle) : handle_(AHandle) {}
TcxRegion::TcxRegion(const RECT& ARect) : TcxRegion(CreateRectRgnIndirect(&ARect)) {}
TcxRegion::TcxRegion(int ALeft, int ATop, int ARight, int ABottom)
    : TcxRegion(CreateRectRgn(ALeft, ATop, ARight, ABottom)) {}
// An empty region still has a valid handle, which GetClipRgn and CombineRgn need as their
// destination.
TcxRegion::TcxRegion() : TcxRegion(0, 0, 0, 0) {}

// The region owns its handle, including one passed to the constructor, so the caller must not
// delete that handle as well.
TcxRegion::~TcxRegion() {
  if (handle_) {
    DeleteObject(handle_);
    handle_ = nullptr;
  }
}

bool TcxRegion::IsEmpty() const {
  RECT r;
  return GetRgnBox(handle_, &r) == NULLREGION;
}

void TcxRegion::Combine(TcxRegion* ARegion, TcxRegionOperation AOperation, bool ADestroyRegion) {
  // Indexed by the operation's numeric value, so the order must match TcxRegionOperation.
  static const int modes[] = {RGN_COPY, RGN_OR, RGN_DIFF, RGN_AND};
  if (AOperation == roSet)
    CombineRgn(handle_, ARegion->Handle(), nullptr, RGN_COPY);
  else
    CombineRgn(handle_, handle_, ARegion->Handle(), modes[AOperation]);
  // A region combined with itself is never freed under the caller.
  if (ADestroyRegion && ARegion != this) delete ARegion;
}

// --- TcxCanvas ---

TcxCanvas::TcxCanvas(TCanvas* ACanvas) : canvas_(ACanvas) {}

// Raw GDI calls should ask for the handle each time: a font or brush changed since the last call
// reaches the DC only through this step.
HDC TcxCanvas::Handle() {
  TCanvasAccess::Realize(canvas_, {csHandleValid, csFontValid, csPenValid, csBrushValid});
  return canvas_->Handle();
}

void TcxCanvas::SetPixel(int X, int Y, TColor AColor) { canvas_->SetPixels(X, Y, AColor); }
void TcxCanvas::MoveTo(int X, int Y) { canvas_->MoveTo(X, Y); }
void TcxCanvas::LineTo(int X, int Y) { canvas_->LineTo(X, Y); }
void TcxCanvas::Polygon(const std::vector<POINT>& APoints) { canvas_->Polygon(APoints); }
void TcxCanvas::Polyline(const std::vector<POINT>& APoints) { canvas_->Polyline(APoints); }
void TcxCanvas::FillRect(const RECT& R) { canvas_->FillRect(R); }

void TcxCanvas::CopyCanvasRect(const RECT& ADest, TCanvas* ASourceCanvas, const RECT& ASource) {
  canvas_->CopyRect(ADest, ASourceCanvas, ASource);
}

void TcxCanvas::DrawGraphic(int X, int Y, TGraphic* AGraphic) { canvas_->Draw(X, Y, AGraphic); }

void TcxCanvas::SetBrushColor(TColor Value) {
  if (Brush()->Color() != Value) Brush()->SetColor(Value);
}

void TcxCanvas::FrameRect(const RECT& R, TColor AColor, int ALineWidth, TcxBorders ABorders) {
  // clDefault means "keep the current brush". Any other colour stays in the brush after the call.
  if (AColor != clDefault) SetBrushColor(AColor);
  // The strips lie inside R: a line wider than R fills it, never reaching past it.
  auto within = [ALineWidth](LONG from, LONG to) {
    return static_cast<LONG>(std::clamp<long long>(ALineWidth, 0, std::max(0LL, static_cast<long long>(to) - from)));
  };
  // Width and height are limited separately: with a line width of 5, a rectangle 3 wide and 20
  // high gets w = 3 and h = 5. An inverted rectangle gives 0, and the 64-bit subtraction cannot
  // overflow.
  const LONG w = within(R.left, R.right), h = within(R.top, R.bottom);
  if (ABorders.Contains(bLeft)) FillRect({R.left, R.top, R.left + w, R.bottom});
  if (ABorders.Contains(bRight)) FillRect({R.right - w, R.top, R.right, R.bottom});
  if (ABorders.Contains(bTop)) FillRect({R.left, R.top, R.right, R.top + h});
  if (ABorders.Contains(bBottom)) FillRect({R.left, R.bottom - h, R.right, R.bottom});
}

void TcxCanvas::DrawTwoColorFrame(const RECT& R, TColor ALeftTopColor, TColor ARightBottomColor,
                                  TcxBorders ABorders, int ALineWidth) {
  // Later strips cover earlier ones: the right-bottom colour owns three corners.
  if (ABorders.Contains(bLeft)) FrameRect(R, ALeftTopColor, ALineWidth, {bLeft});
  if (ABorders.Contains(bTop)) FrameRect(R, ALeftTopColor, ALineWidth, {bTop});
  if (ABorders.Contains(bRight)) FrameRect(R, ARightBottomColor, ALineWidth, {bRight});
  if (ABorders.Contains(bBottom)) FrameRect(R, ARightBottomColor, ALineWidth, {bBottom});
}

// A full bevel takes two calls, outer and then inner on a smaller rectangle; each call draws one
// pixel. Sunken puts the dark colours at left and top, raised puts them at right and bottom.
void TcxCanvas::DrawBevelFrame(const RECT& R, bool ASunken, bool AOuter, TcxBorders ABorders) {
  TColor leftTop, rightBottom;
  if (ASunken) {
    leftTop = AOuter ? clBtnShadow : cl3DDkShadow;
    rightBottom = AOuter ? clBtnHighlight : cl3DLight;
  } else {
    leftTop = AOuter ? cl3DLight : clBtnHighlight;
    rightBottom = AOuter ? cl3DDkShadow : clBtnShadow;
  }
  DrawTwoColorFrame(R, leftTop, rightBottom, ABorders, 1);
}

void TcxCanvas::DrawFocusRect(const RECT& R) {
  Font()->SetColor(clBlack);
  SetBrushColor(clWhite);
  TCanvasAccess::Realize(canvas_, {csHandleValid, csFontValid});
  canvas_->DrawFocusRect(R);
}

void TcxCanvas::InvertRect(const RECT& R) {
  // Inverting uses the destination pixels alone, so the canvas can serve as its own source. The
  // copy mode ends as cmSrcCopy whatever it was before.
  canvas_->SetCopyMode(cmDstInvert);
  canvas_->CopyRect(R, canvas_, R);
  canvas_->SetCopyMode(cmSrcCopy);
}

void TcxCanvas::DrawText(const String& AText, const RECT& R, int AFlags, bool AEnabled) {
  if (AText.empty()) return;
  RECT r = R;
  const int disabledShift = AEnabled ? 0 : 1;
  // Prefixes, ellipses and multiple lines need the platform's DrawText; plain single lines take
  // the ExtTextOut path, where alignment is computed by hand.
  const bool useDrawText =
      !(AFlags & cxtfSingleLine) || (AFlags & cxtfShowPrefix) || (AFlags & cxtfEndEllipsis);
  const SIZE extent = TextExtent(AText);
  // Clipping is dropped only when the text is strictly smaller than the rectangle both ways; an
  // exact fit still clips.
  if (r.right - r.left > extent.cx && r.bottom - r.top > extent.cy) AFlags |= cxtfNoClip;

  UINT drawTextFlags = 0, textOutOptions = 0;
  if (useDrawText) {
    // The platform centres and bottom-aligns single lines only.
    if (!(AFlags & cxtfSingleLine) && (AFlags & (cxtfBottom | cxtfVertCenter))) {
      // Measured at the real width, less the disabled shift, so that word wrapping gives the same
      // line count as the drawing.
      RECT calc = {0, 0, r.right - r.left - disabledShift, 0};
      CalcTextRect(AText, calc, AFlags);
      const int h = calc.bottom - calc.top;
      if (AFlags & cxtfBottom)
        r.top = r.bottom - h - disabledShift;
      else
        r.top = (r.top + r.bottom - h) / 2;
    }
    drawTextFlags = cxTextFlagsToDrawTextFlags(AFlags);
  } else {
    // Text too wide keeps its left edge, so its beginning stays readable. When disabled, right
    // alignment reserves a pixel: 40 wide in 0 to 100 starts at 59, and the highlight copy at 60
    // ends exactly at 100.
    if (r.right - r.left > extent.cx) {
      if (HorzBits(AFlags) == cxtfRight)
        r.left = r.right - extent.cx - disabledShift;
      else if (HorzBits(AFlags) == cxtfHorzCenter)
        r.left = (r.left + r.right - extent.cx) / 2;
    }
    if (r.bottom - r.top > extent.cy) {
      if (VertBits(AFlags) == cxtfBottom)
        r.top = r.bottom - extent.cy - disabledShift;
      else if (VertBits(AFlags) == cxtfVertCenter)
        r.top = (r.top + r.bottom - extent.cy) / 2;
    }
    textOutOptions = (AFlags & cxtfNoClip) ? 0 : ETO_CLIPPED;
  }

  auto output = [&](const RECT& at) {
    const HDC dc = Handle();
    if (useDrawText) {
      RECT copy = at;
      ::DrawText(dc, AText, &copy, drawTextFlags);
    } else {
      ExtTextOut(dc, at.left, at.top, textOutOptions, &at, AText.c_str(), static_cast<UINT>(AText.size()),
                 nullptr);
    }
  };

  const TBrushStyle brushStyle = Brush()->Style();
  const TColor fontColor = Font()->Color();
  // Disabled text is embossed: a highlight copy one pixel down and right, then the shadow copy on
  // top. The clear brush keeps the second pass from erasing the first with its background.
  if (!AEnabled) {
    OffsetRect(&r, 1, 1);
    Brush()->SetStyle(bsClear);
    Font()->SetColor(clBtnHighlight);
    output(r);
    OffsetRect(&r, -1, -1);
    Font()->SetColor(clBtnShadow);
    output(r);
  } else {
    output(r);
  }
  // The brush style and font colour are put back so that the caller's next drawing is unaffected.
  if (Brush()->Style() != brushStyle) Brush()->SetStyle(brushStyle);
  Font()->SetColor(fontColor);
}

SIZE TcxCanvas::TextExtent(const String& AText) {
  const HDC dc = Handle();
  SIZE size{0, 0};
  GetTextExtentPoint(dc, AText.c_str(), static_cast<int>(AText.size()), &size);
  return size;
}

int TcxCanvas::FontHeight(TFont* AFont) {
  // The font is set on the canvas and not put back, so later text uses it too.
  SetFont(AFont);
  return TextHeight(u"Qq");
}

void TcxCanvas::CalcTextRect(const String& AText, RECT& R, int AFlags) {
  const int w0 = R.right - R.left, h0 = R.bottom - R.top;
  ::DrawText(Handle(), AText, &R, (cxTextFlagsToDrawTextFlags(AFlags) & ~DT_VCENTER) | DT_CALCRECT);
  const int w1 = R.right - R.left, h1 = R.bottom - R.top;
  int dx = 0, dy = 0;
  if (AFlags & cxtfHorzCenter)
    dx = (w0 - w1) / 2;
  else if (AFlags & cxtfRight)
    dx = w0 - w1;
  if (AFlags & cxtfVertCenter)
    dy = (h0 - h1) / 2;
  else if (AFlags & cxtfBottom)
    dy = h0 - h1;
  // The measured rectangle is moved to where the text would be aligned in the original one: 40
  // wide centred in 0 to 100 has dx = 30 and ends up at 30 to 70. Text wider than R gives a
  // negative shift and sticks out on both sides.
  OffsetRect(&R, dx, dy);
}

void TcxCanvas::ExcludeClipRect(const RECT& R) {
  ::ExcludeClipRect(Handle(), R.left, R.top, R.right, R.bottom);
}

void TcxCanvas::IntersectClipRect(const RECT& R) {
  ::IntersectClipRect(Handle(), R.left, R.top, R.right, R.bottom);
}

bool TcxCanvas::RectVisible(const RECT& R) { return ::RectVisible(Handle(), &R); }

TcxRegion* TcxCanvas::GetClipRegion() {
  auto* result = new TcxRegion();
  // GetClipRgn returns 1 only when a clip region is set; otherwise the large rectangle stands in,
  // so that Combine has something to work on.
  if (GetClipRgn(Handle(), result->Handle()) != 1)
    SetRectRgn(result->Handle(), 0, 0, cxMaxRegionSize, cxMaxRegionSize);
  return result;
}

void TcxCanvas::SetClipRegion(TcxRegion* ARegion, TcxRegionOperation AOperation, bool ADestroyRegion) {
  if (AOperation == roSet) {
    // GDI selects a copy of the region, so freeing ARegion afterwards does not disturb the
    // clipping.
    SelectClipRgn(Handle(), ARegion->Handle());
  } else {
    TcxRegion* current = GetClipRegion();
    current->Combine(ARegion, AOperation, false);
    // The recursive roSet call also frees the temporary region; ARegion was combined with false
    // and is left for the last line to free on request.
    SetClipRegion(current, roSet, true);
  }
  if (ADestroyRegion) delete ARegion;
}

// --- Screen canvases ---

TScreenCanvas::~TScreenCanvas() { FreeHandle(); }

void TScreenCanvas::CreateHandle() {
  dc_ = GetDC(nullptr);
  SetHandle(dc_);
}

void TScreenCanvas::FreeHandle() {
  if (!dc_) return;
  // The handle is detached before the DC is released, so the canvas does not keep a dead one. The
  // dc_ test makes a repeated call harmless, as when the destructor follows an earlier release.
  SetHandle(nullptr);
  ReleaseDC(nullptr, dc_);
  dc_ = nullptr;
}

TcxScreenCanvas::TcxScreenCanvas() : TcxCanvas(new TScreenCanvas) {}

TcxScreenCanvas::~TcxScreenCanvas() { delete Canvas(); }

// --- Colours ---

TColor cxGetNearestColor(TColor AColor) {
  const HDC dc = GetDC(nullptr);
  const TColor result = static_cast<TColor>(GetNearestColor(dc, ColorToColorRef(AColor)));
  ReleaseDC(nullptr, dc);
  return result;
}

namespace {

TColor BlendSystemColors(int AFacePercent, int AHighlightPercent, int AWindowPercent) {
  const COLORREF face = ColorToColorRef(clBtnFace);
  const COLORREF highlight = ColorToColorRef(clHighlight);
  const COLORREF window = ColorToColorRef(clWindow);
  // With a pure black or white face the blend is skipped and the plain highlight colour is used.
  if (face == 0 || face == 0xFFFFFF) return cxGetNearestColor(static_cast<TColor>(highlight));
  auto channel = [&](int shift) {
    const int f = (face >> shift) & 0xFF, h = (highlight >> shift) & 0xFF, w = (window >> shift) & 0xFF;
    // Example for one channel with 14, 44, 40 and face 240, highlight 0, window 255: 34 + 0 + 102
    // = 136, each part rounded by MulDiv.
    const int v =
        MulDiv(f, AFacePercent, 100) + MulDiv(h, AHighlightPercent, 100) + MulDiv(w, AWindowPercent, 100);
    // The clamp keeps a channel from spilling into its neighbour: with -2, 30, 72 and face 0,
    // highlight and window 255, the sum is 77 + 184 = 261, and a dark mix can fall below 0.
    return static_cast<COLORREF>(std::clamp(v, 0, 255)) << shift;
  };
  return cxGetNearestColor(static_cast<TColor>(channel(0) | channel(8) | channel(16)));
}

}  // namespace

TColor cxHighlightTintColor() { return BlendSystemColors(14, 44, 40); }
TColor cxFaceTintColor() { return BlendSystemColors(-2, 30, 72); }
