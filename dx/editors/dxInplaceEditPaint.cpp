// Class painting of the editor base (layout and painting of a cell from view data) and the painting
// of the live editor through the same operations.
#include <algorithm>

#include "dx/editors/dxDrawUtils.h"
#include "dx/editors/dxInplaceEdit.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

namespace {

// One step up the border scale for a hot-tracked editor; xbsThick and xbs3D are already at the top
// and stay as they are. CalcBorderInfo sets the inner area by a fixed margin and not by the border
// width, so the step from xbsSingle (1 pixel) to xbsThick (2 pixels) grows outwards and leaves the
// text where it was.
TdxEditBorderStyle RaisedBorder(TdxEditBorderStyle Style) {
  switch (Style) {
    case xbsNone: return xbsFlat;
    case xbsSingle: return xbsThick;
    case xbsFlat: return xbs3D;
    default: return Style;
  }
}

// Stands in for btsDefault. CreateViewData passes the border after RaisedBorder has acted on it,
// so default buttons change with the hot look too: a borderless editor has btsSimple buttons at
// rest and btsFlat ones, by way of xbsFlat, while hot.
TdxEditButtonViewStyle ButtonStyleForBorder(TdxEditBorderStyle Style) {
  switch (Style) {
    case xbsNone: return btsSimple;
    case xbsSingle: return btsHotFlat;
    case xbsFlat: return btsFlat;
    default: return bts3D;
  }
}

// The edges in the form DrawEdge takes. They must be the same ones InflateByBorder used, as
// BorderRect reaches past the inner area only on those sides.
UINT EdgeFlags(const TdxEditViewInfo& Info) {
  return (Info.LeftEdge ? BF_LEFT : 0) | (Info.TopEdge ? BF_TOP : 0) | (Info.RightEdge ? BF_RIGHT : 0) |
         (Info.BottomEdge ? BF_BOTTOM : 0);
}

void FillSolidStrips(HDC DC, const TdxEditViewInfo& Info, TColor Color) {
  const RECT& r = Info.BorderRect;
  const int w = Info.BorderWidth;
  HBRUSH brush = CreateSolidBrush(ColorToColorRef(Color));
  const bool allEdges = Info.LeftEdge && Info.TopEdge && Info.RightEdge && Info.BottomEdge;
  // FrameRect draws a line one pixel thick, so a wider border is made of nested frames, each a
  // pixel further in.
  if (allEdges) {
    RECT frame = r;
    for (int i = 0; i < w; ++i) {
      FrameRect(DC, &frame, brush);
      InflateRect(&frame, -1, -1);
    }
  } else {
    // Without a top edge BorderRect begins at the inner area, so the side strips start one border
    // width higher to meet whatever lies above. With an inner top of 2 and a width of 1 they run
    // from 1.
    const int sideTop = Info.TopEdge ? r.top : r.top - w;
    if (Info.LeftEdge) {
      RECT s{r.left, sideTop, r.left + w, r.bottom};
      FillRect(DC, &s, brush);
    }
    if (Info.TopEdge) {
      RECT s{r.left, r.top, r.right, r.top + w};
      FillRect(DC, &s, brush);
    }
    if (Info.RightEdge) {
      RECT s{r.right - w, sideTop, r.right, r.bottom};
      FillRect(DC, &s, brush);
    }
    if (Info.BottomEdge) {
      RECT s{r.left, r.bottom - w, r.right, r.bottom};
      FillRect(DC, &s, brush);
    }
  }
  DeleteObject(brush);
}

}  // namespace

TRENVIK_IMPLEMENT_CLASS(TdxEditViewData)

// --- Class operations ---

void TdxInplaceEditMetaClass::CalcBorderInfo(TdxEditViewData* ViewData, TdxEditViewInfo& ViewInfo) {
  // Everything is reset first, so a view info can be used again. The edges, BorderRect and
  // ShadowRect are not settled here: CalcViewInfo fills them in afterwards.
  ViewInfo = TdxEditViewInfo{};
  // The margin equals the widest border, 2 pixels, so a border grown outwards from Inner stays
  // within Bounds.
  constexpr int margin = 2;
  if (ViewData->Shadow) ViewInfo.ShadowSize = 2;
  ViewInfo.Bounds = ViewData->Bounds;
  ViewInfo.Inner = ViewData->Bounds;
  InflateRect(&ViewInfo.Inner, -margin, -margin);
  // The shadow takes its room from the right and bottom only. Bounds of 100 by 20 with a shadow
  // give an Inner of 2, 2, 96, 16; a 2-pixel border then covers 0, 0, 98, 18 and the shadow
  // rectangle 2, 2, 100, 20, which ends exactly at Bounds.
  ViewInfo.Inner.right -= ViewInfo.ShadowSize;
  ViewInfo.Inner.bottom -= ViewInfo.ShadowSize;
  // An editor narrower or lower than its margins has no inner area: left inverted, its normalised
  // rectangle would shape the window over a strip that neither the client nor the frame paints.
  ViewInfo.Inner.right = std::max(ViewInfo.Inner.right, ViewInfo.Inner.left);
  ViewInfo.Inner.bottom = std::max(ViewInfo.Inner.bottom, ViewInfo.Inner.top);
  switch (ViewData->BorderStyle) {
    case xbsSingle: ViewInfo.BorderWidth = 1; break;
    case xbsThick:
    case xbsFlat:
    case xbs3D: ViewInfo.BorderWidth = 2; break;
    default: ViewInfo.BorderWidth = 0; break;
  }
}

// Moves just the sides that have an edge, so the edge flags must be set before the call. With Grow
// false it undoes an earlier growth and leads from BorderRect back to the inner area.
void TdxInplaceEditMetaClass::InflateByBorder(RECT& Rect, const TdxEditViewInfo& ViewInfo, bool Grow) {
  const int w = ViewInfo.BorderWidth;
  if (w <= 0) return;
  const int d = Grow ? w : -w;
  if (ViewInfo.LeftEdge) Rect.left -= d;
  if (ViewInfo.TopEdge) Rect.top -= d;
  if (ViewInfo.RightEdge) Rect.right += d;
  if (ViewInfo.BottomEdge) Rect.bottom += d;
}

HRGN TdxInplaceEditMetaClass::GetBorderRegion(const TdxEditViewInfo& ViewInfo) {
  // With no shadow, all four edges and a border of 2, the border fills the margin and BorderRect
  // equals Bounds, so no shaping is needed. In the other cases the caller gets a new region and
  // has to dispose of it.
  if (ViewInfo.ShadowSize == 0 && ViewInfo.BorderWidth >= 2 && ViewInfo.LeftEdge && ViewInfo.TopEdge &&
      ViewInfo.RightEdge && ViewInfo.BottomEdge)
    return nullptr;
  const RECT& b = ViewInfo.BorderRect;
  HRGN region = CreateRectRgn(b.left, b.top, b.right, b.bottom);
  if (ViewInfo.ShadowSize > 0) {
    const RECT& s = ViewInfo.ShadowRect;
    HRGN shadow = CreateRectRgn(s.left, s.top, s.right, s.bottom);
    CombineRgn(region, region, shadow, RGN_OR);
    DeleteObject(shadow);
  }
  return region;
}

void TdxInplaceEditMetaClass::CalcViewInfo(TdxEditViewData* ViewData, bool AutoSize,
                                           TdxEditViewInfo& ViewInfo) const {
  CalcBorderInfo(ViewData, ViewInfo);
  // Sizing to the content keeps the top left corner and rebuilds the far sides. Content of 50 by
  // 16 without a shadow gives Bounds of 54 by 20.
  if (AutoSize) {
    constexpr int margin = 2;
    RECT content{};
    GetContentSize(ViewData, content);
    int height;
    // With no content to measure, the width stays as given and only the height is set, from the
    // font.
    if (IsRectEmpty(&content)) {
      height = GetMinHeight(ViewData);
    } else {
      const int w = content.right - content.left;
      ViewInfo.Bounds.right = ViewInfo.Bounds.left + w + 2 * margin + ViewInfo.ShadowSize;
      ViewInfo.Inner.right = ViewInfo.Bounds.left + margin + w;
      height = content.bottom - content.top;
    }
    ViewInfo.Bounds.bottom = ViewInfo.Bounds.top + height + 2 * margin + ViewInfo.ShadowSize;
    ViewInfo.Inner.bottom = ViewInfo.Bounds.top + margin + height;
  }
  // The edges are copied before the border is grown, because InflateByBorder reads them from the
  // view info.
  ViewInfo.LeftEdge = ViewData->Edges.Contains(edgLeft);
  ViewInfo.TopEdge = ViewData->Edges.Contains(edgTop);
  ViewInfo.RightEdge = ViewData->Edges.Contains(edgRight);
  ViewInfo.BottomEdge = ViewData->Edges.Contains(edgBottom);
  ViewInfo.BorderRect = ViewInfo.Inner;
  InflateByBorder(ViewInfo.BorderRect, ViewInfo, true);
  if (ViewInfo.ShadowSize > 0) {
    ViewInfo.ShadowRect = ViewInfo.BorderRect;
    OffsetRect(&ViewInfo.ShadowRect, ViewInfo.ShadowSize, ViewInfo.ShadowSize);
  }
}

// Layout comes from ViewData->Bounds and not from the rectangle argument, so the host must set the
// bounds, in the coordinates of DC, before the call.
void TdxInplaceEditMetaClass::Draw(HDC DC, const RECT&, HRGN ClipRegion, TdxEditViewData* ViewData) const {
  TdxEditViewInfo info;
  CalcViewInfo(ViewData, false, info);
  DrawBorder(DC, info, ViewData);
  DrawContent(DC, info.Inner, false, ViewData);
  if (!ClipRegion) return;
  HRGN cell = GetBorderRegion(info);
  // A null region means the whole cell here, and it has to become a real one before it can be
  // subtracted.
  if (!cell) cell = CreateRectRgn(info.BorderRect.left, info.BorderRect.top, info.BorderRect.right,
                                  info.BorderRect.bottom);
  // With the cell and its shadow taken out, a later fill through ClipRegion does not paint over
  // them.
  CombineRgn(ClipRegion, ClipRegion, cell, RGN_DIFF);
  DeleteObject(cell);
}

void TdxInplaceEditMetaClass::DrawBorder(HDC DC, const TdxEditViewInfo& ViewInfo,
                                         TdxEditViewData* ViewData) const {
  if (ViewData->BorderStyle != xbsNone) {
    RECT r = ViewInfo.BorderRect;
    const UINT edges = EdgeFlags(ViewInfo);
    switch (ViewData->BorderStyle) {
      case xbsSingle:
      case xbsThick: FillSolidStrips(DC, ViewInfo, ViewData->BorderColor); break;
      case xbsFlat:
        // BF_ADJUST shrinks r by the edge just drawn, so the second call draws the inner, flat
        // line inside the first one. EDGE_SUNKEN below draws both lines in a single call and needs
        // no adjustment.
        DrawEdge(DC, &r, BDR_SUNKENOUTER, edges | BF_ADJUST);
        DrawEdge(DC, &r, BDR_SUNKENINNER, edges | BF_FLAT);
        break;
      case xbs3D: DrawEdge(DC, &r, EDGE_SUNKEN, edges); break;
      default: break;
    }
  }
  // Outside the border test, since an editor without a border can still have a shadow.
  if (ViewData->Shadow) FillShadowStrips(DC, ViewInfo.ShadowRect, ViewInfo.ShadowSize, dxShadowBrush());
}

bool TdxInplaceEditMetaClass::DrawContent(HDC DC, const RECT& Rect, bool, TdxEditViewData* ViewData) const {
  if (!ViewData->MeasureOnly) FillRect(DC, &Rect, ViewData->Brush);
  return true;
}

// A result of crDefault means the class has no cursor of its own to impose, and WMSetCursor then
// leaves the choice to the window. A class without a text field answers with the arrow instead.
TCursor TdxInplaceEditMetaClass::GetCursorAt(int, int, TdxEditViewData* ViewData) const {
  if (ViewData->Cursor != crDefault) return ViewData->Cursor;
  return IsEditClass() ? crDefault : crArrow;
}

int TdxInplaceEditMetaClass::GetMinHeight(TdxEditViewData* ViewData) const {
  // The screen DC is enough for measuring, so no window is needed and a class can answer without
  // an instance. The old font goes back in before the DC is released.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, ViewData->Font ? static_cast<HGDIOBJ>(ViewData->Font) : GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // With a text height of 16 and a system border of 1, an in-place class gets 19 and a stand-alone
  // one 20. CalcViewInfo adds the margins and the shadow on top.
  return IsInplace() ? tm.tmHeight + 3 : tm.tmHeight + 2 * GetSystemMetrics(SM_CYBORDER) + 2;
}

// The empty rectangle tells CalcViewInfo to fall back on GetMinHeight. A family that sizes to its
// content overrides this.
void TdxInplaceEditMetaClass::GetContentSize(TdxEditViewData*, RECT& Rect) const { Rect = RECT{}; }

std::unique_ptr<TdxEditViewData> TdxInplaceEditMetaClass::CreateViewDataObject() const {
  return std::make_unique<TdxEditViewData>();
}

std::unique_ptr<TdxEditStyle> TdxInplaceEditMetaClass::CreateStandAloneStyle(TdxInplaceEdit* Editor) const {
  auto style = std::make_unique<TdxEditStyle>(Editor);
  style->LinkDefaultController();
  return style;
}

// --- The live editor ---

std::unique_ptr<TdxEditViewData> TdxInplaceEdit::CreateViewData(bool FromDefinition) {
  // The class reference makes the object, so a family gets its own view data type, while this
  // method fills the part they share.
  auto v = class_->CreateViewDataObject();
  v->Enabled = Enabled();
  v->Focused = IsFocused();
  v->Selected = IsDrawnSelected();
  v->BorderColor = style_->BorderColor();
  v->BorderStyle = style_->BorderStyle();
  // The order matters from here: Selected decides the border, and the raised border decides the
  // default button style below.
  if (v->Selected && style_->HotTrack()) v->BorderStyle = RaisedBorder(v->BorderStyle);
  v->ButtonStyle = style_->ButtonStyle();
  if (v->ButtonStyle == btsDefault) v->ButtonStyle = ButtonStyleForBorder(v->BorderStyle);
  const TdxEditButtonTransparence t = style_->ButtonTransparence();
  // With ebtInactive the buttons are transparent only until the editor is drawn selected.
  v->ButtonTransparent = t == ebtAlways || (t == ebtInactive && !v->Selected);
  v->Edges = style_->Edges();
  v->Shadow = style_->Shadow();
  v->Transparent = transparent_ && !v->Focused;
  // The bounds start at zero, which suits a window DC, as PaintNonClient uses. Code that knows a
  // newer size replaces them, as WMNCCalcSize does.
  v->Bounds = RECT{0, 0, Width(), Height()};
  v->TextOffsets = textOffsets_;
  v->VertAlignment = dxVertTop;
  v->Font = Font()->Handle();
  if (v->Enabled) {
    v->Brush = Brush()->Handle();
    v->BkColor = Color();
    v->TextColor = Font()->Color();
  } else {
    // A disabled editor gives up its own colours for the button face and shadow. A system brush is
    // shared and must not be deleted.
    v->Brush = GetSysColorBrush(COLOR_BTNFACE);
    v->BkColor = clBtnFace;
    v->TextColor = clBtnShadow;
  }
  v->Alignment = alignment_;
  v->IsEditClass = IsEditClass();
  v->DataLength = 0;
  // The value is read through the virtual method, so a descendant decides what is shown and
  // whether FromDefinition matters.
  GetEditValue(v->Data, FromDefinition);
  v->Cursor = Cursor();
  return v;
}

// Paints only the client area, in client coordinates. The border belongs to the non-client area
// and comes from PaintNonClient.
void TdxInplaceEdit::PaintLive(HDC DC) {
  TdxViewDataPtr viewData = CreateViewData(false);
  RECT client;
  GetClientRect(Handle(), &client);
  // An editor is painted as a live window when it is active or does not ask for the cell look,
  // which by default means that it is enabled. A text field at design time is painted as a cell in
  // either case.
  const bool paintsAsWindow = (active_ || !PaintsInactiveAsCell()) && !(IsEditClass() && IsDesigning());
  if (client.right > 0) class_->DrawContent(DC, client, paintsAsWindow, viewData.get());
}

void TdxInplaceEdit::WMPaint(TWMPaint& Message) {
  // A paint copy asks for the picture of a cell in a foreign DC, so the border and content are
  // drawn together through the class and the window's own painting is bypassed.
  if (ControlState().Contains(csPaintCopy) && Message.DC()) {
    TdxViewDataPtr viewData = CreateViewData(false);
    class_->Draw(Message.DC(), viewData->Bounds, nullptr, viewData.get());
    return;
  }
  const bool paintsAsWindow = (active_ || !PaintsInactiveAsCell()) && !(IsEditClass() && IsDesigning());
  if (paintsAsWindow && IsEditClass()) {
    // The edit window paints its text; the class adds nothing over a live text field.
    inherited::Dispatch(Message);
    return;
  }
  PAINTSTRUCT ps;
  // A DC that came with the message belongs to the sender, so BeginPaint and EndPaint are called
  // as a pair only when there is none.
  HDC dc = Message.DC() ? Message.DC() : BeginPaint(Handle(), &ps);
  PaintLive(dc);
  if (!Message.DC()) EndPaint(Handle(), &ps);
}

void TdxInplaceEdit::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  // An enabled text field lets its window erase the background. For the rest the erase is reported
  // as done, because DrawContent fills the area itself and erasing first would flicker.
  if (IsEditClass() && Enabled())
    inherited::Dispatch(Message);
  else
    Message.Result = 1;
}

void TdxInplaceEdit::WMNCCalcSize(TMessage& Message) {
  auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam);
  // On entry this is the proposed window rectangle, and on return the client rectangle. It is the
  // first member of the structure, so the same access also works when the message carries a plain
  // RECT.
  RECT& r = params->rgrc[0];
  TdxViewDataPtr viewData = CreateViewData(false);
  // The size is taken from the message, since Width and Height may still hold the old one while
  // the window is being resized.
  viewData->Bounds = RECT{0, 0, r.right - r.left, r.bottom - r.top};
  TdxEditViewInfo info;
  class_->CalcViewInfo(viewData.get(), false, info);
  // Only the distances between Bounds and Inner are applied, as the message has its own origin. A
  // window of 100 by 20 gets a client area of 96 by 16, or 94 by 14 with a shadow, whatever the
  // border style.
  r.left += info.Inner.left - info.Bounds.left;
  r.top += info.Inner.top - info.Bounds.top;
  r.right -= info.Bounds.right - info.Inner.right;
  r.bottom -= info.Bounds.bottom - info.Inner.bottom;
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  // The window's scroll bars (a memo's) lie inside the border, where there is room for them: left
  // outside the client area's inner rectangle, they would be drawn over the border and past the window.
  const LONG style = GetWindowLong(WindowHandle(), GWL_STYLE);
  if ((style & WS_VSCROLL) && r.right - r.left >= GetSystemMetrics(SM_CXVSCROLL))
    r.right -= GetSystemMetrics(SM_CXVSCROLL);
  if ((style & WS_HSCROLL) && r.bottom - r.top >= GetSystemMetrics(SM_CYHSCROLL))
    r.bottom -= GetSystemMetrics(SM_CYHSCROLL);
  Message.Result = 0;
}

void TdxInplaceEdit::WMNCPaint(TMessage& Message) {
  // The scroll bars are painted the window's own way, the border around them.
  if (GetWindowLong(WindowHandle(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) inherited::Dispatch(Message);
  // The border comes last, so that the window's own non-client painting cannot cover it.
  PaintNonClient();
}

void TdxInplaceEdit::PaintNonClient() {
  // Without a window there is nothing to paint, and asking for Handle could create one.
  if (!HandleAllocated()) return;
  TdxViewDataPtr viewData = CreateViewData(false);
  TdxEditViewInfo info;
  class_->CalcViewInfo(viewData.get(), false, info);
  HDC dc = GetWindowDC(Handle());
  // The margin between border and client area takes the editor's colour.
  RECT client = info.Inner;
  // The region is the whole window less the inner area, so the fill leaves the client area alone.
  HRGN outside = CreateRectRgn(info.Bounds.left, info.Bounds.top, info.Bounds.right, info.Bounds.bottom);
  HRGN inner = CreateRectRgn(client.left, client.top, client.right, client.bottom);
  CombineRgn(outside, outside, inner, RGN_DIFF);
  if (!viewData->Transparent) FillRgn(dc, outside, viewData->Brush);
  DeleteObject(inner);
  DeleteObject(outside);
  // Drawn after the fill, which covers the whole band around the client area and would wipe out
  // the border.
  class_->DrawBorder(dc, info, viewData.get());
  const LONG style = GetWindowLong(Handle(), GWL_STYLE);
  // Two scroll bars leave a square at the bottom right that neither of them paints. Shrinking
  // BorderRect by the border gives the inner area, and the square is measured back from its
  // corner.
  if ((style & WS_HSCROLL) && (style & WS_VSCROLL)) {
    RECT corner = info.BorderRect;
    TdxInplaceEditMetaClass::InflateByBorder(corner, info, false);
    corner.left = corner.right - GetSystemMetrics(SM_CXVSCROLL);
    corner.top = corner.bottom - GetSystemMetrics(SM_CYHSCROLL);
    FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
  }
  ReleaseDC(Handle(), dc);
}

void TdxInplaceEdit::WMSetCursor(TMessage& Message) {
  // Over the border and the scroll bars the default handling chooses the cursor.
  if (LOWORD(Message.LParam) == HTCLIENT) {
    POINT p;
    // The message carries no position, so the pointer is asked for and brought into client
    // coordinates for GetCursorAt.
    GetCursorPos(&p);
    p = ScreenToClient(p);
    TdxViewDataPtr viewData = CreateViewData(false);
    TCursor cursor = class_->GetCursorAt(p.x, p.y, viewData.get());
    if (cursor != crDefault) {
      ::SetCursor(Screen->Cursors(cursor));
      // A nonzero result ends the processing; otherwise the cursor just set could be replaced.
      Message.Result = 1;
      return;
    }
  }
  inherited::Dispatch(Message);
}
