// Start-up of the editor library's modules, in the library's module order.
#include "cx/data/cxDataUtils.h"
#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxEdit.h"
#include "cx/editors/cxEditConsts.h"
#include "cx/editors/cxEditStyle.h"
#include "cx/editors/cxFormats.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxPopupEdit.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/cxClasses.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/ModuleInit.h"

namespace {

void InitializeEditConsts() { RegisterCxEditConsts(); }

void FinalizeFormats() { FreeFormatController(); }

// The data layer's texts come through the same replaceable source as the editors'.
void InitializeEdit() {
  cxFilterResourceStringHook = &cxGetResourceString;
  RegisterClass(TcxEditStyleController::StaticClass());
}

void InitializeMaskEdit() {
  RegisterClass(TcxMaskEdit::StaticClass());
  GetRegisteredEditProperties()->Register(TcxMaskEditProperties::StaticClass(),
                                          cxGetResourceString(cxSEditMaskEditDescription));
}

void InitializeCheckBox() {
  RegisterClass(TcxCheckBox::StaticClass());
  GetRegisteredEditProperties()->Register(TcxCheckBoxProperties::StaticClass(),
                                          cxGetResourceString(cxSEditCheckBoxDescription));
}

void InitializeSpinEdit() {
  RegisterClass(TcxSpinEdit::StaticClass());
  GetRegisteredEditProperties()->Register(TcxSpinEditProperties::StaticClass(),
                                          cxGetResourceString(cxSEditSpinEditDescription));
}

void InitializeMemo() {
  RegisterClass(TcxMemo::StaticClass());
  GetRegisteredEditProperties()->Register(TcxMemoProperties::StaticClass(),
                                          cxGetResourceString(cxSEditMemoDescription));
}

void InitializeTextEdit() {
  RegisterClass(TcxTextEdit::StaticClass());
  GetRegisteredEditProperties()->Register(TcxTextEditProperties::StaticClass(),
                                          cxGetResourceString(cxSEditTextEditDescription));
}

void InitializeDropDownEdit() {
  RegisterClasses({TcxComboBox::StaticClass(), TcxPopupEdit::StaticClass()});
  GetRegisteredEditProperties()->Register(TcxComboBoxProperties::StaticClass(),
                                          cxGetResourceString(cxSEditComboBoxDescription));
  GetRegisteredEditProperties()->Register(TcxPopupEditProperties::StaticClass(),
                                          cxGetResourceString(cxSEditPopupEditDescription));
}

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
  RegisterRtlModules();
  RegisterCxFoundationModules();
  RegisterCxDataModules();
  RegisterModule("cxEditConsts", kRankCxEditors + 0, &InitializeEditConsts, nullptr);
  RegisterModule("cxEdit", kRankCxEditors + 1, &InitializeEdit, &FinalizeEdit);
  RegisterModule("cxMaskEdit", kRankCxEditors + 2, &InitializeMaskEdit, nullptr);
  RegisterModule("cxCheckBox", kRankCxEditors + 3, &InitializeCheckBox, nullptr);
  RegisterModule("cxDropDownEdit", kRankCxEditors + 4, &InitializeDropDownEdit, nullptr);
  RegisterModule("cxSpinEdit", kRankCxEditors + 5, &InitializeSpinEdit, nullptr);
  RegisterModule("cxTextEdit", kRankCxEditors + 6, &InitializeTextEdit, nullptr);
  RegisterModule("cxMemo", kRankCxEditors + 7, &InitializeMemo, nullptr);
  RegisterModule("cxFormats", kRankCxEditors + 11, nullptr, &FinalizeFormats);
  RegisterModule("CxEditorsClasses", kRankCxEditors + 999, &RegisterCxEditorsClasses, nullptr);
}
