// One record of a query's result read again from the server, on SQLite and on the tests'
// PostgreSQL server: changed values come in place, a record deleted or no longer selected by the
// statement's conditions is dropped, and one the result never held is not looked for.
#include <gtest/gtest.h>

#include "platform/ado/ADODB.h"
#include "platform/ado/testing/PgTestServer.h"
#include "platform/ado/testing/TestConnection.h"
#include "platform/data/Field.h"
#include "platform/rtl/String.h"

namespace {

// ACTIVE is 1 for three persons and 0 for ID 4, so a query for ACTIVE = 1 starts with IDs 1, 2 and
// 3.
const char* const kRefreshSchema = R"(
CREATE TABLE PERSON (ID INTEGER PRIMARY KEY, FSTNAME VARCHAR(50), SECNAME VARCHAR(50), ACTIVE INTEGER);
INSERT INTO PERSON VALUES (1, 'Петров', 'Иван', 1), (2, 'Абаев', 'Олег', 1), (3, 'Ёлкин', 'Андрей', 1),
  (4, 'Сидоров', 'Пётр', 0);
)";

// Runs the same steps on whichever connection the caller opened. The database must not have a
// PERSON table yet, since the script creates it. The query is not deleted here but left to Owner.
void CheckOneRecordReadAgain(TComponent* Owner, TADOConnection* Connection) {
  Connection->DbConnection().ExecuteScript(Utf8ToString(kRefreshSchema));
  auto* list = new TADOQuery(Owner);
  list->SetConnection(Connection);
  list->SQL()->SetText(
      u"SELECT DISTINCT PERSON.ID, PERSON.FSTNAME, PERSON.SECNAME\nFROM PERSON WHERE PERSON.ACTIVE = :ACTIVE\n"
      u"ORDER BY PERSON.FSTNAME\n");
  list->Parameters()->ParamByName(u"ACTIVE")->SetValue(Variant(1));
  list->Open();
  ASSERT_EQ(list->RecordCount(), 3);
  // Located by ID and not by position, as the place of 'Ёлкин' in the FSTNAME order depends on the
  // database's collation.
  ASSERT_TRUE(list->Locate(u"ID", Variant(1), {}));
  const TBookmark first = list->GetBookmark();

  // These go through the connection, not the dataset, so the open list still holds its three old
  // rows until RefreshRecord is called.
  Connection->Execute(u"update PERSON set SECNAME = 'Иоанн' where ID = 1");
  Connection->Execute(u"delete from PERSON where ID = 2");
  Connection->Execute(u"update PERSON set ACTIVE = 0 where ID = 3");
  EXPECT_TRUE(list->RefreshRecord(u"ID", Variant(1)));
  EXPECT_EQ(StringToUtf8(list->FieldByName(u"SECNAME")->AsString()), "Иоанн");
  EXPECT_EQ(list->GetBookmark(), first);
  // ID 2 is gone from the table, ID 3 no longer meets ACTIVE = 1, and ID 4 was never in the list.
  // The first two leave it, so 3 rows become 1.
  EXPECT_FALSE(list->RefreshRecord(u"ID", Variant(2)));
  EXPECT_FALSE(list->RefreshRecord(u"ID", Variant(3)));
  EXPECT_FALSE(list->RefreshRecord(u"ID", Variant(4)));
  EXPECT_EQ(list->RecordCount(), 1);
  EXPECT_EQ(list->FieldByName(u"ID")->AsInteger(), 1);
}

TEST(AdoRecordRefresh, ReadsOneRecordOfTheStatementAgainOnSqlite) {
  TTempFolder folder;
  TComponent owner(nullptr);
  CheckOneRecordReadAgain(&owner, OpenTestConnection(&owner, folder, "refresh.db"));
}

TEST(AdoRecordRefresh, AKeyColumnTheResultNamesTwiceIsRefused) {
  TTempFolder folder;
  TComponent owner(nullptr);
  TADOConnection* connection = OpenTestConnection(&owner, folder, "refresh.db");
  connection->DbConnection().ExecuteScript(Utf8ToString(kRefreshSchema));
  auto* pairs = new TADOQuery(&owner);
  pairs->SetConnection(connection);
  // The join pairs each of the four persons with itself, giving four rows, and the refused call
  // must leave them all in place.
  pairs->SQL()->SetText(u"select a.ID, b.ID from PERSON a join PERSON b on b.ID = a.ID");
  pairs->Open();
  EXPECT_THROW(pairs->RefreshRecord(u"ID_1", Variant(1)), EADOError);
  EXPECT_EQ(pairs->RecordCount(), 4);
}

TEST(PgAdoRecordRefresh, ReadsOneRecordOfTheStatementAgainOnPostgres) {
  TPgTestServer* server = nullptr;
  TRENVIK_PG_SERVER_OR_SKIP(server);
  const TDbConnectParams params = server->NewDatabase();
  TComponent owner(nullptr);
  auto* connection = new TADOConnection(&owner);
  connection->SetLoginPrompt(false);
  connection->SetConnectionString(server->ConnectionString(params));
  connection->Open();
  CheckOneRecordReadAgain(&owner, connection);
}

}  // namespace
