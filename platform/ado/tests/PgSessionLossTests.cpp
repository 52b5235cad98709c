// A session the server ended (an administrator's pg_terminate_backend, a restart) as a user of a
// list meets it: outside a transaction the next action logs in again and goes on, the list keeping
// its filter and its row; inside one, the action fails, says so, and the edit on screen stays.
#include <gtest/gtest.h>

#include "platform/ado/ADODB.h"
#include "platform/ado/testing/PgTestServer.h"
#include "platform/ado/testing/QueryRows.h"
#include "platform/data/Field.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/String.h"

namespace {

class PgSessionLossTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TRENVIK_PG_SERVER_OR_SKIP(server);
    params = server->NewDatabase();
    admin = CreateDbDriver(u"PostgreSQL")->Connect(params);
    admin->ExecuteScript(
        u"CREATE TABLE person (id integer PRIMARY KEY, name text);"
        u"INSERT INTO person VALUES (1, 'Абаев'), (2, 'Бобров'), (3, 'Борисов'), (4, 'Быков'), (5, 'Волков')");
    connection = new TADOConnection(&owner);
    connection->SetLoginPrompt(false);
    connection->SetConnectionString(server->ConnectionString(params));
    list = new TADOQuery(&owner);
    list->SetConnection(connection);
    list->SQL()->SetText(u"select ID, NAME from PERSON where NAME like :F order by ID");
  }
  // Ends every other session of the database, as an administrator does, and waits till they are gone.
  void EndOtherSessions() {
    EXPECT_NE(QueryRows(*admin, u"select count(pg_terminate_backend(pid, 10000)) from pg_stat_activity "
                                u"where datname = current_database() and pid <> pg_backend_pid()"),
              "0");
  }
  std::string Ids() {
    std::string ids;
    for (list->First(); !list->Eof(); list->Next()) ids += StringToUtf8(list->FieldByName(u"ID")->AsString());
    return ids;
  }
  int CurrentId() { return list->FieldByName(u"ID")->AsInteger(); }

  TPgTestServer* server = nullptr;
  TDbConnectParams params;
  std::unique_ptr<TDbConnection> admin;
  TComponent owner{nullptr};
  TADOConnection* connection = nullptr;
  TADOQuery* list = nullptr;
};

TEST_F(PgSessionLossTest, OutsideATransactionTheNextActionLogsInAgainAndTheListGoesOn) {
  list->Parameters()->ParamByName(u"F")->SetValue(Variant(u"Б%"));
  list->Open();
  ASSERT_EQ(Ids(), "234");
  list->Locate(u"ID", Variant(3), {});

  // The list read again (its refresh): the same rows, the same row current.
  EndOtherSessions();
  ASSERT_NO_THROW(list->Requery());
  EXPECT_EQ(list->RecordCount(), 3);
  list->Locate(u"ID", Variant(3), {});
  EXPECT_EQ(CurrentId(), 3);

  // A removal, and a second one.
  for (int removed : {3, 4}) {
    SCOPED_TRACE(removed);
    EndOtherSessions();
    ASSERT_NO_THROW(list->Delete());
    EXPECT_EQ(QueryRows(*admin, u"select count(*) from person where id = " + IntToStr(removed)), "0");
  }
  EXPECT_EQ(Ids(), "2");

  // The filter taken off: the list opened again over every row.
  EndOtherSessions();
  list->Close();
  list->Parameters()->ParamByName(u"F")->SetValue(Variant(u"%"));
  ASSERT_NO_THROW(list->Open());
  EXPECT_EQ(Ids(), "125");

  // The new session has the settings of the first: dates as the driver reads them, its time-out.
  EXPECT_EQ(QueryRows(connection->DbConnection(),
                      u"select current_setting('DateStyle') || ' ' || current_setting('statement_timeout')"),
            "ISO, DMY 30s");
}

TEST_F(PgSessionLossTest, InsideATransactionTheFailureIsToldAndTheEditStays) {
  list->Parameters()->ParamByName(u"F")->SetValue(Variant(u"%"));
  list->Open();
  list->Locate(u"ID", Variant(2), {});
  connection->BeginTrans();
  connection->Execute(u"delete from PERSON where ID = 5");
  list->Edit();
  list->FieldByName(u"NAME")->SetAsString(u"Бобров-Ельцов");
  EndOtherSessions();
  try {
    list->Post();
    FAIL() << "the edit was taken for stored";
  } catch (const EADOError& e) {
    EXPECT_NE(StringToUtf8(e.Message()).find("Связь с сервером базы данных прервалась"), std::string::npos)
        << StringToUtf8(e.Message());
  }
  EXPECT_EQ(list->State(), dsEdit);
  EXPECT_EQ(StringToUtf8(list->FieldByName(u"NAME")->AsString()), "Бобров-Ельцов");
  // The rest of the transaction is not run without it.
  EXPECT_TRUE(connection->InTransaction());
  EXPECT_THROW(connection->Execute(u"delete from PERSON where ID = 4"), EADOError);
  EXPECT_EQ(QueryRows(*admin, u"select count(*) from person"), "5");

  connection->RollbackTrans();
  EXPECT_FALSE(connection->InTransaction());
  ASSERT_NO_THROW(list->Post());
  EXPECT_EQ(QueryRows(*admin, u"select string_agg(name, ',' order by id) from person"),
            "Абаев,Бобров-Ельцов,Борисов,Быков,Волков");
}

}  // namespace
