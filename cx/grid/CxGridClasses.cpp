// The library's component classes that no module of its own registers: a form resource may name
// any of them, and a control written on its own is read back by its class name.
#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/cxGridCustomView.h"
#include "cx/grid/cxGridCustomizationForm.h"
#include "cx/grid/cxGridDetailsSite.h"
#include "cx/grid/cxGridFilterPopup.h"
#include "cx/grid/cxGridMasterRowViewInfo.h"
#include "platform/classes/ClassRegistry.h"

void RegisterCxGridClasses() {
  RegisterClasses({TcxCustomExtLookupComboBox::StaticClass(), TcxCustomGridDetailsSiteViewInfo::StaticClass(),
                   TcxCustomGridTableItemsListBox::StaticClass(), TcxExtLookupComboBox::StaticClass(),
                   TcxExtLookupGrid::StaticClass(), TcxGridDetailsSiteViewInfo::StaticClass(),
                   TcxGridFilterPopup::StaticClass(), TcxGridFilterPopupHolder::StaticClass(),
                   TcxGridShownDetails::StaticClass(), TcxGridSite::StaticClass(),
                   TcxGridTableColumnsListBox::StaticClass(), TcxGridTableCustomizationForm::StaticClass(),
                   TcxGridTopDetailsSiteViewInfo::StaticClass()});
}
