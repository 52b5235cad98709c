/*
 * Swaps lists by unregistering through the slot before overwriting it, then registering anew.
 */
#include "platform/forms/ImageListLink.h"

void LinkImageList(TWeakComponent<TCustomImageList>& Slot, TCustomImageList* Value, TChangeLink* Link) {
  if (Slot == Value) return;
  if (Slot) Slot->UnRegisterChanges(Link);
  Slot = Value;
  if (Slot) Slot->RegisterChanges(Link);
}
