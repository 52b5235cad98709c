// The library's component classes that no module of its own registers: a form resource may name
// any of them, and a control written on its own is read back by its class name.
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Grids.h"

void RegisterFormsClasses() {
  RegisterClasses({TApplication::StaticClass(), TBoundLabel::StaticClass(), TCustomGrid::StaticClass(),
                   TInplaceEdit::StaticClass(), TScreen::StaticClass()});
}
