// Forms through their form-file text, as a program's forms are written and read.
#pragma once

#include "platform/classes/testing/FormText.h"
#include "platform/forms/Forms.h"

// A new form read from the text, freed by the caller; the handlers the text names are the form
// class's.
template <class TFormClass = TForm>
TFormClass* ReadBarsForm(const String& Text) {
  auto* form = new TFormClass(nullptr);
  ReadFormText(Text, form);
  return form;
}
