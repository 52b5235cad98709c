/*
 * Brings a PostgreSQL database up to the current schema in one transaction, and words the message
 * for a connection whose database is still outdated. The upgrade gathers one script of what is
 * lacking or outdated; an empty script ends it with nothing done, and courses stored twice end it
 * with a Problem. The check upgrades nothing: it names the outdated objects and the command to
 * run.
 */
#include "db/ServerUpgrade.h"

#include "db/Schema.h"
#include "db/ServerDatabase.h"
#include "db/ServerRights.h"
#include "db/UpgradeExamination.h"
#include "platform/ado/DataLinkFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

TUpgradeDatabase UpgradeServerDatabase(const TDbConnectParams& admin) {
  TUpgradeDatabase result;
  auto db = CreateDbDriver(u"PostgreSQL")->Connect(admin);
  const String database = admin.InitialCatalog;
  if (!MissingTables(*db).empty()) {
    result.Problem = database + u": not a database of the program (tables are missing); nothing was changed";
    return result;
  }
  // An index over a million courses takes what it takes, not a clerk's statement time-out.
  db->SetCommandTimeout(0);
  db->BeginTransaction();
  try {
    // No course comes in between the look for doubles and the key.
    db->ExecuteScript(u"LOCK TABLE o_edu IN SHARE MODE");
    // The four pieces are worked out under the lock and run as one script, so all of them take
    // effect or none.
    const String script =
        MissingPostgresIndexesScript(*db) + OutdatedPostgresFunctionsScript(*db) + OutdatedPostgresStorageScript(*db) +
        LoginColumnsAsTextScript(*db);
    // Already current: Upgraded stays false and Problem empty, unlike a refusal, which fills
    // Problem.
    if (script.empty()) {
      db->Rollback();
      return result;
    }
    if (const String doubles = CourseDoublesRefusal(*db); !doubles.empty()) {
      db->Rollback();
      result.Problem = UpgradeRefused(database, doubles);
      return result;
    }
    db->ExecuteScript(script);
    db->Commit();
  } catch (...) {
    // Failures leave as exceptions; only the refusals above come back in Problem.
    db->Rollback();
    throw;
  }
  result.Upgraded = true;
  return result;
}

String OutdatedServerDatabase(TDbConnection& connection, const String& connectionString) {
  if (connection.Dialect() != u"PostgreSQL") return String();
  const std::vector<String> outdated = OutdatedPostgresObjects(connection);
  if (outdated.empty()) return String();
  String lacks;
  for (const String& name : outdated) lacks += (lacks.empty() ? u"" : u", ") + name;
  // The program's own items of its connection are no business of the upgrade's.
  TConnectionStringItems items;
  for (auto& [name, value] : ParseConnectionString(ClerkConnectionString(connectionString)))
    if (!SameText(Trim(name), u"Connect Timeout") && !SameText(Trim(name), u"Mode"))
      items.emplace_back(name, value);
  // A placeholder in the shown command, for the administrator to replace with a login.
  items.emplace_back(u"User ID", u"<administrator>");
  return u"the database on the server was made by an earlier version of the program (it lacks: " + lacks +
         u"); its administrator upgrades it with trenvik-server-db --upgrade \"" +
         BuildConnectionString(items) + u"\"";
}
