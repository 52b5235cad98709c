#include <algorithm>

#include "conformance/ClassSweep.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/String.h"

namespace {

bool MatchesClass(const char* name, TClass cls) {
  if (std::string_view(name) == "*") return true;
  for (TClass c = cls; c; c = c->ClassParent())
    if (StringToUtf8(c->ClassName()) == name) return true;
  return false;
}

bool MatchesName(const char* pattern, const String& name) {
  return std::string_view(pattern) == "*" || Utf8ToString(pattern) == name;
}

}  // namespace

const std::vector<TExcludedSweepClass>& ExcludedSweepClasses() {
  static const std::vector<TExcludedSweepClass> excluded = {};
  return excluded;
}

std::vector<TClass> SweptClasses() {
  std::vector<TClass> swept;
  for (TClass cls : RegisteredClasses()) {
    if (!cls->InheritsFrom(TControl::StaticClass()) || cls->InheritsFrom(TCustomForm::StaticClass())) continue;
    if (!cls->CanCreate() || !cls->Publisher()) continue;
    const auto& excluded = ExcludedSweepClasses();
    if (std::any_of(excluded.begin(), excluded.end(),
                    [&](const TExcludedSweepClass& e) { return MatchesClass(e.ClassName, cls); }))
      continue;
    swept.push_back(cls);
  }
  return swept;
}

const std::vector<TAllowedDifference>& AllowedDifferences() {
  static const std::vector<TAllowedDifference> allowed = {
      {TSweepCheck::Order, "TcxContainer", "Style.Shadow", "(pixels)",
       "a shadow switched on a shown container grows the control by its 3 pixels, so the frame keeps "
       "its size; set before the window exists it is drawn inside the control's bounds"},
  };
  return allowed;
}

const TAllowedDifference* FindAllowedDifference(TSweepCheck check, TClass cls, const String& property,
                                                const String& differs) {
  for (const TAllowedDifference& entry : AllowedDifferences())
    if (entry.Check == check && MatchesClass(entry.ClassName, cls) && MatchesName(entry.Property, property) &&
        MatchesName(entry.Differs, differs))
      return &entry;
  return nullptr;
}
