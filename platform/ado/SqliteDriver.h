// The embedded SQLite driver: WAL journal and a busy time-out, so several copies of the program can
// share one database file; the server dialect translated; the server-side functions and the text
// collation registered on every connection. A double-quoted name is always a name, never a text.
//
// Dates are stored as ISO-8601 text ("1980-05-06", "1899-12-30 12:30:00", the milliseconds only when
// there are any), which SQLite's own date functions and every SQLite tool read and which sorts in date
// order; the program's day 0 is "1899-12-30" and a missing date NULL. The server's date functions
// (ConvToDate, CONVERT) give the same text, and text literals compared with date-time columns are
// converted as the server converts them ('00:00:00' is 1900-01-01). Earlier versions stored day
// numbers (TDateTime: days since 1899-12-30, the fraction the time of day): they are still read as
// the dates they are, but a program's connection refuses a database holding them until it is
// upgraded, since comparing them with dates in text would give wrong answers.
#pragma once

#include <vector>

#include "platform/ado/DbDriver.h"
#include "platform/ado/SqliteSchemaFunctions.h"

// PRAGMA user_version of a database whose dates are all stored as text: the schema of a new database
// and the upgrade that rewrote the day numbers set it, and a connection then looks for none.
inline constexpr int kSqliteIsoDatesVersion = 1;
// The connection option ("Earlier Dates=Read") of the tools that check and upgrade a database: it
// opens one still holding day numbers.
inline constexpr const char16_t* kEarlierDatesOption = u"Earlier Dates";
inline constexpr const char16_t* kEarlierDatesRead = u"Read";

// Registers the driver under the provider name "SQLite" (the default).
void RegisterSqliteDriver();

struct sqlite3;
// For tools that fill a database quickly: the raw handle of an SQLite connection (nullptr for
// other drivers).
sqlite3* SqliteHandle(TDbConnection& connection);
// The date columns of an SQLite database's tables that hold day numbers ("<table>.<column>" each);
// empty for other drivers.
std::vector<String> SqliteDayNumberColumns(TDbConnection& connection);
