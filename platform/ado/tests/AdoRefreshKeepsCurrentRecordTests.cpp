// A query's Refresh reads every row anew: the record that was current stays current, found by its
// key (by all its values when the result lacks the key), wherever other users' inserts, deletes and
// changes moved it; when it is gone, the record that followed it (else the one before) takes its
// place. On SQLite and on the tests' PostgreSQL server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ado/ADODB.h"
#include "platform/ado/testing/PgTestServer.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/ado/testing/TestConnection.h"
#include "platform/data/Field.h"
#include "platform/rtl/String.h"

namespace {

// In the statement's order (PARENT_ID, ID) the records are 1..8; the current one will be 6.
const char* const kDepartmentTable = "CREATE TABLE DEP (ID INTEGER PRIMARY KEY, PARENT_ID INTEGER, NAME VARCHAR(50));";
const char* const kDepartments = R"(
DELETE FROM DEP;
INSERT INTO DEP VALUES (1, 0, 'd1'), (2, 1, 'd2'), (3, 1, 'd3'), (4, 2, 'd4'), (5, 2, 'd5'), (6, 2, 'd6'),
  (7, 3, 'd7'), (8, 3, 'd8');
)";

struct RefreshCase {
  const char* name;
  std::vector<const char*> othersWork;  // statements another user runs meanwhile
  int current;                          // the ID current after Refresh; 0: the dataset is empty
};

const RefreshCase kCases[] = {
    {"rows inserted before it", {"insert into DEP values (20, 0, 'n20'), (21, 1, 'n21')"}, 6},
    {"rows deleted before it", {"delete from DEP where ID in (1, 2, 4)"}, 6},
    {"its own values changed so that it sorts first", {"update DEP set PARENT_ID = -1 where ID = 6"}, 6},
    {"it was deleted and rows inserted before it: the one after it",
     {"delete from DEP where ID = 6", "insert into DEP values (20, 0, 'n20')"},
     7},
    {"it and the one after it were deleted: the one before it",
     {"delete from DEP where ID in (1, 6, 7)"},
     5},
    {"every row was deleted", {"delete from DEP"}, 0},
};

TADOQuery* OpenOnSix(TComponent* Owner, TADOConnection* Connection, const char16_t* Statement) {
  auto* list = new TADOQuery(Owner);
  list->SetConnection(Connection);
  list->SQL()->SetText(Statement);
  list->Open();
  EXPECT_TRUE(list->Locate(u"NAME", Variant(String(u"d6")), {}));
  return list;
}

void CheckRefreshKeepsTheCurrentRecord(TComponent* Owner, TADOConnection* Connection) {
  Connection->DbConnection().ExecuteScript(Utf8ToString(kDepartmentTable));
  for (const RefreshCase& c : kCases) {
    Connection->DbConnection().ExecuteScript(Utf8ToString(kDepartments));
    TADOQuery* list = OpenOnSix(Owner, Connection, u"SELECT * FROM DEP ORDER BY PARENT_ID, ID");
    for (const char* statement : c.othersWork) Connection->Execute(Utf8ToString(statement));
    list->Refresh();
    if (c.current == 0) {
      EXPECT_TRUE(list->IsEmpty()) << c.name;
    } else {
      EXPECT_EQ(list->FieldByName(u"ID")->AsInteger(), c.current) << c.name;
    }
    delete list;
  }
}

void CheckARecordWithoutItsKeyIsFoundByItsValues(TComponent* Owner, TADOConnection* Connection) {
  Connection->DbConnection().ExecuteScript(Utf8ToString(kDepartmentTable));
  Connection->DbConnection().ExecuteScript(Utf8ToString(kDepartments));
  TADOQuery* list = OpenOnSix(Owner, Connection, u"SELECT PARENT_ID, NAME FROM DEP ORDER BY PARENT_ID, NAME");
  Connection->Execute(u"insert into DEP values (20, 0, 'n20'), (21, 1, 'n21')");
  list->Refresh();
  EXPECT_EQ(StringToUtf8(list->FieldByName(u"NAME")->AsString()), "d6");
  EXPECT_EQ(list->RecordCount(), 10);
}

TEST(AdoRefresh, KeepsTheCurrentRecordOnSqlite) {
  TTempFolder folder;
  TComponent owner(nullptr);
  CheckRefreshKeepsTheCurrentRecord(&owner, OpenTestConnection(&owner, folder, "refresh.db"));
}

TEST(AdoRefresh, FindsARecordByItsValuesWhenTheResultLacksItsKeyOnSqlite) {
  TTempFolder folder;
  TComponent owner(nullptr);
  CheckARecordWithoutItsKeyIsFoundByItsValues(&owner, OpenTestConnection(&owner, folder, "refresh.db"));
}

class PgAdoRefresh : public ::testing::Test {
 protected:
  void SetUp() override {
    TPgTestServer* server = nullptr;
    TRENVIK_PG_SERVER_OR_SKIP(server);
    connection = new TADOConnection(&owner);
    connection->SetLoginPrompt(false);
    connection->SetConnectionString(server->ConnectionString(server->NewDatabase()));
    connection->Open();
  }
  TComponent owner{nullptr};
  TADOConnection* connection = nullptr;
};

TEST_F(PgAdoRefresh, KeepsTheCurrentRecordOnPostgres) { CheckRefreshKeepsTheCurrentRecord(&owner, connection); }

TEST_F(PgAdoRefresh, FindsARecordByItsValuesWhenTheResultLacksItsKeyOnPostgres) {
  CheckARecordWithoutItsKeyIsFoundByItsValues(&owner, connection);
}

}  // namespace
