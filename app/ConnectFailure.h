// Why the program could not connect, said in Russian for the window: the drivers and the server
// give their reasons in English (the full reason still goes to stderr).
#pragma once

#include "platform/rtl/String.h"

// The Russian explanation of a connection failure's Reason; a reason not recognised is kept as it is.
String ConnectFailureText(const String& Reason);
