// Bringing the program's database on a PostgreSQL server, made by an earlier version of the tool,
// up to the current schema, only when an administrator asks for it (trenvik-server-db --upgrade).
#pragma once

#include "db/UpgradeDatabase.h"
#include "platform/ado/DbDriver.h"

// Makes the program's indexes the database lacks, the key that stores a course once among them,
// in one transaction, writers to the courses waiting meanwhile. While courses are stored more than
// once nothing is made: Problem lists them, and none is merged (the administrator decides which row
// of each stays). The login must own the tables or be a superuser.
TUpgradeDatabase UpgradeServerDatabase(const TDbConnectParams& admin);

// Why a program's login must not work on the database on a server: it is not of this version (an
// earlier version made it, and it lacks, say, the key that stores a course once), named with the
// command its administrator upgrades it with, the server and database of connectionString filled
// in; "" when it is of this version, or not on a server.
String OutdatedServerDatabase(TDbConnection& connection, const String& connectionString);
