// The program's database on the tests' PostgreSQL server as an administrator sets it up: clerks
// with their own logins edit cards but change no schema, an existing database is used only when
// empty, and a dump restores whole.
#include <gtest/gtest.h>

#include "db/Schema.h"
#include "db/ServerDatabase.h"
#include "platform/ado/ADODB.h"
#include "platform/ado/DataLinkFile.h"
#include "platform/ado/testing/PgTestServer.h"
#include "platform/ado/testing/QueryRows.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/data/Field.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/String.h"

namespace {

class PgServerDatabase : public ::testing::Test {
 protected:
  void SetUp() override { TRENVIK_PG_SERVER_OR_SKIP(server); }
  // The administrator's connection items for a database of that name.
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

  VirtualClockScope clock{EncodeDate(2026, 12, 10) + 0.5};
  TTempFolder folder;
  TComponent owner{nullptr};
  TPgTestServer* server = nullptr;
  TServerRoles roles;
};

TEST_F(PgServerDatabase, AClerkEditsACardAndTheChangeIsStored) {
  TDbConnectParams admin = Admin("cards");
  const TDemoDataOptions demo = People(20);
  CreateServerDatabase(admin, roles, &demo);
  TDbConnectParams clerk = server->Login(admin, "clerk_a");
  server->AsSuperuser(admin, u"GRANT trenvik_clerk TO clerk_a");

  // The program's copy: the data-link file the tool writes, the clerk's login added at the prompt.
  String adminString = server->ConnectionString(admin) + u";Password=admin-secret";
  String link = ClerkConnectionString(adminString);
  EXPECT_EQ(link.find(u"tester"), String::npos);
  EXPECT_EQ(link.find(u"admin-secret"), String::npos);
  WriteDataLinkFile(folder.File("Trenvik.udl"), link);
  auto* connection = new TADOConnection(&owner);
  connection->SetLoginPrompt(false);
  connection->SetConnectionString(u"FILE NAME=" + folder.File("Trenvik.udl") + u";User ID=clerk_a");
  connection->Open();

  auto* card = new TADOQuery(&owner);
  card->SetConnection(connection);
  card->SQL()->SetText(u"select * from O_PEOPLE \r\nwhere O_PEOPLEID = :O_PEOPLEID");
  card->Parameters()->ParamByName(u"O_PEOPLEID")->SetValue(Variant(3));
  card->Open();
  card->Edit();
  card->FieldByName(u"FSTNAME")->SetAsString(S("Новикова"));
  card->FieldByName(u"BIRTHDATE")->SetAsDateTime(EncodeDate(1980, 5, 6));
  card->Post();
  EXPECT_EQ(card->FieldByName(u"AGE")->AsInteger(), 46);
  card->Close();
  card->Open();
  EXPECT_EQ(StringToUtf8(card->FieldByName(u"FSTNAME")->AsString()), "Новикова");
  EXPECT_EQ(card->FieldByName(u"BIRTHDATE")->AsDateTime(), EncodeDate(1980, 5, 6));

  // A new card, and its key as the program reads it back.
  card->Close();
  card->Parameters()->ParamByName(u"O_PEOPLEID")->SetValue(Variant(-1));
  card->Open();
  card->Append();
  card->FieldByName(u"FSTNAME")->SetAsString(S("Зуева"));
  card->Post();
  const int key = card->FieldByName(u"O_PEOPLEID")->AsInteger();
  EXPECT_EQ(key, 21);
  TDbConnection& db = connection->DbConnection();
  EXPECT_EQ(Rows(db, u"select IDENT_CURRENT('O_PEOPLE')"), "21");

  // No schema changes, not even temporary tables.
  for (const char* ddl :
       {"create table NOTES (ID integer)", "drop table O_EDU",
        "alter table O_PEOPLE_DATA add column Z integer",
        "create function F() returns integer language sql return 1", "create temporary table T (A integer)",
        "truncate O_FILTER", "create index O_EDU_NOTE on O_EDU (NOTE)"}) {
    SCOPED_TRACE(ddl);
    EXPECT_THROW(db.ExecuteDirect(Utf8ToString(ddl)), EADOError);
  }
  // A login outside the clerk role does not get in.
  EXPECT_THROW(Connect(server->Login(admin, "stranger")), EADOError);
}

TEST_F(PgServerDatabase, AnExistingDatabaseIsUsedOnlyWhenEmpty) {
  TDbConnectParams admin = server->NewDatabase();
  CreateServerDatabase(admin, roles, nullptr);
  auto db = Connect(admin);
  EXPECT_EQ(Rows(*db,
                 u"select pg_catalog.pg_get_userbyid(datdba) from pg_database where datname = "
                 u"current_database()"),
            "trenvik_owner");
  EXPECT_EQ(Rows(*db, u"select count(*) from M_SEX"), "2");
  db->ExecuteDirect(u"insert into O_PEOPLE (FSTNAME) values ('Иванов')");

  try {
    CreateServerDatabase(admin, roles, nullptr);
    FAIL() << "a database in use was built over";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(StringToUtf8(e.Message()).find("left as it is"), std::string::npos)
        << StringToUtf8(e.Message());
  }
  EXPECT_EQ(Rows(*db, u"select FSTNAME from O_PEOPLE"), "Иванов");
}

TEST_F(PgServerDatabase, ADumpRestoresEveryTableRowAndIndex) {
  TDbConnectParams admin = Admin("dumped");
  const TDemoDataOptions demo = People(50);
  CreateServerDatabase(admin, roles, &demo);
  auto original = Connect(admin);
  // What autovacuum does: analyze with none but the system's own names in view.
  original->ExecuteScript(u"SET search_path = pg_catalog; ANALYZE public.o_people_data; RESET search_path");

  const std::string dump = StringToUtf8(folder.File("dumped.dump"));
  ASSERT_EQ(server->RunClient("pg_dump", "-Fc -f " + dump + " dumped"), 0);
  TDbConnectParams restoredParams = server->NewDatabase();
  EXPECT_EQ(server->RunClient("pg_restore", "-d " + StringToUtf8(restoredParams.InitialCatalog) + " " + dump),
            0);
  auto restored = Connect(restoredParams);

  const String objects =
      u"select c.relname || ':' || c.relkind::text from pg_class c where c.relnamespace = "
      u"'public'::regnamespace "
      u"order by 1";
  const String indexes = u"select indexdef from pg_indexes where schemaname = 'public' order by indexname";
  EXPECT_EQ(Rows(*restored, objects), Rows(*original, objects));
  EXPECT_EQ(Rows(*restored, indexes), Rows(*original, indexes));
  EXPECT_NE(Rows(*restored, indexes).find("server_key"), std::string::npos);
  for (const TSchemaTable& t : SchemaTables()) {
    const String count = u"select count(*) from " + Utf8ToString(t.Name);
    EXPECT_EQ(Rows(*restored, count), Rows(*original, count)) << t.Name;
  }
}

}  // namespace
