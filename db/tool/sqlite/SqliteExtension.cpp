// The loadable SQLite extension: the program's collation and schema functions for other SQLite
// tools (`.load trenvik-sqlite` in the sqlite3 shell), so they order, compare and check the
// program's database file as the program does.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "platform/ado/SqliteSchemaFunctions.h"

extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char** error,
                                                                             const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  const int rc = RegisterSqliteSchemaFunctions(db, SystemLogin());
  if (rc != SQLITE_OK && error) *error = sqlite3_mprintf("%s", sqlite3_errstr(rc));
  return rc;
}
