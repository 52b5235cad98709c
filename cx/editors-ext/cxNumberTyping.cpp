/*
 * Works out the text a keystroke would produce and the length of its fraction, and writes a double
 * so that reading it back gives the same value.
 */
#include "cx/editors-ext/cxNumberTyping.h"

#include <algorithm>

#include "platform/rtl/NumberText.h"

String cxTextWithCharTyped(const String& AText, int ASelStart, int ASelLength, Char AChar) {
  String text = AText;
  const int start = std::clamp(ASelStart, 0, static_cast<int>(text.size()));
  // The start is clamped first because it bounds the length: in "123", start 2 and length 5
  // replace only the "3".
  const int length = std::clamp(ASelLength, 0, static_cast<int>(text.size()) - start);
  text.replace(static_cast<size_t>(start), static_cast<size_t>(length), 1, AChar);
  return text;
}

int cxFractionLength(const String& AText, Char ADecimalSeparator) {
  const size_t separator = AText.find(ADecimalSeparator);
  if (separator == String::npos) return 0;
  // Exponent digits don't count: "12.50E3" gives 2.
  size_t end = separator + 1;
  while (end < AText.size() && AText[end] != u'E' && AText[end] != u'e') ++end;
  return static_cast<int>(end - separator - 1);
}

String cxExactFloatText(double AValue) {
  String text = FloatToStr(AValue);
  // Each pass tests the text made before it, so the 17-digit text is returned untested; 17
  // significant digits are enough for any double.
  for (int precision = 16; precision <= 17; ++precision) {
    double readBack = 0;
    if (TryStrToFloat(text, readBack) && readBack == AValue) break;
    text = FloatToStrF(AValue, ffGeneral, precision, 0);
  }
  return text;
}
