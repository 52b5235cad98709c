// Test support: a cx control with a border and both of its own scroll bars shown over a plain
// client area, for checks that compare what it paints.
#pragma once

#include "cx/foundation/cxControls.h"

class TBorderedScrollingControl : public TcxControl {
 public:
  explicit TBorderedScrollingControl(TComponent* AOwner) : TcxControl(AOwner) { SetBorderStyle(cxcbsDefault); }
  void InitScrollBarsParameters() override {
    SetScrollBarInfo(sbHorizontal, 0, 199, 1, 50, 30, true, true);
    SetScrollBarInfo(sbVertical, 0, 99, 1, 10, 20, true, true);
  }

 protected:
  void Paint() override {
    TcxControl::Paint();
    Canvas()->SetBrushColor(clWindow);
    Canvas()->FillRect(GetClientBounds());
  }
};
