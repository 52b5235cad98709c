// A demo database of the version before the references were guarded: the check turns it away with
// the way to upgrade it, and the upgrade keeps every row and key, or changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/DemoData.h"
#include "db/InstallDatabase.h"
#include "db/Schema.h"
#include "db/UpgradeDatabase.h"
#include "platform/ado/DbDriver.h"
#include "platform/ado/testing/TempFolder.h"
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

// The schema as the earlier version made it: no references, no triggers guarding them.
void CreateEarlierDatabase(const String& file) {
  auto c = OpenFile(file, true);
  // Each reference is the last clause of its column; each trigger is one line.
  std::string script;
  for (std::string line : Lines(StringToUtf8(SqliteSchemaScript()))) {
    if (line.starts_with("CREATE TRIGGER")) continue;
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
    dump += t.Name + std::string(":\n") + TableRows(c, std::string("select * from ") + t.Name + " order by 1, 2");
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
  const std::string before = EarlierDatabase(
      file,
      u"DELETE FROM O_PEOPLESYNONYM WHERE O_PEOPLEID IN (1, 30); DELETE FROM O_EDU WHERE O_PEOPLEID IN (1, 30);"
      u"DELETE FROM O_PEOPLE WHERE O_PEOPLEID IN (1, 30);");
  OpenFile(file)->ExecuteScript(u"INSERT INTO O_PEOPLESYNONYM (O_PEOPLEID, FSTNAME) VALUES (1, 'Старое')");
  const std::string problem = StringToUtf8(DatabaseProblem(file));
  EXPECT_NE(problem.find("trenvik-demo-db --upgrade"), std::string::npos) << problem;
  EXPECT_NE(problem.find("O_EDU.O_PEOPLEID"), std::string::npos) << problem;

  TUpgradeDatabase result = UpgradeDatabase(file);
  EXPECT_TRUE(result.Upgraded);
  EXPECT_EQ(StringToUtf8(result.Problem), "");
  ASSERT_EQ(result.Dropped.size(), 1u);
  EXPECT_EQ(StringToUtf8(result.Dropped[0]), "1 rows of O_PEOPLESYNONYM name a missing O_PEOPLE (O_PEOPLEID)");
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

}  // namespace
