// Handlers that do nothing, one for each event type the families publish, bound as the form
// reader binds a form's method: an event given one reads back its method (GetMethod), so a check
// can tell which handler an event holds.
//
//   if (const TMethodInfo* handler = GiveEventHandler(object, *prop))
//     ... prop->GetMethod(object).Method == handler ...
#pragma once

#include <any>
#include <type_traits>
#include <vector>

#include "platform/classes/TypInfo.h"

template <class Sig>
struct TNoHandling;
template <class R, class... A>
struct TNoHandling<R(A...)> {
  R operator()(A...) const {
    if constexpr (!std::is_void_v<R>) return R();
  }
};

// A handler of the event type F, named `name` (the type's name, for the reports).
template <class F>
TMethodInfo EventHandler(const char16_t* name) {
  using Sig = typename published_detail::EventSig<F>::Type;
  return TMethodInfo{name, [](TObject* self, const TMethodInfo* method) -> std::any {
                       return F(TMethodClosure<Sig>{self, method, TNoHandling<Sig>()});
                     }};
}

// The handlers of each family's event types (their headers, and the dx bars' beside the
// other dx ones, cannot share a translation unit).
const std::vector<TMethodInfo>& PlatformEventHandlers();
const std::vector<TMethodInfo>& CxEventHandlers();
const std::vector<TMethodInfo>& DxEventHandlers();
const std::vector<TMethodInfo>& DxBarsEventHandlers();

// Binds the object's event to the handler of its type; nullptr when no family has one (the event
// is then left as it was).
const TMethodInfo* GiveEventHandler(TObject* object, const TPropInfo& event);
