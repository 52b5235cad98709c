// "&Reset Toolbar" and "&Customize..." in "&Add or Remove Buttons": a cell as wide as the entries'
// check cells keeps their captions in line with the buttons above.
#pragma once

#include "dx/bars/dxBarButtonControl.h"

class TdxBarQuickCustExtButtonControl : public TdxBarButtonControl {
  TRENVIK_CLASS(TdxBarQuickCustExtButtonControl, TdxBarButtonControl);

 public:
  explicit TdxBarQuickCustExtButtonControl(TdxBarItemLink* ALink) : TdxBarButtonControl(ALink) {}

  int GetWidth() override;
  void Paint(const RECT& R, int Kind) override;
};
