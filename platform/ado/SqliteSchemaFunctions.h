// The functions and the collation an SQLite database's schema calls: NOCASE_RU of its text columns
// (their order, their indexes), AGEYEARS of the computed age, NEWGUID and LOGIN_NAME of its keys' and
// login columns' defaults. The driver registers them on each connection; the loadable extension
// (db/tool/sqlite) compiles this same file against SQLite's extension interface and registers them
// on another tool's connection, so other SQLite tools order, compare and check the file as the
// program does.
#pragma once

#include <string>

#include "platform/rtl/Types.h"

struct sqlite3;
struct sqlite3_value;

// The collation name the schema gives its text columns.
inline constexpr const char* kServerCollation = "NOCASE_RU";

// The login a connection takes when none is given: the system's.
String SystemLogin();

// Registers the schema's functions and collation on a connection; LOGIN_NAME gives `login`.
// Returns SQLite's result code of the first registration that failed, SQLITE_OK (0) when none did.
int RegisterSqliteSchemaFunctions(sqlite3* db, const String& login);

// A stored date as the program reads it: ISO text (the form the driver writes), a day number (the
// form earlier versions wrote: whole days, a time edited in a grid cell as a fraction), or a text in
// one of the server's forms that another tool may have written.
bool StoredSqliteDate(int type, const unsigned char* text, int bytes, double number, TDateTime& value);
bool StoredSqliteDate(sqlite3_value* v, TDateTime& value);
