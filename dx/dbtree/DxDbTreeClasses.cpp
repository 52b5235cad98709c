// The library's component classes that no module of its own registers: a form resource may name
// any of them, and a control written on its own is read back by its class name.
#include "dx/dbtree/dxdbtrel.h"
#include "platform/classes/ClassRegistry.h"

void RegisterDxDbTreeClasses() { RegisterClasses({TPopupDBTreeView::StaticClass()}); }
