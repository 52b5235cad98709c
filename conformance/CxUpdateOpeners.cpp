// The change queues of the cx family's classes: an editor's properties and the grid.
#include "conformance/FreeStates.h"
#include "cx/editors/cxEdit.h"
#include "cx/grid/cxGrid.h"

void RegisterCxUpdateOpeners() {
  RegisterUpdateOpener(TcxCustomEdit::StaticClass(), [](TComponent* Component) {
    TcxCustomEditProperties* properties = static_cast<TcxCustomEdit*>(Component)->GetActiveProperties();
    if (properties) properties->BeginUpdate();
    return properties != nullptr;
  });
  RegisterUpdateOpener(TcxCustomGrid::StaticClass(), [](TComponent* Component) {
    static_cast<TcxCustomGrid*>(Component)->BeginUpdate();
    return true;
  });
}
