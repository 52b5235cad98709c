// An entry of "&Add or Remove Buttons": a check cell showing whether the toolbar's button is shown,
// then that button as it looks in a menu.
#pragma once

#include "dx/bars/dxBarButtonControl.h"

class TdxBarQuickCustItem;

class TdxBarQuickCustItemControl : public TdxBarButtonControl {
  TRENVIK_CLASS(TdxBarQuickCustItemControl, TdxBarButtonControl);

 public:
  explicit TdxBarQuickCustItemControl(TdxBarItemLink* ALink) : TdxBarButtonControl(ALink) {}

  // The toolbar button's own caption, glyph, image, hint and short cut.
  String GetCaption() const override;
  TBitmap* GetGlyph() const override;
  int GetImageIndex() const override;
  String GetHint() const override;
  TShortCut GetShortCut() const override;
  // Left open for more changes.
  bool ClosesMenusOnClick() const override { return false; }
  int GetWidth() override;
  void Paint(const RECT& R, int Kind) override;
  void Click(bool ByMouse) override;

 private:
  TdxBarItemLink* CustomizedLink() const;
};
