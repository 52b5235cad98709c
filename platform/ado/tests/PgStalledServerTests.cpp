// A server or a network that fails in the middle of an answer, through a relay standing for the
// network: a streamed read cut part of the way leaves no half list behind, and a server that stops
// answering (or taking a COPY's rows) is given up once nothing has moved for the statement
// time-out and its margin, with what a lost session says, and with nothing half stored.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/ado/ADODB.h"
#include "platform/ado/DbDriver.h"
#include "platform/ado/testing/PgRelay.h"
#include "platform/ado/testing/PgTestServer.h"
#include "platform/ado/testing/QueryRows.h"
#include "platform/data/Field.h"
#include "platform/rtl/String.h"

namespace {

constexpr int kRows = 21000;  // a long list: read again, it streams

class PgStalledServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TRENVIK_PG_SERVER_OR_SKIP(server);
    const TDbConnectParams params = server->NewDatabase();
    direct = CreateDbDriver(u"PostgreSQL")->Connect(params);
    direct->ExecuteScript(u"CREATE TABLE person AS SELECT g AS id, 'Фамилия ' || g AS name FROM generate_series(1, " +
                          Utf8ToString(std::to_string(kRows)) + u") g; CREATE TABLE course (id integer, name text)");
    relay = std::make_unique<TPgRelay>(params);
    relayed = params;
    relayed.DataSource = relay->Folder();
  }
  // The message of what Run raises, after "unknown: " for a change whose fate is unknown; "" when
  // it raises nothing.
  template <class F>
  static std::string Failure(F Run) {
    try {
      Run();
    } catch (const EADOError& e) {
      return (dynamic_cast<const EADOOutcomeUnknown*>(&e) ? "unknown: " : "") + StringToUtf8(e.Message());
    }
    return "";
  }

  TPgTestServer* server = nullptr;
  std::unique_ptr<TDbConnection> direct;
  std::unique_ptr<TPgRelay> relay;
  TDbConnectParams relayed;
};

// A list read again whose rows stop coming part of the way is closed, never left open counting
// rows it does not hold; one whose read failed before any row came keeps the rows it had.
TEST_F(PgStalledServerTest, AListWhoseReadIsCutIsClosedNotLeftHalf) {
  TComponent owner(nullptr);
  auto* connection = new TADOConnection(&owner);
  connection->SetLoginPrompt(false);
  connection->SetConnectionString(server->ConnectionString(relayed));
  auto* list = new TADOQuery(&owner);
  list->SetConnection(connection);
  list->SQL()->SetText(u"select ID, NAME from PERSON order by ID");
  list->Open();
  ASSERT_EQ(list->RecordCount(), kRows);

  relay->CutNextAnswerAfter(200000);  // some thousands of rows
  EXPECT_ANY_THROW(list->Refresh());
  EXPECT_EQ(relay->Dropped(), 1);
  EXPECT_FALSE(list->Active());

  // Open again over a new session; then, in a transaction, the session lost before the read
  // begins: the refresh fails and the list keeps its rows.
  list->Open();
  ASSERT_EQ(list->RecordCount(), kRows);
  list->Last();
  connection->BeginTrans();
  relay->DropNextStatement();
  EXPECT_ANY_THROW(list->Refresh());
  connection->RollbackTrans();
  ASSERT_TRUE(list->Active());
  EXPECT_EQ(list->RecordCount(), kRows);
  EXPECT_EQ(list->FieldByName(u"NAME")->AsString(), u"Фамилия " + Utf8ToString(std::to_string(kRows)));
}

// Each exchange stalls part of the way: the statement time-out is 1 s, so each is given up after
// 2 s without a byte, with what its kind of loss says; the next statement logs in again.
TEST_F(PgStalledServerTest, AServerThatStopsAnsweringIsGivenUpAfterTheTimeOut) {
  std::unique_ptr<TDbConnection> db = CreateDbDriver(u"PostgreSQL")->Connect(relayed);
  db->SetCommandTimeout(1);
  // The long list read whole once, and a COPY of one row: what the driver asks on the way is
  // asked already, and the next read of the list streams.
  auto list = db->Prepare(u"select ID, NAME from PERSON order by ID");
  list->ReadRowsAsTheyArrive();
  list->Execute();
  while (list->Next()) {
  }
  db->InsertRows(u"COURSE", {u"ID", u"NAME"}, {Variant(0), Variant(u"Курсы")});
  const String change = u"update COURSE set ID = ID", count = u"select count(*) from COURSE";
  db->ExecuteDirect(change);
  QueryRows(*db, count);
  std::vector<Variant> many;
  for (int i = 1; i <= 50000; ++i) {
    many.push_back(Variant(i));
    many.push_back(Variant(u"Курсы повышения квалификации"));
  }

  // The tests' locale is Russian.
  const std::string readGivenUp = "Сервер базы данных не отвечал 2 с: связь с ним закрыта";
  const std::string changeUnknown = "unknown: Связь с сервером базы данных прервалась после отправки изменения";
  struct Case {
    const char* What;
    bool InTransaction;
    size_t Bytes;  // of the answer that come before the stall
    std::function<void()> Run;
    std::string Said;
  };
  const Case cases[] = {
      {"a streamed read, some rows read", false, 100000,
       [&] {
         list->Execute();
         int rows = 0;
         while (list->Next()) ++rows;
         ADD_FAILURE() << rows << " rows read";
       },
       readGivenUp},
      {"a read, nothing answered", false, 0, [&] { QueryRows(*db, count); }, readGivenUp},
      // The server asked for the rows; they stop being taken after a first part. Their copy goes no
      // further than the server's buffers, and is never finished.
      {"a COPY's rows", false, 12, [&] { db->InsertRows(u"COURSE", {u"ID", u"NAME"}, many); },
       changeUnknown},
      {"a change", false, 0, [&] { db->ExecuteDirect(change); },
       changeUnknown},
      {"a read in a transaction", true, 0, [&] { QueryRows(*db, count); },
       "Связь с сервером базы данных прервалась внутри транзакции"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    if (c.InTransaction) db->BeginTransaction();
    relay->StallNextAnswerAfter(c.Bytes);
    const std::string said = Failure(c.Run);
    EXPECT_EQ(said.substr(0, c.Said.size()), c.Said) << said;
    db->Rollback();
    EXPECT_EQ(QueryRows(*db, u"select count(*), min(NAME) from COURSE"), "1|Курсы") << "nothing half stored";
  }
}

}  // namespace
