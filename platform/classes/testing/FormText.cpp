/*
 * Converts components to form text and back through a memory stream, which is rewound after
 * writing because reading starts at the current position.
 */
#include "platform/classes/testing/FormText.h"

#include "platform/classes/Filer.h"
#include "platform/rtl/Streams.h"

String FormText(TComponent* Root) {
  TMemoryStream binary;
  TWriter(&binary).WriteRootComponent(Root);
  binary.SetPosition(0);
  return ObjectBinaryToText(&binary);
}

void ReadFormText(const String& Text, TComponent* Root) {
  TMemoryStream binary;
  ObjectTextToBinary(Text, &binary);
  binary.SetPosition(0);
  TReader(&binary).ReadRootComponent(Root);
}
