// The bar manager's stored layout in an INI file, read into a form with a main menu, a docked and a
// floating toolbar, which then paints.
#include "fuzz/FuzzBars.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  StartFuzzing(RegisterFuzzBarModules);
  TFuzzForm form;
  TdxBarManager* manager = NewFuzzBarManager(form.get());
  const TInputFile file(Data, Size, "ini");
  try {
    manager->LoadFromIniFile(file.Name());
  } catch (const Exception&) {
  }
  form.ShowAndPaint();
  return 0;
}
