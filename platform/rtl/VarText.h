// A text Variant made straight from characters held elsewhere: one allocation (the Variant's own),
// not a String first and then the Variant's copy of it.
#pragma once

#include <string_view>

#include "platform/rtl/Variant.h"

// A varOleStr holding a copy of Text.
Variant VarFromText(std::u16string_view Text);
