// Test support: components through their form-file text, as a program's forms are written and read.
#pragma once

#include <memory>

#include "platform/classes/Component.h"

// The form text of Root and all it owns.
String FormText(TComponent* Root);
// Reads the text into an existing root (a form, or a component written alone).
void ReadFormText(const String& Text, TComponent* Root);

// A new root of class T read from the text; the handlers the text names are T's.
template <class T>
std::unique_ptr<T> ReadNewFromFormText(const String& Text) {
  auto read = std::make_unique<T>(nullptr);
  ReadFormText(Text, read.get());
  return read;
}
