// The program's database on a shared PostgreSQL server. An administrator's login creates it; an
// owner role owns the database and everything in it; each clerk is a login in the clerk role, which
// may read and change the rows the program works with and nothing else (no DDL), and of the staging
// and print-list rows only those of its own login.
#pragma once

#include "db/DemoData.h"
#include "db/ServerRights.h"
#include "platform/ado/DbDriver.h"
#include "platform/rtl/Types.h"

// The roles of one database. Roles are the whole server's, so a role left empty is named after the
// database ("<database>_owner", "<database>_clerk", in lower case) and made new: one that exists
// already (another database's) is refused. A role named here is used as it is when it exists.
TServerRoles ServerRoleNames(const TServerRoles& named, const String& database);

// The script --print-roles prints: the roles (as above), the clerk role's rights and how to make a
// clerk's login, with what runs where in comments.
String PrintedRolesScript(const String& database, const TServerRoles& named);

// The connection items of a connection string ("Provider=PostgreSQL;Data Source=host:port;Initial
// Catalog=db;User ID=...[;Password=...]").
TDbConnectParams ServerConnectParams(const String& connectionString);
// The data-link line the program's copies use: the same server and database, without the
// administrator's login (the program asks each clerk for theirs).
String ClerkConnectionString(const String& connectionString);

struct TServerDatabaseRoles {
  TServerRoles Names;
  // Named roles that existed and were used as they were.
  bool OwnerExisted = false;
  bool ClerkExisted = false;
};

// Creates the database named by admin.InitialCatalog (UTF-8), owned by the owner role, with the
// schema and the reference rows (and demo people when demo is given), and gives the clerk role its
// rights, all in one transaction: a failure leaves neither roles nor a database behind. An existing
// database is used only when it is UTF-8 and holds nothing of its own, and only when the rights come
// out no wider than intended (WiderRights); otherwise EDatabaseError, the database as it was.
// admin.AskPassword, when set, is asked at most once for all the connections made.
TServerDatabaseRoles CreateServerDatabase(const TDbConnectParams& admin, const TServerRoles& named,
                                          const TDemoDataOptions* demo);
