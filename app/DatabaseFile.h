// The database file of an embedded (SQLite) connection, checked where the user learns of it early:
// a missing file before the login is asked, a file the program may only read when the program starts.
#pragma once

#include "platform/rtl/String.h"

// The file a connection string names when its provider keeps the database in a file (SQLite),
// resolved against Folder when relative; empty for a server.
String EmbeddedDatabaseFile(const String& ConnectionString, const String& Folder);

// Raises the reason the connection would give after the login when the data-link file names an
// embedded database file that does not exist.
void RequireEmbeddedDatabaseFile(const String& LinkFile);

// Why changes to the database file cannot be stored (the file or its folder may not be written), in
// the user's words; empty when they can, and for a server.
String ReadOnlyDatabaseProblem(const String& ConnectionString);
