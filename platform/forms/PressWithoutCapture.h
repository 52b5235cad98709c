// A left press on a control that no window holds the mouse for (a dock's empty place): nothing
// tells the control when the press is cut short, so the framework keeps it, and the release clicks
// only when no other window took the mouse, the form kept the activation and no cancel-mode message
// came in between.
#pragma once

#include "platform/rtl/WinDef.h"

namespace forms_internal {

// The window the held press without capture happened in; nullptr when there is none.
HWND PressWithoutCaptureWindow();
// The press's release clicks nothing.
void CutPressWithoutCapture();

}  // namespace forms_internal
