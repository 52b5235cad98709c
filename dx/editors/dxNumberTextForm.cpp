/*
 * Keeps a number's text readable across a change of the locale's separators by remembering the
 * pair it was written with.
 */
#include "dx/editors/dxNumberTextForm.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"

TdxNumberTextForm::TdxNumberTextForm()
    : decimal_(FormatSettings().DecimalSeparator), thousands_(FormatSettings().ThousandSeparator) {}

String TdxNumberTextForm::Follow(const String& AText) {
  TFormatSettings old = FormatSettings();
  old.DecimalSeparator = decimal_;
  old.ThousandSeparator = thousands_;
  const Char decimal = FormatSettings().DecimalSeparator;
  const Char thousands = FormatSettings().ThousandSeparator;
  // The remembered pair moves on even when the text turns out to be no number.
  decimal_ = decimal;
  thousands_ = thousands;

  String digits;
  for (Char c : AText)
    if (c != old.ThousandSeparator) digits += c;
  double value = 0;
  if (!TryStrToFloat(digits, value, old)) return AText;
  // Character by character, so that separators that swap places (',' and '.') do not mix.
  String result;
  // With ',' as the old decimal sign, "1.234,5" becomes "1,234.5".
  for (Char c : AText)
    result += c == old.DecimalSeparator ? decimal : c == old.ThousandSeparator ? thousands : c;
  return result;
}
