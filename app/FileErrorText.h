// The reasons the platform gives for a file it cannot read or write are the C library's English
// texts and its own (a symbolic link it never writes through); a warning the user reads says them
// in Russian.
#pragma once

#include "platform/rtl/String.h"

// Reason in Russian when it ends with a known text, else Reason as it is.
String RussianFileReason(const String& Reason);
