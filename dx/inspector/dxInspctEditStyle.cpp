#include "dx/inspector/dxInspctEditStyle.h"

#include "dx/inspector/dxInspct.h"

TRENVIK_IMPLEMENT_CLASS(TdxInspectorEditStyle)

TdxEditBorderStyle TdxInspectorEditStyle::GetDefaultBorderStyle() const {
  return inspector_->PaintStyle() == ipsCategorized ? xbsFlat : xbsNone;
}

// A categorized or flat inspector has flat cells, whose buttons must not stand out of them.
TdxEditButtonViewStyle TdxInspectorEditStyle::GetDefaultButtonStyle() const {
  return inspector_->PaintStyle() == ipsCategorized || inspector_->Flat() ? btsSimple : btsFlat;
}

std::unique_ptr<TdxEditStyle> TCustomdxInspector::CreateEditStyle(TdxInplaceEdit* Editor) {
  auto style = std::make_unique<TdxInspectorEditStyle>(Editor, this);
  style->LinkDefaultController();
  return style;
}
