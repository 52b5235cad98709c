// A demo database of the version before the references were guarded: the check turns it away with
// the way to upgrade it, and the upgrade keeps every row and key, or changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "db/DemoData.h"
#include "db/InstallDatabase.h"
#include "db/Schema.h"
#include "db/UpgradeDatabase.h"
#include "platform/ado/DbDriver.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/String.h"

namespace {

std::unique_ptr<TDbConnection> OpenFile(const String& file, bool create = false) {
  TDbConnectParams p;
  p.DataSource = file;
  p.CreateIfMissing = create;
  return CreateDbDriver(u"SQLite")->Connect(p);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// The schema as the earlier version made it: no references, no triggers guarding them, no key
// that stores a course once, no mark of dates stored as text.
void CreateEarlierDatabase(const String& file) {
  auto c = OpenFile(file, true);
  // Each reference is the last clause of its column; each trigger is one line.
  std::string script;
  for (std::string line : Lines(StringToUtf8(SqliteSchemaScript()))) {
    if (line.starts_with("CREATE TRIGGER") || line.starts_with("PRAGMA user_version") ||
        line.find(kCourseKey) != std::string::npos)
      continue;
    if (size_t at = line.find(" CONSTRAINT fk_"); at != std::string::npos)
      line.erase(at, line.find_last_not_of(',') + 1 - at);
    script += line + "\n";
  }
  c->ExecuteScript(Utf8ToString(script));
  InsertReferenceData(*c);
  TDemoDataOptions options;
  options.People = 30;
  GenerateDemoData(*c, options);
}

std::string TableRows(TDbConnection& c, const std::string& sql) {
  auto st = c.Prepare(Utf8ToString(sql));
  st->Execute();
  std::string rows;
  while (st->Next()) {
    for (int i = 0; i < st->ColumnCount(); ++i)
      rows += (st->IsNull(i) ? std::string("NULL") : StringToUtf8(VarToStr(st->Value(i)))) + "|";
    rows += "\n";
  }
  return rows;
}

std::string WholeDump(TDbConnection& c) {
  std::string dump;
  for (auto& t : SchemaTables())
    dump +=
        t.Name + std::string(":\n") + TableRows(c, std::string("select * from ") + t.Name + " order by 1, 2");
  return dump;
}

// An earlier database with Changes made to it; answers its rows.
std::string EarlierDatabase(const String& file, const String& changes) {
  CreateEarlierDatabase(file);
  auto c = OpenFile(file);
  c->ExecuteScript(changes);
  return WholeDump(*c);
}

TEST(UpgradeDatabase, TheEarlierDatabaseIsTurnedAwayThenUpgradedKeepingItsRowsAndKeys) {
  TTempFolder folder;
  const String file = folder.File("edu.db");
  // The last card deleted, so the next key is past every stored one; then a card deleted the
  // earlier way, leaving its synonym behind.
  const std::string before = EarlierDatabase(file,
                                             u"DELETE FROM O_PEOPLESYNONYM WHERE O_PEOPLEID IN (1, 30); "
                                             u"DELETE FROM O_EDU WHERE O_PEOPLEID IN (1, 30);"
                                             u"DELETE FROM O_PEOPLE WHERE O_PEOPLEID IN (1, 30);");
  OpenFile(file)->ExecuteScript(u"INSERT INTO O_PEOPLESYNONYM (O_PEOPLEID, FSTNAME) VALUES (1, 'Старое')");
  const std::string problem = StringToUtf8(DatabaseProblem(file));
  EXPECT_NE(problem.find("trenvik-demo-db --upgrade"), std::string::npos) << problem;
  EXPECT_NE(problem.find("O_EDU.O_PEOPLEID"), std::string::npos) << problem;

  TUpgradeDatabase result = UpgradeDatabase(file);
  EXPECT_TRUE(result.Upgraded);
  EXPECT_EQ(StringToUtf8(result.Problem), "");
  ASSERT_EQ(result.Dropped.size(), 1u);
  EXPECT_EQ(StringToUtf8(result.Dropped[0]),
            "1 rows of O_PEOPLESYNONYM name a missing O_PEOPLE (O_PEOPLEID)");
  EXPECT_EQ(StringToUtf8(DatabaseProblem(file)), "");

  auto c = OpenFile(file);
  EXPECT_TRUE(UnguardedReferences(*c).empty());
  EXPECT_EQ(WholeDump(*c), before);
  EXPECT_THROW(c->ExecuteScript(u"DELETE FROM M_COLLAGE WHERE M_COLLAGEID = 1"), EDatabaseError);
  c->ExecuteScript(u"INSERT INTO O_PEOPLE (FSTNAME) VALUES ('Новый')");
  EXPECT_EQ(TableRows(*c, "select max(O_PEOPLEID) from O_PEOPLE"), "31|\n");
  // A second upgrade has nothing to do.
  EXPECT_FALSE(UpgradeDatabase(file).Upgraded);
}

TEST(UpgradeDatabase, RowsNamingMissingOnesStopTheUpgradeWhichChangesNothing) {
  TTempFolder folder;
  const String file = folder.File("edu.db");
  const std::string before =
      EarlierDatabase(file,
                      u"INSERT INTO O_PEOPLESYNONYM (O_PEOPLEID, FSTNAME) VALUES (999, 'x');"
                      u"DELETE FROM O_PEOPLE WHERE O_PEOPLEID = (SELECT O_PEOPLEID FROM O_EDU LIMIT 1);"
                      u"UPDATE O_PEOPLE SET M_RAYON_DEPID = 999 WHERE O_PEOPLEID = 2;");
  TUpgradeDatabase result = UpgradeDatabase(file);
  EXPECT_FALSE(result.Upgraded);
  EXPECT_TRUE(result.Dropped.empty());
  const std::string problem = StringToUtf8(result.Problem);
  EXPECT_NE(problem.find("rows of O_EDU name a missing O_PEOPLE (O_PEOPLEID)"), std::string::npos) << problem;
  EXPECT_NE(problem.find("1 rows of O_PEOPLE name a missing M_RAYON_DEP (M_RAYON_DEPID)"), std::string::npos)
      << problem;
  EXPECT_NE(problem.find("not changed"), std::string::npos) << problem;
  auto c = OpenFile(file);
  EXPECT_EQ(WholeDump(*c), before);
  EXPECT_FALSE(UnguardedReferences(*c).empty());
}

std::string FileBytes(const String& file) {
  std::ifstream in(StringToUtf8(file), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files from elsewhere may use a rollback journal, whose header a writable open would switch to
// write-ahead logging: a refusal must leave even that as it was.
void UseRollbackJournal(const String& file) { OpenFile(file)->ExecuteScript(u"PRAGMA journal_mode=DELETE"); }

// Another database the user may write, holding training records.
String OtherDatabase(const TTempFolder& folder) {
  const String other = folder.File("other.db");
  auto c = OpenFile(other, true);
  c->ExecuteScript(u"CREATE TABLE O_EDU (O_EDUID INTEGER PRIMARY KEY); INSERT INTO O_EDU VALUES (1), (2);");
  c->ExecuteScript(u"PRAGMA journal_mode=DELETE");
  return other;
}

// Nothing of the file becomes a statement and nothing of it runs: what the program does not know
// or cannot carry over stops the upgrade, which leaves the file and every other one as they were.
TEST(UpgradeDatabase, AHostileFileIsRefusedLeavingEveryByteAsItWas) {
  struct Case {
    const char* name;
    std::string changes;  // <other> stands for the other database's file
    std::string expectedInProblem;
  };
  const std::string attach = "ATTACH '<other>' AS v; DELETE FROM v.\"\"O_EDU\"\";";
  const Case cases[] = {
      {"a view whose name holds statements", "CREATE VIEW \"x\"\"; " + attach + " --\" AS SELECT 1;",
       "view \"x\"\"; ATTACH"},
      {"a view whose name ends the upgrade's transaction",
       "CREATE VIEW \"x\"\"; COMMIT; " + attach + " BEGIN; --\" AS SELECT 1;", "view \"x\"\"; COMMIT;"},
      {"a trigger of the file's own on the synonyms",
       "INSERT INTO O_PEOPLESYNONYM (O_PEOPLEID, FSTNAME) VALUES (999, 'x');"
       "INSERT INTO BUFFER (N, FSTNAME) VALUES (1, 'Петров');"
       "CREATE TRIGGER keep_log AFTER DELETE ON O_PEOPLESYNONYM BEGIN DELETE FROM BUFFER; END;",
       "trigger \"keep_log\""},
      {"a renamed column", "ALTER TABLE O_PEOPLE RENAME COLUMN LASTNAME TO OTCHESTVO;", "O_PEOPLE.LASTNAME"},
      {"a filled column the program does not have",
       "ALTER TABLE O_PEOPLE ADD COLUMN PHONE TEXT; UPDATE O_PEOPLE SET PHONE = '+7 900' WHERE O_PEOPLEID = "
       "2;",
       "O_PEOPLE.\"PHONE\" (1 rows)"},
      {"a card naming a missing place of work",
       "UPDATE O_PEOPLE SET M_RAYON_DEPID = 999 WHERE O_PEOPLEID = 2;",
       "1 rows of O_PEOPLE name a missing M_RAYON_DEP"},
      // Reading the column would run its expression, which fails on the first row.
      {"a column the file computes",
       "ALTER TABLE O_PEOPLE ADD COLUMN SHOUT INTEGER AS (abs(-9223372036854775807 - 1));",
       "columns computed by the file (nothing of them was run): O_PEOPLE.\"SHOUT\""},
      {"an index of the file's own under the name of SQLite's automatic ones",
       "CREATE INDEX own_index ON O_PEOPLE (LASTNAME); PRAGMA writable_schema=ON;"
       "UPDATE sqlite_master SET name = 'sqlite_autoindex_O_PEOPLE_9', sql = replace(sql, 'own_index', "
       "'sqlite_autoindex_O_PEOPLE_9') WHERE name = 'own_index'; PRAGMA writable_schema=OFF;",
       "index \"sqlite_autoindex_O_PEOPLE_9\""},
      // What the examination passes and the rebuilt tables refuse stops the copy half way.
      {"a key that is no number",
       "DROP TABLE M_SEX; CREATE TABLE M_SEX (M_SEXID INT PRIMARY KEY, NAME TEXT);"
       "INSERT INTO M_SEX VALUES (1, 'мужской'), (2, 'женский'), (x'01', 'чужой');",
       "datatype mismatch"},
      {"a text too long for its column",
       "PRAGMA ignore_check_constraints=ON; UPDATE O_PEOPLE SET FSTNAME = replace(hex(zeroblob(30)), '0', "
       "'я') WHERE O_PEOPLEID = 2;",
       "too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTempFolder folder;
    const String file = folder.File("edu.db");
    const String other = OtherDatabase(folder);
    std::string changes = c.changes;
    if (size_t at = changes.find("<other>"); at != std::string::npos)
      changes.replace(at, 7, StringToUtf8(other));
    CreateEarlierDatabase(file);
    OpenFile(file)->ExecuteScript(Utf8ToString(changes));
    UseRollbackJournal(file);
    const std::string before = FileBytes(file), otherBefore = FileBytes(other);

    TUpgradeDatabase result;
    EXPECT_NO_THROW(result = UpgradeDatabase(file));
    EXPECT_FALSE(result.Upgraded);
    const std::string problem = StringToUtf8(result.Problem);
    EXPECT_NE(problem.find(c.expectedInProblem), std::string::npos) << problem;
    EXPECT_NE(problem.find("The database was not changed"), std::string::npos) << problem;
    EXPECT_TRUE(FileBytes(file) == before);
    EXPECT_FALSE(FileExists(file + u"-wal"));
    EXPECT_TRUE(FileBytes(other) == otherBefore);
  }
}

// SQLite's AUTOINCREMENT reads the row of the table's exact name; a row naming it in other letters
// must neither replace it nor lower it, or new cards would take the keys of deleted ones.
// A database that guards its references, made before an index of the program was added: it stays
// usable, and the upgrade makes the index and changes no row.
TEST(UpgradeDatabase, AnIndexAddedSinceIsMadeAndNothingElseChanges) {
  TTempFolder folder;
  const String file = folder.File("edu.db");
  {
    auto c = OpenFile(file, true);
    CreateDatabase(*c);
    TDemoDataOptions options;
    options.People = 30;
    GenerateDemoData(*c, options);
    c->ExecuteScript(u"DROP INDEX O_PEOPLESYNONYM_NAME");
    EXPECT_EQ(StringToUtf8(MissingSqliteIndexesScript(*c)),
              "CREATE INDEX O_PEOPLESYNONYM_NAME ON O_PEOPLESYNONYM (\"FSTNAME\", \"SECNAME\", \"LASTNAME\");\n");
  }
  EXPECT_EQ(StringToUtf8(DatabaseProblem(file)), "");
  const std::string before = WholeDump(*OpenFile(file));

  TUpgradeDatabase result = UpgradeDatabase(file);
  EXPECT_TRUE(result.Upgraded);
  EXPECT_EQ(StringToUtf8(result.Problem), "");
  EXPECT_TRUE(result.Dropped.empty());
  auto c = OpenFile(file);
  EXPECT_EQ(StringToUtf8(MissingSqliteIndexesScript(*c)), "");
  EXPECT_EQ(WholeDump(*c), before);
  EXPECT_FALSE(UpgradeDatabase(file).Upgraded);
}

// Courses stored more than once, in a database of the version before the references were guarded
// and in one made before the key that stores a course once: the upgrade lists them, merges none and
// changes nothing; once the user resolved them it makes the key, which keeps a second one out.
TEST(UpgradeDatabase, CoursesStoredTwiceAreListedAndKeepTheKeyBackUntilResolved) {
  for (const bool earlier : {true, false}) {
    SCOPED_TRACE(earlier ? "references not guarded" : "only the key missing");
    TTempFolder folder;
    const String file = folder.File("edu.db");
    if (earlier) {
      CreateEarlierDatabase(file);
    } else {
      auto c = OpenFile(file, true);
      CreateDatabase(*c);
      TDemoDataOptions options;
      options.People = 30;
      GenerateDemoData(*c, options);
      c->ExecuteScript(Utf8ToString(std::string("DROP INDEX ") + kCourseKey));
    }
    {
      // A dated course twice, one without an end date stored as none and as day 0, and one twice
      // without an end date; courses without an institution are no course of the key.
      auto c = OpenFile(file);
      c->ExecuteScript(
          u"INSERT INTO O_EDU (O_PEOPLEID, M_COLLAGEID, M_KATEDUID, DATEFINISH, PROGNAME) SELECT O_PEOPLEID, "
          u"M_COLLAGEID, M_KATEDUID, DATEFINISH, 'Дубль 1' FROM O_EDU WHERE O_EDUID = 1;"
          u"INSERT INTO O_EDU (O_PEOPLEID, M_COLLAGEID, M_KATEDUID, DATEFINISH, PROGNAME) VALUES "
          u"(2, 1, 1, NULL, 'Без даты 2'), (2, 1, 1, '1899-12-30', 'Дубль 2'), (3, 1, 1, NULL, 'Без даты 3'), "
          u"(3, 1, 1, NULL, 'Дубль 3'), (4, NULL, 1, NULL, NULL), (4, NULL, 1, NULL, NULL);");
    }
    const std::string bytes = FileBytes(file);
    TUpgradeDatabase result = UpgradeDatabase(file);
    EXPECT_FALSE(result.Upgraded);
    const std::string problem = StringToUtf8(result.Problem);
    EXPECT_NE(problem.find("3 courses are stored more than once"), std::string::npos) << problem;
    EXPECT_NE(problem.find("none was merged"), std::string::npos) << problem;
    for (const char* course : {"O_EDUID = 1 or PROGNAME = 'Дубль 1'", "PROGNAME in ('Без даты 2', 'Дубль 2')",
                               "PROGNAME in ('Без даты 3', 'Дубль 3')"}) {
      std::string listed = "O_EDUID " + TableRows(*OpenFile(file),
                                                  std::string("select group_concat(O_EDUID, ', ') from (select "
                                                              "O_EDUID from O_EDU where ") +
                                                      course + " order by O_EDUID)");
      listed.resize(listed.size() - 2);  // the row's "|\n"
      EXPECT_NE(problem.find(listed), std::string::npos) << listed << " in " << problem;
    }
    EXPECT_EQ(FileBytes(file), bytes) << "the file was changed";

    OpenFile(file)->ExecuteScript(u"DELETE FROM O_EDU WHERE PROGNAME LIKE 'Дубль%'");
    result = UpgradeDatabase(file);
    EXPECT_TRUE(result.Upgraded) << StringToUtf8(result.Problem);
    auto c = OpenFile(file);
    EXPECT_EQ(StringToUtf8(MissingSqliteIndexesScript(*c)), "");
    EXPECT_THROW(c->ExecuteScript(u"INSERT INTO O_EDU (O_PEOPLEID, M_COLLAGEID, M_KATEDUID, DATEFINISH) "
                                  u"VALUES (3, 1, 1, '1899-12-30')"),
                 EDatabaseError);
  }
}

TEST(UpgradeDatabase, KeySequencesAreKeptAsSQLiteReadsThemAndNeverLowered) {
  TTempFolder folder;
  const String file = folder.File("edu.db");
  EarlierDatabase(file,
                  u"UPDATE sqlite_sequence SET seq = 500 WHERE name = 'O_PEOPLE';"
                  u"INSERT INTO sqlite_sequence (name, seq) VALUES ('o_people', 3);");
  TUpgradeDatabase result = UpgradeDatabase(file);
  ASSERT_TRUE(result.Upgraded) << StringToUtf8(result.Problem);
  auto c = OpenFile(file);
  EXPECT_EQ(
      TableRows(*c, "select name, seq from sqlite_sequence where lower(name) = 'o_people' order by name"),
      "O_PEOPLE|500|\no_people|3|\n");
  c->ExecuteScript(u"INSERT INTO O_PEOPLE (FSTNAME) VALUES ('Новый')");
  EXPECT_EQ(TableRows(*c, "select max(O_PEOPLEID) from O_PEOPLE"), "501|\n");
}

// A trigger under the name of one of the program's own guards and an empty column of the file's
// own: the upgrade replaces the one without letting it fire and says it dropped the other.
TEST(UpgradeDatabase, WhatTheUpgradeReplacesRunsNothingOfTheFile) {
  TTempFolder folder;
  const String file = folder.File("edu.db");
  EarlierDatabase(file,
                  u"INSERT INTO O_PEOPLESYNONYM (O_PEOPLEID, FSTNAME) VALUES (999, 'x');"
                  u"INSERT INTO BUFFER (N, FSTNAME) VALUES (1, 'Петров');"
                  u"CREATE TRIGGER ref_M_RAYON_DEP_PARENT_ID_delete AFTER DELETE ON O_PEOPLESYNONYM "
                  u"BEGIN DELETE FROM BUFFER; END;"
                  u"ALTER TABLE O_PEOPLE ADD COLUMN PHONE TEXT;");

  TUpgradeDatabase result = UpgradeDatabase(file);
  EXPECT_TRUE(result.Upgraded) << StringToUtf8(result.Problem);
  ASSERT_EQ(result.Dropped.size(), 2u);
  EXPECT_EQ(StringToUtf8(result.Dropped[0]),
            "1 rows of O_PEOPLESYNONYM name a missing O_PEOPLE (O_PEOPLEID)");
  EXPECT_EQ(StringToUtf8(result.Dropped[1]), "the column O_PEOPLE.\"PHONE\", which held no values");
  auto c = OpenFile(file);
  EXPECT_EQ(TableRows(*c, "select N, FSTNAME from BUFFER"), "1|Петров|\n");
  EXPECT_EQ(
      TableRows(*c, "select tbl_name from sqlite_master where name = 'ref_M_RAYON_DEP_PARENT_ID_delete'"),
      "M_RAYON_DEP|\n");
}

}  // namespace
