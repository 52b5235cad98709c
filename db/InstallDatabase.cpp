#include "db/InstallDatabase.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "db/DateRewrite.h"
#include "db/MaintenanceConnection.h"
#include "db/Schema.h"
#include "platform/ado/DataLinkFile.h"
#include "platform/ado/DbDriver.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

namespace {
String Joined(const std::vector<String>& names) {
  String text;
  for (size_t i = 0; i < names.size(); ++i) text += (i ? u", " : u"") + names[i];
  return text;
}

// What SQLite's own check finds wrong in the file (a damaged page or index, as a build cut short
// leaves), a few lines of it; empty when it finds nothing.
String IntegrityProblem(TDbConnection& connection) {
  auto st = connection.Prepare(u"PRAGMA integrity_check(3)");
  st->Execute();
  String found;
  while (st->Next()) {
    const String line = st->AsString(0);
    if (line == u"ok") continue;
    found += (found.empty() ? u"" : u"; ") + line;
  }
  return found;
}

}  // namespace

String DatabaseProblem(const String& fileName) {
  TDbConnectParams params;
  params.DataSource = fileName;
  // Read mode: a writable connection would switch a foreign database to write-ahead logging.
  params.Options.emplace_back(u"Mode", u"Read");
  std::vector<String> missing, missingColumns, unguarded, dayNumbers;
  try {
    auto connection = ConnectForMaintenance(u"SQLite", params);
    const String damage = IntegrityProblem(*connection);
    if (!damage.empty()) return fileName + u": the database fails its integrity check (" + damage + u")";
    missing = MissingTables(*connection);
    if (missing.empty()) missingColumns = MissingColumns(*connection);
    if (missing.empty() && missingColumns.empty()) unguarded = UnguardedReferences(*connection);
    if (missing.empty() && missingColumns.empty()) dayNumbers = ProgramDayNumberColumns(*connection);
  } catch (const Exception& e) {
    return e.Message();
  }
  if (!missing.empty()) return fileName + u": no table " + Joined(missing);
  if (!missingColumns.empty()) return fileName + u": no column " + Joined(missingColumns);
  if (!unguarded.empty())
    return fileName + u": made by an earlier version, the database does not guard the references " +
           Joined(unguarded) +
           u" (deleting a card or a reference value would leave rows naming nothing); upgrade it with "
           u"trenvik-demo-db --upgrade " + fileName;
  if (!dayNumbers.empty())
    return fileName + u": made by an earlier version, the database stores dates as day numbers (" +
           Joined(dayNumbers) +
           u"), which the program would compare wrongly with dates; upgrade it with "
           u"trenvik-demo-db --upgrade " +
           fileName;
  return String();
}

namespace {

// A data-link file the administrator pointed at a shared server: the folder needs no file of its own.
bool NamesServerDatabase(const String& udl) {
  if (!FileExists(udl)) return false;
  try {
    String provider = ConnectionStringValue(ParseConnectionString(ReadDataLinkFile(udl)), u"Provider");
    return !provider.empty() && !SameText(provider, u"SQLite");
  } catch (const Exception&) {
    return false;  // an unreadable file is replaced as before
  }
}

// Builds the demo database under a name of its own beside the file and gives it the file's name
// only once it is whole: a build that is killed or fails never leaves a half-made database where
// the program and the next install would take it for a ready one. False when the name cannot be given.
bool BuildDemoDatabaseAs(const String& database, const TDemoDataOptions& options) {
  const String building = database + u".building";
  bool named = false;
  TScopeExit removeUnfinished([&] {
    if (named) return;
    for (const char16_t* suffix : {u"", u"-wal", u"-shm", u"-journal"}) DeleteFile(building + suffix);
  });
  CreateDemoDatabase(building, options);
  named = RenameFile(building, database);
  return named;
}

// The folder held by one install at a time: a second one started meanwhile would remove the first's
// unfinished file, or see its own renamed by the first. The lock goes with the process, also when
// it is killed; its file stays, empty, for the next install to lock.
class TInstallLock {
 public:
  explicit TInstallLock(const String& file) {
    fd_ = ::open(StringToUtf8(file).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      problem_ =
          u"cannot lock the installation folder with " + file + u": " + Utf8ToString(std::strerror(errno));
    } else if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      problem_ = errno == EWOULDBLOCK ? u"another install is preparing this folder (it holds " + file +
                                            u"); run this one again when it has ended"
                                      : u"cannot lock the installation folder with " + file + u": " +
                                            Utf8ToString(std::strerror(errno));
    }
  }
  ~TInstallLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  TInstallLock(const TInstallLock&) = delete;
  TInstallLock& operator=(const TInstallLock&) = delete;
  // Why the folder is not held; empty when it is.
  const String& Problem() const { return problem_; }

 private:
  String problem_;
  int fd_ = -1;
};

}  // namespace

TInstallDatabase PrepareInstallDatabase(const String& folder, const TDemoDataOptions& options) {
  String base = IncludeTrailingPathDelimiter(folder);
  String database = base + u"edu.db";
  TInstallDatabase result;
  if (!ForceDirectories(folder)) {
    result.Problem = u"cannot make the installation folder " + folder;
    return result;
  }
  const TInstallLock lock(base + u"edu.db.lock");
  if (!lock.Problem().empty()) {
    result.Problem = lock.Problem();
    return result;
  }
  if (NamesServerDatabase(base + u"Trenvik.udl")) return result;
  if (FileExists(database)) {
    result.Problem = DatabaseProblem(database);
    if (!result.Problem.empty()) return result;
  } else {
    if (!BuildDemoDatabaseAs(database, options)) {
      result.Problem = u"cannot give the new database its name " + database;
      return result;
    }
    result.Created = true;
  }
  String udl = base + u"Trenvik.udl";
  if (result.Created || !FileExists(udl)) WriteDataLinkFile(udl, u"Provider=SQLite;Data Source=edu.db");
  return result;
}
