// The server's answer lost after it did the work (a relay or the network failing then): a read is
// sent again after a new login, a change never is, and neither is a COMMIT: each says its fate is
// unknown, and the change is stored once. The next statement logs in again.
#include <gtest/gtest.h>

#include "platform/ado/ADODB.h"
#include "platform/ado/DbDriver.h"
#include "platform/ado/PgSession.h"
#include "platform/ado/testing/PgRelay.h"
#include "platform/ado/testing/PgTestServer.h"
#include "platform/ado/testing/QueryRows.h"
#include "platform/data/Field.h"
#include "platform/rtl/String.h"

namespace {

// What may be sent again after a lost answer: only what changes nothing.
TEST(PgExchangeKind, OnlyAStatementThatChangesNothingIsRepeatable) {
  struct Case {
    const char* Sql;
    TPgExchange Kind;
  } const cases[] = {
      {"select NAME from CARD", TPgExchange::Repeatable},
      {" (SELECT 1) union all (select 2)", TPgExchange::Repeatable},
      {"SELECT set_config('trenvik.today', '2026-01-01', false);", TPgExchange::Repeatable},
      {"SET statement_timeout = 0", TPgExchange::Repeatable},
      {"BEGIN", TPgExchange::Repeatable},
      {"rollback", TPgExchange::Repeatable},
      {"COMMIT", TPgExchange::Commit},
      {"end", TPgExchange::Commit},
      {"insert into CARD values (2)", TPgExchange::Write},
      {"UPDATE CARD set NAME = 'a'", TPgExchange::Write},
      {"selective_delete()", TPgExchange::Write},
      {"with gone as (delete from CARD returning *) select * from gone", TPgExchange::Write},
      {"SET search_path = public; DROP TABLE CARD", TPgExchange::Write},
      {"COPY CARD FROM STDIN", TPgExchange::Write},
  };
  for (const Case& c : cases) EXPECT_EQ(ExchangeKindOf(c.Sql), c.Kind) << c.Sql;
}

class PgLostAnswerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TRENVIK_PG_SERVER_OR_SKIP(server);
    const TDbConnectParams params = server->NewDatabase();
    direct = CreateDbDriver(u"PostgreSQL")->Connect(params);
    direct->ExecuteScript(
        u"CREATE TABLE card (id integer PRIMARY KEY, name text, version integer);"
        u"INSERT INTO card VALUES (1, 'Абаев', 1)");
    relay = std::make_unique<TPgRelay>(params);
    relayed = params;
    relayed.DataSource = relay->Folder();
    db = CreateDbDriver(u"PostgreSQL")->Connect(relayed);
    // The session's first statement sets it up (the program's date): done before any answer is lost.
    QueryRows(*db, u"select 1");
  }
  std::string Stored() { return QueryRows(*direct, u"select id, name, version from card order by id"); }
  // The message of what Run raises; "" when it raises nothing.
  template <class F>
  static std::string Failure(F Run) {
    try {
      Run();
    } catch (const EADOError& e) {
      return (dynamic_cast<const EADOOutcomeUnknown*>(&e) ? "unknown: " : "failed: ") +
             StringToUtf8(e.Message());
    }
    return "";
  }

  TPgTestServer* server = nullptr;
  std::unique_ptr<TDbConnection> direct;
  std::unique_ptr<TPgRelay> relay;
  TDbConnectParams relayed;
  std::unique_ptr<TDbConnection> db;
};

// Each statement is tried once before its answer is lost, so that what the driver asks the
// server's catalogue on the way is asked already.
TEST_F(PgLostAnswerTest, AChangeWhoseAnswerIsLostIsStoredOnceAndSaidUnknown) {
  auto insert = db->Prepare(u"insert into CARD (ID, NAME, VERSION) values (2, 'Бобров', 1)");
  relay->DropNextAnswer();
  EXPECT_EQ(Failure([&] { insert->Execute(); }),
            "unknown: Связь с сервером базы данных прервалась после отправки изменения: неизвестно, сохранил "
            "ли его "
            "сервер. Проверьте данные, прежде чем вносить изменение снова");
  EXPECT_EQ(Stored(), "1|Абаев|1;2|Бобров|1");

  const auto update = [&](int from, int to) {
    return db->UpdateRow(u"CARD", {u"VERSION"}, {Variant(to)}, {u"ID", u"VERSION"},
                         {Variant(1), Variant(from)});
  };
  EXPECT_EQ(update(1, 1), 1);
  relay->DropNextAnswer();
  EXPECT_EQ(Failure([&] { update(1, 2); }).substr(0, 9), "unknown: ");
  EXPECT_EQ(Stored(), "1|Абаев|2;2|Бобров|1");

  // The program finds out by the row's version, on a new login.
  EXPECT_EQ(QueryRows(*db, u"select VERSION from CARD where ID = 1"), "2");
  EXPECT_EQ(relay->Dropped(), 2);
}

TEST_F(PgLostAnswerTest, ACommitWhoseAnswerIsLostIsSaidUnknownNotUndone) {
  db->BeginTransaction();
  db->ExecuteDirect(u"update CARD set NAME = 'Абаева' where ID = 1");
  relay->DropNextAnswer();
  EXPECT_EQ(Failure([&] { db->Commit(); }),
            "unknown: Связь с сервером базы данных прервалась при завершении транзакции: неизвестно, "
            "сохранены ли её "
            "изменения. Проверьте данные, прежде чем вносить их снова");
  EXPECT_EQ(Stored(), "1|Абаева|1");
  EXPECT_FALSE(db->InTransaction());
  EXPECT_NO_THROW(db->Rollback());
  EXPECT_EQ(QueryRows(*db, u"select NAME from CARD where ID = 1"), "Абаева");
}

// A card saved while its answer, or its change, is lost: the row read again by its key tells which,
// and the change is stored once without a word to the user (sent again after a lost answer, the
// change would no longer find the row as it was read).
TEST_F(PgLostAnswerTest, ASavedCardIsFoundStoredOrSentOnce) {
  TComponent owner{nullptr};
  auto* connection = new TADOConnection(&owner);
  connection->SetLoginPrompt(false);
  connection->SetConnectionString(server->ConnectionString(relayed));
  auto* card = new TADOQuery(&owner);
  card->SetConnection(connection);
  card->SQL()->SetText(u"select ID, NAME, VERSION from CARD where ID = 1");
  card->Open();
  card->Edit();
  card->FieldByName(u"NAME")->SetAsString(u"Абаевъ");
  card->Post();
  struct Case {
    const char* Name;
    void (TPgRelay::*Drop)();
  } const cases[] = {{"Абаева", &TPgRelay::DropNextAnswer}, {"Абаева-Петрова", &TPgRelay::DropNextStatement}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    card->Edit();
    card->FieldByName(u"NAME")->SetAsString(Utf8ToString(c.Name));
    (relay.get()->*c.Drop)();
    EXPECT_NO_THROW(card->Post());
    EXPECT_EQ(Stored(), std::string("1|") + c.Name + "|1");
  }
  EXPECT_EQ(relay->Dropped(), 2);
}

// A read is sent again after a new login, and inside a transaction the loss of a statement's
// answer is the loss of the transaction's work, as before.
TEST_F(PgLostAnswerTest, AReadIsSentAgainAndATransactionsWorkIsLostWithIt) {
  relay->DropNextAnswer();
  EXPECT_EQ(QueryRows(*db, u"select NAME from CARD"), "Абаев");
  EXPECT_EQ(relay->Dropped(), 1);

  db->BeginTransaction();
  relay->DropNextAnswer();
  EXPECT_NE(Failure([&] {
              db->ExecuteDirect(u"update CARD set NAME = 'Абаева' where ID = 1");
            }).find("failed: Связь с сервером базы данных прервалась внутри транзакции"),
            std::string::npos);
  db->Rollback();
  EXPECT_EQ(Stored(), "1|Абаев|1");
  EXPECT_EQ(QueryRows(*db, u"select NAME from CARD"), "Абаев");
}

}  // namespace
