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
  static const std::vector<TExcludedSweepClass> excluded = {
      {"TcxGridSite", "made by its grid view for the view, never by a form"},
      {"TTabSheet", "lives in a page control, which decides which sheet shows"},
  };
  return excluded;
}

std::vector<TClass> SweptClasses() {
  std::vector<TClass> swept;
  for (TClass cls : RegisteredClasses()) {
    if (!cls->InheritsFrom(TControl::StaticClass()) || cls->InheritsFrom(TCustomForm::StaticClass()))
      continue;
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
      {TSweepCheck::Stream, "TCustomLabel", "Width", "Width",
       "an auto-sized label takes its size from its caption and font once read"},
      {TSweepCheck::Stream, "TCustomLabel", "Height", "Height",
       "an auto-sized label takes its size from its caption and font once read"},
      {TSweepCheck::Stream, "TCustomStaticText", "Width", "Width",
       "an auto-sized static text takes its size from its caption and font once read"},
      {TSweepCheck::Stream, "TCustomStaticText", "Height", "Height",
       "an auto-sized static text takes its size from its caption and font once read"},
      {TSweepCheck::Stream, "TcxCustomTimeEdit", "Properties.HideSelection", "(pixels)",
       "the selection is not streamed: with HideSelection off the unfocused original shows the selection "
       "its text left, the edit read back none"},
  };
  return allowed;
}

namespace {

const TAllowedDifference* FindIn(const std::vector<TAllowedDifference>& list, TSweepCheck check, TClass cls,
                                 const String& property, const String& differs) {
  for (const TAllowedDifference& entry : list)
    if (entry.Check == check && MatchesClass(entry.ClassName, cls) && MatchesName(entry.Property, property) &&
        MatchesName(entry.Differs, differs))
      return &entry;
  return nullptr;
}

}  // namespace

const TAllowedDifference* FindAllowedDifference(TSweepCheck check, TClass cls, const String& property,
                                                const String& differs) {
  return FindIn(AllowedDifferences(), check, cls, property, differs);
}

const std::vector<TAllowedDifference>& KnownFaults() {
  static const std::vector<TAllowedDifference> faults = {
      {TSweepCheck::Order, "TDBText", "DataField", "(pixels)", "a data field set on a shown label paints otherwise"},
      {TSweepCheck::Order, "TdxCheckEdit", "AutoSize", "(pixels)",
       "auto-size turned off on a shown check edit keeps another size than when turned off before"},
      {TSweepCheck::Stream, "TCustomdxCheckEdit", "Constraints.MaxHeight", "*",
       "an auto-sized check edit read back takes its font's height past Constraints.MaxHeight"},
  };
  return faults;
}

const TAllowedDifference* FindKnownFault(TSweepCheck check, TClass cls, const String& property,
                                         const String& differs) {
  return FindIn(KnownFaults(), check, cls, property, differs);
}
