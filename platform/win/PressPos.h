// Where the mouse button held down went down, as far as the messages read so far tell: the
// synchronous counterpart of GetCursorPos, as GetKeyState is of GetAsyncKeyState. The cursor may
// already be further on with the rest of the gesture still queued.
#pragma once

#include "platform/rtl/WinDef.h"

// FALSE when no mouse button is down by the messages read.
BOOL GetButtonDownPos(POINT* point);
