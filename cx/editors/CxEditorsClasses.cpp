// The library's component classes that no module of its own registers: a form resource may name
// any of them, and a control written on its own is read back by its class name.
#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxEditListBox.h"
#include "cx/editors/cxEditPopupWindow.h"
#include "cx/editors/cxEditStyle.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxPopupEdit.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "platform/classes/ClassRegistry.h"

void RegisterCxEditorsClasses() {
  RegisterClasses({TcxCheckBox::StaticClass(), TcxComboBox::StaticClass(), TcxComboBoxListBox::StaticClass(),
                   TcxComboBoxPopupWindow::StaticClass(), TcxCustomCheckBox::StaticClass(),
                   TcxCustomEditListBox::StaticClass(), TcxCustomEditPopupWindow::StaticClass(),
                   TcxCustomInnerMemo::StaticClass(), TcxCustomInnerTextEdit::StaticClass(),
                   TcxCustomMemo::StaticClass(), TcxCustomPopupEdit::StaticClass(),
                   TcxCustomSpinEdit::StaticClass(), TcxEditStyleController::StaticClass(),
                   TcxMaskEdit::StaticClass(), TcxMemo::StaticClass(), TcxPopupEdit::StaticClass(),
                   TcxPopupEditPopupWindow::StaticClass(), TcxSpinEdit::StaticClass(),
                   TcxTextEdit::StaticClass()});
}
