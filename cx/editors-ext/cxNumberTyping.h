// What a numeric editor checks before it takes a typed character: the text the character would
// make and the length of its fraction.
#pragma once

#include "platform/rtl/Types.h"

// AText with its selection (clamped to the text) replaced by AChar.
String cxTextWithCharTyped(const String& AText, int ASelStart, int ASelLength, Char AChar);
// The characters after the decimal separator up to an exponent; 0 without a separator.
int cxFractionLength(const String& AText, Char ADecimalSeparator);
// The plain text of a number that reads back as that very number: FloatToStr, or 16 or 17
// significant digits when its 15 would read back as another one (the largest double, say, or a sum
// such as 0.1 + 0.2). A focused editor's text is read back on entering: the value must survive it.
String cxExactFloatText(double AValue);
