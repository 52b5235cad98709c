/*
 * Draws the program's small pictures in code and appends them to an image list. Each picture is a
 * function that paints on a canvas, and two fixed lists hold these functions in image index order.
 * Fill gives each one a fresh 16 by 16 bitmap with a fuchsia ground and adds it with fuchsia as
 * the transparent colour. Positions equal image indexes only when the list passed in starts empty.
 */
#include "app/MainGlyphs.h"

#include <functional>
#include <vector>

#include "platform/forms/Graphic.h"
#include "platform/forms/ImgList.h"

namespace {

using TGlyph = std::function<void(TCanvas* C)>;

// Pen and brush share the colour, so a shape shows no separate outline; a picture that wants a
// black edge round a white sheet resets the brush afterwards.
void Solid(TCanvas* C, TColor Colour) {
  C->Pen()->SetColor(Colour);
  C->Brush()->SetColor(Colour);
}

// Points left when Tip is less than Base: 4 and 11 give the left arrow, 11 and 4 the right one.
void Triangle(TCanvas* C, int Tip, int Base) { C->Polygon({POINT{Tip, 7}, POINT{Base, 2}, POINT{Base, 12}}); }

// The right and bottom edges are exclusive: X = 2 covers columns 2 and 3 and rows 2 to 12, the
// triangle's height.
void Bar(TCanvas* C, int X) { C->Rectangle(X, 2, X + 2, 13); }

void Funnel(TCanvas* C) {
  Solid(C, clNavy);
  C->Polygon({POINT{1, 2}, POINT{14, 2}, POINT{9, 8}, POINT{9, 13}, POINT{6, 14}, POINT{6, 8}});
}

void Cross(TCanvas* C, int X, int Y, int Size) {
  C->Pen()->SetColor(clRed);
  // The second pass, one pixel to the right, thickens both strokes.
  for (int d = 0; d < 2; ++d) {
    C->MoveTo(X + d, Y);
    C->LineTo(X + Size + d, Y + Size);
    C->MoveTo(X + Size + d, Y);
    C->LineTo(X + d, Y + Size);
  }
}

const std::vector<TGlyph>& Glyphs() {
  // An entry put in the middle would shift the image index of the pictures after it.
  static const std::vector<TGlyph> glyphs = {
      [](TCanvas* C) {
        Solid(C, clNavy);
        Bar(C, 2);
        Triangle(C, 4, 12);
      },  // first
      [](TCanvas* C) {
        Solid(C, clNavy);
        Triangle(C, 4, 11);
      },  // prior
      [](TCanvas* C) {
        Solid(C, clNavy);
        Triangle(C, 11, 4);
      },  // next
      [](TCanvas* C) {
        Solid(C, clNavy);
        Triangle(C, 11, 3);
        Bar(C, 12);
      },                // last
      [](TCanvas* C) {  // refresh
        C->Pen()->SetColor(clGreen);
        // With a clear brush the circle stays a ring.
        C->Brush()->SetStyle(bsClear);
        C->Ellipse(2, 2, 14, 14);
        Solid(C, clGreen);
        C->Polygon({POINT{10, 0}, POINT{14, 3}, POINT{10, 6}});
      },
      [](TCanvas* C) {
        Solid(C, clGreen);
        C->Rectangle(6, 2, 10, 14);
        C->Rectangle(2, 6, 14, 10);
      },                                      // add
      [](TCanvas* C) { Cross(C, 3, 3, 9); },  // delete
      [](TCanvas* C) {                        // card
        Solid(C, clBlack);
        C->Brush()->SetColor(clWhite);
        C->Rectangle(2, 1, 14, 15);
        for (int y : {4, 7, 10}) {
          C->MoveTo(4, y);
          C->LineTo(12, y);
        }
      },
      [](TCanvas* C) {  // print
        Solid(C, clBlack);
        C->Brush()->SetColor(clWhite);
        C->Rectangle(4, 1, 12, 7);
        C->Brush()->SetColor(clGray);
        C->Rectangle(1, 7, 15, 13);
      },
      [](TCanvas* C) {  // duplicates
        Solid(C, clBlack);
        C->Brush()->SetColor(clWhite);
        C->Rectangle(1, 1, 10, 11);
        C->Rectangle(6, 5, 15, 15);
      },
      [](TCanvas* C) { Funnel(C); },  // set filter
      [](TCanvas* C) {
        Funnel(C);
        Cross(C, 8, 8, 6);
      },  // remove filter
  };
  return glyphs;
}

// A building: a body of the state (navy) or of a municipality (maroon).
void Building(TCanvas* C, TColor Colour) {
  Solid(C, Colour);
  C->Polygon({POINT{1, 6}, POINT{8, 1}, POINT{15, 6}});
  C->Rectangle(1, 13, 15, 15);
  for (int x : {3, 7, 11}) C->Rectangle(x, 7, x + 2, 13);
}

const std::vector<TGlyph>& NodeKindGlyphs() {
  // The first entry draws nothing and so comes out fully transparent, but it must stay to keep the
  // state body at index 1.
  static const std::vector<TGlyph> glyphs = {
      [](TCanvas*) {},                            // no kind
      [](TCanvas* C) { Building(C, clNavy); },    // state body
      [](TCanvas* C) { Building(C, clMaroon); },  // municipal body
      [](TCanvas* C) {                            // territory: a green map field with a pin
        Solid(C, clGreen);
        C->Polygon({POINT{1, 4}, POINT{6, 2}, POINT{10, 4}, POINT{15, 2}, POINT{15, 13}, POINT{10, 15},
                    POINT{6, 13}, POINT{1, 15}});
        Solid(C, clRed);
        C->Ellipse(6, 5, 11, 10);
      },
      [](TCanvas* C) {  // other: a grey sheet
        Solid(C, clGray);
        C->Brush()->SetColor(clSilver);
        C->Rectangle(3, 1, 13, 15);
      },
  };
  return glyphs;
}

void Fill(TCustomImageList* Images, const std::vector<TGlyph>& Glyphs) {
  for (const TGlyph& draw : Glyphs) {
    TBitmap bitmap;
    bitmap.SetSize(16, 16);
    TCanvas* c = bitmap.Canvas();
    // A glyph that drew in fuchsia itself would get holes there.
    c->Brush()->SetColor(clFuchsia);
    c->FillRect(RECT{0, 0, 16, 16});
    draw(c);
    Images->AddMasked(&bitmap, clFuchsia);
  }
}

}  // namespace

// A second call on the same list would append the whole set again.
void FillMainWindowGlyphs(TCustomImageList* Images) { Fill(Images, Glyphs()); }

void FillNodeKindGlyphs(TCustomImageList* Images) { Fill(Images, NodeKindGlyphs()); }
