#include "platform/forms/ImageListLink.h"

void LinkImageList(TComponent* Client, TCustomImageList*& Slot, TCustomImageList* Value, TChangeLink* Link) {
  if (Slot == Value) return;
  // A list being freed has already let go of its links (its free notification is what calls here):
  // only a list that still holds the link is told.
  if (Slot && Link->Sender() == Slot) {
    Slot->UnRegisterChanges(Link);
    Slot->RemoveFreeNotification(Client);
  }
  Slot = Value;
  if (Slot) {
    Slot->RegisterChanges(Link);
    Slot->FreeNotification(Client);
  }
}
