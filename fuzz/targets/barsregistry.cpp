// The registry store's file holding the bar manager's stored layout, read into a form with a main
// menu, a docked and a floating toolbar, which then paints.
#include "fuzz/FuzzBars.h"
#include "fuzz/FuzzSupport.h"
#include "platform/classes/RegistryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  StartFuzzing(RegisterFuzzBarModules);
  TFuzzForm form;
  TdxBarManager* manager = NewFuzzBarManager(form.get());
  const TInputFile file(Data, Size, "registry");
  // The store reads its file afresh; nothing is written to the user's own.
  SetRegistryStoreFileName(file.Name());
  try {
    manager->LoadFromRegistry(u"\\Software\\Trenvik\\Bars");
  } catch (const Exception&) {
  }
  form.ShowAndPaint();
  return 0;
}
