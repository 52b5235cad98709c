/*
 * Answers the start and end of a docking drag through the dock events, and returns false when the
 * control's DragKind is not dkDock.
 */
#include "platform/forms/DockDragEvents.h"

bool TDockDragEvents::StartDockDrag(TControl* Control, TDragObject*& DragObject) {
  if (Control->DragKind() != dkDock) return false;
  if (OnStartDock) OnStartDock(Control, DragObject);
  return true;
}

bool TDockDragEvents::EndDockDrag(TControl* Control, TObject* Target, int X, int Y) {
  if (Control->DragKind() != dkDock) return false;
  if (OnEndDock) OnEndDock(Control, Target, X, Y);
  return true;
}
