// The library's component classes that no module of its own registers: a form resource may name
// any of them, and a control written on its own is read back by its class name.
#include "cx/foundation/cxButtonGlyph.h"
#include "cx/foundation/cxControls.h"
#include "cx/foundation/cxListBox.h"
#include "cx/foundation/cxPopupWindow.h"
#include "platform/classes/ClassRegistry.h"

void RegisterCxFoundationClasses() {
  RegisterClasses({TMouseTrackingTimer::StaticClass(), TcxControlScrollBar::StaticClass(),
                   TcxCustomInnerListBox::StaticClass(), TcxCustomPopupWindow::StaticClass(),
                   TcxFreeNotificator::StaticClass(), TcxGlyphList::StaticClass(),
                   TcxInnerListBox::StaticClass(), TcxPopupWindow::StaticClass(),
                   TcxSizeGrip::StaticClass()});
}
