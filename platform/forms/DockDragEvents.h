// The events of a docking drag. A control whose DragKind is dkDock is dragged by the framework's
// usual drag machinery; the controls that publish OnStartDock and OnEndDock hold this part and let
// it answer such a drag in place of OnStartDrag and OnEndDrag.
#pragma once

#include "platform/forms/Controls.h"

class TDockDragEvents {
 public:
  TStartDragEvent OnStartDock;
  TEndDragEvent OnEndDock;

 protected:
  // From the control's DoStartDrag and DoEndDragInternal: true when Control's drag is a docking
  // one, answered here (through the dock event when one is assigned); false leaves the ordinary
  // drag handling to the caller.
  bool StartDockDrag(TControl* Control, TDragObject*& DragObject);
  bool EndDockDrag(TControl* Control, TObject* Target, int X, int Y);
};
