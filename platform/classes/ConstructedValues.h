// What an instance of a class has when it is made alone (no owner, no parent), before a stream or a
// caller sets anything. A reader leaves a value the stream does not hold as the class made it, so a
// rule that leaves a value out of a stream compares with this one.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Object.h"

// Taken once a class by Take from an instance made and freed at once; nullptr for classes that
// cannot be made so, or that Take has nothing for.
template <class Values, std::optional<Values> (*Take)(TObject* made)>
const Values* ConstructedValues(TClass cls) {
  static std::map<TClass, std::optional<Values>> taken;
  auto [entry, isNew] = taken.try_emplace(cls);
  if (isNew && cls->CanCreate()) {
    try {
      const std::unique_ptr<TObject> made(cls->NewInstance(nullptr));
      entry->second = Take(made.get());
    } catch (const Exception&) {
      return nullptr;
    }
  }
  return entry->second ? &*entry->second : nullptr;
}
