// Dates and times as the PostgreSQL driver sends and reads them: ISO text ("yyyy-mm-dd hh:mi:ss.fff").
#pragma once

#include <string>

#include "platform/rtl/Types.h"

// The text a date parameter is sent as, to the millisecond.
std::string PgDateParamText(TDateTime value);

// The day number of a date or time the server wrote in ISO style, with or without a time, a
// fraction of a second or a time zone offset (which is left aside). A fraction is cut to the
// millisecond, never rounded up into the next second (or day). False for a text the program has
// no day for: "infinity", "-infinity", a year past 9999, a date BC, or anything else.
bool PgDateFromText(const char* text, TDateTime& value);
