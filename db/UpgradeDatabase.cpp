#include "db/UpgradeDatabase.h"

#include <map>
#include <string>

#include "db/Schema.h"
#include "platform/ado/DbDriver.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/String.h"

namespace {

Int64 CountRows(TDbConnection& c, const std::string& sql) {
  auto st = c.Prepare(Utf8ToString(sql));
  st->Execute();
  return st->Next() && !st->IsNull(0) ? st->AsInt64(0) : 0;
}

// The rows of a reference naming a row that does not exist.
std::string Dangling(const TSchemaReference& r) {
  return std::string(" from \"") + r.Table + "\" where \"" + r.Column + "\" is not null" +
         (r.ZeroIsNone ? std::string(" and \"") + r.Column + "\" <> 0" : std::string()) +
         " and not exists (select 1 from \"" + r.Parent + "\" p where p.\"" + r.ParentKey + "\" = \"" + r.Table +
         "\".\"" + r.Column + "\")";
}

std::string Describe(Int64 count, const TSchemaReference& r) {
  return std::to_string(count) + " rows of " + r.Table + " name a missing " + r.Parent + " (" + r.Column + ")";
}

// The columns a copy carries (computed ones are the server's).
std::string StoredColumns(const TSchemaTable& t) {
  std::string columns;
  for (auto& c : t.Columns)
    if (c.Type != TSchemaType::Age) columns += (columns.empty() ? "\"" : ", \"") + std::string(c.Name) + "\"";
  return columns;
}

void Rebuild(TDbConnection& c) {
  // The keys the tables would hand out next, kept past deleted rows.
  std::map<std::string, Int64> sequences;
  {
    auto st = c.Prepare(u"select name, seq from sqlite_sequence");
    st->Execute();
    while (st->Next()) sequences[StringToUtf8(st->AsString(0))] = st->AsInt64(1);
  }
  std::string drop;
  {
    auto st = c.Prepare(
        u"select type, name from sqlite_master where type in ('view', 'index', 'trigger') and name not like "
        u"'sqlite_%'");
    st->Execute();
    while (st->Next())
      drop += "DROP " + StringToUtf8(st->AsString(0)) + " IF EXISTS \"" + StringToUtf8(st->AsString(1)) + "\";\n";
  }
  for (auto& t : SchemaTables())
    drop += std::string("ALTER TABLE \"") + t.Name + "\" RENAME TO \"" + t.Name + "_before_upgrade\";\n";
  c.ExecuteScript(Utf8ToString(drop));
  c.ExecuteScript(SqliteTablesScript());
  std::string copy;
  for (auto& t : SchemaTables()) {
    const std::string columns = StoredColumns(t);
    copy += std::string("INSERT INTO \"") + t.Name + "\" (" + columns + ") SELECT " + columns + " FROM \"" + t.Name +
            "_before_upgrade\";\nDROP TABLE \"" + t.Name + "_before_upgrade\";\n";
  }
  c.ExecuteScript(Utf8ToString(copy));
  for (auto& [table, seq] : sequences) {
    if (table.ends_with("_before_upgrade")) continue;
    c.ExecuteDirect(u"DELETE FROM sqlite_sequence WHERE name = :T", {{u"T", Variant(Utf8ToString(table))}});
    c.ExecuteDirect(u"INSERT INTO sqlite_sequence (name, seq) VALUES (:T, :S)",
                    {{u"T", Variant(Utf8ToString(table))}, {u"S", Variant(seq)}});
  }
  c.ExecuteScript(SqliteTableObjectsScript());
  if (CountRows(c, "select count(*) from pragma_foreign_key_check") != 0)
    throw EDatabaseError("The upgraded tables still hold rows naming missing ones");
}

}  // namespace

TUpgradeDatabase UpgradeDatabase(const String& fileName) {
  TUpgradeDatabase result;
  TDbConnectParams params;
  params.DataSource = fileName;
  auto c = CreateDbDriver(u"SQLite")->Connect(params);
  if (!MissingTables(*c).empty()) {
    result.Problem = fileName + u": not a database of the program (tables are missing); nothing was changed";
    return result;
  }
  if (UnguardedReferences(*c).empty()) return result;
  // The tables are rebuilt with their references checked only at the end.
  c->ExecuteScript(u"PRAGMA foreign_keys=OFF");
  TScopeExit checkAgain([&c] { c->ExecuteScript(u"PRAGMA foreign_keys=ON"); });
  c->BeginTransaction();
  try {
    std::string dangling;
    for (auto& r : SchemaReferences()) {
      const Int64 count = CountRows(*c, "select count(*)" + Dangling(r));
      if (count == 0) continue;
      if (r.OnDelete == TOnDelete::Cascade) {
        c->ExecuteScript(Utf8ToString("delete" + Dangling(r)));
        result.Dropped.push_back(Utf8ToString(Describe(count, r)));
      } else {
        dangling += (dangling.empty() ? "" : "; ") + Describe(count, r);
      }
    }
    if (!dangling.empty()) {
      c->Rollback();
      result.Dropped.clear();
      result.Problem = fileName + u": " + Utf8ToString(dangling) +
                       u". The database was not changed: mend or delete these rows, then upgrade it again";
      return result;
    }
    Rebuild(*c);
    c->Commit();
  } catch (...) {
    c->Rollback();
    throw;
  }
  result.Upgraded = true;
  return result;
}
