// The rights in the program's database on a PostgreSQL server: what the clerk role is given, and a
// check, after the fact, that nobody holds more.
#pragma once

#include <vector>

#include "platform/rtl/Types.h"

class TDbConnection;

struct TServerRoles {
  String Owner;
  String Clerk;
};

// The program's tables as the server names them, with the views of those that compute columns when
// read when withViews; joined by ", ".
String ServerProgramTables(bool withViews);

// The rights of the clerk role in a database that holds the schema (run by its owner): connecting,
// the rows of the program's tables, and in the tables whose rows carry the login name (BUFFER,
// O_FILTER) only the rows of the clerk's own login.
String ClerkRightsScript(const TServerRoles& roles, const String& database);

// The login columns an earlier version made citext made text, as this version makes them (the policy
// of a table's own rows names the column: it goes while the column changes and comes back over the
// text); empty when none is left.
String LoginColumnsAsTextScript(TDbConnection& db);

// What is wider than the owner owning all and the clerk role holding the rights above, one sentence
// each (none when the rights are as intended): the database or the schema public open to another
// role or to every login (PUBLIC), a clerk able to create anything or to act as the owner. Run by the
// administrator in the database, after the rights are given.
std::vector<String> WiderRights(TDbConnection& db, const TServerRoles& roles);
