/*
 * Builds one UPDATE per stored date column from the connection's own table list, then runs them
 * together with the version reset as a single script.
 */
#include "platform/ado/testing/EarlierDates.h"

#include <string>
#include <vector>

#include "platform/ado/DbDriver.h"
#include "platform/rtl/String.h"

namespace {

std::string Quoted(const String& name) { return "\"" + StringToUtf8(name) + "\""; }

}  // namespace

void StoreDatesAsDayNumbers(TDbConnection& Connection) {
  std::vector<String> tables;
  auto st =
      Connection.Prepare(u"select name from sqlite_master where type = 'table' and name not like 'sqlite%'");
  st->Execute();
  while (st->Next()) tables.push_back(st->AsString(0));
  std::string script;
  for (const String& table : tables)
    for (const TDbTableColumn& c : Connection.TableInfo(table).Columns) {
      if (c.Type != TDbType::DateTime || c.Computed) continue;
      const std::string column = Quoted(c.Name);
      // 1900-01-01 becomes 2415020.5 - 2415018.5 = 2. The typeof test passes over NULLs and
      // numbers already stored, so a second run changes no date.
      script += "UPDATE " + Quoted(table) + " SET " + column + " = julianday(" + column +
                ") - julianday('1899-12-30') WHERE typeof(" + column + ") = 'text';\n";
    }
  script += "PRAGMA user_version = 0;\n";
  Connection.ExecuteScript(Utf8ToString(script));
}
