// Form files: a form text read into the main window. Every component class of the program and of
// both libraries can be read (the dx inspector's and the cx editors' too). A form that reads is
// written, read into a second main window and written again: the two texts must be equal, or a
// value of the form file was lost or changed on the way.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/Main.h"
#include "fuzz/FuzzSupport.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormResources.h"

void RegisterAppModules();
void RegisterDxInspectorModules();
void RegisterCxEditorsModules();

namespace {

void RegisterFormReaderModules() {
  RegisterAppModules();
  RegisterDxInspectorModules();
  RegisterCxEditorsModules();
}

String FormText(TComponent* Form) {
  TMemoryStream binary;
  WriteComponent(&binary, Form);
  binary.SetPosition(0);
  return ObjectBinaryToText(&binary);
}

String ReadAndWrite(const String& Text) {
  std::unique_ptr<TMainForm> form(new TMainForm(nullptr));
  TMemoryStream binary;
  ObjectTextToBinary(Text, &binary);
  binary.SetPosition(0);
  ReadComponent(&binary, form.get());
  return FormText(form.get());
}

[[noreturn]] void RoundTripFailed(const char* What, const String& First, const String& Second) {
  std::fprintf(stderr, "form round trip: %s\n--- written after the first read:\n%s\n--- after the second:\n%s\n",
               What, StringToUtf8(First).c_str(), StringToUtf8(Second).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  StartFuzzing(RegisterFormReaderModules);
  String first;
  {
    TMemoryStream text;
    text.WriteBuffer(Data, static_cast<Int64>(Size));
    text.SetPosition(0);
    std::unique_ptr<TMainForm> form(new TMainForm(nullptr));
    try {
      TMemoryStream binary;
      ObjectTextToBinary(&text, &binary);
      binary.SetPosition(0);
      ReadComponent(&binary, form.get());
    } catch (const Exception&) {
      return 0;
    }
    try {
      first = FormText(form.get());
    } catch (const Exception& e) {
      RoundTripFailed(e.what(), String(), String());
    }
  }
  String second;
  try {
    second = ReadAndWrite(first);
  } catch (const Exception& e) {
    RoundTripFailed(e.what(), first, String());
  }
  if (second != first) RoundTripFailed("the texts differ", first, second);
  return 0;
}
