#include "conformance/ComponentMakers.h"

#include <utility>
#include <vector>

#include "platform/forms/Controls.h"

namespace {

struct TMakerEntry {
  TClass Base;
  TComponentMakeProc Make;
};

std::vector<TMakerEntry>& ComponentMakerTable() {
  static std::vector<TMakerEntry> table;
  return table;
}

// The most derived registered base wins: a family may make a descendant its own way.
const TMakerEntry* MakerFor(TClass Class) {
  const TMakerEntry* best = nullptr;
  for (const TMakerEntry& entry : ComponentMakerTable())
    if (Class->InheritsFrom(entry.Base) && (!best || entry.Base->InheritsFrom(best->Base))) best = &entry;
  return best;
}

}  // namespace

void RegisterComponentMaker(TClass Base, TComponentMakeProc Make) {
  for (TMakerEntry& entry : ComponentMakerTable())
    if (entry.Base == Base) {
      entry.Make = std::move(Make);
      return;
    }
  ComponentMakerTable().push_back({Base, std::move(Make)});
}

bool HasComponentMaker(TClass Class) { return MakerFor(Class) != nullptr; }

TComponent* MakePlainComponent(TClass Class, TComponent* Owner, TWinControl* Parent) {
  TComponent* component = CreateComponent(Class, Owner);
  if (auto* control = dynamic_cast<TControl*>(component)) {
    control->SetBounds(8, 8, 160, 90);
    control->SetParent(Parent);
  }
  return component;
}

TComponent* MakeComponent(TClass Class, TComponent* Owner, TWinControl* Parent) {
  if (const TMakerEntry* maker = MakerFor(Class)) return maker->Make(Class, Owner, Parent);
  return MakePlainComponent(Class, Owner, Parent);
}
