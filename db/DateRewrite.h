// The dates of an SQLite database made by an earlier version, which stored them as day numbers:
// found, and rewritten as the text the driver stores now.
#pragma once

#include <vector>

#include "platform/rtl/Types.h"

class TDbConnection;

// The program's date columns that hold day numbers ("<table>.<column>" each).
std::vector<String> ProgramDayNumberColumns(TDbConnection& connection);

// True while the database is not marked as storing its dates as text, or one of the program's date
// columns holds a day number all the same: the upgrade then rewrites them and marks it.
bool DatesNeedRewrite(TDbConnection& connection);

// Rewrites every day number of the program's date columns as the date's text and marks the
// database; returns how many values it rewrote. Run inside the caller's transaction: EDatabaseError,
// naming the column, when a number stands for no day of the calendar, so that the caller keeps
// the database as it was rather than leave a number among the dates.
Int64 RewriteDayNumbers(TDbConnection& connection);
