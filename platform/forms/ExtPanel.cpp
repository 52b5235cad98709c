// TCustomPanel: a container with bevels and a centred caption.
#include <algorithm>

#include "platform/classes/Published.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/RectInset.h"
#include "platform/win/Windows.h"

// Paints a container from the outside in, as outer bevel, border, inner bevel, fill and caption,
// and reserves the same margin for the controls inside it. One rectangle is passed along and
// shrunk by each frame, so the order of the painting steps fixes the layout. Setters that alter
// the margin go through BevelsChanged, which realigns and repaints; those that alter only the look
// just repaint. The border style belongs to the window itself, so changing it recreates the
// window.
TRENVIK_IMPLEMENT_CLASS(TCustomPanel)

TRENVIK_PUBLISHED(TPanel) {
  P.Property("Alignment", &TPanel::Alignment, &TPanel::SetAlignment).Default(taCenter);
  P.Property("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner).Default(bvNone);
  P.Property("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter).Default(bvRaised);
  P.Property("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).Default(1);
  P.Property("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle).Default(bsNone);
  P.Property("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth).Default(0);
  P.Property("Caption", &TPanel::Caption, &TPanel::SetCaption);
  P.Property("FullRepaint", &TPanel::FullRepaint, &TPanel::SetFullRepaint).Default(true);
}

namespace {

// One-pixel frames, Width times, each inside the last: top and left in Top, bottom and right in Bottom.
// A frame wider than the rectangle ends where the rectangle does.
void Frame3D(HDC dc, RECT& r, TColor top, TColor bottom, int width) {
  // The rectangle is the caller's, so the next frame starts where this one ended. With a height of
  // 3 and a width of 5, two rounds run: the height goes 3, 1, -1 and the loop stops.
  for (int i = 0; i < width && r.left < r.right && r.top < r.bottom; ++i) {
    HBRUSH t = CreateSolidBrush(ColorToColorRef(top));
    HBRUSH b = CreateSolidBrush(ColorToColorRef(bottom));
    // The top and left strips stop one pixel short, leaving the top right and bottom left corners
    // to the bottom colour. In a 10 by 10 rectangle the top strip covers x 0 to 8 and the right
    // strip owns x 9.
    RECT edge{r.left, r.top, r.right - 1, r.top + 1};
    FillRect(dc, &edge, t);
    edge = {r.left, r.top, r.left + 1, r.bottom - 1};
    FillRect(dc, &edge, t);
    edge = {r.right - 1, r.top, r.right, r.bottom};
    FillRect(dc, &edge, b);
    edge = {r.left, r.bottom - 1, r.right, r.bottom};
    FillRect(dc, &edge, b);
    DeleteObject(t);
    DeleteObject(b);
    InflateRect(&r, -1, -1);
  }
}

// A space cut is a bevel's width of the panel's own colour: it keeps the room and draws no edge.
void BevelColors(TBevelCut bevel, TColor space, TColor& top, TColor& bottom) {
  if (bevel == bvSpace) {
    top = bottom = space;
    return;
  }
  // Light falls from the top left: a raised edge is bright there and dark opposite, and a lowered
  // one swaps the two. Callers leave out bvNone, which would come out as raised here.
  top = bevel == bvLowered ? clBtnShadow : clBtnHighlight;
  bottom = bevel == bvLowered ? clBtnHighlight : clBtnShadow;
}

}  // namespace

TRENVIK_MESSAGE_MAP(TCustomPanel) { M.On(CM_TEXTCHANGED, &TCustomPanel::CMTextChanged); }

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  // csOpaque holds because Paint covers the whole client rectangle with frames and fill.
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                                csDoubleClicks, csReplicatable});
  SetBounds(Left(), Top(), 185, 41);
  SetColor(clBtnFace);
}

void TCustomPanel::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // The caption is centred and the bevels follow the edges: only a panel told not to repaint whole
  // keeps its pixels when resized.
  if (!fullRepaint_) Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
  // The frame is part of the window's creation styles, which is why SetBorderStyle has to recreate
  // the window.
  if (borderStyle_ == bsSingle) {
    if (Ctl3D())
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
}

void TCustomPanel::AdjustClientRect(RECT& Rect) {
  inherited::AdjustClientRect(Rect);
  // Summed in 64 bits, so large widths cannot overflow an int. With both bevels on, a bevel width
  // of 2 and a border of 5, each side loses 2 + 2 + 5 = 9 pixels.
  const long long bevel =
      (bevelOuter_ != bvNone ? bevelWidth_ : 0LL) + (bevelInner_ != bvNone ? bevelWidth_ : 0LL);
  ShrinkTowardTheMiddle(Rect, panelBorderWidth_ + bevel);
}

void TCustomPanel::Paint() {
  RECT r = ClientRect();
  TCanvas* c = Canvas();
  HDC dc = c->Handle();
  TColor top, bottom;
  if (bevelOuter_ != bvNone) {
    BevelColors(bevelOuter_, Color(), top, bottom);
    Frame3D(dc, r, top, bottom, bevelWidth_);
  }
  // The border is a frame in the panel's own colour, drawn even without an inner bevel so that the
  // rectangle shrinks by the same amount as in AdjustClientRect.
  Frame3D(dc, r, Color(), Color(), panelBorderWidth_);
  if (bevelInner_ != bvNone) {
    BevelColors(bevelInner_, Color(), top, bottom);
    Frame3D(dc, r, top, bottom, bevelWidth_);
  }
  c->Brush()->SetColor(Color());
  c->Brush()->SetStyle(bsSolid);
  c->FillRect(r);
  String text = Caption();
  if (text.empty()) return;
  c->Font()->Assign(Font());
  c->Brush()->SetStyle(bsClear);
  dc = c->Handle();
  // A fixed letter gives the line height, so the caption's position does not depend on its text.
  // For a rectangle from 1 to 40 and a height of 13, the text runs from 14 to 27.
  int h = c->TextHeight(u"W");
  r.top = (r.bottom + r.top - h) / 2;
  r.bottom = r.top + h;
  UINT align = alignment_ == taLeftJustify ? DT_LEFT : alignment_ == taRightJustify ? DT_RIGHT : DT_CENTER;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToColorRef(Enabled() ? Font()->Color() : clGrayText));
  DrawText(dc, text, &r, DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE | align);
}

void TCustomPanel::BevelsChanged() {
  // Children move first, because the margin they are aligned within has changed; then the new
  // bevels are painted.
  Realign();
  Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  if (alignment_ == Value) return;
  alignment_ = Value;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
  if (bevelInner_ == Value) return;
  bevelInner_ = Value;
  BevelsChanged();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
  if (bevelOuter_ == Value) return;
  bevelOuter_ = Value;
  BevelsChanged();
}

void TCustomPanel::SetBevelWidth(TBevelWidth Value) {
  if (bevelWidth_ == Value || Value < 1) return;
  bevelWidth_ = Value;
  BevelsChanged();
}

void TCustomPanel::SetBorderWidth(int Value) {
  if (panelBorderWidth_ == Value || Value < 0) return;
  panelBorderWidth_ = Value;
  BevelsChanged();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
  if (borderStyle_ == Value) return;
  borderStyle_ = Value;
  RecreateWnd();
}

// The caption takes no room from the children, so a repaint is enough.
void TCustomPanel::CMTextChanged(TMessage&) { Invalidate(); }
