// Components through their form-file text, as a program's forms are written and read.
#pragma once

#include "platform/classes/Filer.h"
#include "platform/rtl/Streams.h"

inline String InspectorFormText(TComponent* Component) {
  TMemoryStream binary;
  TWriter(&binary).WriteRootComponent(Component);
  binary.SetPosition(0);
  return ObjectBinaryToText(&binary);
}

// Reads the text into the existing component.
inline void ReadInspectorFormText(const String& Text, TComponent* Component) {
  TMemoryStream binary;
  ObjectTextToBinary(Text, &binary);
  binary.SetPosition(0);
  TReader(&binary).ReadRootComponent(Component);
}
