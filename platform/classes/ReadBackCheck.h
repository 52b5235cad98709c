// Which properties of a component a reader would not give back as they are. The writer leaves out
// a value equal to its declared default and writes the others in the order they are published; a
// reader sets them in that order on a component as its class makes it, then calls Loaded. Where a
// class makes a component with another value, or setting one property changes another set before
// it, the component read differs from the one written. The check reads what would be written into
// a new component of the class and lists the properties that come back otherwise and that do come
// back as they are once written after all the others, whatever their value.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/rtl/Types.h"

class TComponent;
class TPersistent;
class TPropInfo;
class TWriter;

class TReadBackCheck {
 public:
  explicit TReadBackCheck(const TWriter& Writer) : writer_(Writer) {}
  // The names, in the order they are to be written after the others.
  std::vector<String> Restated(TComponent* Instance) const;
  // The text a form file holds for the property's value, whatever the value ("clWindow", "[a, b]",
  // "'text'"), as this writer writes it; empty for what it never writes (an event, an object).
  static String WrittenText(TPersistent* Instance, const TPropInfo& Prop);

 private:
  // A component's values as the writer writes them (simple published properties), and whether
  // each of its defined properties has data.
  struct Values {
    std::map<String, std::string> published;
    std::map<String, bool> defined;
  };
  static Values Take(TComponent* Component);
  // The names whose values a new component differs in once it has read what the writer writes
  // with these restated; false when no new component can be made or read on its own.
  bool Differences(TComponent* Instance, const Values& Written, const std::vector<String>& Restated,
                   std::vector<String>& Names) const;

  const TWriter& writer_;
};
