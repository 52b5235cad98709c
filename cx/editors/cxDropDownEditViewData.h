// The drop-down editors' view data: their drop-down button looks pressed for as long as the popup
// is open, whatever the mouse does meanwhile or however often the edit lays itself out again.
#pragma once

#include "cx/editors/cxTextEditViewInfo.h"

class TcxCustomDropDownEditViewData : public TcxCustomTextEditViewData {
  TRENVIK_CLASS(TcxCustomDropDownEditViewData, TcxCustomTextEditViewData);

 public:
  using TcxCustomTextEditViewData::TcxCustomTextEditViewData;

  // Set by the edit; a cell drawn without an edit has no popup.
  bool PopupOpen = false;

  bool IsButtonPressed(TcxCustomEditViewInfo* AViewInfo, int AButtonIndex) override;
};
