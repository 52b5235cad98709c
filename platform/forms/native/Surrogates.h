// The halves of a UTF-16 surrogate pair: the two units of one character outside the basic plane.
#pragma once

#include "platform/rtl/Types.h"

inline bool IsHighSurrogate(Char c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(Char c) { return c >= 0xDC00 && c <= 0xDFFF; }
