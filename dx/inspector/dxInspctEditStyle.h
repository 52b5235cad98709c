// The style defaults the inspector's in-place editors take from their inspector.
#pragma once

#include "dx/editors/dxEditStyles.h"

// Supplies fixed border, edge, shadow and hot-track defaults for in-place editors, while the
// border and button styles are worked out from the inspector's current look on each call.
class TCustomdxInspector;

class TdxInspectorEditStyle : public TdxEditStyle {
  TRENVIK_CLASS(TdxInspectorEditStyle, TdxEditStyle);

 public:
  TdxInspectorEditStyle(TdxInplaceEdit* Editor, TCustomdxInspector* Inspector)
      : TdxEditStyle(Editor), inspector_(Inspector) {}
  TColor GetDefaultBorderColor() const override { return clWindowFrame; }
  TdxEditBorderStyle GetDefaultBorderStyle() const override;
  TdxEditButtonViewStyle GetDefaultButtonStyle() const override;
  TdxEditButtonTransparence GetDefaultButtonTransparence() const override { return ebtNone; }
  TdxEditEdges GetDefaultEdges() const override { return dxAllEdges; }
  bool GetDefaultHotTrack() const override { return false; }
  bool GetDefaultShadow() const override { return false; }

 private:
  // Not owned. It is read without a null check, so the inspector must outlive the style.
  TCustomdxInspector* inspector_;
};
