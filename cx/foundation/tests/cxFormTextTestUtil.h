// Form files in tests: a root component written to the form text and read back from it.
#pragma once

#include <memory>

#include "platform/classes/testing/FormText.h"
#include "platform/forms/Controls.h"

inline bool Has(const String& Text, const char16_t* Line) { return Text.find(Line) != String::npos; }

// A fresh control of AWritten's class on AParent, read from AWritten's form text.
template <class TControlClass>
std::unique_ptr<TControlClass> ReadBackCopy(TControlClass* AWritten, TWinControl* AParent) {
  auto read = std::make_unique<TControlClass>(nullptr);
  read->SetParent(AParent);
  ReadFormText(FormText(AWritten), read.get());
  return read;
}
