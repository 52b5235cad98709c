// A form that publishes a method for every named handler type of the platform's and both
// families' events, so that an event of any component on it can be bound to one of its methods,
// written to a form file by that method's name and read back bound to it.
// The platform's handlers are published here, each family's by a descendant in a translation unit
// of its own (the families' headers do not share one); the most derived class has them all.
#pragma once

#include <functional>
#include <type_traits>

#include "platform/forms/Forms.h"

class TEventHandlerForm : public TForm {
  TRENVIK_CLASS(TEventHandlerForm, TForm);

 public:
  explicit TEventHandlerForm(TComponent* AOwner) : TForm(AOwner) {}
  // Its components go while it is whole: those that fire an event as they are freed (a bar item's
  // OnDestroy) call its handlers, which the base destructors would find gone.
  ~TEventHandlerForm() override { DestroyComponents(); }

  // The body of every handler: the walk only binds them, nothing fires them.
  template <class R, class... A>
  R Handle(A...) {
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

// The toolbars' headers and the rest of the dx family's do not share one either.
class TDxBarsEventHandlerForm : public TEventHandlerForm {
  TRENVIK_CLASS(TDxBarsEventHandlerForm, TEventHandlerForm);

 public:
  explicit TDxBarsEventHandlerForm(TComponent* AOwner) : TEventHandlerForm(AOwner) {}
};

class TDxEventHandlerForm : public TDxBarsEventHandlerForm {
  TRENVIK_CLASS(TDxEventHandlerForm, TDxBarsEventHandlerForm);

 public:
  explicit TDxEventHandlerForm(TComponent* AOwner) : TDxBarsEventHandlerForm(AOwner) {}
};

class TCxEventHandlerForm : public TDxEventHandlerForm {
  TRENVIK_CLASS(TCxEventHandlerForm, TDxEventHandlerForm);

 public:
  explicit TCxEventHandlerForm(TComponent* AOwner) : TDxEventHandlerForm(AOwner) {}
};

// The member Handle<R, A...> of the handler type std::function<R(A...)>.
template <class Form, class Handler>
struct THandlerMember;
template <class Form, class R, class... A>
struct THandlerMember<Form, std::function<R(A...)>> {
  static constexpr auto Value = &Form::template Handle<R, A...>;
};

// Publishes a handler named after its type ("TNotifyEvent").
#define PUBLISH_EVENT_HANDLER(Type) P.Method(#Type, THandlerMember<TEventHandlerForm, Type>::Value)
// Publishes a handler of a type written out where its event is declared, under a name of its own.
#define PUBLISH_NAMED_EVENT_HANDLER(Name, ...) P.Method(Name, THandlerMember<TEventHandlerForm, __VA_ARGS__>::Value)

// Binds the holder's event to the first method of the form that fits its type and returns that
// method; nullptr when none fits (the event is then left as it was).
const TMethodInfo* BindFittingHandler(TObject* holder, const TPropInfo& event, TEventHandlerForm& form);
