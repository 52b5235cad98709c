// The form reader puts a control in its parent before reading it, and some controls read only there
// (a memo's lines want a window): the writer's check of what a reader gives back reads the controls
// that cannot be read alone into a hidden form of their own.
#include <memory>

#include "platform/classes/ReadBackCheck.h"
#include "platform/forms/Forms.h"

void InstallReadBackParent() {
  TReadBackCheck::SetParentMaker([](TComponent* Written) -> std::unique_ptr<TComponent> {
    if (!dynamic_cast<TControl*>(Written)) return nullptr;
    return std::unique_ptr<TComponent>(NewForm<TForm>(nullptr));
  });
}

void RemoveReadBackParent() { TReadBackCheck::SetParentMaker(nullptr); }
