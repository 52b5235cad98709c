// Start-up of the specialised editors' modules, in the library's module order.
#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxDBEditRepository.h"
#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/cxEditDBRegisteredRepositoryItems.h"
#include "cx/editors-ext/cxEditDataRegisteredRepositoryItems.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors-ext/cxImage.h"
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "platform/rtl/ModuleInit.h"

// Declared by hand here, so the signature must be kept in step with the definition. It is the
// first call below, which puts the modules of the base editors into the registry ahead of these.
void RegisterCxEditorsModules();

// Every component class of the library, for streams to name (in CxEditorsExtClasses.cpp).
void RegisterCxEditorsExtClasses();

// Each call records a name, a rank, a start-up function and a shut-down function; the functions
// are passed by address, and none of the initialisers is called here. A new module needs a rank of
// its own that places it after the modules it relies on.
void RegisterCxEditorsExtModules() {
  RegisterCxEditorsModules();
  RegisterModule("cxRadioGroup", kRankCxEditorsExt + 0, &InitializeRadioGroup, &FinalizeRadioGroup);
  RegisterModule("cxTimeEdit", kRankCxEditorsExt + 1, &InitializeTimeEdit, &FinalizeTimeEdit);
  RegisterModule("cxDateEdit", kRankCxEditorsExt + 2, &InitializeDateEdit, &FinalizeDateEdit);
  RegisterModule("cxCurrencyEdit", kRankCxEditorsExt + 3, &InitializeCurrencyEdit, &FinalizeCurrencyEdit);
  // A null last argument means that the module has nothing to undo at shut-down.
  RegisterModule("cxButtonEdit", kRankCxEditorsExt + 4, &InitializeButtonEdit, nullptr);
  RegisterModule("cxMRUEdit", kRankCxEditorsExt + 5, &InitializeMRUEdit, nullptr);
  RegisterModule("cxHyperLinkEdit", kRankCxEditorsExt + 6, &InitializeHyperLinkEdit, nullptr);
  RegisterModule("cxEditRepositoryItems", kRankCxEditorsExt + 7, &InitializeEditRepositoryItems, nullptr);
  RegisterModule("cxCalc", kRankCxEditorsExt + 8, &InitializeCalcEdit, &FinalizeCalcEdit);
  RegisterModule("cxImage", kRankCxEditorsExt + 9, &InitializeImage, &FinalizeImage);
  RegisterModule("cxBlobEdit", kRankCxEditorsExt + 10, &InitializeBlobEdit, &FinalizeBlobEdit);
  RegisterModule("cxImageComboBox", kRankCxEditorsExt + 11, &InitializeImageComboBox, &FinalizeImageComboBox);
  // The ranks jump from 11 to 20 here and to 82 further down, so the calls stay in rising order
  // while leaving numbers free between the groups.
  RegisterModule("cxDBLookupComboBox", kRankCxEditorsExt + 20, &InitializeDBLookupComboBox, nullptr);
  RegisterModule("cxDBEditRepository", kRankCxEditorsExt + 21, &InitializeDBEditRepository, nullptr);
  // The default-editor registries come after every editor and item they name.
  RegisterModule("cxEditDataRegisteredRepositoryItems", kRankCxEditorsExt + 82, &InitializeEditDataRegisteredItems,
                 &FinalizeEditDataRegisteredItems);
  RegisterModule("cxEditDBRegisteredRepositoryItems", kRankCxEditorsExt + 83, &InitializeEditDBRegisteredItems,
                 &FinalizeEditDBRegisteredItems);
  // Rank 999 puts the registration of class names behind all the other modules in this function.
  // The registering function itself serves as the initialiser.
  RegisterModule("CxEditorsExtClasses", kRankCxEditorsExt + 999, &RegisterCxEditorsExtClasses, nullptr);
}
