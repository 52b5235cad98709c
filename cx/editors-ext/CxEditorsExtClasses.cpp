// The library's component classes that no module of its own registers: a form resource may name
// any of them, and a control written on its own is read back by its class name.
#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCalendar.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/cxDBLookupEdit.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors-ext/cxImage.h"
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/cxLookupDBGrid.h"
#include "cx/editors-ext/cxLookupEdit.h"
#include "cx/editors-ext/cxLookupGrid.h"
#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "platform/classes/ClassRegistry.h"

void RegisterCxEditorsExtClasses() {
  // The list takes in more than the classes placed on forms. The TcxCustom bases are registered
  // beside their descendants, and some, such as TcxCustomLookupGrid, appear without one. Parts
  // that editors create for themselves, such as TcxPopupMemo and TMonthListBox, are named as well.
  // StaticClass() gives the descriptor without creating an instance.
  RegisterClasses({TMonthListBox::StaticClass(),
                   TcxBlobEdit::StaticClass(),
                   TcxButtonEdit::StaticClass(),
                   TcxCalcEdit::StaticClass(),
                   TcxCurrencyEdit::StaticClass(),
                   TcxCustomBlobEdit::StaticClass(),
                   TcxCustomButtonEdit::StaticClass(),
                   TcxCustomCalcEdit::StaticClass(),
                   TcxCustomCalculator::StaticClass(),
                   TcxCustomCalendar::StaticClass(),
                   TcxCustomCurrencyEdit::StaticClass(),
                   TcxCustomDBLookupEdit::StaticClass(),
                   TcxCustomDateEdit::StaticClass(),
                   TcxCustomHyperLinkEdit::StaticClass(),
                   TcxCustomImage::StaticClass(),
                   TcxCustomImageComboBox::StaticClass(),
                   TcxCustomLookupComboBox::StaticClass(),
                   TcxCustomLookupDBGrid::StaticClass(),
                   TcxCustomLookupEdit::StaticClass(),
                   TcxCustomLookupGrid::StaticClass(),
                   TcxCustomMRUEdit::StaticClass(),
                   TcxCustomRadioGroup::StaticClass(),
                   TcxCustomRadioGroupButton::StaticClass(),
                   TcxCustomTimeEdit::StaticClass(),
                   TcxDateEdit::StaticClass(),
                   TcxHyperLinkEdit::StaticClass(),
                   TcxImage::StaticClass(),
                   TcxImageComboBox::StaticClass(),
                   TcxImageComboBoxListBox::StaticClass(),
                   TcxLookupComboBox::StaticClass(),
                   TcxLookupDBGrid::StaticClass(),
                   TcxMRUEdit::StaticClass(),
                   TcxPopupCalculator::StaticClass(),
                   TcxPopupImage::StaticClass(),
                   TcxPopupMemo::StaticClass(),
                   TcxPopupCalendar::StaticClass(),
                   TcxRadioGroup::StaticClass(),
                   TcxTimeEdit::StaticClass()});
}
