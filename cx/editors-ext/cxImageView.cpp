// The image editor's view: where the picture goes in the client area (stretched to its proportions,
// centred or scrolled), the caption of an empty picture, and the focus frame.
#include <cmath>
#include <memory>

#include "cx/editors-ext/cxImage.h"
#include "platform/forms/Canvas.h"

// Lays out and paints the picture in two stages. The view data fills a view info: Calculate copies
// the settings and, for a stand-alone editor, its picture and scroll offset, while
// PrepareViewInfoValue decodes a cell's value into a picture the info holds itself. Paint then
// works from the view info alone, asking PictureRect where the picture goes. GetContentSize
// measures separately, before there is any view info to use.
TRENVIK_IMPLEMENT_CLASS(TcxImageViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxImageViewData)

namespace {

// Paint relies on this test before it dereferences the picture and its graphic.
bool IsPictureEmpty(const TPicture* APicture) {
  return !APicture || !APicture->Graphic() || APicture->Graphic()->Empty();
}

// A size larger than the outer rectangle sticks out on both sides: a width of 140 in 0..100 gives
// left (100 - 140) / 2 = -20 and right 120.
RECT CentredIn(const RECT& AOuter, int AWidth, int AHeight) {
  const int left = AOuter.left + (AOuter.right - AOuter.left - AWidth) / 2;
  const int top = AOuter.top + (AOuter.bottom - AOuter.top - AHeight) / 2;
  return {left, top, left + AWidth, top + AHeight};
}

}  // namespace

// --- View info ---

void TcxImageViewInfo::Assign(TObject* Source) {
  inherited::Assign(Source);
  auto* source = dynamic_cast<TcxImageViewInfo*>(Source);
  if (!source) return;
  Picture = source->Picture;
  // The shared pointer travels with the raw one, so a decoded picture lives as long as any info
  // showing it. An editor's picture is only borrowed and has to outlive the info.
  ownPicture_ = source->ownPicture_;
  Caption = source->Caption;
  Center = source->Center;
  Stretch = source->Stretch;
  ShowFocusFrame = source->ShowFocusFrame;
  ScrollOffset = source->ScrollOffset;
}

// Creates the picture once, reuses it later, and also makes it the one shown.
TPicture* TcxImageViewInfo::OwnPicture() {
  if (!ownPicture_) ownPicture_ = std::make_shared<TPicture>();
  Picture = ownPicture_.get();
  return Picture;
}

RECT TcxImageViewInfo::PictureRect() const {
  const RECT& r = ClientRect;
  const int width = Picture ? Picture->Width() : 0, height = Picture ? Picture->Height() : 0;
  // Stretching comes first, and centring then only moves the fitted rectangle. The scroll offset
  // counts only when neither is set: with the client's left at 2, an offset of 30 and a width of
  // 500, the picture spans -28 to 472.
  if (Stretch) {
    const RECT fitted = cxFitRectProportionally(r, width, height);
    return Center ? CentredIn(r, fitted.right - fitted.left, fitted.bottom - fitted.top) : fitted;
  }
  if (Center) return CentredIn(r, width, height);
  return {r.left - ScrollOffset.x, r.top - ScrollOffset.y, r.left - ScrollOffset.x + width,
          r.top - ScrollOffset.y + height};
}

void TcxImageViewInfo::Paint(TcxCanvas* ACanvas) {
  RECT r = ClientRect;
  if (IsPictureEmpty(Picture)) {
    inherited::Paint(ACanvas);
    ACanvas->SetBrushColor(BackgroundColor);
    ACanvas->FillRect(r);
    if (!Caption.empty()) {
      if (Font) ACanvas->SetFont(Font);
      ACanvas->Font()->SetColor(TextColor);
      // A clear brush keeps the text from painting its own background; the solid style is put back
      // afterwards for the next user of the canvas.
      ACanvas->Brush()->SetStyle(bsClear);
      ACanvas->DrawText(Caption, r, cxtfHorzCenter | cxtfVertCenter | cxtfSingleLine);
      ACanvas->Brush()->SetStyle(bsSolid);
    }
    if (ShowFocusFrame) ACanvas->FrameRect(r, clBlack);
    return;
  }
  const RECT picture = PictureRect();
  std::unique_ptr<TcxRegion> saved(ACanvas->GetClipRegion());
  // The inherited painting is kept out of the client area, which is drawn completely below.
  ACanvas->ExcludeClipRect(r);
  inherited::Paint(ACanvas);
  ACanvas->SetClipRegion(saved.release(), roSet);
  // The release above gave the saved region away, so a second copy is fetched for restoring the
  // clipping at the end.
  saved.reset(ACanvas->GetClipRegion());
  if (ShowFocusFrame) {
    ACanvas->FrameRect(r, clBlack);
    // Shrinking by one pixel keeps the picture and the background fill off the frame.
    InflateRect(&r, -1, -1);
  }
  // A scrolled or oversized centred picture reaches beyond the client area, so drawing is clipped
  // to it.
  ACanvas->IntersectClipRect(r);
  // A transparent graphic leaves its transparent pixels untouched: what shows there is the background.
  if (Picture->Graphic()->Transparent()) {
    ACanvas->SetBrushColor(BackgroundColor);
    ACanvas->FillRect(picture);
  }
  ACanvas->Canvas()->StretchDraw(picture, Picture->Graphic());
  // What the picture leaves of the client area shows the background.
  ACanvas->ExcludeClipRect(picture);
  ACanvas->SetBrushColor(BackgroundColor);
  ACanvas->FillRect(r);
  ACanvas->SetClipRegion(saved.release(), roSet);
}

// --- View data ---

void TcxImageViewData::Calculate(TcxCanvas* ACanvas, const RECT& ABounds, POINT P, int AButton, TShiftState AShift,
                                 TcxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  inherited::Calculate(ACanvas, ABounds, P, AButton, AShift, AViewInfo, AIsMouseEvent);
  if (IsRectEmpty(&ABounds)) return;
  auto* v = static_cast<TcxImageViewInfo*>(AViewInfo);
  TcxCustomImageProperties* properties = ImageProperties();
  v->Caption = properties->Caption();
  v->Center = properties->Center();
  v->Stretch = properties->Stretch();
  v->Font = Style()->Font();
  // The frame belongs to a focused stand-alone editor; an editor in a cell does not draw it.
  v->ShowFocusFrame = properties->ShowFocusRect() && Focused && !IsInplace();
  if (auto* image = dynamic_cast<TcxCustomImage*>(Edit)) {
    v->Picture = image->Picture();
    v->ScrollOffset = image->ScrollOffset();
  }
  // The editor may still hold an offset from before these settings were turned on.
  if (v->Center || v->Stretch) v->ScrollOffset = {};
}

void TcxImageViewData::PrepareViewInfoValue(TcxCanvas*, const Variant& AEditValue, TcxCustomEditViewInfo* AViewInfo) {
  auto* v = static_cast<TcxImageViewInfo*>(AViewInfo);
  // A stand-alone editor shows its own picture.
  if (dynamic_cast<TcxCustomImage*>(Edit)) return;
  TcxCustomImageProperties* properties = ImageProperties();
  // A value that is no string holds no picture, and a designer without a graphic class does not
  // try to decode one. A null Picture makes Paint show the caption.
  if ((!properties->GraphicClass() && IsDesigning) || !VarIsStr(AEditValue)) {
    v->Picture = nullptr;
    return;
  }
  TPicture* picture = v->OwnPicture();
  cxPictureFromValue(picture, properties->GraphicClass(), AEditValue);
  // gtDefault leaves the graphic with whatever transparency it loaded with.
  if (picture->Graphic() && properties->GraphicTransparency() != gtDefault)
    picture->Graphic()->SetTransparent(properties->GraphicTransparency() == gtTransparent);
}

SIZE TcxImageViewData::GetContentSize(TcxCanvas* ACanvas, const Variant& AEditValue,
                                      const TcxEditSizeProperties& ASizeProperties) {
  TcxCustomImageProperties* properties = ImageProperties();
  if (!IsInplace()) {
    auto* image = dynamic_cast<TcxCustomImage*>(Edit);
    return image ? SIZE{image->Picture()->Width(), image->Picture()->Height()} : SIZE{0, 0};
  }
  SIZE size{0, properties->DefaultContentHeight()};
  // Without a picture the caption's extent replaces the default height too, and an empty caption
  // leaves that default.
  if (!VarIsStr(AEditValue)) {
    if (!properties->Caption().empty()) {
      ACanvas->SetFont(Style()->Font());
      size = ACanvas->TextExtent(properties->Caption());
    }
    return size;
  }
  if (!properties->GraphicClass() && IsDesigning) return size;
  TPicture picture;
  cxPictureFromValue(&picture, properties->GraphicClass(), AEditValue);
  size = {picture.Width(), picture.Height()};
  // The height follows the width offered: a 200 by 50 picture in a width of 120 gets 50 * 120 /
  // 200 = 30. Without a positive width the picture's own size stands, and the test on size.cx
  // prevents a division by zero.
  if (properties->Stretch() && ASizeProperties.Width > 0 && size.cx > 0)
    size = {ASizeProperties.Width,
            static_cast<int>(std::lround(static_cast<double>(size.cy) * ASizeProperties.Width / size.cx))};
  return size;
}
