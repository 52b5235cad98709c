#include "db/UpgradeDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "db/DateRewrite.h"
#include "db/MaintenanceConnection.h"
#include "db/Schema.h"
#include "db/UpgradeExamination.h"
#include "platform/ado/DbDriver.h"
#include "platform/ado/SqliteDriver.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

namespace {

std::unique_ptr<TDbConnection> Open(const String& fileName, bool readOnly) {
  TDbConnectParams params;
  params.DataSource = fileName;
  // Switching the file to write-ahead logging would change its header before anything is decided.
  params.Options.emplace_back(readOnly ? u"Mode" : u"Journal Mode", readOnly ? u"Read" : u"Keep");
  auto c = ConnectForMaintenance(u"SQLite", params);
  // No row change of the upgrade fires a trigger, the file's or the program's: the program's guards
  // are made after the rows are copied and checked at the end; a file's own is refused before.
  sqlite3_db_config(SqliteHandle(*c), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  return c;
}

String NotChanged(const String& fileName, const String& reason) { return UpgradeRefused(fileName, reason); }

String Refused(const String& fileName, const TUpgradeExamination& examination) {
  String reasons;
  for (auto& reason : examination.Refusals) reasons += (reasons.empty() ? u"" : u"; ") + reason;
  return NotChanged(fileName, reasons);
}

// The columns a copy carries (computed ones are the server's).
std::string StoredColumns(const TSchemaTable& t) {
  std::string columns;
  for (auto& c : t.Columns)
    if (c.Type != TSchemaType::Age) columns += (columns.empty() ? "\"" : ", \"") + std::string(c.Name) + "\"";
  return columns;
}

// The sequence SQLite's AUTOINCREMENT reads for a table: the first row of exactly its name (a row
// naming it in other letters is never read), its value taken as an integer; none without a row.
std::optional<Int64> Sequence(TDbConnection& c, const char* table) {
  auto st = c.Prepare(
      u"select coalesce(cast(seq as integer), 0) from sqlite_sequence where name = :T "
      u"collate binary order by rowid limit 1");
  st->SetParam(0, Variant(Utf8ToString(table)));
  st->Execute();
  if (!st->Next()) return std::nullopt;
  return st->AsInt64(0);
}

// The keys the program's tables would hand out next, kept past deleted rows.
std::map<std::string, Int64> Sequences(TDbConnection& c) {
  std::map<std::string, Int64> sequences;
  for (auto& t : SchemaTables())
    if (std::optional<Int64> seq = Sequence(c, t.Name)) sequences[t.Name] = *seq;
  return sequences;
}

// The file's own views, indexes and triggers are gone by now: no row change below runs any of them.
// Returns how many day numbers were rewritten as dates' text.
Int64 Rebuild(TDbConnection& c) {
  const std::map<std::string, Int64> sequences = Sequences(c);
  std::string rename;
  for (auto& t : SchemaTables())
    rename += std::string("ALTER TABLE \"") + t.Name + "\" RENAME TO \"" + t.Name + "_before_upgrade\";\n";
  c.ExecuteScript(Utf8ToString(rename));
  c.ExecuteScript(SqliteTablesScript());
  std::string copy;
  for (auto& t : SchemaTables()) {
    const std::string columns = StoredColumns(t);
    copy += std::string("INSERT INTO \"") + t.Name + "\" (" + columns + ") SELECT " + columns + " FROM \"" +
            t.Name + "_before_upgrade\";\nDROP TABLE \"" + t.Name + "_before_upgrade\";\n";
  }
  c.ExecuteScript(Utf8ToString(copy));
  // The copy numbered the sequences by the keys it carried: a sequence past them is kept, none lowered.
  for (auto& [table, seq] : sequences) {
    const Int64 kept = std::max(seq, Sequence(c, table.c_str()).value_or(seq));
    c.ExecuteDirect(u"DELETE FROM sqlite_sequence WHERE name = :T collate binary",
                    {{u"T", Variant(Utf8ToString(table))}});
    c.ExecuteDirect(u"INSERT INTO sqlite_sequence (name, seq) VALUES (:T, :S)",
                    {{u"T", Variant(Utf8ToString(table))}, {u"S", Variant(kept)}});
  }
  // Before the course key is made: it holds a missing end date as day 0 in its text.
  const Int64 dates = RewriteDayNumbers(c);
  c.ExecuteScript(SqliteTableObjectsScript());
  auto check = c.Prepare(u"select count(*) from pragma_foreign_key_check");
  check->Execute();
  if (check->Next() && check->AsInt64(0) != 0)
    throw EDatabaseError("The upgraded tables still hold rows naming missing ones");
  return dates;
}

// A database that guards its references but was made before some of the program's indexes, or
// while dates were stored as day numbers: the indexes are made and the day numbers rewritten as
// dates' text (the course key made again over them), all or none, and nothing else changes.
TUpgradeDatabase Complete(const String& fileName) {
  TUpgradeDatabase result;
  auto c = Open(fileName, false);
  c->BeginTransaction();
  try {
    // Examined again under the write lock: another program may have changed the file meanwhile.
    if (const TUpgradeExamination own = ExamineWhatIsNotTheProgramsOwn(*c); !own.Refusals.empty()) {
      c->Rollback();
      result.Problem = Refused(fileName, own);
      return result;
    }
    // Looked for under the write lock: another program may store a course meanwhile.
    if (const String doubles = CourseDoublesRefusal(*c); !doubles.empty()) {
      c->Rollback();
      result.Problem = NotChanged(fileName, doubles);
      return result;
    }
    if (DatesNeedRewrite(*c)) {
      result.DatesRewritten = RewriteDayNumbers(*c);
      c->ExecuteScript(Utf8ToString(std::string("DROP INDEX IF EXISTS \"") + kCourseKey + "\";"));
    }
    c->ExecuteScript(MissingSqliteIndexesScript(*c));
    result.NotDates = ValuesThatAreNoDates(*c);
    c->Commit();
  } catch (const Exception& e) {
    c->Rollback();
    result.DatesRewritten = 0;
    result.NotDates.clear();
    result.Problem = NotChanged(fileName, e.Message());
    return result;
  }
  result.Upgraded = true;
  return result;
}

}  // namespace

TUpgradeDatabase UpgradeDatabase(const String& fileName) {
  TUpgradeDatabase result;
  bool complete = false;
  {
    // Decided on a read-only connection: a writable one would switch the file to write-ahead logging,
    // and a refused file is left byte for byte as it was.
    auto reader = Open(fileName, true);
    if (!MissingTables(*reader).empty()) {
      result.Problem =
          fileName + u": not a database of the program (tables are missing); nothing was changed";
      return result;
    }
    // Whichever path follows, nothing of the file that is not the program's is run or kept.
    if (const TUpgradeExamination own = ExamineWhatIsNotTheProgramsOwn(*reader); !own.Refusals.empty()) {
      result.Problem = Refused(fileName, own);
      return result;
    }
    if (UnguardedReferences(*reader).empty()) {
      if (MissingSqliteIndexesScript(*reader).empty() && !DatesNeedRewrite(*reader)) {
        result.NotDates = ValuesThatAreNoDates(*reader);
        return result;
      }
      complete = true;
    } else {
      const TUpgradeExamination examination = ExamineForUpgrade(*reader);
      if (!examination.Refusals.empty()) {
        result.Problem = Refused(fileName, examination);
        return result;
      }
    }
  }
  if (complete) return Complete(fileName);
  auto c = Open(fileName, false);
  // The tables are rebuilt with their references checked only at the end.
  c->ExecuteScript(u"PRAGMA foreign_keys=OFF");
  TScopeExit checkAgain([&c] { c->ExecuteScript(u"PRAGMA foreign_keys=ON"); });
  c->BeginTransaction();
  try {
    // Examined again under the write lock: another program may have changed the file meanwhile.
    const TUpgradeExamination examination = ExamineForUpgrade(*c);
    if (!examination.Refusals.empty() || UnguardedReferences(*c).empty()) {
      c->Rollback();
      result.Problem = examination.Refusals.empty() ? String() : Refused(fileName, examination);
      return result;
    }
    c->ExecuteScript(Utf8ToString(DropProgramObjectsScript()));
    for (auto& orphans : examination.Orphans) {
      c->ExecuteScript(Utf8ToString("delete" + DanglingRowsClause(*orphans.Reference)));
      result.Dropped.push_back(Described(orphans));
    }
    for (auto& column : examination.EmptyForeignColumns)
      result.Dropped.push_back(Utf8ToString("the column " + column.Table + "." + ShownName(column.Column) +
                                            ", which held no values"));
    result.DatesRewritten = Rebuild(*c);
    result.NotDates = ValuesThatAreNoDates(*c);
    c->Commit();
  } catch (const Exception& e) {
    // Whatever stopped the upgrade, the file goes back to what it was, byte for byte.
    c->Rollback();
    result.Dropped.clear();
    result.DatesRewritten = 0;
    result.NotDates.clear();
    result.Problem = NotChanged(fileName, e.Message());
    return result;
  } catch (...) {
    c->Rollback();
    throw;
  }
  result.Upgraded = true;
  return result;
}
