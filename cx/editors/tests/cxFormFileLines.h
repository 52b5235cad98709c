// Test support: form-file text taken apart into lines, so that a test can read a component's
// properties in another order than they were written.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/rtl/Types.h"

inline std::vector<String> FormFileLines(const String& AText) {
  std::vector<String> lines;
  size_t start = 0;
  while (start <= AText.size()) {
    size_t end = AText.find(u'\n', start);
    if (end == String::npos) end = AText.size();
    lines.push_back(AText.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

inline String JoinedFormFileLines(const std::vector<String>& ALines) {
  String text;
  for (size_t i = 0; i < ALines.size(); ++i) text += (i ? u"\n" : u"") + ALines[i];
  return text;
}

inline bool FormFileLineStarts(const String& ALine, const String& APrefix) {
  const size_t first = ALine.find_first_not_of(u' ');
  return first != String::npos && ALine.compare(first, APrefix.size(), APrefix) == 0;
}

// The text with the one-line property that starts with AProperty moved to be the first property of
// the object whose line starts with AObject; the text unchanged when either is missing.
inline String WithPropertyFirst(const String& AText, const String& AObject, const String& AProperty) {
  std::vector<String> lines = FormFileLines(AText);
  auto property = std::find_if(lines.begin(), lines.end(), [&](const String& l) { return FormFileLineStarts(l, AProperty); });
  if (property == lines.end()) return AText;
  const String line = *property;
  lines.erase(property);
  auto object = std::find_if(lines.begin(), lines.end(), [&](const String& l) { return FormFileLineStarts(l, AObject); });
  if (object == lines.end()) return AText;
  lines.insert(object + 1, line);
  return JoinedFormFileLines(lines);
}
