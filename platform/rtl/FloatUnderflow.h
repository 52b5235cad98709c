// A float text naming a number too small for a double converts to 0: what tells it from a zero.
#pragma once

#include "platform/rtl/Types.h"

// Whether Text, converted to Value, named a number too small for a double: Value is 0 while a digit
// other than 0 stands before the text's exponent.
bool IsUnderflowedFloatText(const String& Text, double Value);
