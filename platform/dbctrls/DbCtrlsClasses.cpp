// The library's component classes that no module of its own registers: a form resource may name
// any of them, and a control written on its own is read back by its class name.
#include "platform/classes/ClassRegistry.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/dbctrls/DBGrids.h"
#include "platform/dbctrls/DBLookup.h"

void RegisterDbCtrlsClasses() {
  RegisterClasses({TCustomDBGrid::StaticClass(), TDBGrid::StaticClass(), TDBLookupListBox::StaticClass(),
                   TDBNavigator::StaticClass(), TDBText::StaticClass(), TPopupDataList::StaticClass()});
}
