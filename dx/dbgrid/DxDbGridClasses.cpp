// The library's component classes that no module of its own registers: a form resource may name
// any of them, and a control written on its own is read back by its class name.
#include "dx/dbgrid/dxDBGridFilterDropDown.h"
#include "dx/dbgrid/dxFilterEdit.h"
#include "dx/dbgrid/dxFilterWrapper.h"
#include "dx/dbgrid/dxGrFDlg.h"
#include "platform/classes/ClassRegistry.h"

void RegisterDxDbGridClasses() {
  RegisterClasses({TCustomdxFilterDateEdit::StaticClass(), TCustomdxFilterEdit::StaticClass(),
                   TdxDBGridFilterPopupListBox::StaticClass(), TdxFilterDialogComboEdit::StaticClass(),
                   TfmCustomDialog::StaticClass(), TFilterWrapper::StaticClass()});
}
