// The library's component classes that no module of its own registers: a form resource may name
// any of them, and a control written on its own is read back by its class name.
#include "dx/inspector/dxDBInspRwLookup.h"
#include "dx/inspector/dxInspRw.h"
#include "dx/inspector/dxInspRwBlob.h"
#include "dx/inspector/dxInspRwButton.h"
#include "dx/inspector/dxInspRwCalc.h"
#include "dx/inspector/dxInspRwCheck.h"
#include "dx/inspector/dxInspRwCurrency.h"
#include "dx/inspector/dxInspRwDate.h"
#include "dx/inspector/dxInspRwGraphic.h"
#include "dx/inspector/dxInspRwHyperLink.h"
#include "dx/inspector/dxInspRwImage.h"
#include "dx/inspector/dxInspRwMRU.h"
#include "dx/inspector/dxInspRwPick.h"
#include "dx/inspector/dxInspRwPopup.h"
#include "dx/inspector/dxInspRwSpin.h"
#include "platform/classes/ClassRegistry.h"

void RegisterDxInspectorClasses() {
  RegisterClasses({TdxInspectorBlobEdit::StaticClass(), TdxInspectorButtonEdit::StaticClass(),
                   TdxInspectorCalcEdit::StaticClass(), TdxInspectorCheckEdit::StaticClass(),
                   TdxInspectorCurrencyEdit::StaticClass(), TdxInspectorDateEdit::StaticClass(),
                   TdxInspectorGraphicEdit::StaticClass(), TdxInspectorHyperLinkEdit::StaticClass(),
                   TdxInspectorImageEdit::StaticClass(), TdxInspectorLookupEdit::StaticClass(),
                   TdxInspectorMRUEdit::StaticClass(), TdxInspectorMaskEdit::StaticClass(),
                   TdxInspectorMemoEdit::StaticClass(), TdxInspectorPickEdit::StaticClass(),
                   TdxInspectorPopupEdit::StaticClass(), TdxInspectorSpinEdit::StaticClass(),
                   TdxInspectorTimeEdit::StaticClass()});
}
