// Freeing a component in the middle of what a user does with it: its drop-down or its context
// menu open, the mouse held on its face, on its top edge (headers, tabs) or on its bottom-right
// corner (scroll arrows, spin buttons) while the drag and auto-repeat timers run, the mouse resting
// on it with its hint up, keys just typed into it (an incremental search, a filter's delay), a
// change queue left open (BeginUpdate without EndUpdate), the mouse just moved onto it (its hover
// pending; where its class has a hover of its own in a window it opens, there), its form shown in a modal loop, or, where its class offers them, a drop-down opened
// inside its pop-up, its customization open or a dialog of its in a modal loop. Each state is reached through the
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

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "conformance/ComponentLinks.h"

class TControl;
class TPanel;
class TWinControl;

enum class TFreeState {
  DroppedDown, ContextMenu, HeldOnFace, HeldOnTopEdge, HeldOnCorner, HintShown, Typing, UpdateOpen,
  HoverPending, FormModal, NestedPopup, Customizing, ModalLoop
};
inline constexpr TFreeState kFreeStates[] = {
    TFreeState::DroppedDown, TFreeState::ContextMenu, TFreeState::HeldOnFace,   TFreeState::HeldOnTopEdge,
    TFreeState::HeldOnCorner, TFreeState::HintShown,  TFreeState::Typing,       TFreeState::UpdateOpen,
    TFreeState::HoverPending, TFreeState::FormModal,  TFreeState::NestedPopup,  TFreeState::Customizing,
    TFreeState::ModalLoop};

// What is freed while a component is in a state: itself, the component that owns it (not its
// form), the panel it sits on, or its form; or it is freed by its own handler: each of its
// notifying events (OnClick, OnChange, OnExit, a drop-down's OnCloseUp, ...; its sub-objects' too)
// frees it, whichever the state or the input after it fires first; or it is freed by the handlers
// of what it shows or links (ShownOnesHandler): the items of its menus, the controls of its pop-up,
// its action, each filled with a component of the class the census found for the link, their
// notifying events freeing it as the user picks what is shown and clicks and keys on; or, its
// context menu up (the one set on it, or its own), the user picks a command whose click, once the
// command has run, frees it (MenuCommand) or its owner (OwnerByMenuCommand).
enum class TFreeTarget { Itself, Owner, Parent, Form, OwnHandler, ShownOnesHandler, MenuCommand, OwnerByMenuCommand };
inline constexpr TFreeTarget kFreeTargets[] = {
    TFreeTarget::Itself,     TFreeTarget::Owner,           TFreeTarget::Parent,      TFreeTarget::Form,
    TFreeTarget::OwnHandler, TFreeTarget::ShownOnesHandler, TFreeTarget::MenuCommand, TFreeTarget::OwnerByMenuCommand};
inline bool IsMenuCommandTarget(TFreeTarget Target) {
  return Target == TFreeTarget::MenuCommand || Target == TFreeTarget::OwnerByMenuCommand;
}
// What a pending hover or a form's modal loop arms is reached by freeing the component or its
// form; the other frees would repeat what the plain states try. A menu's command is picked only
// where a context menu is up.
inline bool StateTakesTarget(TFreeState State, TFreeTarget Target) {
  if (IsMenuCommandTarget(Target)) return State == TFreeState::ContextMenu;
  if (State == TFreeState::HoverPending || State == TFreeState::FormModal)
    return Target == TFreeTarget::Itself || Target == TFreeTarget::Form;
  return true;
}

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

// One component of Class on a panel of a shown form, owned by a component of the form's. Links
// (the census's) name the classes that fill what it links, for ShownOnesHandler.
TStateFreeOutcome FreeInState(TClass Class, TFreeState State, TFreeTarget Target,
                              const std::vector<TComponentLink>& Links = {});
// A linked pair on the form: the holder (HolderInState) or the linked one is brought into the state,
// and the other one freed.
TStateFreeOutcome FreeLinkedInState(const TComponentLink& Link, bool HolderInState, TFreeState State);

// Puts a component into the mode in which it shows what it links (a button that drops its menu
// down only as a drop-down kind), for ShownOnesHandler; registered for the classes that need one.
using TLinkShowingMode = std::function<void(TComponent* Component)>;
void RegisterLinkShowingMode(TClass Base, TLinkShowingMode Set);
// The mode registered for Class or its nearest ancestor; nullptr when none is.
const TLinkShowingMode* FindLinkShowingMode(TClass Class);

// Shows a component on the screen as the program shows it to a user (an in-place editor, whose
// window stays hidden until its host shows it in a cell), before the plain states' steps;
// registered for the classes that need one.
using TOnScreenShowing = std::function<void(TComponent* Component)>;
void RegisterOnScreenShowing(TClass Base, TOnScreenShowing Show);

// Locks a component's change queue as its class does (BeginUpdate); false when the class has none.
// The string lists and collections a component publishes are locked without one.
using TUpdateOpener = std::function<bool(TComponent* Component)>;
void RegisterUpdateOpener(TClass Base, TUpdateOpener Open);
void RegisterCxUpdateOpeners();
void RegisterDxUpdateOpeners();

// The states only some classes can be in, reached as each class offers them: a drop-down opened
// from a control inside its pop-up (NestedPopup), its customization open (Customizing), a dialog
// of its, or a menu it pops up, shown in a modal loop (ModalLoop; the free then runs inside that loop). The opener readies
// what the state needs around the component (a pop-up control, a bar it sits on, rows to act on),
// made on the form and the panel given, and gives the user's steps; Reached is asked after them,
// with the number of top-level windows opened since the steps began. No steps: this component
// cannot be in the state (a view in no grid).
struct TStateOpening {
  std::vector<std::function<void()>> Steps;
  std::function<bool(std::size_t OpenedWindows)> Reached;
};
inline bool IsClassOwnState(TFreeState State) {
  return State == TFreeState::FormModal || State == TFreeState::NestedPopup || State == TFreeState::Customizing ||
         State == TFreeState::ModalLoop;
}
using TStateOpener = std::function<TStateOpening(TComponent* Component, TWinControl* Parent)>;
void RegisterStateOpener(TFreeState State, TClass Base, TStateOpener Open);
// An opener registered for a plain state reaches it the class's own way: HoverPending its own hover
// (in a window it opens) instead of the mouse moved across the component, DroppedDown the drop-down
// of a part that is no control of its own (a bar item's on its bar).
// Whether a component of Class can be in State: the states every class is tried in, and those an
// opener is registered for on the class or one of its ancestors.
bool OffersState(TClass Class, TFreeState State);
// The opener registered for State on Class or its nearest ancestor; nullptr when none is.
const TStateOpener* FindStateOpener(TClass Class, TFreeState State);
// The steps that run Open from the tick of a timer owned by Owner, as a program's command opens a
// dialog: the modal loop it opens then reads the steps after them (a loop a step opened would not).
std::vector<std::function<void()>> StepsOpeningFromTimer(TComponent* Owner, std::function<void()> Open);
// The steps a user takes to drop Outer down, then Inner inside its pop-up: a click on each
// (Inner's on its button at the right edge), F4 where the click left one closed.
std::vector<std::function<void()>> DropNestedSteps(TControl* Outer, std::function<bool()> OuterDropped, TControl* Inner,
                                                   std::function<bool()> InnerDropped);
// A hidden panel on Parent, for a popup edit to show in its pop-up.
TPanel* HiddenPopupPanel(TComponent* Owner, TWinControl* Parent);
// Outer (a new popup edit, owned by the form) put on Parent and Inner moved onto a hidden panel on
// it, for Outer to show in its pop-up; the panel.
TPanel* NestInPopupPanel(TControl* Outer, TControl* Inner, TWinControl* Parent);
// Where an editor sits on a pop-up's panel.
void PlaceOnPopupPanel(TControl* Editor, TPanel* Panel);
// The Reached of a nested pop-up: two windows opened.
inline bool NestedPopupOpen(std::size_t OpenedWindows) { return OpenedWindows >= 2; }
// The Reached of a modal loop: a form is shown in one now.
bool InModalLoop(std::size_t OpenedWindows);
// Ends the modal loop of every form shown in one (a scene's own form, shown modally); whether one was.
bool EndModalForms();
void RegisterPlatformStateOpeners();
void RegisterCxStateOpeners();
void RegisterDxStateOpeners();
void RegisterDxBarsStateOpeners();
