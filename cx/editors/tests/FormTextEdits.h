// Reorders a component's stored values in a form text, as another writer (or a hand edit) gives
// them, so that reading is checked against every order and not only the writer's own.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/rtl/Types.h"

// Moves the line of the object named AObject that starts with AProperty (after indentation) to
// be the object's first value line. A value spread over several lines moves whole.
inline String MoveValueFirst(const String& AText, const String& AObject, const String& AProperty) {
  std::vector<String> lines;
  for (size_t start = 0; start < AText.size();) {
    size_t end = AText.find(u'\n', start);
    if (end == String::npos) end = AText.size();
    lines.push_back(AText.substr(start, end - start));
    start = end + 1;
  }
  auto trimmed = [](const String& s) { return s.substr(std::min(s.find_first_not_of(u' '), s.size())); };
  auto indent = [](const String& s) { return std::min(s.find_first_not_of(u' '), s.size()); };
  size_t header = lines.size();
  for (size_t i = 0; i < lines.size(); ++i)
    if (trimmed(lines[i]).starts_with(u"object " + AObject + u":")) header = i;
  if (header == lines.size()) return AText;
  const size_t level = indent(lines[header]) + 2;
  for (size_t i = header + 1; i < lines.size(); ++i) {
    if (indent(lines[i]) < level) break;
    if (indent(lines[i]) == level && trimmed(lines[i]).starts_with(AProperty + u" =")) {
      size_t last = i + 1;
      while (last < lines.size() && indent(lines[last]) > level) ++last;
      std::vector<String> moved(lines.begin() + i, lines.begin() + last);
      lines.erase(lines.begin() + i, lines.begin() + last);
      lines.insert(lines.begin() + header + 1, moved.begin(), moved.end());
      break;
    }
  }
  String out;
  for (size_t i = 0; i < lines.size(); ++i) out += lines[i] + (i + 1 < lines.size() ? u"\n" : u"");
  return out;
}
