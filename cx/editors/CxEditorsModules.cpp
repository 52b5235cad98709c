// Start-up of the editor library's modules, in the library's module order.
#include "cx/data/cxDataUtils.h"
#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxEdit.h"
#include "cx/editors/cxEditConsts.h"
#include "cx/editors/cxFormats.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxPopupEdit.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/cxClasses.h"
#include "platform/rtl/ModuleInit.h"

namespace {

// Gives the module registry the start and finish functions of the editor library, each under a
// rank that sets its place. The resource texts come first, then the hook that lets the data layer
// read them, then the editors, which enter their properties class and a description in the shared
// list of registered edit properties. RegisterCxEditorsModules is the entry point and registers
// the layers underneath before its own modules.
void InitializeEditConsts() { RegisterCxEditConsts(); }

void FinalizeFormats() { FreeFormatController(); }

// The data layer's texts come through the same replaceable source as the editors'.
void InitializeEdit() { cxFilterResourceStringHook = &cxGetResourceString; }

// The description is fetched when this runs and not when a list is displayed, so the texts of
// InitializeEditConsts must be in place by then.
void InitializeMaskEdit() {
  GetRegisteredEditProperties()->Register(TcxMaskEditProperties::StaticClass(),
                                          cxGetResourceString(cxSEditMaskEditDescription));
}

void InitializeCheckBox() {
  GetRegisteredEditProperties()->Register(TcxCheckBoxProperties::StaticClass(),
                                          cxGetResourceString(cxSEditCheckBoxDescription));
}

void InitializeSpinEdit() {
  GetRegisteredEditProperties()->Register(TcxSpinEditProperties::StaticClass(),
                                          cxGetResourceString(cxSEditSpinEditDescription));
}

void InitializeMemo() {
  GetRegisteredEditProperties()->Register(TcxMemoProperties::StaticClass(),
                                          cxGetResourceString(cxSEditMemoDescription));
}

void InitializeTextEdit() {
  GetRegisteredEditProperties()->Register(TcxTextEditProperties::StaticClass(),
                                          cxGetResourceString(cxSEditTextEditDescription));
}

// One module registers two editors, the combo box ahead of the popup edit; swapping the calls
// would swap them in the list.
void InitializeDropDownEdit() {
  GetRegisteredEditProperties()->Register(TcxComboBoxProperties::StaticClass(),
                                          cxGetResourceString(cxSEditComboBoxDescription));
  GetRegisteredEditProperties()->Register(TcxPopupEditProperties::StaticClass(),
                                          cxGetResourceString(cxSEditPopupEditDescription));
}

// The hook is cleared last, so the data layer can still get its texts while the registry is being
// finalized. Clearing it undoes InitializeEdit.
void FinalizeEdit() {
  cxEditRegistryFinalize();
  cxFilterResourceStringHook = nullptr;
}

}  // namespace

void RegisterCxFoundationModules();
void RegisterCxDataModules();

// Every component class of the library, for streams to name (in CxEditorsClasses.cpp).
void RegisterCxEditorsClasses();

void RegisterCxEditorsModules() {
  // The editors build on these three layers, so their modules are registered ahead of the editors'
  // own.
  RegisterRtlModules();
  RegisterCxFoundationModules();
  RegisterCxDataModules();
  RegisterModule("cxEditConsts", kRankCxEditors + 0, &InitializeEditConsts, nullptr);
  RegisterModule("cxEdit", kRankCxEditors + 1, &InitializeEdit, &FinalizeEdit);
  RegisterModule("cxMaskEdit", kRankCxEditors + 2, &InitializeMaskEdit, nullptr);
  RegisterModule("cxCheckBox", kRankCxEditors + 3, &InitializeCheckBox, nullptr);
  RegisterModule("cxDropDownEdit", kRankCxEditors + 4, &InitializeDropDownEdit, nullptr);
  // The order in which the program's units start: the registered editors are listed in it.
  RegisterModule("cxMemo", kRankCxEditors + 5, &InitializeMemo, nullptr);
  RegisterModule("cxSpinEdit", kRankCxEditors + 6, &InitializeSpinEdit, nullptr);
  RegisterModule("cxTextEdit", kRankCxEditors + 7, &InitializeTextEdit, nullptr);
  // Has no start function: the format controller only needs freeing at the end.
  RegisterModule("cxFormats", kRankCxEditors + 11, nullptr, &FinalizeFormats);
  // Rank offset 999 puts the stream classes behind the other editor modules and leaves room for
  // more between 11 and it.
  RegisterModule("CxEditorsClasses", kRankCxEditors + 999, &RegisterCxEditorsClasses, nullptr);
}
