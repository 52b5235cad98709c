// The program's database on a shared PostgreSQL server. An administrator's login creates it; an
// owner role owns the database and everything in it; each clerk is a login in the clerk role, which
// may read and change the rows the program works with and nothing else (no DDL).
#pragma once

#include "db/DemoData.h"
#include "platform/ado/DbDriver.h"
#include "platform/rtl/Types.h"

struct TServerRoles {
  String Owner = u"trenvik_owner";
  String Clerk = u"trenvik_clerk";
};

// The statements that make the two roles where they are missing (run by an administrator).
String ServerRolesScript(const TServerRoles& roles);
// The rights of the clerk role in a database that holds the schema (run by its owner).
String ClerkRightsScript(const TServerRoles& roles, const String& database);

// The connection items of a connection string ("Provider=PostgreSQL;Data Source=host:port;Initial
// Catalog=db;User ID=...;Password=...").
TDbConnectParams ServerConnectParams(const String& connectionString);
// The data-link line the program's copies use: the same server and database, without the
// administrator's login (the program asks each clerk for theirs).
String ClerkConnectionString(const String& connectionString);

// Creates the database named by admin.InitialCatalog, owned by roles.Owner, with the schema and the
// reference rows (and demo people when demo is given), and gives the clerk role its rights. An
// existing database is used only when it is empty; one holding anything of its own is refused with
// EDatabaseError, untouched.
void CreateServerDatabase(const TDbConnectParams& admin, const TServerRoles& roles,
                          const TDemoDataOptions* demo);
