// The BLOB edit's view: the icon of the value's kind (filled when it has data) centred in the
// client area, or its short text.
#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors/cxEditUtils.h"

// Works out and paints the one-line view of a BLOB value. Calculate lets the base lay out the
// rectangles, takes the value from the edit if there is one, and centres the icon;
// PrepareViewInfoValue chooses between icon and text, and PaintText draws what was chosen.
// IconIndex carries that choice: -1 means text.
TRENVIK_IMPLEMENT_CLASS(TcxBlobEditViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxBlobEditViewData)

void TcxBlobEditViewInfo::Assign(TObject* Source) {
  inherited::Assign(Source);
  auto* source = dynamic_cast<TcxBlobEditViewInfo*>(Source);
  if (!source) return;
  IconIndex = source->IconIndex;
  IconPosition = source->IconPosition;
  Enabled = source->Enabled;
  ShowFocusFrame = source->ShowFocusFrame;
}

void TcxBlobEditViewInfo::PaintText(TcxCanvas* ACanvas) {
  TCustomImageList* images = cxBlobEditImages();
  if (IconIndex >= 0 && images) {
    std::unique_ptr<TcxRegion> saved(ACanvas->GetClipRegion());
    // An icon larger than the client area would otherwise paint over the border and the buttons.
    ACanvas->IntersectClipRect(ClientRect);
    images->Draw(ACanvas->Canvas(), IconPosition.x, IconPosition.y, IconIndex, Enabled);
    // The release hands the saved region over to the canvas, so it must not be used afterwards.
    ACanvas->SetClipRegion(saved.release(), roSet);
  } else if (!Text.empty()) {
    if (Font) ACanvas->SetFont(Font);
    ACanvas->Brush()->SetStyle(bsClear);
    constexpr int kFlags = cxtfLeft | cxtfVertCenter | cxtfSingleLine;
    if (!Enabled) {
      // Disabled text is drawn twice, first a light copy one pixel right and down, then the text
      // over it, which makes it look engraved.
      RECT shifted = TextRect;
      OffsetRect(&shifted, 1, 1);
      ACanvas->Font()->SetColor(clBtnHighlight);
      ACanvas->DrawText(Text, shifted, kFlags);
    }
    ACanvas->Font()->SetColor(Selected ? SelectedTextColor : TextColor);
    ACanvas->DrawText(Text, TextRect, kFlags);
    ACanvas->Brush()->SetStyle(bsSolid);
  }
  if (ShowFocusFrame) {
    RECT focus = ClientRect;
    InflateRect(&focus, -1, -1);
    ACanvas->DrawFocusRect(focus);
  }
}

void TcxBlobEditViewData::Calculate(TcxCanvas* ACanvas, const RECT& ABounds, POINT P, int AButton,
                                    TShiftState AShift, TcxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  inherited::Calculate(ACanvas, ABounds, P, AButton, AShift, AViewInfo, AIsMouseEvent);
  if (IsRectEmpty(&ABounds)) return;
  auto* v = static_cast<TcxBlobEditViewInfo*>(AViewInfo);
  v->Enabled = Enabled;
  v->ShowFocusFrame = Focused && !IsInplace();
  if (Edit) PrepareViewInfoValue(ACanvas, Edit->EditValue(), v);
  TCustomImageList* images = cxBlobEditImages();
  if (!images) return;
  const RECT& r = v->ClientRect;
  // In a client area 100 wide, an icon of 20 starts at 40. One of 30 in a width of 20 starts at
  // -5, and PaintText clips it.
  v->IconPosition = {r.left + (r.right - r.left - images->Width()) / 2,
                     r.top + (r.bottom - r.top - images->Height()) / 2};
}

void TcxBlobEditViewData::PrepareViewInfoValue(TcxCanvas*, const Variant& AEditValue,
                                               TcxCustomEditViewInfo* AViewInfo) {
  auto* v = static_cast<TcxBlobEditViewInfo*>(AViewInfo);
  TcxCustomBlobEditProperties* properties = BlobProperties();
  // Resolved before the style is looked at, so that the button follows the field in the text
  // styles too.
  const TcxBlobEditKind kind = properties->ResolveBlobEditKind();
  if (properties->BlobPaintStyle() != bpsIcon) {
    v->Text = cxGetBlobDisplayText(AEditValue, properties, false);
    v->IconIndex = -1;
    return;
  }
  // Both fields are set on either path, so a view info used again keeps nothing of the value
  // before.
  v->Text.clear();
  v->IconIndex = cxBlobIconIndex(kind, !VarIsNull(AEditValue) && !VarIsEmpty(AEditValue));
}

SIZE TcxBlobEditViewData::GetContentSize(TcxCanvas* ACanvas, const Variant& AEditValue,
                                         const TcxEditSizeProperties& ASizeProperties) {
  TcxCustomBlobEditProperties* properties = BlobProperties();
  SIZE size = MeasureEditText(ACanvas, this, cxGetBlobDisplayText(AEditValue, properties, false), false,
                              ASizeProperties);
  // In the icon style the measured text is empty, so the width comes from adding the icon; the
  // height is that of the text alone.
  if (properties->BlobPaintStyle() == bpsIcon && cxBlobEditImages()) size.cx += cxBlobEditImages()->Width();
  return size;
}
