/*
 * Builds a throwaway PostgreSQL cluster by running the installed tools through the shell, and
 * hands out connection items for databases and logins in it. The first Get runs Start, which finds
 * the tools, makes the folder, the cluster and the password file, and then has Listen try ports;
 * its outcome, success or failure, is kept for the process. NewDatabase and Login work through
 * superuser connections that carry the password themselves, while the items NewDatabase returns
 * carry none and rely on the password file that RememberPassword fills. Stop runs at exit and
 * removes the folder.
 */
#include "platform/ado/testing/PgTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/rtl/String.h"

namespace fs = std::filesystem;

namespace {

std::string& Reason() {
  static std::string reason;
  return reason;
}

int Run(const std::string& command) { return std::system(command.c_str()); }

// Seconds pg_ctl may wait for the server: a day, far past any test binary's time limit, instead of
// its 60 by default, which a busy machine can pass.
constexpr const char* kPgCtlWaitSeconds = "86400";

constexpr const char* kHost = "127.0.0.1";

// A port of 127.0.0.1 no program listens on now; 0 when none is given.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  // Port 0 lets the system choose; getsockname then tells which. Closing the socket frees the port
  // for the server, and for others, until it starts.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

std::string NewPassword() {
  std::random_device random;
  std::ostringstream text;
  text << "tests-" << std::hex << random() << random();
  return text.str();
}

}  // namespace

const std::string& TPgTestServer::SkipReason() { return Reason(); }

bool TPgTestServer::Required() {
  const char* ci = std::getenv("CI");
  return ci && *ci;
}

TPgTestServer* TPgTestServer::Get() {
  // A static initialiser runs once, so a failed start is not tried again and later calls get
  // nullptr at once.
  static TPgTestServer* server = [] {
    auto* s = new TPgTestServer();
    if (!s->Start(Reason())) {
      // The folder stays for the log the reason names.
      delete s;
      return static_cast<TPgTestServer*>(nullptr);
    }
    std::atexit([] {
      if (TPgTestServer* running = Get()) running->Stop();
    });
    return s;
  }();
  return server;
}

bool TPgTestServer::Start(std::string& reason) {
  std::error_code ec;
  // With ec given, a missing directory yields an empty loop instead of an exception, and bin_
  // stays empty.
  for (auto& version : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    fs::path initdb = version.path() / "bin" / "initdb";
    if (fs::exists(initdb)) bin_ = (version.path() / "bin").string() + "/";
  }
  if (bin_.empty()) {
    reason = "no PostgreSQL server under /usr/lib/postgresql/*/bin";
    return false;
  }
  std::string pattern = (fs::temp_directory_path() / "trenvik-pg-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    reason = "cannot create a temporary folder for the server";
    return false;
  }
  folder_ = pattern;
  // The server refuses to run as root: it runs as the postgres account then.
  if (geteuid() == 0) {
    passwd* pw = getpwnam("postgres");
    if (!pw) {
      reason = "the tests run as root and there is no postgres account to run the server";
      return false;
    }
    if (chown(folder_.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
      reason = "cannot hand the server folder to the postgres account";
      return false;
    }
    runAs_ = "runuser -u postgres -- ";
  }
  std::string log = folder_ + "/server.log";
  // initdb reads the superuser's password from a file, as the server's account.
  password_ = NewPassword();
  const std::string superuserPassword = folder_ + "/superuser-password";
  std::ofstream(superuserPassword) << password_ << "\n";
  if (!runAs_.empty() && chown(superuserPassword.c_str(), getpwnam("postgres")->pw_uid, -1) != 0) {
    reason = "cannot hand the superuser's password to the postgres account";
    return false;
  }
  const int made = Run(runAs_ + bin_ + "initdb -D " + folder_ + "/data -U tester --pwfile=" + superuserPassword +
                       " --auth-local=peer --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 "
                       "--locale-provider=icu --icu-locale=und >" + log + " 2>&1");
  // Removed before the result is checked, so the file goes after a failed initdb too, whose folder
  // is kept.
  fs::remove(superuserPassword, ec);
  if (made != 0) {
    reason = "initdb failed (see " + log + ")";
    return false;
  }
  // libpq refuses a password file others may read.
  passwordFile_ = folder_ + "/pgpass";
  // Created empty and narrowed first; passwords are appended only once its mode is 0600. The
  // variable reaches this process's libpq and the client programs it starts.
  std::ofstream(passwordFile_).close();
  if (::chmod(passwordFile_.c_str(), S_IRUSR | S_IWUSR) != 0 || ::setenv("PGPASSFILE", passwordFile_.c_str(), 1) != 0) {
    reason = "cannot make the tests' password file " + passwordFile_;
    return false;
  }
  RememberPassword("tester");
  // Another program may take the free port before the server does: a few tries.
  for (int attempt = 0; attempt < 5; ++attempt)
    if (Listen(log)) return true;
  reason = "pg_ctl start failed (see " + folder_ + "/data/postgres.log)";
  return false;
}

bool TPgTestServer::Listen(const std::string& log) {
  // Each try asks for a new port, and port_ keeps the one that worked.
  port_ = FreePort();
  if (port_ == 0) return false;
  // The server writes its own log (as its account); ours keeps the tools' output.
  const std::string serverLog = folder_ + "/data/postgres.log";
  // -w makes pg_ctl return only when the server is up or has failed, so exit code 0 means it
  // accepts connections. Without fsync a crash could lose data, which does not matter for a
  // cluster deleted at exit.
  return Run(runAs_ + bin_ + "pg_ctl -D " + folder_ + "/data -l " + serverLog + " -w -t " + kPgCtlWaitSeconds +
             " -o \"-k " + folder_ + " -c listen_addresses=" + kHost + " -p " + std::to_string(port_) +
             " -c fsync=off -c full_page_writes=off\" start >>" + log + " 2>&1") == 0;
}

void TPgTestServer::RememberPassword(const std::string& login) {
  // The fields are host, port, database, login and password; stars match any value, so one line
  // serves a login in all databases. The set keeps a repeated login from adding a second line.
  if (remembered_.insert(login).second)
    std::ofstream(passwordFile_, std::ios::app) << "*:*:*:" << login << ":" << password_ << "\n";
}

void TPgTestServer::Stop() {
  // An immediate stop skips the final checkpoint; the data is deleted next, so nothing needs
  // saving.
  Run(runAs_ + bin_ + "pg_ctl -D " + folder_ + "/data -t " + kPgCtlWaitSeconds +
      " -m immediate stop >/dev/null 2>&1");
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

TDbConnectParams TPgTestServer::NewDatabase() {
  TDbConnectParams admin;
  admin.DataSource = Utf8ToString(kHost);
  admin.InitialCatalog = u"postgres";
  admin.UserID = u"tester";
  admin.Options.emplace_back(u"Port", Utf8ToString(std::to_string(port_)));
  // Given, not left to libpq's sources: a test may set PGPASSWORD for another login.
  TDbConnectParams withPassword = admin;
  withPassword.Password = Utf8ToString(password_);
  std::string name = "t" + std::to_string(++databases_);
  // template0 may be copied with an encoding of one's choice, and holds nothing added to
  // template1.
  CreateDbDriver(u"PostgreSQL")
      ->Connect(withPassword)
      ->ExecuteScript(Utf8ToString("CREATE DATABASE " + name + " TEMPLATE template0 ENCODING 'UTF8'"));
  TDbConnectParams params = admin;
  params.InitialCatalog = Utf8ToString(name);
  return params;
}

TDbConnectParams TPgTestServer::Login(const TDbConnectParams& database, const char* login) {
  // Roles belong to the whole cluster, so a second database finds the login already made: the
  // block swallows that error, or the one from a simultaneous creation, and ALTER ROLE sets the
  // password either way.
  AsSuperuser(
      database,
      Utf8ToString(std::string("DO $$ BEGIN CREATE ROLE \"") + login +
                   "\" LOGIN; EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$;\nALTER ROLE \"" +
                   login + "\" PASSWORD '" + password_ + "'"));
  RememberPassword(login);
  TDbConnectParams params = database;
  params.UserID = Utf8ToString(login);
  return params;
}

TDbConnectParams TPgTestServer::PasswordLogin(const TDbConnectParams& database, const char* password) {
  AsSuperuser(database, Utf8ToString(std::string("DO $$ BEGIN CREATE ROLE ") + kPasswordLogin +
                                     " LOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END $$;\nALTER ROLE " +
                                     kPasswordLogin + " CREATEDB CREATEROLE PASSWORD '" + password + "'"));
  TDbConnectParams params = database;
  params.UserID = Utf8ToString(kPasswordLogin);
  // The given items may carry another login's password, which would otherwise go along.
  params.Password.clear();
  return params;
}

void TPgTestServer::AsSuperuser(const TDbConnectParams& database, const String& script) {
  TDbConnectParams admin = database;
  admin.UserID = u"tester";
  admin.Password = Utf8ToString(password_);
  CreateDbDriver(u"PostgreSQL")
      ->Connect(admin)
      ->ExecuteScript(u"SET client_min_messages = warning;\n" + script);
}

// runAs_ is left out: the client runs as the tests' own account, which can read the password file.
int TPgTestServer::RunClient(const std::string& program, const std::string& arguments) const {
  return Run(bin_ + program + " -h " + kHost + " -p " + std::to_string(port_) + " -U tester " + arguments);
}

String TPgTestServer::ConnectionString(const TDbConnectParams& params) const {
  return u"Provider=PostgreSQL;Data Source=" + params.DataSource + u";Initial Catalog=" +
         params.InitialCatalog + u";User ID=" + params.UserID + u";Port=" + Utf8ToString(std::to_string(port_));
}

// No password is included; libpq finds it in the password file by login. The port is the running
// server's, not one read from params.
std::string TPgTestServer::Conninfo(const TDbConnectParams& params) const {
  return "host=" + StringToUtf8(params.DataSource) + " port=" + std::to_string(port_) +
         " user=" + StringToUtf8(params.UserID) + " dbname=" + StringToUtf8(params.InitialCatalog);
}
