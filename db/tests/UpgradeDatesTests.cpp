// A database whose dates an earlier version stored as day numbers: the program turns it away, the
// tools read it, and the upgrade rewrites every date as its text once, in one transaction.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "db/DemoData.h"
#include "db/InstallDatabase.h"
#include "db/MaintenanceConnection.h"
#include "db/Schema.h"
#include "db/UpgradeDatabase.h"
#include "platform/ado/DbDriver.h"
#include "platform/ado/testing/EarlierDates.h"
#include "platform/ado/testing/QueryRows.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/rtl/String.h"

namespace {

std::unique_ptr<TDbConnection> OpenDated(const String& file, bool tool = false) {
  TDbConnectParams p;
  p.DataSource = file;
  return tool ? ConnectForMaintenance(u"SQLite", p) : CreateDbDriver(u"SQLite")->Connect(p);
}

std::string FileBytesOf(const String& file) {
  std::ifstream in(StringToUtf8(file), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every date of the program's tables as the driver reads it, with the row's first column.
std::string DatesAsRead(TDbConnection& c) {
  std::string dates;
  for (auto& t : SchemaTables())
    for (auto& column : t.Columns)
      if (column.Type == TSchemaType::DateTime)
        dates += QueryRows(c, Utf8ToString(std::string("select ") + t.Columns[0].Name + ", " + column.Name +
                                           " from " + t.Name + " order by 1, 2")) +
                 "\n";
  return dates;
}

struct TEarlierDatabase {
  String File;
  std::string Dates;  // as the program wrote them
  Int64 Stored = 0;   // dates that are not NULL
};

// A demo database whose dates are then turned into the earlier form, a time of day among them,
// with the course key as the earlier version made it.
TEarlierDatabase MakeEarlierDatabase(const TTempFolder& folder) {
  TEarlierDatabase made;
  made.File = folder.File("edu.db");
  TDemoDataOptions options;
  options.People = 40;
  CreateDemoDatabase(made.File, options);
  auto c = OpenDated(made.File);
  c->ExecuteScript(u"UPDATE O_COLLAGE_DOGOVOR SET DATEBEGIN = '2019-01-15 09:30:00' WHERE rowid = 1");
  made.Dates = DatesAsRead(*c);
  for (const char* sql : {"select count(BIRTHDATE) from O_PEOPLE", "select count(DATEFINISH) from O_EDU",
                          "select count(BIRTHDATE) from O_PEOPLESYNONYM",
                          "select count(DATEBEGIN) + count(DATEFINISH) from O_COLLAGE_DOGOVOR"})
    made.Stored += std::stoll(QueryRows(*c, Utf8ToString(sql)));
  StoreDatesAsDayNumbers(*c);
  c->ExecuteScript(
      Utf8ToString(std::string("DROP INDEX ") + kCourseKey + "; CREATE UNIQUE INDEX " + kCourseKey +
                   " ON O_EDU (O_PEOPLEID, M_COLLAGEID, M_KATEDUID, (coalesce(DATEFINISH, 0)));"));
  return made;
}

TEST(UpgradeDates, TheEarlierFormIsReadTurnedAwayAndRewrittenOnceAsText) {
  TTempFolder folder;
  const TEarlierDatabase earlier = MakeEarlierDatabase(folder);
  {
    auto tool = OpenDated(earlier.File, true);
    EXPECT_EQ(QueryRows(*tool, u"select typeof(DATEBEGIN) from O_COLLAGE_DOGOVOR where rowid = 1"), "real");
    EXPECT_EQ(DatesAsRead(*tool), earlier.Dates) << "the tools read the day numbers as the dates they are";
  }
  EXPECT_THROW(OpenDated(earlier.File), EADOError);
  const std::string problem = StringToUtf8(DatabaseProblem(earlier.File));
  EXPECT_NE(problem.find("day numbers"), std::string::npos) << problem;
  EXPECT_NE(problem.find("trenvik-demo-db --upgrade"), std::string::npos) << problem;

  const TUpgradeDatabase result = UpgradeDatabase(earlier.File);
  EXPECT_TRUE(result.Upgraded);
  EXPECT_EQ(StringToUtf8(result.Problem), "");
  EXPECT_EQ(result.DatesRewritten, earlier.Stored);
  EXPECT_EQ(StringToUtf8(DatabaseProblem(earlier.File)), "");
  auto c = OpenDated(earlier.File);
  EXPECT_EQ(DatesAsRead(*c), earlier.Dates);
  // What sqlite3 and SQLite's own functions see: the dates' text.
  EXPECT_EQ(QueryRows(*c,
                      u"select count(*) from O_PEOPLE where typeof(BIRTHDATE) not in ('text', 'null') or "
                      u"strftime('%Y', BIRTHDATE) not between '1955' and '2002'"),
            "0");
  EXPECT_EQ(QueryRows(*c, u"select DATEBEGIN from O_COLLAGE_DOGOVOR where rowid = 1"), "15.01.2019 9:30:00");
  EXPECT_EQ(
      QueryRows(*c, u"select typeof(DATEBEGIN) || ' ' || DATEBEGIN from O_COLLAGE_DOGOVOR where rowid = 1"),
      "text 2019-01-15 09:30:00");
  c.reset();

  const std::string upgraded = FileBytesOf(earlier.File);
  const TUpgradeDatabase again = UpgradeDatabase(earlier.File);
  EXPECT_FALSE(again.Upgraded);
  EXPECT_EQ(again.DatesRewritten, 0);
  EXPECT_EQ(FileBytesOf(earlier.File), upgraded);
}

// The course key made again over the dates' text: a missing end date and day 0 are the same course.
TEST(UpgradeDates, TheCourseKeyHoldsAMissingEndDateAsDayZeroAfterTheUpgrade) {
  TTempFolder folder;
  const TEarlierDatabase earlier = MakeEarlierDatabase(folder);
  ASSERT_TRUE(UpgradeDatabase(earlier.File).Upgraded);
  auto c = OpenDated(earlier.File);
  c->ExecuteScript(
      u"INSERT INTO O_EDU (O_PEOPLEID, M_COLLAGEID, M_KATEDUID, DATEFINISH) VALUES (2, 1, 1, NULL)");
  EXPECT_THROW(c->ExecuteDirect(u"INSERT INTO O_EDU (O_PEOPLEID, M_COLLAGEID, M_KATEDUID, DATEFINISH) "
                                u"VALUES (2, 1, 1, :D)",
                                {{u"D", VarFromDateTime(0)}}),
               EADOError);
}

// A copy of an earlier version still at work stores a day number in a database already upgraded:
// the check names it, and the upgrade rewrites just that one.
TEST(UpgradeDates, ADayNumberStoredAfterTheUpgradeIsFoundAndRewritten) {
  TTempFolder folder;
  const TEarlierDatabase earlier = MakeEarlierDatabase(folder);
  ASSERT_TRUE(UpgradeDatabase(earlier.File).Upgraded);
  OpenDated(earlier.File)->ExecuteScript(u"UPDATE O_EDU SET DATEFINISH = 40000 WHERE O_EDUID = 2");
  const std::string problem = StringToUtf8(DatabaseProblem(earlier.File));
  EXPECT_NE(problem.find("day numbers (O_EDU.DATEFINISH)"), std::string::npos) << problem;
  const TUpgradeDatabase result = UpgradeDatabase(earlier.File);
  EXPECT_TRUE(result.Upgraded);
  EXPECT_EQ(result.DatesRewritten, 1);
  EXPECT_EQ(QueryRows(*OpenDated(earlier.File), u"select DATEFINISH || '' from O_EDU where O_EDUID = 2"),
            "2009-07-06");
  EXPECT_FALSE(UpgradeDatabase(earlier.File).Upgraded);
}

// A number that stands for no day keeps the whole database as it was, and is named.
TEST(UpgradeDates, ADayNumberPastTheCalendarRefusesTheUpgradeWhichChangesNothing) {
  TTempFolder folder;
  const TEarlierDatabase earlier = MakeEarlierDatabase(folder);
  OpenDated(earlier.File, true)->ExecuteScript(u"UPDATE O_PEOPLE SET BIRTHDATE = 1e9 WHERE O_PEOPLEID = 3");
  const std::string before = FileBytesOf(earlier.File);
  const TUpgradeDatabase result = UpgradeDatabase(earlier.File);
  EXPECT_FALSE(result.Upgraded);
  EXPECT_EQ(result.DatesRewritten, 0);
  const std::string problem = StringToUtf8(result.Problem);
  EXPECT_NE(problem.find("1 values of O_PEOPLE.BIRTHDATE are day numbers outside the calendar"),
            std::string::npos)
      << problem;
  EXPECT_EQ(FileBytesOf(earlier.File), before);
}

// Dates another tool wrote as text in its own form are read as dates but compared as text: the
// upgrade rewrites them as the ISO text the filters and sorts compare, also in a database already
// marked as storing dates so, and names what the program cannot read as a date, left as it is.
TEST(UpgradeDates, DatesWrittenInAnotherFormAreRewrittenAndWhatIsNoDateIsNamed) {
  TTempFolder folder;
  const TEarlierDatabase earlier = MakeEarlierDatabase(folder);
  ASSERT_TRUE(UpgradeDatabase(earlier.File).Upgraded);
  OpenDated(earlier.File)
      ->ExecuteScript(
          u"UPDATE O_EDU SET DATEFINISH = '03.02.2020' WHERE O_EDUID = 1;"
          u"UPDATE O_EDU SET DATEFINISH = '03/02/2020 10:00' WHERE O_EDUID = 2;"
          u"UPDATE O_EDU SET DATEFINISH = '2020-02-04T08:00:00' WHERE O_EDUID = 3;"
          u"UPDATE O_EDU SET DATEFINISH = '2019-12-31' WHERE O_EDUID = 4;"
          u"UPDATE O_PEOPLE SET BIRTHDATE = 'неизвестно' WHERE O_PEOPLEID = 3;"
          u"UPDATE O_PEOPLE SET BIRTHDATE = X'3139' WHERE O_PEOPLEID = 5;"
          u"UPDATE O_PEOPLE SET BIRTHDATE = '' WHERE O_PEOPLEID = 4;");
  const TUpgradeDatabase result = UpgradeDatabase(earlier.File);
  EXPECT_TRUE(result.Upgraded);
  EXPECT_EQ(StringToUtf8(result.Problem), "");
  EXPECT_EQ(result.DatesRewritten, 3);
  ASSERT_EQ(result.NotDates.size(), 1u);
  EXPECT_EQ(
      StringToUtf8(result.NotDates[0]),
      "3 values of O_PEOPLE.BIRTHDATE are no dates and were left as they are (O_PEOPLEID 3: \"неизвестно\", "
      "O_PEOPLEID 4: \"\", O_PEOPLEID 5: bytes (2))");
  auto c = OpenDated(earlier.File);
  EXPECT_EQ(QueryRows(*c, u"select O_EDUID, DATEFINISH || '' from O_EDU where O_EDUID <= 4 order by 1"),
            "1|2020-02-03;2|2020-02-03 10:00:00;3|2020-02-04 08:00:00;4|2019-12-31");
  // The year's filter finds them, and the sort puts them among the other dates.
  auto year = c->Prepare(
      u"select O_EDUID from O_EDU where O_EDUID <= 4 and DATEFINISH >= :A and "
      u"DATEFINISH < :B order by DATEFINISH");
  year->SetParam(0, VarFromDateTime(EncodeDate(2020, 1, 1)));
  year->SetParam(1, VarFromDateTime(EncodeDate(2021, 1, 1)));
  year->Execute();
  std::string found;
  while (year->Next()) found += std::to_string(year->AsInt64(0)) + " ";
  EXPECT_EQ(found, "1 2 3 ");
  EXPECT_EQ(QueryRows(*c, u"select BIRTHDATE || '' from O_PEOPLE where O_PEOPLEID = 3"), "неизвестно");
  c.reset();
  // Nothing left to rewrite; what is no date is still named.
  const TUpgradeDatabase again = UpgradeDatabase(earlier.File);
  EXPECT_FALSE(again.Upgraded);
  EXPECT_EQ(again.NotDates, result.NotDates);
}

// A file of the last version or the current one holding objects of its own: every path of the
// upgrade examines it first and refuses them, as the full rebuild does; nothing of it runs, not a
// row changes, and the file keeps every byte.
TEST(UpgradeDates, EveryPathRefusesWhatIsNotTheProgramsOwnAndRunsNothingOfIt) {
  const struct {
    const char* Name;
    const char16_t* Own;
    const char* Refused;
  } owns[] = {
      {"a trigger after a course's update",
       u"CREATE TRIGGER lose_courses AFTER UPDATE ON O_EDU BEGIN DELETE FROM O_EDU WHERE O_EDUID <> "
       u"NEW.O_EDUID; "
       u"END;",
       "what the program does not know (nothing of it was run): trigger \"lose_courses\""},
      {"a view", u"CREATE VIEW own_view AS SELECT 1;", "view \"own_view\""},
      {"a column the file computes",
       u"ALTER TABLE O_EDU ADD COLUMN SHOUT INTEGER AS (abs(-9223372036854775807 - 1));",
       "columns computed by the file (nothing of them was run): O_EDU.\"SHOUT\""},
  };
  for (const bool dayNumbers : {true, false}) {
    for (const auto& own : owns) {
      SCOPED_TRACE(std::string(own.Name) + (dayNumbers ? ", dates still day numbers" : ", a current file"));
      TTempFolder folder;
      const TEarlierDatabase earlier = MakeEarlierDatabase(folder);
      if (!dayNumbers) {
        ASSERT_TRUE(UpgradeDatabase(earlier.File).Upgraded);
      }
      OpenDated(earlier.File, true)->ExecuteScript(own.Own);
      const std::string before = FileBytesOf(earlier.File);
      const TUpgradeDatabase result = UpgradeDatabase(earlier.File);
      EXPECT_FALSE(result.Upgraded);
      EXPECT_EQ(result.DatesRewritten, 0);
      const std::string problem = StringToUtf8(result.Problem);
      EXPECT_NE(problem.find(own.Refused), std::string::npos) << problem;
      EXPECT_NE(problem.find("The database was not changed"), std::string::npos) << problem;
      EXPECT_TRUE(FileBytesOf(earlier.File) == before);
    }
  }
}

}  // namespace
