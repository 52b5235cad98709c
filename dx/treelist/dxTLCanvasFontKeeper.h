// Keeps a canvas font as it was for a scope: custom-draw hooks and column fonts change it for one
// painted item, and the next item starts from the font the canvas had before.
#pragma once

#include "platform/forms/Canvas.h"
#include "platform/forms/GraphicsObjects.h"

class TCanvasFontKeeper {
 public:
  explicit TCanvasFontKeeper(TCanvas* Canvas) : canvas_(Canvas) { saved_.Assign(Canvas->Font()); }
  ~TCanvasFontKeeper() { canvas_->Font()->Assign(&saved_); }
  TCanvasFontKeeper(const TCanvasFontKeeper&) = delete;
  TCanvasFontKeeper& operator=(const TCanvasFontKeeper&) = delete;

  // The canvas font made a copy of the item's font, for a hook to change without touching the
  // item's own (published) font.
  TFont* Hand(TFont* ItemFont) {
    canvas_->Font()->Assign(ItemFont);
    return canvas_->Font();
  }

 private:
  TCanvas* canvas_;
  TFont saved_;
};
