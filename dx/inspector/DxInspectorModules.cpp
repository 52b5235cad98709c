// Start-up of the property inspector's modules, in the library's module order.
#include "dx/inspector/dxDBInsp.h"
#include "dx/inspector/dxDBInspRw.h"
#include "dx/inspector/dxDBInspRwBlob.h"
#include "dx/inspector/dxDBInspRwLookup.h"
#include "dx/inspector/dxInspRwBlob.h"
#include "dx/inspector/dxInspRwButton.h"
#include "dx/inspector/dxInspRwCalc.h"
#include "dx/inspector/dxInspRwCurrency.h"
#include "dx/inspector/dxInspRwGraphic.h"
#include "dx/inspector/dxInspRwHyperLink.h"
#include "dx/inspector/dxInspRwImage.h"
#include "dx/inspector/dxInspRwMRU.h"
#include "dx/inspector/dxInspRwPopup.h"
#include "dx/inspector/dxInspRwSpin.h"
#include "dx/inspector/dxInspctComplex.h"
#include "dx/inspector/dxInspctDrag.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/ModuleInit.h"

// Lists the inspector's modules with their start-up and clean-up functions.
// RegisterDxInspectorModules first calls the editors' and data modules' registration, then hands
// over five modules of its own, each with a rank above kRankDxInspector that gives its place in
// the order. The init functions make component classes known by name, and two of them do more: one
// loads the cursors, the other fills in the default row kinds for dataset fields. Those two are
// also the ones registered with a clean-up function.
void RegisterDxEditorsModules();
void RegisterDataModules();

namespace {

// The classes form resources name.
void InitInspectorModule() {
  // The cursors loaded here are paired with FreeInspectorCursors, which is registered as this
  // module's clean-up; keep the two together when moving either.
  LoadInspectorCursors();
  RegisterClasses({TdxInspectorTextRow::StaticClass(), TdxInspectorComplexRow::StaticClass()});
}

void InitDBInspectorModule() {
  RegisterClasses({TdxDBInspector::StaticClass(), TdxInspectorDBRow::StaticClass()});
}

void InitRowKindsModule() {
  RegisterCheckRowTexts();
  RegisterClasses({TdxInspectorTextCheckRow::StaticClass(), TdxInspectorTextMaskRow::StaticClass(),
                   TdxInspectorTextSpinRow::StaticClass(), TdxInspectorTextMemoRow::StaticClass(),
                   TdxInspectorTextDateRow::StaticClass(), TdxInspectorTextTimeRow::StaticClass(),
                   TdxInspectorTextButtonRow::StaticClass(), TdxInspectorTextCalcRow::StaticClass(),
                   TdxInspectorTextPickRow::StaticClass(), TdxInspectorTextMRURow::StaticClass(),
                   TdxInspectorTextCurrencyRow::StaticClass(), TdxInspectorTextHyperLinkRow::StaticClass(),
                   TdxInspectorTextImageRow::StaticClass(), TdxInspectorTextBlobRow::StaticClass(),
                   TdxInspectorTextPopupRow::StaticClass(), TdxInspectorTextGraphicRow::StaticClass()});
}

void InitDBRowKindsModule() {
  RegisterClasses({TdxInspectorDBCheckRow::StaticClass(), TdxInspectorDBSpinRow::StaticClass(),
                   TdxInspectorDBMaskRow::StaticClass(), TdxInspectorDBMemoRow::StaticClass(),
                   TdxInspectorDBDateRow::StaticClass(), TdxInspectorDBTimeRow::StaticClass(),
                   TdxInspectorLookupRow::StaticClass(), TdxInspectorDBCalcRow::StaticClass(),
                   TdxInspectorDBButtonRow::StaticClass(), TdxInspectorDBPickRow::StaticClass(),
                   TdxInspectorBlobRow::StaticClass(), TdxInspectorDBImageRow::StaticClass(),
                   TdxInspectorDBCurrencyRow::StaticClass(), TdxInspectorDBHyperLinkRow::StaticClass(),
                   TdxInspectorDBPopupRow::StaticClass(), TdxInspectorDBMRURow::StaticClass(),
                   TdxInspectorDBGraphicRow::StaticClass()});
  // Naming the classes above does not tie them to field types. GetRowClassForField picks from a
  // separate table in dxDBInsp.cpp, where entries start at priority 0.
  RegisterDefaultDBRowKinds();
}

}  // namespace

// Every component class of the library, for streams to name (in DxInspectorClasses.cpp).
void RegisterDxInspectorClasses();

void RegisterDxInspectorModules() {
  RegisterDxEditorsModules();
  RegisterDataModules();
  RegisterModule("dxInspct", kRankDxInspector + 1, &InitInspectorModule, &FreeInspectorCursors);
  RegisterModule("dxDBInsp", kRankDxInspector + 2, &InitDBInspectorModule, nullptr);
  RegisterModule("dxInspRw", kRankDxInspector + 3, &InitRowKindsModule, nullptr);
  // ResetDBRowClasses takes the row-class table back to priority 0. Without it, a second start-up
  // would offer the same priorities again and lose, because only a strictly higher priority
  // replaces an entry.
  RegisterModule("dxDBInspRw", kRankDxInspector + 4, &InitDBRowKindsModule, &ResetDBRowClasses);
  // The offset 999 leaves a wide gap after 4, so further modules can be ranked between the row
  // kinds and this general class list without renumbering.
  RegisterModule("DxInspectorClasses", kRankDxInspector + 999, &RegisterDxInspectorClasses, nullptr);
}
