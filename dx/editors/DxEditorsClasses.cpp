// The library's component classes that no module of its own registers: a form resource may name
// any of them, and a control written on its own is read back by its class name.
#include "dx/editors/dxBlobEdit.h"
#include "dx/editors/dxBlobPopup.h"
#include "dx/editors/dxButtonEdit.h"
#include "dx/editors/dxCalculator.h"
#include "dx/editors/dxCalendar.h"
#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxCurrencyEdit.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxDropDownEdit.h"
#include "dx/editors/dxEditStyles.h"
#include "dx/editors/dxGraphicEdit.h"
#include "dx/editors/dxHyperLinkEdit.h"
#include "dx/editors/dxImageEdit.h"
#include "dx/editors/dxInplacePopup.h"
#include "dx/editors/dxLookupEdit.h"
#include "dx/editors/dxMRUEdit.h"
#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/dxMemoEdit.h"
#include "dx/editors/dxMonthListBox.h"
#include "dx/editors/dxPickEdit.h"
#include "dx/editors/dxPopupEdit.h"
#include "dx/editors/dxPopupListBox.h"
#include "dx/editors/dxPopupToolBar.h"
#include "dx/editors/dxSpinEdit.h"
#include "dx/editors/dxTextEdit.h"
#include "dx/editors/dxTimeEdit.h"
#include "platform/classes/ClassRegistry.h"

// Runs as a start-up module of its own, put on the list by RegisterDxEditorsModules with the
// highest rank there, after the editor modules. It has no finalizer. The check edit and the two
// style controllers are absent because InitExEditorsModule registers them. Forms that name one of
// the classes below can be read only once this has run.
void RegisterDxEditorsClasses() {
  // A new component class has to be added here unless its own module registers it. A misspelt
  // entry fails to compile, but a forgotten one shows up only at run time, when a stream names the
  // class and the lookup does not find it. The list holds the in-place editors together with the
  // pop-up windows and list boxes they open. Entries are in alphabetical order, which makes a gap
  // easier to spot.
  RegisterClasses({TAMonthListBox::StaticClass(),         TCustomdxBlobPopup::StaticClass(),
                   TCustomdxCalculator::StaticClass(),    TCustomdxCalendar::StaticClass(),
                   TCustomdxPopupListBox::StaticClass(),  TCustomdxPopupPickListBox::StaticClass(),
                   TPopupDBLookupListBox::StaticClass(),  TdxContainerHintWindow::StaticClass(),
                   TdxGridDatePopup::StaticClass(),       TdxInplaceBlobEdit::StaticClass(),
                   TdxInplaceButtonEdit::StaticClass(),   TdxInplaceCalcEdit::StaticClass(),
                   TdxInplaceCheckEdit::StaticClass(),    TdxInplaceCurrencyEdit::StaticClass(),
                   TdxInplaceDateEdit::StaticClass(),     TdxInplaceDropDownEdit::StaticClass(),
                   TdxInplaceGraphicEdit::StaticClass(),  TdxInplaceHyperLinkEdit::StaticClass(),
                   TdxInplaceImageEdit::StaticClass(),    TdxInplaceLookupEdit::StaticClass(),
                   TdxInplaceMRUEdit::StaticClass(),      TdxInplaceMaskEdit::StaticClass(),
                   TdxInplaceMemoEdit::StaticClass(),     TdxInplacePickEdit::StaticClass(),
                   TdxInplacePopupControl::StaticClass(), TdxInplacePopupEdit::StaticClass(),
                   TdxInplaceSpinEdit::StaticClass(),     TdxInplaceTextEdit::StaticClass(),
                   TdxInplaceTimeEdit::StaticClass(),     TdxPopupCalculator::StaticClass(),
                   TdxPopupEditForm::StaticClass(),       TdxPopupImageListBox::StaticClass(),
                   TdxPopupPickListBox::StaticClass(),    TdxPopupToolBar::StaticClass()});
  // The published sub-objects and collection items, so that checks reach their classes by name.
  RegisterClasses(
      {TdxEditStyle::StaticClass(), TdxEditButton::StaticClass(), TdxPopupToolBarWindow::StaticClass()});
}
