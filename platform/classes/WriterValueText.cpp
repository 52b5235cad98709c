/*
 * Gives one property's value as form text: it writes a placeholder component holding just that
 * property to memory, converts it with ObjectBinaryToText and cuts out what follows the equals
 * sign.
 */
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Streams.h"

String TWriter::ValueText(TPersistent* Instance, const TPropInfo& Prop) {
  if (Prop.Kind == tkClass || Prop.Kind == tkMethod) return {};
  TMemoryStream binary;
  {
    TWriter writer(&binary);
    writer.WriteSignature();
    writer.WriteStr(u"TComponent");
    writer.WriteStr(u"X");
    writer.WritePropertyValue(Instance, Prop);  // the name, then the value
    // The first ends the properties, the second the empty list of children.
    writer.WriteListEnd();
    writer.WriteListEnd();
  }
  binary.SetPosition(0);
  const String text = ObjectBinaryToText(&binary);
  // "object X: TComponent", the property's lines, "end".
  const String head = u"  " + Prop.Name + u" = ";
  const size_t from = text.find(head);
  const size_t to = text.rfind(u"\nend");
  if (from == String::npos || to == String::npos || to < from + head.size()) return {};
  String value;
  bool lineStart = false;
  // Joins the value into one line: each line break becomes a space and the indent after it is
  // dropped.
  for (size_t i = from + head.size(); i < to; ++i) {
    const Char c = text[i];
    if (c == u'\n') {
      lineStart = true;
      value += u' ';
    } else if (!(lineStart && c == u' ')) {
      lineStart = false;
      value += c;
    }
  }
  return value;
}
