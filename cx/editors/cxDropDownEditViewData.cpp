/*
 * Shows the drop-down button pressed while the popup is open. The edit copies its popup state into
 * each view data it initializes, and IsButtonPressed answers from that copy.
 */
#include "cx/editors/cxDropDownEditViewData.h"

#include "cx/editors/cxDropDownEdit.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomDropDownEditViewData)

bool TcxCustomDropDownEditViewData::IsButtonPressed(TcxCustomEditViewInfo* AViewInfo, int AButtonIndex) {
  if (!PopupOpen) return false;
  auto* properties = static_cast<TcxCustomDropDownEditProperties*>(Properties());
  // AButtonIndex counts the view info's buttons, so the button's own Index is compared with the
  // one in the properties.
  return AViewInfo->Button(AButtonIndex)->Index == properties->GetDropDownButtonIndex();
}

std::unique_ptr<TcxCustomEditViewData> TcxCustomDropDownEditProperties::CreateViewData(TcxCustomEditStyle* AStyle,
                                                                                       bool AIsInplace) {
  return std::make_unique<TcxCustomDropDownEditViewData>(this, AStyle, AIsInplace);
}

void TcxCustomDropDownEdit::InitializeViewData(TcxCustomEditViewData* AViewData) {
  inherited::InitializeViewData(AViewData);
  if (auto* data = dynamic_cast<TcxCustomDropDownEditViewData*>(AViewData)) data->PopupOpen = HasPopupWindow();
}
