// Handlers that free a component, bound to the events a user's action fires: the component's own
// (and those of the objects it publishes), those of what it shows or links (its menus' items, its
// pop-up's controls, its action) or a command of a menu it shows. A handler frees the component
// once, and never one that is already freed or being freed (what is bound outlives it on the form).
#pragma once

#include <memory>
#include <vector>

#include "conformance/ComponentLinks.h"
#include "platform/classes/TypInfo.h"

class TMenuItem;
class TWinControl;

class TFreeingHandlers {
 public:
  explicit TFreeingHandlers(TComponent* Victim);
  TFreeingHandlers(const TFreeingHandlers&) = delete;
  TFreeingHandlers& operator=(const TFreeingHandlers&) = delete;

  // Binds the notifying events of Object and of the objects it publishes, one level down; the
  // number bound. An event of another kind keeps its value.
  int BindTo(TObject* Object);
  // The same without the events that opening a context menu fires (OnContextPopup, OnPopup): those
  // a command of the menu, once up, may fire.
  int BindToCommandEffects(TObject* Object);
  // Fills each link of the victim's that reads nil with a new component of the class Links names
  // for it (owned by Owner, put on Parent; a menu given an item) and binds the events of each,
  // of what it owns and of the controls it holds; the number bound.
  int BindToShownOnes(const std::vector<TComponentLink>& Links, TComponent* Owner, TWinControl* Parent);
  // Makes a menu's command run as it did and then free the victim, as a program's handler that
  // takes over the command's click does.
  void BindToCommand(TMenuItem* Command);
  // Whether a handler freed the victim, or something else did.
  bool VictimFreed() const;

 private:
  int BindToWhole(TComponent* Component);
  int BindEvents(TObject* Object, bool OpeningEvents);
  struct TVictim;
  std::shared_ptr<TVictim> victim_;
  std::vector<TMethodInfo> handlers_;  // one per kind of event
};
