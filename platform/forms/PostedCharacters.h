// Characters posted to a window and still queued: a control that hands a typed character on to an
// editor it opens takes the ones behind it along (an input method's text, the rest of a surrogate
// pair, a combining mark), which would otherwise reach the control after the editor had opened.
#pragma once

#include "platform/rtl/Types.h"
#include "platform/rtl/WinDef.h"

// Takes the WM_CHAR messages queued for Window up to the first control character, in order.
String TakePostedCharacters(HWND Window);
