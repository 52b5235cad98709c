// The error both the variant's conversions and its arithmetic raise for an operation its types do
// not allow.
#pragma once

#include "platform/rtl/Exceptions.h"

[[noreturn]] inline void InvalidVariantOperation() { throw EVariantError("Invalid variant operation"); }
