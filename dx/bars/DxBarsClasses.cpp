// The library's component classes that no module of its own registers: a form resource may name
// any of them, and a control written on its own is read back by its class name.
#include "dx/bars/dxBarAddGroupItems.h"
#include "dx/bars/dxBarAllCommandsListBox.h"
#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarCheckableButton.h"
#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarCustomizingPopup.h"
#include "dx/bars/dxBarDesignMenu.h"
#include "dx/bars/dxBarDropDownListBox.h"
#include "dx/bars/dxBarHint.h"
#include "dx/bars/dxBarItemAddEditor.h"
#include "dx/bars/dxBarLinksPopup.h"
#include "dx/bars/dxBarNameEditor.h"
#include "dx/bars/dxBarPopupMenuLinks.h"
#include "dx/bars/dxBarQuickCustomizing.h"
#include "dx/bars/dxBarShadow.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/dxBarSubMenuEditor.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "dx/bars/dxBarToolbarsPopup.h"
#include "platform/classes/ClassRegistry.h"

void RegisterDxBarsClasses() {
  RegisterClasses({TCustomdxBarControl::StaticClass(),    TdxBarAllCommandsListBox::StaticClass(),
                   TdxBarCheckableButton::StaticClass(),  TdxBarCommandsListBox::StaticClass(),
                   TdxBarControl::StaticClass(),          TdxBarCustomizingForm::StaticClass(),
                   TdxBarCustomizingPopup::StaticClass(), TdxBarDesignMenu::StaticClass(),
                   TdxBarDropDownListBox::StaticClass(),  TdxBarGroupItemsListBox::StaticClass(),
                   TdxBarHintWindow::StaticClass(),       TdxBarItemAddEditor::StaticClass(),
                   TdxBarLinksPopup::StaticClass(),       TdxBarNameEd::StaticClass(),
                   TdxBarQuickControl::StaticClass(),     TdxBarShadowPart::StaticClass(),
                   TdxBarSubMenuControl::StaticClass(),   TdxBarSubMenuEditor::StaticClass(),
                   TdxBarToolbarsListBox::StaticClass(),  TdxBarToolbarsPopup::StaticClass(),
                   TfrmAddGroupItems::StaticClass()});
  // The published collection items, so that checks reach their classes by name.
  RegisterClasses({TdxBar::StaticClass(), TdxBarItemLink::StaticClass(), TdxBarPopupMenuLink::StaticClass()});
}
