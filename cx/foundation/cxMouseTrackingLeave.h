// A control that stops taking the mouse (disabled) hears no more moves nor the pointer leaving:
// what is hot on it would stay lit while the pointer rests there.
#pragma once

class TcxControl;

// Every caller tracked on AControl, or on a control inside it, is told the mouse left, as when the
// pointer leaves its bounds, and its tracking ends.
void cxMouseTrackingLeave(TcxControl* AControl);
