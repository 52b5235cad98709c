#include <gtest/gtest.h>

#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "db/InstallDatabase.h"
#include "db/Schema.h"
#include "db/UpgradeDatabase.h"
#include "platform/ado/DataLinkFile.h"
#include "platform/ado/DbDriver.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/String.h"

namespace {

std::string Bytes(const String& file) {
  std::ifstream in(StringToUtf8(file), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const String& file, const std::string& bytes) {
  std::ofstream(StringToUtf8(file), std::ios::binary) << bytes;
}

TDemoDataOptions FewPeople() {
  TDemoDataOptions options;
  options.People = 5;
  return options;
}

TEST(InstallDatabase, MadeWhereNoneExistsThenKept) {
  TTempFolder folder;
  TInstallDatabase first = PrepareInstallDatabase(folder.Path(), FewPeople());
  EXPECT_TRUE(first.Created);
  EXPECT_EQ(first.Problem, u"");
  EXPECT_EQ(DatabaseProblem(folder.File("edu.db")), u"");
  EXPECT_EQ(ReadDataLinkFile(folder.File("Trenvik.udl")), u"Provider=SQLite;Data Source=edu.db");

  std::string before = Bytes(folder.File("edu.db"));
  TInstallDatabase second = PrepareInstallDatabase(folder.Path(), FewPeople());
  EXPECT_FALSE(second.Created);
  EXPECT_EQ(second.Problem, u"");
  EXPECT_EQ(Bytes(folder.File("edu.db")), before);
}

// A folder that does not exist yet is made, with the folders above it; one that cannot be made
// is reported.
TEST(InstallDatabase, AMissingFolderIsMade) {
  TTempFolder folder;
  const String install = folder.File("opt/trenvik");
  TInstallDatabase result = PrepareInstallDatabase(install, FewPeople());
  EXPECT_EQ(result.Problem, u"");
  EXPECT_TRUE(result.Created);
  EXPECT_EQ(DatabaseProblem(install + u"/edu.db"), u"");
  EXPECT_TRUE(FileExists(install + u"/Trenvik.udl"));

  WriteBytes(folder.File("plain"), "a file, not a folder");
  TInstallDatabase blocked = PrepareInstallDatabase(folder.File("plain/trenvik"), FewPeople());
  EXPECT_FALSE(blocked.Created);
  EXPECT_EQ(blocked.Problem, u"cannot make the installation folder " + folder.File("plain/trenvik"));
}

// A damaged file, one whose index does not match its table (as a build cut short leaves it), a
// database of another program and one lacking a column the program reads are kept byte for byte,
// with the reason; the check opens none for writing (which would switch it to
// write-ahead logging).
TEST(InstallDatabase, UnusableDatabaseIsKeptWithTheReason) {
  struct Case {
    const char* name;
    std::string expectedInProblem;
  };
  for (const Case& c :
       {Case{"damaged", "not a database"}, Case{"foreign", "no table"},
        Case{"renamed column", "no column O_PEOPLE.LASTNAME"},
        Case{"damaged index", "fails its integrity check (wrong # of entries in index M_RAYON_DEP_PARENT"}}) {
    SCOPED_TRACE(c.name);
    TTempFolder folder;
    String database = folder.File("edu.db");
    if (std::string(c.name) == "damaged") {
      WriteBytes(database, std::string(4096, 'x'));
    } else {
      TDbConnectParams params;
      params.DataSource = folder.NewDatabase("edu.db");
      auto connection = CreateDbDriver(u"SQLite")->Connect(params);
      if (std::string(c.name) == "foreign") {
        connection->ExecuteScript(u"CREATE TABLE NOTES (ID INTEGER, BODY TEXT)");
      } else if (std::string(c.name) == "damaged index") {
        CreateDatabase(*connection);
        // The index is said to hold no row, while its pages hold one for each of the table's rows.
        connection->ExecuteScript(
            u"PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = sql || ' WHERE 0' "
            u"WHERE name = 'M_RAYON_DEP_PARENT'; PRAGMA writable_schema=OFF");
      } else {
        CreateDatabase(*connection);
        connection->ExecuteScript(u"ALTER TABLE O_PEOPLE RENAME COLUMN LASTNAME TO OTCHESTVO");
      }
      connection->ExecuteScript(u"PRAGMA journal_mode=DELETE");
    }
    std::string before = Bytes(database);

    TInstallDatabase result = PrepareInstallDatabase(folder.Path(), FewPeople());
    EXPECT_FALSE(result.Created);
    EXPECT_NE(StringToUtf8(result.Problem).find(c.expectedInProblem), std::string::npos)
        << StringToUtf8(result.Problem);
    EXPECT_EQ(Bytes(database), before);
    EXPECT_FALSE(FileExists(database + u"-wal"));
    EXPECT_FALSE(FileExists(folder.File("Trenvik.udl")));
  }
}

}  // namespace

namespace {

// An installation the administrator pointed at a shared server keeps its data-link file: no demo
// file is made in its place.
TEST(InstallDatabase, ADataLinkToAServerIsLeftAlone) {
  TTempFolder folder;
  const String server = u"Provider=PostgreSQL;Data Source=localhost:5432;Initial Catalog=trenvik";
  WriteDataLinkFile(folder.File("Trenvik.udl"), server);
  TInstallDatabase result = PrepareInstallDatabase(folder.Path(), FewPeople());
  EXPECT_FALSE(result.Created);
  EXPECT_EQ(result.Problem, u"");
  EXPECT_EQ(ReadDataLinkFile(folder.File("Trenvik.udl")), server);
  EXPECT_FALSE(FileExists(folder.File("edu.db")));
}

}  // namespace

namespace {

// An install killed while it builds leaves no database under the program's name, and the next
// install builds one whole (and names it in the data-link file).
// A clock a minute on each time it is read: any statement under a time-out runs out of it.
class LeapingClock : public TClock {
 public:
  Int64 TickCount() override { return ticks_ += 60000; }
  TDateTime Now() override { return 46000.5 + static_cast<double>(ticks_) / 86400000.0; }

 private:
  Int64 ticks_ = 0;
};

// Building, checking and upgrading a database take as long as it is large: the statement
// time-out the program's connections keep never stops them.
TEST(InstallDatabase, MaintenanceWorkIsNotStoppedByTheStatementTimeOut) {
  TTempFolder folder;
  std::unique_ptr<TClock> previous = SetClock(std::make_unique<LeapingClock>());
  TScopeExit restore([&previous] { SetClock(std::move(previous)); });
  TInstallDatabase made = PrepareInstallDatabase(folder.Path(), FewPeople());
  EXPECT_EQ(made.Problem, u"");
  EXPECT_TRUE(made.Created);
  EXPECT_EQ(DatabaseProblem(folder.File("edu.db")), u"");
  EXPECT_EQ(PrepareInstallDatabase(folder.Path(), FewPeople()).Problem, u"");
  EXPECT_EQ(UpgradeDatabase(folder.File("edu.db")).Problem, u"");
}

// An install of many people in a child process, returned once its build has a file on disk under
// either name (the folder itself tells, so that no clock decides); -1 when none was seen.
pid_t InstallBuildingInChild(const TTempFolder& folder) {
  const int watch = ::inotify_init1(IN_CLOEXEC);
  if (watch < 0 || ::inotify_add_watch(watch, StringToUtf8(folder.Path()).c_str(), IN_CREATE) < 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    TDemoDataOptions many;
    many.People = 200000;
    PrepareInstallDatabase(folder.Path(), many);
    ::_exit(0);
  }
  bool building = false;
  alignas(inotify_event) char events[4096];
  while (child > 0 && !building) {
    const ssize_t n = ::read(watch, events, sizeof events);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      const std::string name = event->len ? event->name : "";
      building |= name.starts_with("edu.db") && name != "edu.db.lock";
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  ::close(watch);
  int status = 0;
  if (child > 0 && (!building || ::waitpid(child, &status, WNOHANG) != 0)) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -1;
  }
  return child;
}

void Kill(pid_t child) {
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
}

// A second install started while the first builds is refused, saying so, and touches nothing: the
// first's unfinished file stays, and no database is named before one is whole.
TEST(InstallDatabase, ASecondInstallDuringTheFirstIsRefused) {
  TTempFolder folder;
  const pid_t first = InstallBuildingInChild(folder);
  ASSERT_GT(first, 0) << "the first install was not seen building";
  TInstallDatabase second = PrepareInstallDatabase(folder.Path(), FewPeople());
  EXPECT_FALSE(second.Created);
  EXPECT_EQ(second.Problem, u"another install is preparing this folder (it holds " +
                                folder.File("edu.db.lock") + u"); run this one again when it has ended");
  EXPECT_TRUE(FileExists(folder.File("edu.db.building")));
  EXPECT_FALSE(FileExists(folder.File("edu.db")));
  EXPECT_FALSE(FileExists(folder.File("Trenvik.udl")));
  Kill(first);
  // The lock ends with its holder, killed or not.
  TInstallDatabase third = PrepareInstallDatabase(folder.Path(), FewPeople());
  EXPECT_EQ(third.Problem, u"");
  EXPECT_TRUE(third.Created);
  EXPECT_EQ(DatabaseProblem(folder.File("edu.db")), u"");
}

TEST(InstallDatabase, AnInstallKilledWhileItBuildsLeavesNoDatabase) {
  TTempFolder folder;
  const std::string database = StringToUtf8(folder.File("edu.db"));
  // Killed as soon as the build has a file on disk, under either name.
  const pid_t child = InstallBuildingInChild(folder);
  ASSERT_GT(child, 0) << "the build ended before it was seen";
  Kill(child);
  EXPECT_FALSE(FileExists(Utf8ToString(database)));
  EXPECT_FALSE(FileExists(folder.File("Trenvik.udl")));

  TInstallDatabase again = PrepareInstallDatabase(folder.Path(), FewPeople());
  EXPECT_TRUE(again.Created);
  EXPECT_EQ(again.Problem, u"");
  EXPECT_EQ(DatabaseProblem(folder.File("edu.db")), u"");
  EXPECT_FALSE(FileExists(folder.File("edu.db.building")));
  EXPECT_EQ(ReadDataLinkFile(folder.File("Trenvik.udl")), u"Provider=SQLite;Data Source=edu.db");
}

}  // namespace
