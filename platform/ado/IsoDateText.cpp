#include "platform/ado/IsoDateText.h"

#include <cstdio>

#include "platform/rtl/DateTime.h"

namespace {

// Digits of a fixed count at s, moving s past them; false when one is not a digit.
bool ReadDigits(const char*& s, int count, int& value) {
  value = 0;
  for (int i = 0; i < count; ++i, ++s) {
    if (*s < '0' || *s > '9') return false;
    value = value * 10 + (*s - '0');
  }
  return true;
}

bool ReadChar(const char*& s, char expected) {
  if (*s != expected) return false;
  ++s;
  return true;
}

// "Z", "+hh", "+hh:mi", "+hh:mi:ss" or "+hhmi" (or "-..."), as a time with a zone ends.
bool ReadZoneOffset(const char*& s) {
  if (*s == 'Z') {
    ++s;
    return true;
  }
  if (*s != '+' && *s != '-') return false;
  ++s;
  int part = 0;
  if (!ReadDigits(s, 2, part)) return false;
  if (*s >= '0' && *s <= '9') return ReadDigits(s, 2, part);
  for (int more = 0; more < 2 && *s == ':'; ++more) {
    ++s;
    if (!ReadDigits(s, 2, part)) return false;
  }
  return true;
}

struct TIsoParts {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

bool ReadTime(const char*& s, TIsoParts& t) {
  if (!ReadDigits(s, 2, t.Hour) || !ReadChar(s, ':') || !ReadDigits(s, 2, t.Minute)) return false;
  if (*s != ':') return true;
  ++s;
  if (!ReadDigits(s, 2, t.Second)) return false;
  if (*s == '.') {
    ++s;
    if (*s < '0' || *s > '9') return false;
    for (int place = 0; *s >= '0' && *s <= '9'; ++s, ++place)
      if (place < 3) t.Millisecond += (*s - '0') * (place == 0 ? 100 : place == 1 ? 10 : 1);
  }
  return true;
}

// Read by hand, not by a general scanner: a list of a million people holds a million of them.
bool ReadIsoParts(const char* s, TIsoParts& t) {
  if (!ReadDigits(s, 4, t.Year) || !ReadChar(s, '-') || !ReadDigits(s, 2, t.Month) || !ReadChar(s, '-') ||
      !ReadDigits(s, 2, t.Day))
    return false;
  if (*s == ' ' || *s == 'T') {
    ++s;
    if (!ReadTime(s, t)) return false;
  }
  // The zone may follow a blank, as other tools write it ("1980-05-06 10:00:00 +0300").
  if (*s == ' ' && (s[1] == '+' || s[1] == '-' || s[1] == 'Z')) ++s;
  if (*s == '+' || *s == '-' || *s == 'Z')
    if (!ReadZoneOffset(s)) return false;
  return *s == '\0';
}

}  // namespace

std::string IsoDateText(TDateTime value) {
  Word y, m, d, h, mi, s, ms;
  DecodeDateTime(value, y, m, d, h, mi, s, ms);
  if (y == 0) return {};
  char buf[48];
  if (h == 0 && mi == 0 && s == 0 && ms == 0)
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u", y, m, d);
  else if (ms == 0)
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u", y, m, d, h, mi, s);
  else
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u.%03u", y, m, d, h, mi, s, ms);
  return buf;
}

bool IsoDateFromText(const char* text, TDateTime& value) {
  TIsoParts t;
  TDateTime date = 0, time = 0;
  if (!ReadIsoParts(text, t) ||
      !TryEncodeDate(static_cast<Word>(t.Year), static_cast<Word>(t.Month), static_cast<Word>(t.Day), date))
    return false;
  // Most are days alone (a list's birth dates): midnight needs no encoding.
  const bool midnight = (t.Hour | t.Minute | t.Second | t.Millisecond) == 0;
  if (!midnight && !TryEncodeTime(static_cast<Word>(t.Hour), static_cast<Word>(t.Minute),
                                  static_cast<Word>(t.Second), static_cast<Word>(t.Millisecond), time))
    return false;
  // Before 1899-12-30 the day number is negative and the time still counts forward from midnight.
  value = date < 0 ? date - time : date + time;
  return true;
}
