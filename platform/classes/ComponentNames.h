// The names of the components an owner holds, for FindComponent to look one up without walking them
// all: a form of thousands of controls checks every name it reads against the others. Kept beside
// the components rather than in them, and only for owners of many.
#pragma once

#include <vector>

#include "platform/rtl/String.h"

class TComponent;

namespace component_names {

// Told by the owner as a component joins or leaves it under a name (an empty name is none).
void Added(const TComponent* Owner, const String& Name, TComponent* Component);
void Removed(const TComponent* Owner, const String& Name);
// The owner is being freed: its names go.
void OwnerGone(const TComponent* Owner);

// The component of the owner named Name (nullptr when there is none), Known true; Known false when
// the owner keeps no names (it holds few components) or the name is held more than once: the caller
// walks Owned itself then.
TComponent* Find(const TComponent* Owner, const std::vector<TComponent*>& Owned, const String& Name, bool& Known);

}  // namespace component_names
