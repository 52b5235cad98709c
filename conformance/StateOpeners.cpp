// The registry of the states only some classes offer (FreeStates.h): the nearest ancestor's opener
// serves a class.
#include <map>
#include <utility>

#include "conformance/FreeStates.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Timers.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Input.h"

namespace {

// Built on the first call, so registering works from any point of start-up. A map's elements stay
// where they are when others are added, which keeps the pointers FindStateOpener returns valid.
std::map<std::pair<TFreeState, TClass>, TStateOpener>& StateOpeners() {
  static std::map<std::pair<TFreeState, TClass>, TStateOpener> openers;
  return openers;
}

}  // namespace

void RegisterStateOpener(TFreeState State, TClass Base, TStateOpener Open) {
  // A second registration for the same state and class replaces the first.
  StateOpeners()[{State, Base}] = std::move(Open);
}

const TStateOpener* FindStateOpener(TClass Class, TFreeState State) {
  // Climbs from the class itself to the root, so the first hit is the nearest.
  for (TClass c = Class; c; c = c->ClassParent())
    if (auto it = StateOpeners().find({State, c}); it != StateOpeners().end()) return &it->second;
  return nullptr;
}

bool OffersState(TClass Class, TFreeState State) {
  // A state that is not class-own needs no opener and is offered by any class.
  return !IsClassOwnState(State) || FindStateOpener(Class, State) != nullptr;
}

bool InModalLoop(std::size_t) {
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i)->FormState().Contains(fsModal)) return true;
  return false;
}

bool EndModalForms() {
  bool ended = false;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (TCustomForm* form = Screen->Forms(i); form->FormState().Contains(fsModal)) {
      // Only sets the result: the form's modal loop ends itself when it next looks at it.
      form->SetModalResult(mrCancel);
      ended = true;
    }
  return ended;
}

std::vector<std::function<void()>> StepsOpeningFromTimer(TComponent* Owner, std::function<void()> Open) {
  constexpr Cardinal kTickMs = 10;
  auto* timer = new TTimer(Owner);
  timer->SetEnabled(false);
  timer->SetInterval(kTickMs);
  timer->OnTimer = [timer, open = std::move(Open)](TObject*) {
    // Switched off first, because open may run a modal loop in which the timer would tick again.
    timer->SetEnabled(false);
    open();
  };
  return {[timer] { timer->SetEnabled(true); },
          [] {
            // Advances 20 ms against an interval of 10, so the tick is due; with a clock that is
            // not virtual this step does nothing.
            if (auto* clock = dynamic_cast<VirtualClock*>(&Clock())) clock->Advance(2 * kTickMs);
          }};
}

std::vector<std::function<void()>> DropNestedSteps(TControl* Outer, std::function<bool()> OuterDropped, TControl* Inner,
                                                   std::function<bool()> InnerDropped) {
  // A handler armed for the case may free either control on the way (the click on an editor's
  // text fires its OnClick): the steps leave a freed one alone.
  const TWeakComponent<TControl> outer(Outer), inner(Inner);
  return {[outer] {
            if (outer) SimulateClick(TSimButton::Left, outer.Get()->ClientToScreen(POINT{8, outer.Get()->Height() / 2}));
          },
          [outer, dropped = std::move(OuterDropped)] {
            // F4 is pressed only when the click has not dropped the list already.
            if (outer && !dropped()) SimulateKeyPress(VK_F4);
          },
          [inner] {
            if (inner)
              SimulateClick(TSimButton::Left,
                            inner.Get()->ClientToScreen(POINT{inner.Get()->Width() - 8, inner.Get()->Height() / 2}));
          },
          [inner, dropped = std::move(InnerDropped)] {
            if (inner && !dropped()) SimulateKeyPress(VK_F4);
          }};
}

TPanel* HiddenPopupPanel(TComponent* Owner, TWinControl* Parent) {
  auto* panel = new TPanel(Owner);
  // Hidden before it gets a parent, so it never shows on the form.
  panel->SetVisible(false);
  panel->SetParent(Parent);
  panel->SetBounds(200, 150, 190, 110);
  return panel;
}

void PlaceOnPopupPanel(TControl* Editor, TPanel* Panel) {
  Editor->SetParent(Panel);
  Editor->SetBounds(10, 10, 150, 21);
}

TPanel* NestInPopupPanel(TControl* Outer, TControl* Inner, TWinControl* Parent) {
  Outer->SetParent(Parent);
  Outer->SetBounds(4, 250, 180, 21);
  // The panel belongs to the owner of Outer, while Inner only becomes its child and keeps its
  // owner.
  TPanel* panel = HiddenPopupPanel(Outer->Owner(), Parent);
  PlaceOnPopupPanel(Inner, panel);
  return panel;
}
