#include "db/ServerUpgrade.h"

#include "db/Schema.h"
#include "db/UpgradeExamination.h"
#include "platform/rtl/Exceptions.h"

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
    const String script = MissingPostgresIndexesScript(*db) + OutdatedPostgresFunctionsScript(*db);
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
    db->Rollback();
    throw;
  }
  result.Upgraded = true;
  return result;
}
