// Reorders a component's stored values in a form text, as another writer (or a hand edit) gives
// them, so that reading is checked against every order and not only the writer's own.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/rtl/Types.h"

namespace form_text_edits {

inline std::vector<String> Lines(const String& AText) {
  std::vector<String> lines;
  for (size_t start = 0; start < AText.size();) {
    size_t end = AText.find(u'\n', start);
    if (end == String::npos) end = AText.size();
    lines.push_back(AText.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Moves the value line AProperty of the object AObject (with the lines a value spread over several
// lines takes) to be the object's first value, or its last one before its child objects.
inline String MoveValue(const String& AText, const String& AObject, const String& AProperty, bool AFirst) {
  std::vector<String> lines = Lines(AText);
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
      size_t at = header + 1;
      if (!AFirst)
        while (at < lines.size() && indent(lines[at]) >= level &&
               !(indent(lines[at]) == level && trimmed(lines[at]).starts_with(u"object ")))
          ++at;
      lines.insert(lines.begin() + at, moved.begin(), moved.end());
      break;
    }
  }
  String out;
  for (size_t i = 0; i < lines.size(); ++i) out += lines[i] + (i + 1 < lines.size() ? u"\n" : u"");
  return out;
}

}  // namespace form_text_edits

// Moves the line of the object named AObject that starts with AProperty (after indentation) to
// be the object's first value line. A value spread over several lines moves whole.
inline String MoveValueFirst(const String& AText, const String& AObject, const String& AProperty) {
  return form_text_edits::MoveValue(AText, AObject, AProperty, true);
}

// The same, to be the object's last value line, before its child objects.
inline String MoveValueLast(const String& AText, const String& AObject, const String& AProperty) {
  return form_text_edits::MoveValue(AText, AObject, AProperty, false);
}

// The names of the values written for the object named AObject, in the order written (a value
// spread over several lines counts once).
inline std::vector<String> ValueNames(const String& AText, const String& AObject) {
  std::vector<String> names;
  size_t pos = AText.find(u"object " + AObject + u":");
  if (pos == String::npos) return names;
  const size_t lineStart = AText.rfind(u'\n', pos) == String::npos ? 0 : AText.rfind(u'\n', pos) + 1;
  const size_t level = pos - lineStart + 2;
  for (size_t start = AText.find(u'\n', pos) + 1; start < AText.size();) {
    size_t end = AText.find(u'\n', start);
    if (end == String::npos) end = AText.size();
    const String line = AText.substr(start, end - start);
    const size_t indent = std::min(line.find_first_not_of(u' '), line.size());
    if (indent < level) break;
    const size_t eq = line.find(u" =");
    if (indent == level && eq != String::npos && !line.substr(indent).starts_with(u"object "))
      names.push_back(line.substr(indent, eq - indent));
    if (indent == level && line.substr(indent).starts_with(u"object ")) break;
    start = end + 1;
  }
  return names;
}
