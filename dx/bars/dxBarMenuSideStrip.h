// The side strip of a drop-down menu: a band at the menu's left that the menu's owner (a popup menu
// or a sub item) paints itself, the links standing to its right.
#pragma once

#include <algorithm>
#include <functional>

#include "dx/bars/dxBarServices.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/WinDef.h"

class TCanvas;

using TdxBarPaintSubMenuBarEvent = std::function<void(TObject* Sender, TCanvas* Canvas, const RECT& R)>;

class TdxBarMenuSideStrip {
 public:
  virtual ~TdxBarMenuSideStrip() = default;

  // The strip's width; 0 is no strip. Kept to a window's largest width, so that the menu's width
  // cannot overflow whatever a form file gives.
  int BarSize() const { return barSize_; }
  void SetBarSize(int Value) { barSize_ = std::clamp(Value, 0, kLargestBarExtent); }
  // The menu window calls it to paint the strip at R of its canvas: fires OnPaintBar.
  virtual void DoPaintBar(TCanvas* Canvas, const RECT& R) = 0;

  TdxBarPaintSubMenuBarEvent OnPaintBar;

 private:
  int barSize_ = 0;
};
