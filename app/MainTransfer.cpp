// The main window's way into the import: a window for one showing, over the list standing on its
// first row, then the list read again, since the import may have added cards.
#include "app/DataModule.h"
#include "app/Main.h"
#include "app/TransferForm.h"
#include "platform/rtl/HeapSettings.h"
#include "platform/rtl/ScopeExit.h"

void TMainForm::Action1Execute(TObject*) {
  if (!TransferForm) TransferForm = NewForm<TTransferForm>(this);
  {
    TScopeExit done([] {
      delete TransferForm;
      TransferForm = nullptr;
    });
    DataModule2->OPEOPLE_LIST->First();
    TransferForm->ShowModal();
  }
  // The import's workbook, staged rows and batches are gone: their memory goes back before the
  // list is read again.
  GiveFreedHeapBack();
  ARefreshExecute(this);
}
