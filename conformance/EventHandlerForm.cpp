#include "conformance/EventHandlerForm.h"

#include <map>
#include <utility>

#include "platform/classes/Filer.h"

namespace {

// The event's type is known only to its setter, which refuses a method of another signature.
bool TakesHandler(TObject* holder, const TPropInfo& event, TEventHandlerForm& form, const TMethodInfo& method) {
  try {
    event.SetMethod(holder, TMethodRef{&form, &method});
    return true;
  } catch (const EReadError&) {
    return false;
  }
}

}  // namespace

const TMethodInfo* BindFittingHandler(TObject* holder, const TPropInfo& event, TEventHandlerForm& form) {
  if (!event.SetMethod) return nullptr;
  // An event's type never changes: the method that fitted it once fits it again.
  static std::map<std::pair<TClass, const TPropInfo*>, const TMethodInfo*> fitting;
  const auto key = std::make_pair(form.ClassType(), &event);
  if (auto known = fitting.find(key); known != fitting.end())
    return known->second && TakesHandler(holder, event, form, *known->second) ? known->second : nullptr;
  const TMethodInfo* found = nullptr;
  for (const auto& method : GetPropList(form.ClassType()).Methods())
    if (TakesHandler(holder, event, form, *method)) {
      found = method.get();
      break;
    }
  return fitting[key] = found;
}
