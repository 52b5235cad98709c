/*
 * Formats dates from their decoded parts and leaves parsing to IsoDateFromText.
 */
#include "platform/ado/PgDateText.h"

#include <cstdio>

#include "platform/ado/IsoDateText.h"
#include "platform/rtl/DateTime.h"

std::string PgDateParamText(TDateTime value) {
  Word y, m, d, h, mi, s, ms;
  DecodeDate(value, y, m, d);
  DecodeTime(value, h, mi, s, ms);
  char buf[48];
  // Zero padding makes the date the first ten characters, which SendToday cuts out.
  std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u.%03u", y, m, d, h, mi, s, ms);
  return buf;
}

bool PgDateFromText(const char* text, TDateTime& value) { return IsoDateFromText(text, value); }
