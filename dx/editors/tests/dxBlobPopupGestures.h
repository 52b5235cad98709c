// Test support of the BLOB pop-up: gestures on its non-client bar, as a user makes them.
#pragma once

#include "dx/editors/dxBlobPopup.h"
#include "platform/win/Input.h"
#include "platform/win/WindowTree.h"

// Drags the shown pop-up's size grip by (Dx, Dy). The sizing loop reads the whole drag from the
// queue, so the caller pumps once afterwards.
inline void QueueBlobPopupGripDrag(TCustomdxBlobPopup* Popup, int Dx, int Dy) {
  RECT w{};
  GetWindowRect(Popup->Handle(), &w);
  const int inset = Popup->Metrics().FrameWidth + 3;
  const bool left = Popup->GripCorner() == 0 || Popup->GripCorner() == 2;
  const bool top = Popup->GripCorner() < 2;
  const POINT grip{left ? w.left + inset : w.right - inset, top ? w.top + inset : w.bottom - inset};
  SimulateMouseMove(grip);
  SimulateMouseDown(TSimButton::Left, grip);
  SimulateMouseMove(POINT{grip.x + Dx, grip.y + Dy});
  SimulateMouseUp(TSimButton::Left, POINT{grip.x + Dx, grip.y + Dy});
}
