#include "platform/classes/ReadBackCheck.h"

#include <algorithm>

#include "platform/classes/Component.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Each candidate costs a new component read; past this many the component is written as it is.
constexpr size_t kMaxCandidates = 8;

// The name is the object's header, not one of its properties in the stream.
bool IsSimple(const TPropInfo& prop) {
  return prop.Kind != tkClass && prop.Kind != tkMethod && !prop.ReadOnly() && !SameText(prop.Name, u"Name");
}

bool Contains(const std::vector<String>& names, const String& name) {
  return std::any_of(names.begin(), names.end(), [&](const String& n) { return SameText(n, name); });
}

bool Within(const std::vector<String>& names, const std::vector<String>& allowed) {
  return std::all_of(names.begin(), names.end(), [&](const String& n) { return Contains(allowed, n); });
}

}  // namespace

TReadBackCheck::TParentMaker& TReadBackCheck::ParentMaker() {
  static TParentMaker maker;
  return maker;
}

void TReadBackCheck::SetParentMaker(TParentMaker Maker) { ParentMaker() = std::move(Maker); }

bool TReadBackCheck::ReadBack(TComponent* Instance, TStream* File, TComponent* Parent, Values& Read) {
  File->SetPosition(0);
  // An owner of its own: a component's Loaded may look among its owner's components.
  TComponent owner(nullptr);
  try {
    TComponent* fresh = CreateComponent(Instance->ClassType(), &owner);
    // Freed before its parent.
    struct Free {
      TComponent*& fresh;
      ~Free() { delete fresh; }
    } free{fresh};
    if (Parent) fresh->SetParentComponent(Parent);
    TReader reader(File);
    reader.ReadDetachedProperties(fresh);
    Read = Take(fresh);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

TReadBackCheck::Values TReadBackCheck::Take(TComponent* Component) {
  Values values;
  for (const auto& prop : GetPropList(Component->ClassType()).Properties()) {
    if (!IsSimple(*prop)) continue;
    TMemoryStream bytes;
    TWriter writer(&bytes);
    writer.checking_ = true;
    // A value a component cannot give here (a control without a parent window asked for what its
    // window holds) is no difference to go by.
    try {
      writer.WritePropertyValue(Component, *prop);
    } catch (const Exception&) {
      continue;
    }
    values.published[prop->Name].assign(static_cast<const char*>(bytes.Memory()), static_cast<size_t>(bytes.Size()));
  }
  TMemoryStream none;
  TWriter lister(&none);
  lister.ListDefined(Component);
  for (const auto& [name, hasData] : lister.defined_) values.defined[name] = {hasData, {}};
  // The values of those with data, as the writer writes them among the others.
  TMemoryStream written;
  try {
    TWriter writer(&written);
    writer.WriteProperties(Component);
  } catch (const Exception&) {
    return values;
  }
  written.SetPosition(0);
  TReader reader(&written);
  const auto* bytes = static_cast<const char*>(written.Memory());
  try {
    while (written.Position() < written.Size()) {
      const String name = reader.ReadStr();
      const Int64 start = written.Position();
      reader.SkipValue();
      auto it = values.defined.find(name);
      if (it != values.defined.end())
        it->second.second.assign(bytes + start, static_cast<size_t>(written.Position() - start));
    }
  } catch (const Exception&) {
  }
  return values;
}

bool TReadBackCheck::Differences(TComponent* Instance, const Values& Written, const std::vector<String>& Restated,
                                 std::vector<String>& Names) const {
  Names.clear();
  TMemoryStream file;
  {
    TWriter writer(&file);
    writer.root_ = writer_.root_;
    // Events name methods of the form, which a component read on its own has not.
    writer.lookupRoot_ = nullptr;
    writer.restated_ = Restated;
    writer.WriteProperties(Instance);
    writer.WriteRestated(Instance);
    writer.WriteListEnd();
  }
  Values read;
  if (!ReadBack(Instance, &file, nullptr, read)) {
    std::unique_ptr<TComponent> parent = ParentMaker() ? ParentMaker()(Instance) : nullptr;
    if (!parent || !ReadBack(Instance, &file, parent.get(), read)) return false;
  }
  for (const auto& [name, bytes] : Written.published) {
    auto it = read.published.find(name);
    if (it != read.published.end() && it->second != bytes) Names.push_back(name);
  }
  // A defined property the component leaves out but a new one writes (it would read back as
  // made), or that comes back with another value.
  for (const auto& [name, value] : Written.defined) {
    auto it = read.defined.find(name);
    if (it != read.defined.end() && it->second.first && it->second != value) Names.push_back(name);
  }
  return true;
}

std::vector<String> TReadBackCheck::Restated(TComponent* Instance) const {
  std::vector<String> restated;
  if (!Instance->ClassType()->CanCreate()) return restated;
  Values written;
  try {
    written = Take(Instance);
  } catch (const Exception&) {
    return restated;
  }
  std::vector<String> differing;
  if (!Differences(Instance, written, restated, differing) || differing.size() > kMaxCandidates) return restated;
  // Each restated only where that gives it back without losing another.
  const std::vector<String> candidates = differing;
  for (const String& name : candidates) {
    std::vector<String> trial = restated;
    trial.push_back(name);
    std::vector<String> after;
    if (!Differences(Instance, written, trial, after)) break;
    if (Contains(after, name) || !Within(after, differing)) continue;
    restated = std::move(trial);
    differing = std::move(after);
  }
  // Values that hang together (a mask and the stored-values flags it sets) come back only when all
  // of them follow the others.
  // Values that hang together (a mask and the stored-values flags it sets) come back only when all
  // of them follow the others, those that setting the others changes last.
  std::vector<String> trial = restated;
  for (const String& name : differing)
    if (!Contains(trial, name)) trial.push_back(name);
  for (int round = 0; round < 3 && !differing.empty(); ++round) {
    std::vector<String> after;
    if (!Differences(Instance, written, trial, after)) break;
    if (after.size() < differing.size() && Within(after, differing)) {
      restated = std::move(trial);
      break;
    }
    const size_t before = trial.size();
    for (const String& name : after)
      if (!Contains(trial, name)) trial.push_back(name);
    if (trial.size() == before) break;
  }
  return restated;
}

String TReadBackCheck::WrittenText(TPersistent* Instance, const TPropInfo& Prop) {
  if (Prop.Kind == tkClass || Prop.Kind == tkMethod) return {};
  TMemoryStream binary;
  {
    TWriter writer(&binary);
    writer.WriteSignature();
    writer.WriteStr(u"TComponent");
    writer.WriteStr(u"X");
    writer.WritePropertyValue(Instance, Prop);  // the name, then the value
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
