// A control's reference to an image list: its change link moves with it.
#pragma once

#include "platform/classes/WeakComponent.h"
#include "platform/forms/ImgList.h"

// Points `Slot` at `Value`, unregistering `Link` from the list it leaves and registering it with
// the new one. A freed list has let go of its links already, and the slot reads nil then.
void LinkImageList(TWeakComponent<TCustomImageList>& Slot, TCustomImageList* Value, TChangeLink* Link);
