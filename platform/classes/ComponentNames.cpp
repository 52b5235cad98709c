#include "platform/classes/ComponentNames.h"

#include <mutex>
#include <unordered_map>

#include "platform/classes/Component.h"
#include "platform/rtl/StrUtils.h"

namespace component_names {

namespace {

// Below this many components a walk of the list is as quick.
constexpr size_t kNamedFrom = 32;

struct TNamed {
  TComponent* component = nullptr;  // when the name is held once
  int holders = 0;
};

// By the name in upper case: names compare as SameText does (ASCII letters without case).
using TNames = std::unordered_map<String, TNamed>;

struct TOwnersNames {
  std::mutex lock;
  std::unordered_map<const TComponent*, TNames> owners;
};

TOwnersNames& OwnersNames() {
  static TOwnersNames names;
  return names;
}

void Add(TNames& Names, const String& Name, TComponent* Component) {
  TNamed& named = Names[UpperCase(Name)];
  named.component = ++named.holders == 1 ? Component : nullptr;
}

}  // namespace

void Added(const TComponent* Owner, const String& Name, TComponent* Component) {
  if (Name.empty()) return;
  TOwnersNames& all = OwnersNames();
  const std::lock_guard<std::mutex> held(all.lock);
  if (auto it = all.owners.find(Owner); it != all.owners.end()) Add(it->second, Name, Component);
}

void Removed(const TComponent* Owner, const String& Name) {
  if (Name.empty()) return;
  TOwnersNames& all = OwnersNames();
  const std::lock_guard<std::mutex> held(all.lock);
  auto owner = all.owners.find(Owner);
  if (owner == all.owners.end()) return;
  auto named = owner->second.find(UpperCase(Name));
  if (named == owner->second.end()) return;
  // Of a name held more than once the one left is not known here: Find walks the list for it.
  if (--named->second.holders <= 0)
    owner->second.erase(named);
  else
    named->second.component = nullptr;
}

void OwnerGone(const TComponent* Owner) {
  TOwnersNames& all = OwnersNames();
  const std::lock_guard<std::mutex> held(all.lock);
  all.owners.erase(Owner);
}

TComponent* Find(const TComponent* Owner, const std::vector<TComponent*>& Owned, const String& Name, bool& Known) {
  Known = false;
  TOwnersNames& all = OwnersNames();
  const std::lock_guard<std::mutex> held(all.lock);
  auto owner = all.owners.find(Owner);
  if (owner == all.owners.end()) {
    if (Owned.size() < kNamedFrom) return nullptr;
    owner = all.owners.emplace(Owner, TNames()).first;
    for (TComponent* c : Owned)
      if (!c->Name().empty()) Add(owner->second, c->Name(), c);
  }
  const auto named = owner->second.find(UpperCase(Name));
  if (named == owner->second.end()) {
    Known = true;
    return nullptr;
  }
  Known = named->second.component != nullptr;
  return named->second.component;
}

}  // namespace component_names
