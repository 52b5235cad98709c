/*
 * Keeps one table of making functions by base class for the whole program. MakeComponent uses the
 * entry that fits the class and falls back to the plain way when there is none, so a maker has to
 * be registered before its classes are made.
 */
#include "conformance/ComponentMakers.h"

#include <utility>
#include <vector>

#include "conformance/NearestBase.h"
#include "platform/forms/Controls.h"

namespace {

struct TMakerEntry {
  TClass Base;
  TComponentMakeProc Make;
};

std::vector<TMakerEntry>& ComponentMakerTable() {
  // Built at first use, so a registration made during static start-up finds it ready.
  static std::vector<TMakerEntry> table;
  return table;
}

const TMakerEntry* MakerFor(TClass Class) { return FindNearestBaseEntry(ComponentMakerTable(), Class); }

}  // namespace

void RegisterComponentMaker(TClass Base, TComponentMakeProc Make) {
  PutBaseEntry(ComponentMakerTable(), TMakerEntry{Base, std::move(Make)});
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
