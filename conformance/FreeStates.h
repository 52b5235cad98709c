// Freeing a component in the middle of what a user does with it: its drop-down or its context
// menu open, the mouse held on its face, on its top edge (headers, tabs) or on its bottom-right
// corner (scroll arrows, spin buttons) while the drag and auto-repeat timers run, the mouse resting
// on it with its hint up, keys just typed into it (an incremental search, a filter's delay), or a
// change queue left open (BeginUpdate without EndUpdate). Each state is reached through the
// screen's input path with the messages pumped on the virtual clock, a modal loop a step opens
// included (TStepScript); then the component, its owner, its parent, its form or a component linked
// to it is freed, the clock moves on several seconds with the messages pumped, the user lets the
// mouse go, clicks where it was and presses keys, and the rest is freed. Whatever the component
// armed (timers, posted messages, delayed changes, hooks, loops) must reach nothing freed: the
// sanitizers watch.
//
//   for (TFreeState state : kFreeStates)
//     for (TFreeTarget target : kFreeTargets)
//       if (FreeInState(cls, state, target).Kind == TStateFreeOutcome::NotReached) break;
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "conformance/ComponentLinks.h"

enum class TFreeState { DroppedDown, ContextMenu, HeldOnFace, HeldOnTopEdge, HeldOnCorner, HintShown, Typing, UpdateOpen };
inline constexpr TFreeState kFreeStates[] = {TFreeState::DroppedDown,   TFreeState::ContextMenu, TFreeState::HeldOnFace,
                                             TFreeState::HeldOnTopEdge, TFreeState::HeldOnCorner, TFreeState::HintShown,
                                             TFreeState::Typing,        TFreeState::UpdateOpen};

// What is freed while a component is in a state: itself, the component that owns it (not its
// form), the panel it sits on, or its form; or it is freed by its own handler: each of its
// notifying events (OnClick, OnChange, OnExit, a drop-down's OnCloseUp, ...; its sub-objects' too)
// frees it, whichever the state or the input after it fires first.
enum class TFreeTarget { Itself, Owner, Parent, Form, OwnHandler };
inline constexpr TFreeTarget kFreeTargets[] = {TFreeTarget::Itself, TFreeTarget::Owner, TFreeTarget::Parent,
                                               TFreeTarget::Form, TFreeTarget::OwnHandler};

std::string FreeStateName(TFreeState State);
std::string FreeTargetName(TFreeTarget Target);

// A state a class cannot be in (no drop-down opens, nothing takes the mouse or the focus, nothing
// to lock) is no fault; neither is a class that cannot be made with the owner asked for.
struct TStateFreeOutcome {
  enum TKind { Freed, NotMade, NotReached, LeftOut } Kind = Freed;
  std::string Why;
  std::vector<std::string> Faults;
};

// Classes whose own handlers may not free them yet: a handler freeing the component (OnChange,
// OnClick, OnCloseUp) returns into the family's code that goes on reading it. Their cases freed
// by their own handlers are left out (TStateFreeOutcome::LeftOut) until the fault is mended; a
// class inheriting from a listed one is left out with it.
struct TUnmendedFree {
  const char* ClassName;
  const char* Reason;
};
const std::vector<TUnmendedFree>& UnmendedOwnHandlerFrees();

// One component of Class on a panel of a shown form, owned by a component of the form's.
TStateFreeOutcome FreeInState(TClass Class, TFreeState State, TFreeTarget Target);
// A linked pair on the form: the holder (HolderInState) or the linked one is brought into the state,
// and the other one freed.
TStateFreeOutcome FreeLinkedInState(const TComponentLink& Link, bool HolderInState, TFreeState State);

// Locks a component's change queue as its class does (BeginUpdate); false when the class has none.
// The string lists and collections a component publishes are locked without one.
using TUpdateOpener = std::function<bool(TComponent* Component)>;
void RegisterUpdateOpener(TClass Base, TUpdateOpener Open);
void RegisterCxUpdateOpeners();
void RegisterDxUpdateOpeners();
