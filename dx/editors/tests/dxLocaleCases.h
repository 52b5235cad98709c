// The locales the dx editors' locale tables run in: ru-RU, en-US and sv-SE, whose date order and
// separators differ from both, each followed by the next one for a settings change; and texts
// written in the current locale's form.
#pragma once

#include <iterator>
#include <string>
#include <string_view>

#include "platform/rtl/FormatSettings.h"

inline constexpr const char* kDxLocales[] = {"ru-RU", "en-US", "sv-SE"};
inline constexpr size_t kDxLocaleCount = std::size(kDxLocales);

// A locale and the one the settings change switches to.
struct TDxLocaleStep {
  const char* locale;
  const char* next;
  std::string Trace() const { return std::string(locale) + " to " + next; }
};
inline TDxLocaleStep DxLocaleStep(size_t Index) {
  return {kDxLocales[Index % kDxLocaleCount], kDxLocales[(Index + 1) % kDxLocaleCount]};
}

// A number written in the current locale's form: '.' stands for its decimal separator, ',' for its
// thousands separator.
inline String NumberInLocale(std::u16string_view AText) {
  String result;
  for (Char c : AText)
    result += c == u'.' ? FormatSettings().DecimalSeparator : c == u',' ? FormatSettings().ThousandSeparator : c;
  return result;
}
// A text with the current locale's date separator where '/' stands.
inline String DateSeparatorsInLocale(std::u16string_view AText) {
  String result;
  for (Char c : AText) result += c == u'/' ? FormatSettings().DateSeparator : c;
  return result;
}
