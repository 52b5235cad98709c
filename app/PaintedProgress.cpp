#include "app/PaintedProgress.h"

#include "platform/rtl/Clock.h"
#include "platform/win/Windows.h"

void TPaintedProgress::Show() {
  const Int64 now = Clock().TickCount();
  if (shownAt_ >= 0 && now - shownAt_ < kInterval) return;
  shownAt_ = now;
  // Paints only: each look at the queue also hands the painted pixels to the desktop, and a window
  // the desktop uncovered is shown again.
  MSG msg;
  while (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessage(&msg);
}
