// The dates of an SQLite database made by an earlier version, which stored them as day numbers, or
// written by another tool as text in another form ("03.02.2020", "03/02/2020 10:00"): found, and
// rewritten as the ISO text the driver stores now, which the program's filters and sorts compare.
#pragma once

#include <vector>

#include "platform/rtl/Types.h"

class TDbConnection;

// The program's date columns that hold day numbers ("<table>.<column>" each).
std::vector<String> ProgramDayNumberColumns(TDbConnection& connection);

// True while the database is not marked as storing its dates as text, or one of the program's date
// columns holds a day number or a date's text in another form than ISO all the same: the upgrade
// then rewrites them and marks it.
bool DatesNeedRewrite(TDbConnection& connection);

// Rewrites every day number of the program's date columns, and every text the program reads as a
// date in another form, as the date's ISO text, and marks the database; returns how many values it
// rewrote. Run inside the caller's transaction: EDatabaseError, naming the column, when a number
// stands for no day of the calendar, so that the caller keeps the database as it was rather than
// leave a number among the dates.
Int64 RewriteDayNumbers(TDbConnection& connection);

// The values of the program's date columns the program cannot read as dates (a text or bytes that
// no date is), which the rewrite leaves as they are: a line for each column holding any, naming
// how many and the first of them by their row.
std::vector<String> ValuesThatAreNoDates(TDbConnection& connection);
