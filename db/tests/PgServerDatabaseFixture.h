// The tests' PostgreSQL server as an administrator finds it, for building the program's database
// there and looking at it as the superuser, the owner or a clerk's login.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "db/DemoData.h"
#include "db/ServerDatabase.h"
#include "platform/ado/DbDriver.h"
#include "platform/ado/testing/PgTestServer.h"
#include "platform/ado/testing/QueryRows.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/String.h"

class PgServerDatabase : public ::testing::Test {
 protected:
  void SetUp() override { TRENVIK_PG_SERVER_OR_SKIP(server); }
  // The administrator's connection items for a database of that name (made when first built).
  TDbConnectParams Admin(const char* database) {
    TDbConnectParams admin = server->NewDatabase();
    admin.InitialCatalog = Utf8ToString(database);
    return admin;
  }
  static TDemoDataOptions People(int count) {
    TDemoDataOptions demo;
    demo.People = count;
    return demo;
  }
  static std::string Rows(TDbConnection& db, const String& sql) { return QueryRows(db, sql); }
  static std::unique_ptr<TDbConnection> Connect(const TDbConnectParams& params) {
    return CreateDbDriver(u"PostgreSQL")->Connect(params);
  }
  // A login of the server that is a member of the role.
  TDbConnectParams LoginIn(const TDbConnectParams& database, const char* login, const String& role) {
    TDbConnectParams params = server->Login(database, login);
    server->AsSuperuser(database, u"GRANT \"" + role + u"\" TO \"" + Utf8ToString(login) + u"\"");
    return params;
  }
  // A query as the superuser, in the database the items name or, with onServer, in "postgres" (for
  // the server's roles and databases).
  std::string SuperuserRows(const TDbConnectParams& params, const String& sql, bool onServer = false) {
    TDbConnectParams admin = params;
    admin.UserID = u"tester";
    // Given, not left to libpq's sources: a test may set PGPASSWORD for another login.
    admin.Password = Utf8ToString(server->Password());
    admin.AskPassword = nullptr;
    if (onServer) admin.InitialCatalog = u"postgres";
    return Rows(*Connect(admin), sql);
  }
  // The message of the EDatabaseError the work raises; "" when it raises none.
  static std::string Refusal(const std::function<void()>& work) {
    try {
      work();
    } catch (const EDatabaseError& e) {
      return StringToUtf8(e.Message());
    }
    return "";
  }

  VirtualClockScope clock{EncodeDate(2026, 12, 10) + 0.5};
  TPgTestServer* server = nullptr;
};
