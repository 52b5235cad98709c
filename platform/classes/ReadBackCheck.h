// Which properties of a component a reader would not give back as they are. The writer leaves out
// a value equal to its declared default and writes the others in the order they are published; a
// reader sets them in that order on a component as its class makes it, then calls Loaded. Where a
// class makes a component with another value, or setting one property changes another set before
// it, the component read differs from the one written. The check reads what would be written into
// a new component of the class and lists the properties that come back otherwise and that do come
// back as they are once written after all the others, whatever their value.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Types.h"

class TComponent;
class TPersistent;
class TPropInfo;
class TStream;
class TWriter;

class TReadBackCheck {
 public:
  explicit TReadBackCheck(const TWriter& Writer) : writer_(Writer) {}
  // The names, in the order they are to be written after the others.
  std::vector<String> Restated(TComponent* Instance) const;
  // The text a form file holds for the property's value, whatever the value ("clWindow", "[a, b]",
  // "'text'"), as this writer writes it; empty for what it never writes (an event, an object).
  static String WrittenText(TPersistent* Instance, const TPropInfo& Prop);

  // A parent of its own for a new component that cannot be read without one (a memo's lines want a
  // window), as the reader puts a component in its parent before reading it: given the component
  // written, a parent to free after the check, or nullptr. The platform's forms install one.
  using TParentMaker = std::function<std::unique_ptr<TComponent>(TComponent* Written)>;
  static void SetParentMaker(TParentMaker Maker);

 private:
  // A component's values as the writer writes them (simple published properties), and whether
  // each of its defined properties has data.
  struct Values {
    std::map<String, std::string> published;
    // Whether each has data, and the value written when it has.
    std::map<String, std::pair<bool, std::string>> defined;
  };
  static Values Take(TComponent* Component);
  static TParentMaker& ParentMaker();
  // The names whose values a new component differs in once it has read what the writer writes
  // with these restated; false when no new component can be made or read on its own.
  bool Differences(TComponent* Instance, const Values& Written, const std::vector<String>& Restated,
                   std::vector<String>& Names) const;
  // What a new component of the class reads back from the file, in the parent given (or none).
  static bool ReadBack(TComponent* Instance, TStream* File, TComponent* Parent, Values& Read);

  const TWriter& writer_;
};
