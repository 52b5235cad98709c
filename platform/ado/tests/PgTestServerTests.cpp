// The tests' own server is a cluster made as the README tells an administrator to make one: no
// rule trusts anyone, a login over the network proves its password, and the socket admits only
// the system account of the same name.
#include <gtest/gtest.h>

#include "platform/ado/DbDriver.h"
#include "platform/ado/testing/PgTestServer.h"
#include "platform/ado/testing/QueryRows.h"
#include "platform/rtl/String.h"

namespace {

std::string ConnectFailure(const TDbConnectParams& Params) {
  try {
    CreateDbDriver(u"PostgreSQL")->Connect(Params);
  } catch (const EADOError& e) {
    return StringToUtf8(e.Message());
  }
  return "connected";
}

TEST(PgTestServer, AsksEveryLoginItsPasswordAsTheReadmesClusterDoes) {
  TPgTestServer* server = nullptr;
  TRENVIK_PG_SERVER_OR_SKIP(server);
  const TDbConnectParams tester = server->NewDatabase();
  EXPECT_EQ(QueryRows(*CreateDbDriver(u"PostgreSQL")->Connect(tester),
                      u"select type, auth_method from pg_hba_file_rules group by type, auth_method order by type"),
            "host|scram-sha-256;local|peer");

  const TDbConnectParams clerk = server->Login(tester, "readme_clerk");
  TDbConnectParams wrongPassword = clerk;
  wrongPassword.Password = u"not-the-password";
  TDbConnectParams throughSocket = clerk;
  throughSocket.DataSource = Utf8ToString(server->SocketFolder());
  const std::pair<const TDbConnectParams*, const char*> refused[] = {
      {&wrongPassword, "password authentication failed for user \"readme_clerk\""},
      {&throughSocket, "Peer authentication failed for user \"readme_clerk\""},
  };
  for (const auto& [params, reason] : refused)
    EXPECT_NE(ConnectFailure(*params).find(reason), std::string::npos) << ConnectFailure(*params);
  // The password the tests' password file holds is what lets the clerk in.
  TDbConnectParams rightPassword = clerk;
  rightPassword.Password = Utf8ToString(server->Password());
  EXPECT_EQ(QueryRows(*CreateDbDriver(u"PostgreSQL")->Connect(rightPassword), u"select session_user"),
            "readme_clerk");
}

}  // namespace
