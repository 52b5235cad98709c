// A PostgreSQL server of the tests' own: initdb and pg_ctl from the installed server, in a
// temporary folder; started on first use, stopped at exit. Its cluster is made as the README
// tells an administrator to: every login over the network proves its password (scram-sha-256),
// the socket admits only the system account of the same name (peer). The tests connect to
// 127.0.0.1 on a port free when the server started; their logins' passwords are in a password
// file the process's libpq reads (PGPASSFILE), as a clerk's ~/.pgpass.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/ado/DbDriver.h"

// In a test's SetUp or body: sets server to the running server, or ends the test: skipped, or
// failed where a server must exist (the CI variable set).
#define TRENVIK_PG_SERVER_OR_SKIP(server)                                        \
  do {                                                                           \
    server = TPgTestServer::Get();                                               \
    if (!server) {                                                               \
      if (TPgTestServer::Required())                                             \
        GTEST_FAIL() << "no PostgreSQL server: " << TPgTestServer::SkipReason(); \
      GTEST_SKIP() << "no PostgreSQL server: " << TPgTestServer::SkipReason();   \
    }                                                                            \
  } while (0)

class TPgTestServer {
 public:
  // The running server, or nullptr when none can be started (SkipReason says why).
  static TPgTestServer* Get();
  static const std::string& SkipReason();
  // True in CI (the CI variable set), where the setup installs a server.
  static bool Required();
  // A new empty database on the server and how to connect to it (as the login "tester").
  TDbConnectParams NewDatabase();
  // The same database reached as another login of the server, made on first use with no rights
  // beyond those every login has (the tests grant it what it needs); its password is in the
  // password file.
  TDbConnectParams Login(const TDbConnectParams& database, const char* login);
  // The login PasswordLogin makes: the one login whose password is in no file, so that the
  // program or the tool asks for it.
  static constexpr const char* kPasswordLogin = "password_keeper";
  // The same database reached as kPasswordLogin, made (or given that password) with the rights to
  // create databases and roles; the items carry no password.
  TDbConnectParams PasswordLogin(const TDbConnectParams& database, const char* password);
  // The password of "tester" and of every login Login makes.
  const std::string& Password() const { return password_; }
  // The server's TCP port on 127.0.0.1, and the folder of its socket.
  int Port() const { return port_; }
  const std::string& SocketFolder() const { return folder_; }
  // The same as libpq's connection string ("host=... port=... user=... dbname=...").
  std::string Conninfo(const TDbConnectParams& params) const;
  // Runs statements as the server's superuser in the given database (roles, grants).
  void AsSuperuser(const TDbConnectParams& database, const String& script);
  // Runs a client program of the server (pg_dump, pg_restore) as the superuser against it, with the
  // given arguments; its exit code.
  int RunClient(const std::string& program, const std::string& arguments) const;
  // The connection string items of the same ("Provider=PostgreSQL;Data Source=...").
  String ConnectionString(const TDbConnectParams& params) const;

 private:
  TPgTestServer() = default;
  bool Start(std::string& reason);
  // Starts the made cluster on a free port; false when another program took it first.
  bool Listen(const std::string& log);
  void Stop();
  // Adds the login's line to the password file.
  void RememberPassword(const std::string& login);

  std::string folder_;
  std::string password_;
  std::string passwordFile_;
  int port_ = 0;
  std::set<std::string> remembered_;
  std::string runAs_;  // "runuser -u postgres -- " when the tests run as root
  std::string bin_;
  int databases_ = 0;
};
