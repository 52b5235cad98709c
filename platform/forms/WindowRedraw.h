// Drawing of a control's window turned off for a batch of changes (its items or lines) and on
// again. The window system keeps "drawing off" as a cleared visible flag, so turning drawing on
// would show a window that was hidden: only a window that showed has its drawing turned off and on.
#pragma once

#include "platform/rtl/WinDef.h"

void SetWindowUpdating(HWND Wnd, bool Updating);
