// A setting of a grid item that reads its default until the user assigns a value; the form stream
// carries it only when assigned and different from the default.
#pragma once

#include "cx/foundation/cxLookAndFeelPainters.h"
#include "platform/classes/TypInfo.h"

// Vertical alignments are published by name (the header alignments of columns).
TRENVIK_ENUM_INFO(TcxAlignmentVert, vaTop, vaBottom, vaCenter);

template <class T>
struct TcxGridAssignedSetting {
  T Value{};
  bool Assigned = false;

  T Get(T ADefault) const { return Assigned ? Value : ADefault; }
  // Stores AValue as assigned when it differs from what the setting reads now; True then.
  bool Set(T AValue, T ADefault) {
    if (AValue == Get(ADefault)) return false;
    Value = AValue;
    Assigned = true;
    return true;
  }
  bool IsStored(T ADefault) const { return Assigned && Value != ADefault; }
};
