// The change queues of the dx family's classes: the tree lists (the data grids among them) and the
// inspectors.
#include "conformance/FreeStates.h"
#include "dx/inspector/dxInspct.h"
#include "dx/treelist/dxTL.h"

void RegisterDxUpdateOpeners() {
  RegisterUpdateOpener(TCustomdxTreeList::StaticClass(), [](TComponent* Component) {
    static_cast<TCustomdxTreeList*>(Component)->BeginUpdate();
    return true;
  });
  RegisterUpdateOpener(TCustomdxInspector::StaticClass(), [](TComponent* Component) {
    static_cast<TCustomdxInspector*>(Component)->BeginUpdate();
    return true;
  });
}
