// A query's rows read as the server sends them: the same rows, values, NULLs and columns as a whole
// result; whatever else uses the connection while rows are still coming (another statement, a
// setting, a transaction's end, the statement run again or freed) first has the rest read or
// dropped; errors and a lost session reach the reader.
#include <gtest/gtest.h>

#include <string>

#include "platform/ado/ADODB.h"
#include "platform/ado/testing/PgTestServer.h"
#include "platform/ado/testing/QueryRows.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/String.h"

namespace {

constexpr int kItems = 3000;

class PgRowStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TRENVIK_PG_SERVER_OR_SKIP(server);
    params = server->NewDatabase();
    db = CreateDbDriver(u"PostgreSQL")->Connect(params);
    // NULLs in every nullable column at different strides, so a row's NULLs are its own.
    db->ExecuteScript(
        u"CREATE TABLE item (id integer PRIMARY KEY, name text, born date, amount float8, flag boolean);"
        u"INSERT INTO item SELECT i, CASE WHEN i % 7 <> 0 THEN 'имя ' || i END, "
        u"CASE WHEN i % 5 <> 0 THEN date '2000-01-01' + i END, CASE WHEN i % 3 <> 0 THEN i * 0.5 END, "
        u"CASE WHEN i % 4 <> 0 THEN i % 2 = 0 END FROM generate_series(1, 3000) i");
    items = db->Prepare(u"select ID, NAME, BORN, AMOUNT, FLAG from ITEM order by ID");
  }

  // The row of item id as the statement reads it, against what the table was filled with.
  static void ExpectItem(const TDbStatement& st, int id) {
    ASSERT_EQ(st.AsInt64(0), id);
    EXPECT_EQ(st.IsNull(1), id % 7 == 0) << id;
    if (id % 7 != 0) {
      EXPECT_EQ(StringToUtf8(st.AsString(1)), "имя " + std::to_string(id));
    }
    EXPECT_EQ(st.IsNull(2), id % 5 == 0) << id;
    if (id % 5 != 0) {
      EXPECT_EQ(st.AsDouble(2), EncodeDate(2000, 1, 1) + id);
    }
    EXPECT_EQ(st.IsNull(3), id % 3 == 0) << id;
    if (id % 3 != 0) {
      EXPECT_EQ(st.AsDouble(3), id * 0.5);
    }
    EXPECT_EQ(st.IsNull(4), id % 4 == 0) << id;
    if (id % 4 != 0) {
      EXPECT_EQ(st.Value(4).AsBoolean(), id % 2 == 0);
    }
  }
  // Reads the items from id on to the last.
  static void ExpectItemsFrom(TDbStatement& st, int id) {
    for (; id <= kItems; ++id) {
      ASSERT_TRUE(st.Next()) << "the rows ended before " << id;
      ExpectItem(st, id);
      if (::testing::Test::HasFailure()) return;
    }
    EXPECT_FALSE(st.Next());
  }
  static void ReadItems(TDbStatement& st, int count) {
    for (int id = 1; id <= count; ++id) {
      ASSERT_TRUE(st.Next());
      ASSERT_EQ(st.AsInt64(0), id);
    }
  }
  std::string Rows(const char* sql) { return QueryRows(*db, Utf8ToString(sql)); }

  TPgTestServer* server = nullptr;
  TDbConnectParams params;
  std::unique_ptr<TDbConnection> db;
  std::unique_ptr<TDbStatement> items;
};

TEST_F(PgRowStreamTest, ALargeResultsRowsValuesAndColumnsAreThoseStored) {
  for (int run = 0; run < 2; ++run) {
    items->Execute();
    ASSERT_EQ(items->ColumnCount(), 5);
    const TDbColumn& id = items->Column(0);
    EXPECT_EQ(StringToUtf8(id.Name), "ID");
    EXPECT_EQ(id.Type, TDbType::Integer);
    EXPECT_TRUE(id.IsKey);
    EXPECT_EQ(StringToUtf8(id.BaseTable), "ITEM");
    EXPECT_EQ(StringToUtf8(items->Column(1).BaseColumn), "NAME");
    EXPECT_EQ(items->Column(2).Type, TDbType::DateTime);
    EXPECT_EQ(items->Column(3).Type, TDbType::Float);
    EXPECT_EQ(items->Column(4).Type, TDbType::Boolean);
    ExpectItemsFrom(*items, 1);
    EXPECT_EQ(items->RowsAffected(), kItems);
  }
  // A dataset's open counts the rows as before.
  TComponent owner(nullptr);
  auto* connection = new TADOConnection(&owner);
  connection->SetLoginPrompt(false);
  connection->SetConnectionString(server->ConnectionString(params));
  auto* query = new TADOQuery(&owner);
  query->SetConnection(connection);
  query->SQL()->SetText(u"select ID from ITEM");
  query->Open();
  EXPECT_EQ(query->RecordCount(), kItems);
  EXPECT_EQ(query->RowsAffected(), kItems);
}

TEST_F(PgRowStreamTest, OtherExchangesWhileRowsAreComingLeaveTheRowsWhole) {
  items->Execute();
  ReadItems(*items, 1000);
  // Another statement, a change of a row read already, a setting, a catalogue read, one after another.
  EXPECT_EQ(Rows("select count(*) from ITEM where NAME is null"), std::to_string(kItems / 7));
  db->ExecuteScript(u"UPDATE item SET name = 'другое' WHERE id = 1");
  db->SetCommandTimeout(300);
  EXPECT_TRUE(db->TableInfo(u"ITEM").Find(u"AMOUNT"));
  ExpectItemsFrom(*items, 1001);

  // A time-out set back while rows come reaches the server before the next statement.
  db->SetCommandTimeout(30);
  items->Execute();
  db->SetCommandTimeout(300);
  ReadItems(*items, 10);
  db->SetCommandTimeout(30);
  ExpectItemsFrom(*items, 11);
  EXPECT_EQ(Rows("show statement_timeout"), "30s");
}

TEST_F(PgRowStreamTest, AStatementRunAgainOrFreedBeforeItsEndDropsTheRest) {
  items->Execute();
  ReadItems(*items, 1000);
  items->Execute();
  ExpectItemsFrom(*items, 1);

  // Run again while the earlier run's rest waited in its queue for another statement.
  items->Execute();
  ReadItems(*items, 10);
  EXPECT_EQ(Rows("select max(ID) from ITEM"), std::to_string(kItems));
  items->Execute();
  ExpectItemsFrom(*items, 1);

  items->Execute();
  ReadItems(*items, 10);
  items.reset();
  EXPECT_EQ(Rows("select NAME from ITEM where ID = 2"), "имя 2");
}

TEST_F(PgRowStreamTest, AServerErrorAmidTheRowsReachesTheReader) {
  auto failing = db->Prepare(u"select i, 1 / (i - 2500) from generate_series(1, 3000) i");
  auto expectDivisionByZero = [&](int from) {
    int id = from;
    try {
      while (failing->Next()) ASSERT_EQ(failing->AsInt64(0), id++);
      FAIL() << "the rows ended without the error, at " << id;
    } catch (const EADOError& e) {
      EXPECT_NE(StringToUtf8(e.Message()).find("division by zero"), std::string::npos) << StringToUtf8(e.Message());
    }
    EXPECT_EQ(id, 2500);
  };
  failing->Execute();
  expectDivisionByZero(1);
  EXPECT_EQ(Rows("select count(*) from ITEM"), std::to_string(kItems));

  // The same when the rows waited in the queue for another statement.
  failing->Execute();
  ReadItems(*failing, 10);
  EXPECT_EQ(Rows("select 1"), "1");
  expectDivisionByZero(11);
  EXPECT_EQ(Rows("select 2"), "2");
}

TEST_F(PgRowStreamTest, ALostSessionAmidTheRowsReachesTheReaderAndTheNextStatementLogsInAgain) {
  // More rows than the connection's buffers hold, so the server is still sending when it ends.
  auto many = db->Prepare(u"select i from generate_series(1, 5000000) i");
  many->Execute();
  ASSERT_TRUE(many->Next());
  auto admin = CreateDbDriver(u"PostgreSQL")->Connect(params);
  EXPECT_EQ(QueryRows(*admin, u"select count(pg_terminate_backend(pid, 10000)) from pg_stat_activity "
                              u"where datname = current_database() and pid <> pg_backend_pid()"),
            "1");
  auto readToTheEnd = [&] {
    while (many->Next()) {
    }
  };
  EXPECT_THROW(readToTheEnd(), EADOError);
  EXPECT_EQ(Rows("select count(*) from ITEM"), std::to_string(kItems));
}

TEST_F(PgRowStreamTest, RowsComingInsideATransactionLeaveItOpenTillItsEnd) {
  // The rows after the first thousand, ending with the transaction's own row.
  auto expectTheRestEndingWith = [&](const char* name) {
    for (int id = 1001; id <= kItems; ++id) {
      ASSERT_TRUE(items->Next());
      ASSERT_EQ(items->AsInt64(0), id);
    }
    ASSERT_TRUE(items->Next());
    EXPECT_EQ(StringToUtf8(items->AsString(1)), name);
    EXPECT_FALSE(items->Next());
  };
  db->BeginTransaction();
  db->ExecuteScript(u"INSERT INTO item (id, name) VALUES (3001, 'новый')");
  items->Execute();
  ReadItems(*items, 1000);
  db->ExecuteScript(u"UPDATE item SET name = 'другое' WHERE id = 3001");
  EXPECT_TRUE(db->InTransaction());
  expectTheRestEndingWith("новый");
  EXPECT_TRUE(db->InTransaction());
  EXPECT_EQ(Rows("select NAME from ITEM where ID = 3001"), "другое");

  // Ended while rows still come: the rows are read first, and the end undoes the transaction's work.
  items->Execute();
  ReadItems(*items, 1000);
  db->Rollback();
  EXPECT_FALSE(db->InTransaction());
  expectTheRestEndingWith("другое");
  EXPECT_EQ(Rows("select count(*) from ITEM"), std::to_string(kItems));
}

}  // namespace
