// Dates and times as ISO-8601 text ("yyyy-mm-dd", "yyyy-mm-dd hh:mi:ss[.fff]"): the form the SQLite
// driver stores them in, which SQLite's own date functions and every SQLite tool read and which
// sorts in date order, and the form the PostgreSQL server writes them in.
#pragma once

#include <string>

#include "platform/rtl/Types.h"

// The shortest exact text of a value: the date alone at midnight, else the time to the second, and
// the milliseconds only when there are any. Empty for a value outside the calendar (years 1..9999).
std::string IsoDateText(TDateTime value);

// The day number of an ISO date, with or without a time ("T" or a blank between them, the seconds
// optional), a fraction of a second (cut to the millisecond, never rounded up into the next second
// or day) or a time zone offset, after a blank or none ("+03", "+03:00", "+0300", "Z"; left
// aside). False for anything else, a year past 9999 or a date
// that does not exist.
bool IsoDateFromText(const char* text, TDateTime& value);
