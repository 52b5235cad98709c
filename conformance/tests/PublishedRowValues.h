// The values the published-names walk sets under a row's name, one kind each: a simple value (a
// number, a colour, an enumeration, a set, a text with Cyrillic letters), a font (its name, size,
// colour and style), a nested object (one of its own published values), a collection (two items
// added, a value of the second set), a link to another component of the form, an event bound to a
// method of the form. Each is set on a component and read again, as text, on its copy read back.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/Component.h"
#include "platform/classes/TypInfo.h"

enum class TRowValueKind { Integer, Colour, Enumeration, Set, Float, Text, Font, Nested, Collection, Link, Event, None };

const char* RowValueKindName(TRowValueKind Kind);
// The kind of value the walk sets for the property; None for one it does not (a variant).
TRowValueKind RowValueKindOf(const TPropInfo& Prop);

// The object holding the path's last property on the instance, nullptr when one on the way is nil.
TPersistent* PathHolder(TPersistent* Instance, const String& Path);

class TRowValue {
 public:
  virtual ~TRowValue() = default;
  // Sets a value other than the current one under the name on `Root` (a component on `Form`);
  // false when the component refuses it. `Refusal` then says why when it is not a raised error.
  virtual bool Set(TComponent* Root, TComponent* Form) = 0;
  // The value under the name on `Root`, as text ("(none)" when nothing holds it).
  virtual std::string Text(TComponent* Root) const = 0;
  std::string Refusal;
};

std::unique_ptr<TRowValue> MakeRowValue(TRowValueKind Kind, const String& Path);
