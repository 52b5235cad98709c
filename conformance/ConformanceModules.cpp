/*
 * Starts up the libraries one after another: forms and database controls first, then the dx
 * families, then the cx ones. The class-wide checks walk the classes of these libraries, so this
 * call has to come before them.
 */
#include "conformance/ConformanceModules.h"

#include "platform/dbctrls/DbCtrls.h"
#include "platform/forms/FormsModules.h"

// The families' start-ups are declared in their module files only.
void RegisterDxBarsModules();
void RegisterDxDbGridModules();
void RegisterDxDbTreeModules();
void RegisterDxInspectorModules();
void RegisterDxTreeListModules();
void RegisterDxEditorsModules();
void RegisterCxGridModules();
void RegisterCxEditorsExtModules();
void RegisterCxEditorsModules();

void RegisterConformanceModules() {
  RegisterFormsModules();
  RegisterDbCtrlsModules();
  RegisterDxEditorsModules();
  RegisterDxTreeListModules();
  RegisterDxDbGridModules();
  RegisterDxDbTreeModules();
  RegisterDxInspectorModules();
  RegisterDxBarsModules();
  RegisterCxEditorsModules();
  RegisterCxEditorsExtModules();
  RegisterCxGridModules();
}
