/*
 * Judges by the digits before the exponent: "1e-400" read as 0 has underflowed, while "0e5" is a
 * true zero.
 */
#include "platform/rtl/FloatUnderflow.h"

bool IsUnderflowedFloatText(const String& Text, double Value) {
  if (Value != 0) return false;
  for (Char c : Text) {
    if (c == u'e' || c == u'E') return false;
    if (c >= u'1' && c <= u'9') return true;
  }
  return false;
}
