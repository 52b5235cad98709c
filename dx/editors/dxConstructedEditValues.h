// What an editor of a class has when it is made alone: the stored values and the mask a reader starts
// from, with which the rules leaving them out of a form file compare.
#pragma once

#include "platform/rtl/Object.h"
#include "platform/rtl/String.h"
#include "platform/rtl/Types.h"

struct TdxConstructedEditValues {
  Byte StoredValues = 0;
  String EditMask;  // empty for an editor without a mask
};

// nullptr for a class that is not an editor or cannot be made alone.
const TdxConstructedEditValues* dxConstructedEditValues(TClass cls);
