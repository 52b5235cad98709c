// The links between components that the free-order checks try: every published property of a
// component class whose value is another component, reached on the component itself or through
// the sub-objects it publishes (styles, editor properties, data controllers, data bindings).
#pragma once

#include <string>
#include <vector>

#include "platform/classes/Component.h"

// A property path: the sub-objects' names, then the component-valued property.
using TLinkPath = std::vector<String>;

struct TComponentLink {
  TClass Holder = nullptr;
  TLinkPath Path;
  TClass Linked = nullptr;  // the class made to fill it
  // The holder fills it itself when made, and no other component can (a bar menu joins its form's
  // bar manager, and a form holds one): the linked one is the one the holder took.
  bool FilledByHolder = false;
  std::string Name() const;
};

// The component classes a form can hold: registered, constructible, not forms or data modules.
std::vector<TClass> FreeableComponentClasses();
// The component-valued, writable properties of an instance, found on it: which sub-objects it
// publishes (an editor's properties object, a view's data controller) shows only on an instance.
std::vector<TLinkPath> ComponentValuedProperties(TComponent* Instance);
// The value at Path (nullptr when a sub-object on the way is missing).
TObject* ReadLink(TObject* Holder, const TLinkPath& Path);
// Sets the value at Path; raises what the setter raises.
void WriteLink(TObject* Holder, const TLinkPath& Path, TComponent* Value);
// The declared class of the property at Path of an instance.
TClass LinkPropClass(TObject* Holder, const TLinkPath& Path);
// The classes that can fill a property of class PropClass: those with a maker of their own first,
// then the nearest descendants.
std::vector<TClass> LinkCandidates(TClass PropClass, const std::vector<TClass>& Classes);

// Every freeable class made on a scratch form, the component-valued properties each shows and the
// first registered class that fills each: the pairs the free checks link.
struct TFreeCensus {
  std::vector<TClass> Classes;        // made on a form
  std::vector<std::string> Unmade;    // with what their making raised
  std::vector<TComponentLink> Links;  // one per component-valued property filled
  std::vector<std::string> Unfilled;  // properties that take no registered class
  int Properties = 0;
};
// Trace names each class on stderr before it is made.
TFreeCensus TakeFreeCensus(bool Trace);
