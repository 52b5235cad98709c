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
#include "platform/ado/DataLinkFile.h"
#include "platform/ado/DbDriver.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/rtl/FileUtils.h"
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
TEST(InstallDatabase, AnInstallKilledWhileItBuildsLeavesNoDatabase) {
  TTempFolder folder;
  const std::string database = StringToUtf8(folder.File("edu.db"));
  // Told by the folder itself when the build puts its first file there, so that no clock decides.
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, StringToUtf8(folder.Path()).c_str(), IN_CREATE), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TDemoDataOptions many;
    many.People = 200000;
    PrepareInstallDatabase(folder.Path(), many);
    ::_exit(0);
  }
  // Killed as soon as the build has a file on disk, under either name.
  alignas(inotify_event) char events[4096];
  const bool created = ::read(watch, events, sizeof events) > 0;
  ::close(watch);
  int status = 0;
  ASSERT_TRUE(created);
  ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the build ended before it was seen";
  ::kill(child, SIGKILL);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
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
