// Whether a user can still reach a window, and a watch on windows being hidden or disabled: what a
// window opened (a drop-down, a menu) closes when the window it was opened from can no longer be
// used.
#pragma once

#include <functional>

#include "platform/rtl/WinDef.h"

// Shown, and neither it nor a window it lies in disabled (up to its top-level window: an owner form
// disabled under a modal one is not one it lies in).
bool WindowTakesInput(HWND Window);

// Whether hiding or disabling Changed has put Window out of reach: Changed is Window or a window it
// lies in, and Window takes no input now.
bool WindowCutOffBy(HWND Changed, HWND Window);

// While it lives, OnCutOff hears each window that was hidden or disabled, once the change is done.
class TWindowCutOffWatch {
 public:
  explicit TWindowCutOffWatch(std::function<void(HWND Changed)> OnCutOff);
  ~TWindowCutOffWatch();
  TWindowCutOffWatch(const TWindowCutOffWatch&) = delete;
  TWindowCutOffWatch& operator=(const TWindowCutOffWatch&) = delete;

 private:
  friend void NotifyWindowCutOff(HWND Changed);
  std::function<void(HWND)> onCutOff_;
};

// The window system's call after it hid or disabled Changed.
void NotifyWindowCutOff(HWND Changed);
