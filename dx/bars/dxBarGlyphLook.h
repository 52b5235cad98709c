// A bitmap glyph put on a bar window as the state of its item shows it: the pixels of its
// transparent colour (its bottom-left pixel) leave the background showing; a disabled glyph is
// embossed; in the flat look an inactive glyph is lightened and a hot one raised over its shadow.
// A glyph of one colour only is drawn whole. An image of the list takes the flat look's effects too.
#pragma once

#include "platform/rtl/WinDef.h"

class TBitmap;
class TCanvas;
class TCustomImageList;

struct TdxGlyphLook {
  bool Enabled = true;
  bool Flat = false;
  bool Hot = false;
  // Held down, checked or open.
  bool Pressed = false;
};

// Glyph scaled to Target (nearest pixel), drawn on Canvas in its look.
void DrawBarBitmapGlyph(TCanvas* Canvas, const RECT& Target, TBitmap* Glyph, const TdxGlyphLook& Look);
// An image of the list at Target's size: the list's own rendering (embossed when disabled), and in
// the flat look lightened or raised as a glyph is.
void DrawBarListImage(TCanvas* Canvas, const RECT& Target, TCustomImageList* Images, int Index,
                      const TdxGlyphLook& Look);

// Whether the flat look lightens inactive glyphs (on by default; screens of 8 bits or fewer never do).
bool LightenInactiveGlyphs();
void SetLightenInactiveGlyphs(bool Value);
