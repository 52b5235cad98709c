/*
 * Draws a bevel as one-pixel lines in two system colours, a shadow and a highlight, which trade
 * places between the lowered and raised styles. The setters store the new value and call
 * Invalidate(); Paint() then reads both fields to pick the colours and the lines. Setting a value
 * that is already held returns early and asks for no repaint.
 */
#include "platform/forms/Bevel.h"

#include "platform/classes/Published.h"

TRENVIK_PUBLISHED(TBevel) {
  // The defaults repeat the initial values of shape_ and style_, so that a property left out of a
  // form file still reads back as it was.
  P.Property("Shape", &TBevel::Shape, &TBevel::SetShape).Default(bsBox);
  P.Property("Style", &TBevel::Style, &TBevel::SetStyle).Default(bsLowered);
}

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  SetBounds(Left(), Top(), 50, 50);
}

void TBevel::SetShape(TBevelShape Value) {
  if (shape_ == Value) return;
  shape_ = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  if (style_ == Value) return;
  style_ = Value;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas* c = Canvas();
  const TColor dark = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
  const TColor light = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
  const int w = Width(), h = Height();
  if (w <= 0 || h <= 0) return;  // lines from a negative size would run outside the bevel
  auto line = [c](TColor color, int x1, int y1, int x2, int y2) {
    c->Pen()->SetColor(color);
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
  };
  c->Pen()->SetWidth(1);
  switch (shape_) {
    case bsBox:  // dark top-left, light bottom-right
      line(dark, 0, h - 1, 0, 0);
      line(dark, 0, 0, w - 1, 0);
      line(light, w - 1, 0, w - 1, h - 1);
      // LineTo() leaves out its end point, so the line runs to -1 to reach x = 0. At 50 by 50 it
      // paints pixels 49 down to 0 of row 49, over the first pixel of the dark left line.
      line(light, w - 1, h - 1, -1, h - 1);
      break;
    case bsFrame:  // two nested boxes, the inner one the other way round
      line(dark, 0, h - 2, 0, 0);
      line(dark, 0, 0, w - 2, 0);
      line(dark, w - 2, 0, w - 2, h - 2);
      line(dark, w - 2, h - 2, 0, h - 2);
      line(light, 1, h - 3, 1, 1);
      line(light, 1, 1, w - 3, 1);
      line(light, w - 1, 0, w - 1, h - 1);
      line(light, w - 1, h - 1, -1, h - 1);
      break;
    case bsTopLine:
      line(dark, 0, 0, w, 0);
      line(light, 0, 1, w, 1);
      break;
    case bsBottomLine:
      line(dark, 0, h - 2, w, h - 2);
      line(light, 0, h - 1, w, h - 1);
      break;
    case bsLeftLine:
      line(dark, 0, 0, 0, h);
      line(light, 1, 0, 1, h);
      break;
    case bsRightLine:
      line(dark, w - 2, 0, w - 2, h);
      line(light, w - 1, 0, w - 1, h);
      break;
    case bsSpacer: break;
  }
}
