// Making a component of any registered class on a form: most classes are made with their owner
// and put on the given parent; a class that needs more to be of use (a dataset with rows, a data
// source with its dataset, a bar menu with the form's bar manager) is made through the maker
// registered for it or its nearest registered ancestor.
#pragma once

#include <functional>

#include "platform/classes/Component.h"

class TControl;
class TWinControl;

using TComponentMakeProc = std::function<TComponent*(TClass Class, TComponent* Owner, TWinControl* Parent)>;

void RegisterComponentMaker(TClass Base, TComponentMakeProc Make);
bool HasComponentMaker(TClass Class);
// Raises what the class's constructor raises.
TComponent* MakeComponent(TClass Class, TComponent* Owner, TWinControl* Parent);
// The plain way: the class's virtual constructor, then the parent for a control.
TComponent* MakePlainComponent(TClass Class, TComponent* Owner, TWinControl* Parent);

// A component of class T owned by the form Owner, made by its class's maker, on no parent.
template <class T>
T* MadeOnForm(TComponent* Owner) {
  return static_cast<T*>(MakeComponent(T::StaticClass(), Owner, nullptr));
}

// The makers of the platform's data classes and of the families' classes that need a context.
void RegisterDataComponentMakers();
void RegisterDxBarsComponentMakers();

// Docks a bar of the form's bar manager (made when the form has none), with one button, in a bar
// dock control: an empty dock takes no room, so what it draws shows only with a bar in it. The one
// bar is docked again in each dock given, the dock before having let it go when it was freed.
void DockABarIn(TControl* Dock);
