// Children of controls: every registered control class made with a control of every registered
// class that takes children as its owner and put on it as its parent, as a form's designer nests a
// control, shown, then freed. The owner hears of the child from the child's constructor (its
// insertion) and the parent reads it as it lays out and paints its children: neither may read the
// child before the child is whole, nor after it went. The sanitizers watch (a member of a half-made
// child read through its owner's notification is a fault they show); a parent that holds only some
// kinds refuses the others with an error that says so.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "conformance/ClassSweep.h"
#include "conformance/ComponentMakers.h"
#include "platform/classes/ClassRegistry.h"

namespace {

// The registered classes of controls a form can hold: made, not forms.
std::vector<TClass> ControlClasses() {
  std::vector<TClass> classes;
  for (TClass cls : RegisteredClasses())
    if (cls->CanCreate() && cls->InheritsFrom(TControl::StaticClass()) &&
        !cls->InheritsFrom(TCustomForm::StaticClass()))
      classes.push_back(cls);
  return classes;
}

// Those whose controls take children (the designer drops controls on them).
std::vector<TClass> ContainerClasses(TForm* form, const std::vector<TClass>& classes) {
  std::vector<TClass> containers;
  for (TClass cls : classes) {
    std::unique_ptr<TComponent> made;
    try {
      made.reset(MakeComponent(cls, form, form));
    } catch (const Exception&) {
      continue;
    }
    auto* control = dynamic_cast<TWinControl*>(made.get());
    if (control && control->ControlStyle().Contains(csAcceptsControls)) containers.push_back(cls);
  }
  return containers;
}

}  // namespace

TEST(ChildrenSweep, EveryControlClassMadeOnEveryContainerIsWholeBeforeItsOwnerAndParentReadIt) {
  TSweepForm form;
  RegisterDataComponentMakers();
  RegisterDxBarsComponentMakers();
  const std::vector<TClass> classes = ControlClasses();
  const std::vector<TClass> containers = ContainerClasses(form.Form(), classes);
  int cases = 0, refused = 0;
  std::string faults;
  for (TClass containerClass : containers) {
    std::unique_ptr<TComponent> made(MakeComponent(containerClass, form.Form(), form.Form()));
    auto* container = static_cast<TWinControl*>(made.get());
    container->SetBounds(16, 16, 300, 240);
    form.Settle();
    for (TClass childClass : classes) {
      const std::string where = StringToUtf8(childClass->ClassName()) + " on " + StringToUtf8(containerClass->ClassName());
      ++cases;
      std::unique_ptr<TComponent> child;
      try {
        child.reset(MakeComponent(childClass, container, container));
        form.Settle();
      } catch (const Exception& e) {
        ++refused;
        if (e.Message().empty()) faults += where + ": refused with no message\n";
      }
      child.reset();
      form.Settle();
    }
  }
  std::printf("children sweep: %zu control classes on %zu containers, %d cases, %d refused\n", classes.size(),
              containers.size(), cases, refused);
  EXPECT_GE(containers.size(), 8u) << "the registry reaches the panels, group boxes, bars and grids";
  EXPECT_TRUE(faults.empty()) << faults;
}
