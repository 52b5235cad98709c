// The program's database on the tests' PostgreSQL server as an administrator sets it up: clerks
// with their own logins edit cards but change no schema, each database has roles of its own, the
// administrator's password is asked for rather than given on the command line, an existing database
// is used only when empty, and a dump restores whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "db/Schema.h"
#include "db/ServerDatabase.h"
#include "db/ServerNames.h"
#include "db/ServerUpgrade.h"
#include "db/tests/PgServerDatabaseFixture.h"
#include "platform/ado/ADODB.h"
#include "platform/ado/DataLinkFile.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/data/Field.h"
#include "platform/rtl/ScopeExit.h"

namespace {

class PgServerDatabaseTool : public PgServerDatabase {
 protected:
  TTempFolder folder;
  TComponent owner{nullptr};
};

TEST_F(PgServerDatabaseTool, AClerkEditsACardAndTheChangeIsStored) {
  TDbConnectParams admin = Admin("cards");
  const TDemoDataOptions demo = People(20);
  const TServerDatabaseRoles roles = CreateServerDatabase(admin, {}, &demo);
  EXPECT_EQ(StringToUtf8(roles.Names.Clerk), "cards_clerk");
  LoginIn(admin, "clerk_a", roles.Names.Clerk);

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

TEST_F(PgServerDatabaseTool, AnExistingDatabaseIsUsedOnlyWhenEmpty) {
  TDbConnectParams admin = server->NewDatabase();
  const TServerDatabaseRoles roles = CreateServerDatabase(admin, {}, nullptr);
  auto db = Connect(admin);
  EXPECT_EQ(Rows(*db,
                 u"select pg_catalog.pg_get_userbyid(datdba) from pg_database where datname = "
                 u"current_database()"),
            StringToUtf8(roles.Names.Owner));
  EXPECT_EQ(Rows(*db, u"select count(*) from M_SEX"), "2");
  db->ExecuteDirect(u"insert into O_PEOPLE (FSTNAME) values ('Иванов')");

  const std::string refusal = Refusal([&] { CreateServerDatabase(admin, roles.Names, nullptr); });
  EXPECT_NE(refusal.find("left as it is"), std::string::npos) << refusal;
  EXPECT_EQ(Rows(*db, u"select FSTNAME from O_PEOPLE"), "Иванов");
}

TEST_F(PgServerDatabaseTool, ADumpRestoresEveryTableRowAndIndex) {
  TDbConnectParams admin = Admin("dumped");
  const TDemoDataOptions demo = People(50);
  CreateServerDatabase(admin, {}, &demo);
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

TEST_F(PgServerDatabaseTool, RolesFollowTheDatabaseAndAnExistingOneIsUsedOnlyWhenNamed) {
  // Two departments on one server: a clerk of one does not reach the other's cards.
  TDbConnectParams north = Admin("dept_north"), south = Admin("dept_south");
  const TServerDatabaseRoles northRoles = CreateServerDatabase(north, {}, nullptr);
  const TServerDatabaseRoles southRoles = CreateServerDatabase(south, {}, nullptr);
  EXPECT_EQ(StringToUtf8(northRoles.Names.Owner + u" " + northRoles.Names.Clerk),
            "dept_north_owner dept_north_clerk");
  EXPECT_EQ(StringToUtf8(southRoles.Names.Owner + u" " + southRoles.Names.Clerk),
            "dept_south_owner dept_south_clerk");
  EXPECT_FALSE(northRoles.OwnerExisted || northRoles.ClerkExisted);
  TDbConnectParams northClerk = LoginIn(north, "north_clerk", northRoles.Names.Clerk);
  EXPECT_NO_THROW(Connect(northClerk));
  TDbConnectParams northClerkInSouth = northClerk;
  northClerkInSouth.InitialCatalog = south.InitialCatalog;
  EXPECT_THROW(Connect(northClerkInSouth), EADOError);

  // A role of the default name made before (for whatever) is not taken over without a word.
  TDbConnectParams west = Admin("dept_west");
  server->AsSuperuser(north, u"CREATE ROLE dept_west_clerk NOLOGIN");
  const std::string refusal = Refusal([&] { CreateServerDatabase(west, {}, nullptr); });
  EXPECT_NE(refusal.find("dept_west_clerk exists already"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("--clerk dept_west_clerk"), std::string::npos) << refusal;
  EXPECT_EQ(SuperuserRows(west, u"select count(*) from pg_database where datname = 'dept_west'", true), "0");
  EXPECT_EQ(SuperuserRows(west, u"select count(*) from pg_roles where rolname = 'dept_west_owner'", true),
            "0");

  // Named on purpose, it is used, and the tool is told so.
  TServerRoles named;
  named.Clerk = u"dept_west_clerk";
  const TServerDatabaseRoles westRoles = CreateServerDatabase(west, named, nullptr);
  EXPECT_TRUE(westRoles.ClerkExisted);
  EXPECT_FALSE(westRoles.OwnerExisted);
  EXPECT_EQ(StringToUtf8(westRoles.Names.Owner), "dept_west_owner");
  EXPECT_NO_THROW(Connect(LoginIn(west, "west_clerk", u"dept_west_clerk")));
}

TEST_F(PgServerDatabaseTool, TheAdministratorsPasswordIsAskedOnlyWhenTheServerWantsOne) {
  // A login as the server's steps make it: may create databases and roles, and has a password.
  TDbConnectParams admin = server->PasswordLogin(server->NewDatabase(), "keeper-secret");
  int asked = 0;
  // The items for a database of that name, answering the prompt with the password given.
  auto asking = [&](const char* database, const char16_t* answer) {
    TDbConnectParams params = admin;
    params.InitialCatalog = Utf8ToString(database);
    if (answer)
      params.AskPassword = [&asked, answer] {
        ++asked;
        return String(answer);
      };
    return params;
  };

  // Without one, nothing is made.
  EXPECT_THROW(CreateServerDatabase(asking("asked_none", nullptr), {}, nullptr), EADOError);
  EXPECT_EQ(SuperuserRows(admin, u"select count(*) from pg_database where datname = 'asked_none'", true),
            "0");

  // Asked once for all the connections the build makes.
  TDbConnectParams prompted = asking("asked_once", u"keeper-secret");
  CreateServerDatabase(prompted, {}, nullptr);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(SuperuserRows(prompted, u"select count(*) from m_sex"), "2");

  // The server library's own environment gives it without asking.
  ASSERT_EQ(setenv("PGPASSWORD", "keeper-secret", 1), 0);
  TScopeExit unset([] { unsetenv("PGPASSWORD"); });
  TDbConnectParams fromEnvironment = asking("asked_never", u"wrong");
  CreateServerDatabase(fromEnvironment, {}, nullptr);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(SuperuserRows(fromEnvironment, u"select count(*) from m_sex"), "2");
}

// Demo people go to the server many to a statement (in the order of their names, each with its
// key), and are the same people SQLite gets.
TEST_F(PgServerDatabaseTool, DemoPeopleAreSentInBatches) {
  TDbConnectParams admin = Admin("demo_batches");
  CreateServerDatabase(admin, {}, nullptr);
  server->AsSuperuser(admin,
                      u"CREATE TABLE statements_seen (n integer);\n"
                      u"CREATE FUNCTION count_statement() RETURNS trigger LANGUAGE plpgsql AS "
                      u"$$ BEGIN INSERT INTO statements_seen VALUES (1); RETURN NULL; END $$;\n"
                      u"CREATE TRIGGER count_people AFTER INSERT ON o_people_data FOR EACH STATEMENT "
                      u"EXECUTE FUNCTION count_statement()");
  TDemoDataOptions demo = People(2000);
  demo.InNameOrder = true;  // as the build sends them
  GenerateDemoData(*Connect(admin), demo);
  auto db = Connect(admin);
  EXPECT_EQ(Rows(*db, u"select count(*) from O_PEOPLE"), "2000");
  EXPECT_LE(std::stoi(Rows(*db, u"select count(*) from statements_seen")), 10);
  EXPECT_EQ(Rows(*db,
                 u"select count(*) from O_EDU e where not exists (select 1 from O_PEOPLE p where "
                 u"p.O_PEOPLEID = e.O_PEOPLEID)"),
            "0");
  const String first =
      u"select FSTNAME, LASTNAME, M_SEXID from O_PEOPLE where O_PEOPLEID in (1, 777, 2000) order by "
      u"O_PEOPLEID";
  CreateDemoDatabase(folder.File("demo.db"), demo);
  TDbConnectParams file;
  file.DataSource = folder.File("demo.db");
  EXPECT_EQ(Rows(*db, first), Rows(*CreateDbDriver(u"SQLite")->Connect(file), first));
  // The people went with their keys: the next card is numbered after them.
  EXPECT_EQ(db->InsertRow(u"O_PEOPLE", {u"FSTNAME"}, {Variant(u"Новиков")}, {u"O_PEOPLEID"})[0].AsInteger(), 2001);
}

// The demo rows' load copies each table in one statement and makes each index over all the rows in
// one: however long that takes at millions of people, the statement time-out a clerk's connection
// has does not cut it; the time-out holds again once the load is committed.
TEST_F(PgServerDatabaseTool, TheDemoLoadIsNotCutByTheClerksStatementTimeOut) {
  TDbConnectParams admin = Admin("load_timeout");
  CreateServerDatabase(admin, {}, nullptr);
  auto db = Connect(admin);
  const String timeout = u"select current_setting('statement_timeout')";
  EXPECT_EQ(Rows(*db, timeout), "30s");
  db->BeginTransaction();
  db->ExecuteScript(PostgresBulkLoadBegin());
  EXPECT_EQ(Rows(*db, timeout), "0");
  GenerateDemoData(*db, People(50));
  db->ExecuteScript(PostgresBulkLoadEnd());
  db->Commit();
  EXPECT_EQ(Rows(*db, timeout), "30s");
  EXPECT_EQ(Rows(*db, u"select count(*) from O_PEOPLE"), "50");
}

// The tool sets the filled tables' indexes, keys and guards aside while the demo rows go in: they
// come back as a database built without rows has them, and still hold.
TEST_F(PgServerDatabaseTool, ABuildWithDemoPeopleKeepsEveryIndexKeyAndGuard) {
  TDbConnectParams empty = Admin("built_empty"), filled = Admin("built_filled");
  CreateServerDatabase(empty, {}, nullptr);
  const TDemoDataOptions demo = People(300);
  CreateServerDatabase(filled, {}, &demo);
  const String shape[] = {
      u"select indexdef from pg_indexes where schemaname = 'public' order by indexname",
      u"select conrelid::regclass || ' ' || conname || ' ' || pg_get_constraintdef(oid) || ' ' || convalidated "
      u"from pg_constraint where connamespace = 'public'::regnamespace order by 1",
      u"select tgrelid::regclass || ' ' || tgname || ' ' || tgenabled::text from pg_trigger where not tgisinternal "
      u"order by 1"};
  auto emptyDb = Connect(empty), filledDb = Connect(filled);
  for (const String& sql : shape) EXPECT_EQ(Rows(*filledDb, sql), Rows(*emptyDb, sql)) << StringToUtf8(sql);
  EXPECT_EQ(Rows(*filledDb, u"select count(*) from O_PEOPLE"), "300");

  const String dangling[] = {
      u"insert into O_EDU (O_PEOPLEID, M_COLLAGEID) values (999999, 1)",
      u"insert into O_PEOPLESYNONYM (O_PEOPLEID, FSTNAME) values (999999, 'x')",
      u"update O_PEOPLE set M_RAYON_DEPID = 999999 where O_PEOPLEID = 1"};
  for (const String& sql : dangling) EXPECT_THROW(filledDb->ExecuteDirect(sql), EDatabaseError) << StringToUtf8(sql);
}

// A database made before the key that stores a course once: the upgrade lists the courses stored
// more than once and makes nothing; once the administrator resolved them it makes the key, which
// then keeps a second one out, a course without an end date too.
TEST_F(PgServerDatabaseTool, AnEarlierDatabaseGetsTheCourseKeyOnceItsDoublesAreResolved) {
  TDbConnectParams admin = Admin("earlier_courses");
  const TDemoDataOptions demo = People(20);
  CreateServerDatabase(admin, {}, &demo);
  auto db = Connect(admin);
  db->ExecuteScript(
      u"DROP INDEX o_edu_course;"
      u"INSERT INTO o_edu (o_peopleid, m_collageid, m_kateduid, datefinish, progname) SELECT o_peopleid, "
      u"m_collageid, m_kateduid, datefinish, 'Дубль' FROM o_edu WHERE o_eduid = 1;"
      u"INSERT INTO o_edu (o_peopleid, m_collageid, m_kateduid, datefinish, progname) VALUES "
      u"(2, 1, 1, NULL, 'Без даты'), (2, 1, 1, '1899-12-30', 'Дубль');");
  const std::string before = Rows(*db, u"select * from O_EDU order by O_EDUID");

  TUpgradeDatabase result = UpgradeServerDatabase(admin);
  EXPECT_FALSE(result.Upgraded);
  const std::string problem = StringToUtf8(result.Problem);
  EXPECT_NE(problem.find("2 courses are stored more than once"), std::string::npos) << problem;
  EXPECT_NE(problem.find("O_EDUID 1, " + Rows(*db, u"select O_EDUID from O_EDU where PROGNAME = 'Дубль' and "
                                                   u"DATEFINISH <> '1899-12-30'")),
            std::string::npos)
      << problem;
  EXPECT_EQ(Rows(*db, u"select * from O_EDU order by O_EDUID"), before) << "none merged";
  EXPECT_EQ(Rows(*db, u"select count(*) from pg_indexes where indexname = 'o_edu_course'"), "0");

  db->ExecuteDirect(u"delete from O_EDU where PROGNAME = 'Дубль'");
  result = UpgradeServerDatabase(admin);
  EXPECT_TRUE(result.Upgraded) << StringToUtf8(result.Problem);
  EXPECT_THROW(db->ExecuteDirect(u"insert into O_EDU (O_PEOPLEID, M_COLLAGEID, M_KATEDUID, DATEFINISH) "
                                 u"values (2, 1, 1, '30.12.1899')"),
               EDatabaseError);
  result = UpgradeServerDatabase(admin);
  EXPECT_FALSE(result.Upgraded);
  EXPECT_EQ(StringToUtf8(result.Problem), "");
}

// A clerk's login finds a database an earlier version made, without the course key and with an
// earlier reading of date texts, not of this version, and is told the command that upgrades it (the
// server and database filled in, no login of the clerk's); once upgraded, it is of this version.
TEST_F(PgServerDatabaseTool, AClerksLoginFindsAnEarlierDatabaseAndTheCommandThatUpgradesIt) {
  TDbConnectParams admin = Admin("earlier_login");
  const TServerDatabaseRoles roles = CreateServerDatabase(admin, {}, nullptr);
  const TDbConnectParams clerkParams = LoginIn(admin, "earlier_clerk", roles.Names.Clerk);
  const String connectionString = u"Provider=PostgreSQL;User ID=earlier_clerk;Data Source=" +
                                  admin.DataSource + u";Initial Catalog=" + admin.InitialCatalog +
                                  u";Connect Timeout=15";
  EXPECT_EQ(StringToUtf8(OutdatedServerDatabase(*Connect(clerkParams), connectionString)), "");
  Connect(admin)->ExecuteScript(
      u"DROP INDEX o_edu_course; CREATE OR REPLACE FUNCTION convtodate(s text) RETURNS timestamp "
      u"LANGUAGE plpgsql IMMUTABLE AS $$ BEGIN RETURN NULL; END $$;");
  EXPECT_EQ(
      StringToUtf8(OutdatedServerDatabase(*Connect(clerkParams), connectionString)),
      "the database on the server was made by an earlier version of the program (it lacks: O_EDU_COURSE, "
      "convtodate()); its administrator upgrades it with trenvik-server-db --upgrade "
      "\"Provider=PostgreSQL;Data Source=" +
          StringToUtf8(admin.DataSource) + ";Initial Catalog=" + StringToUtf8(admin.InitialCatalog) +
          ";User ID=<administrator>\"");
  EXPECT_TRUE(UpgradeServerDatabase(admin).Upgraded);
  EXPECT_EQ(StringToUtf8(OutdatedServerDatabase(*Connect(clerkParams), connectionString)), "");
}

// A database made before the indexes of each login's own rows: the upgrade makes them, and a
// clerk's staging rows are then found by one, however many rows other logins staged.
TEST_F(PgServerDatabaseTool, AnEarlierDatabaseGetsTheIndexesOfEachLoginsOwnRows) {
  TDbConnectParams admin = Admin("earlier_own_rows");
  const TServerDatabaseRoles roles = CreateServerDatabase(admin, {}, nullptr);
  auto db = Connect(admin);
  db->ExecuteScript(u"DROP INDEX buffer_own_rows; DROP INDEX o_filter_own_rows;");

  const TUpgradeDatabase result = UpgradeServerDatabase(admin);
  EXPECT_TRUE(result.Upgraded) << StringToUtf8(result.Problem);
  EXPECT_EQ(Rows(*db, u"select indexname from pg_indexes where indexname like '%own_rows' order by 1"),
            "buffer_own_rows;o_filter_own_rows");
  auto clerk = Connect(LoginIn(admin, "upgraded_clerk", roles.Names.Clerk));
  clerk->ExecuteScript(u"SET enable_seqscan = off");
  const std::string plan =
      Rows(*clerk, u"EXPLAIN select * from BUFFER where [USER] = 'upgraded_clerk' order by N");
  EXPECT_NE(plan.find("Index Cond"), std::string::npos) << plan;
  EXPECT_EQ(plan.find("Seq Scan"), std::string::npos) << plan;
}

// The login columns are text, compared exactly as the server compares logins, and their lookup
// indexes key the text itself (citext's case folding on each comparison cost a staged row as much
// again). A database made with them citext is given text by the upgrade: the rows stay, each clerk
// still reads and writes only their own, and the owner's reads by login are still served by the index.
TEST_F(PgServerDatabaseTool, AnEarlierDatabasesLoginColumnsBecomeTextKeepingEachClerksOwnRows) {
  TDbConnectParams admin = Admin("earlier_logins");
  const TServerDatabaseRoles roles = CreateServerDatabase(admin, {}, nullptr);
  auto db = Connect(admin);
  const String types =
      u"select table_name || '.' || udt_name from information_schema.columns where table_schema = "
      u"current_schema() and column_name = 'user' order by 1";
  const String lookups =
      u"select indexdef from pg_indexes where indexname in ('buffer_user', 'o_filter_user') order by indexname";
  EXPECT_EQ(Rows(*db, types), "buffer.text;o_filter.text");
  EXPECT_EQ(Rows(*db, lookups).find("server_key"), std::string::npos) << Rows(*db, lookups);

  db->ExecuteScript(
      u"DROP POLICY own_login_rows ON buffer; DROP POLICY own_login_rows ON o_filter;"
      u"DROP INDEX buffer_user; DROP INDEX o_filter_user;"
      u"ALTER TABLE buffer ALTER COLUMN \"user\" TYPE citext;"
      u"ALTER TABLE o_filter ALTER COLUMN \"user\" TYPE citext;"
      u"CREATE INDEX buffer_user ON buffer (server_key(\"user\"), n);"
      u"CREATE INDEX o_filter_user ON o_filter (server_key(\"user\"));"
      u"CREATE POLICY own_login_rows ON buffer USING (\"user\"::text = session_user::text) "
      u"WITH CHECK (\"user\"::text = session_user::text);"
      u"CREATE POLICY own_login_rows ON o_filter USING (\"user\"::text = session_user::text) "
      u"WITH CHECK (\"user\"::text = session_user::text);");
  auto first = Connect(LoginIn(admin, "first_clerk", roles.Names.Clerk));
  auto second = Connect(LoginIn(admin, "second_clerk", roles.Names.Clerk));
  first->ExecuteDirect(u"insert into BUFFER (N, [USER], FSTNAME) values (1, 'first_clerk', 'Иванов')");
  second->ExecuteDirect(u"insert into BUFFER (N, [USER], FSTNAME) values (1, 'second_clerk', 'Петров')");
  EXPECT_EQ(StringToUtf8(OutdatedServerDatabase(*db, u"Provider=PostgreSQL")), "") << "the program still runs";

  TUpgradeDatabase result = UpgradeServerDatabase(admin);
  EXPECT_TRUE(result.Upgraded) << StringToUtf8(result.Problem);
  EXPECT_EQ(Rows(*db, types), "buffer.text;o_filter.text");
  EXPECT_EQ(Rows(*db, lookups).find("server_key"), std::string::npos) << Rows(*db, lookups);
  EXPECT_EQ(Rows(*db, u"select [USER] || ' ' || FSTNAME from BUFFER order by 1"),
            "first_clerk Иванов;second_clerk Петров");
  EXPECT_EQ(Rows(*first, u"select FSTNAME from BUFFER"), "Иванов");
  EXPECT_THROW(first->ExecuteDirect(u"insert into BUFFER (N, [USER]) values (2, 'second_clerk')"), EADOError);
  first->ExecuteDirect(u"insert into O_FILTER (O_PEOPLEID) values (null)");
  EXPECT_EQ(Rows(*first, u"select [USER] from O_FILTER"), "first_clerk");
  EXPECT_EQ(Rows(*second, u"select count(*) from O_FILTER"), "0");

  db->ExecuteScript(u"SET enable_seqscan = off");
  const std::string plan = Rows(*db, u"EXPLAIN select * from BUFFER where [USER] = 'first_clerk' order by N");
  EXPECT_NE(plan.find("buffer_user"), std::string::npos) << plan;
  result = UpgradeServerDatabase(admin);
  EXPECT_FALSE(result.Upgraded);
  EXPECT_EQ(StringToUtf8(result.Problem), "");
}

// The staging rows' pages keep room for the import's marks, in a new database and, by the upgrade,
// in one made before (which works without it); a second upgrade finds nothing to do.
TEST_F(PgServerDatabaseTool, AnEarlierDatabaseGetsRoomBesideItsStagingRowsForTheirMarks) {
  TDbConnectParams admin = Admin("earlier_buffer_pages");
  CreateServerDatabase(admin, {}, nullptr);
  auto db = Connect(admin);
  const String options = u"select array_to_string(reloptions, ',') from pg_class where relname = 'buffer'";
  EXPECT_EQ(Rows(*db, options), "fillfactor=50");
  db->ExecuteScript(u"ALTER TABLE buffer RESET (fillfactor)");
  EXPECT_EQ(StringToUtf8(OutdatedServerDatabase(*db, u"Provider=PostgreSQL")), "") << "the program still runs";

  TUpgradeDatabase result = UpgradeServerDatabase(admin);
  EXPECT_TRUE(result.Upgraded) << StringToUtf8(result.Problem);
  EXPECT_EQ(Rows(*db, options), "fillfactor=50");
  result = UpgradeServerDatabase(admin);
  EXPECT_FALSE(result.Upgraded);
  EXPECT_EQ(StringToUtf8(result.Problem), "");
}

// A database made with an earlier reading of date texts gets this version's, whichever of the two
// functions that read them is earlier; a second upgrade finds nothing to do.
TEST_F(PgServerDatabaseTool, AnEarlierDatabaseGetsThisVersionsReadingOfDateTexts) {
  TDbConnectParams admin = Admin("earlier_dates");
  CreateServerDatabase(admin, {}, nullptr);
  auto db = Connect(admin);
  const String read =
      u"select ISDATE('01.02.1990 13:30'), ISDATE('1.2.49'), ISDATE('1990-02-30'), ISDATE('1:30 PM')";
  const struct {
    const char16_t* Earlier;
    const char* Read;  // with the earlier function
  } cases[] = {
      {u"CREATE OR REPLACE FUNCTION convtodate(s text) RETURNS timestamp LANGUAGE plpgsql IMMUTABLE AS "
       u"$$ BEGIN RETURN NULL; END $$;",
       "0|0|0|0"},
      {u"CREATE OR REPLACE FUNCTION timeoftext(s text) RETURNS interval LANGUAGE plpgsql IMMUTABLE AS "
       u"$$ BEGIN RETURN NULL; END $$;",
       "0|1|0|0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.Earlier));
    db->ExecuteScript(c.Earlier);
    EXPECT_EQ(Rows(*db, read), c.Read);

    TUpgradeDatabase result = UpgradeServerDatabase(admin);
    EXPECT_TRUE(result.Upgraded) << StringToUtf8(result.Problem);
    EXPECT_EQ(Rows(*db, read), "1|1|0|1");
    result = UpgradeServerDatabase(admin);
    EXPECT_FALSE(result.Upgraded);
    EXPECT_EQ(StringToUtf8(result.Problem), "");
  }
}

// A database made with the earlier age, negative for a birth date after today, gets this version's.
TEST_F(PgServerDatabaseTool, AnEarlierDatabaseGetsThisVersionsAge) {
  TDbConnectParams admin = Admin("earlier_age");
  CreateServerDatabase(admin, {}, nullptr);
  auto db = Connect(admin);
  db->ExecuteScript(
      u"CREATE OR REPLACE FUNCTION ageyears(d timestamp) RETURNS integer LANGUAGE sql STABLE AS "
      u"$$ SELECT CASE WHEN d IS NULL OR d <= timestamp '1900-01-01' THEN NULL "
      u"ELSE date_part('year', age(client_today(), d::date))::integer END $$;");
  const String read = u"select ageyears('9999-12-31') < 0, ageyears(timestamp '2000-01-01') > 0";
  EXPECT_EQ(Rows(*db, read), "True|True");
  EXPECT_NE(StringToUtf8(OutdatedServerDatabase(*db, u"Provider=PostgreSQL")).find("ageyears()"), std::string::npos);

  TUpgradeDatabase result = UpgradeServerDatabase(admin);
  EXPECT_TRUE(result.Upgraded) << StringToUtf8(result.Problem);
  EXPECT_EQ(Rows(*db, u"select ageyears('9999-12-31') is null, ageyears(timestamp '2000-01-01') > 0"), "True|True");
  EXPECT_EQ(StringToUtf8(OutdatedServerDatabase(*db, u"Provider=PostgreSQL")), "");
}

// The printed script as psql runs it: a name is that one name wherever it is printed, in a DO
// block's dollar quotes and in a text constant too, and the tool takes the roles over as named.
TEST_F(PgServerDatabaseTool, ThePrintedScriptMakesTheNamedRolesAndRunsNothingElse) {
  const TDbConnectParams victim = server->NewDatabase();
  const std::string drop = "; DROP DATABASE " + StringToUtf8(victim.InitialCatalog) + "; --";
  TServerRoles named;
  named.Owner = Utf8ToString("x$$" + drop);
  named.Clerk = Utf8ToString("c$body$\\'" + drop);
  const String script = PrintedRolesScript(u"printed_roles", named);
  const String file = folder.File("roles.sql");
  {
    std::ofstream out(StringToUtf8(file));
    out << StringToUtf8(script);
  }
  // The rights part fails here (no such database yet); psql goes on, as it does by default.
  server->RunClient("psql", "-X -q -d postgres -f " + StringToUtf8(file) + " >/dev/null 2>&1");
  const String exists =
      u"select count(*) from pg_database where datname = " + SqlLiteral(victim.InitialCatalog);
  EXPECT_EQ(SuperuserRows(victim, exists, true), "1") << StringToUtf8(script);
  auto roleCount = [&](const String& role) {
    return SuperuserRows(victim, u"select count(*) from pg_roles where rolname = " + SqlLiteral(role), true);
  };
  EXPECT_EQ(roleCount(named.Owner), "1") << StringToUtf8(script);
  EXPECT_EQ(roleCount(named.Clerk), "1") << StringToUtf8(script);

  const TServerDatabaseRoles roles = CreateServerDatabase(Admin("printed_roles"), named, nullptr);
  EXPECT_TRUE(roles.OwnerExisted && roles.ClerkExisted);
  EXPECT_EQ(SuperuserRows(victim, exists, true), "1");
}

// Names go into statements and into the comments of the printed script: a line break there would
// end the comment and run the rest.
TEST(ServerNames, ControlCharactersAreRefusedInEveryName) {
  const String hostile = u"trenvik\nDROP DATABASE postgres; --";
  struct TCase {
    const char* what;
    String database;
    TServerRoles roles;
  };
  const TCase cases[] = {
      {"database", hostile, {}},
      {"owner", u"trenvik", {u"own\rDROP DATABASE postgres; --", u""}},
      {"clerk", u"trenvik", {u"", u"clerk\x1b[2J"}},
      {"clerk", u"trenvik", {u"", u"clerk\u2028DROP DATABASE postgres; --"}},
      {"clerk", u"trenvik", {u"", u"clerk\u0085"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      const std::string script = StringToUtf8(PrintedRolesScript(c.database, c.roles));
      ADD_FAILURE() << "printed:\n" << script;
    } catch (const EDatabaseError& e) {
      EXPECT_NE(StringToUtf8(e.Message()).find("control character"), std::string::npos)
          << StringToUtf8(e.Message());
    }
    TDbConnectParams admin;
    admin.InitialCatalog = c.database;
    EXPECT_THROW(CreateServerDatabase(admin, c.roles, nullptr), EDatabaseError);
  }
  // Quotes are no danger: quoted by the rule, and the comments hold no line break.
  const std::string script = StringToUtf8(PrintedRolesScript(u"отдел \"кадров\"", {}));
  EXPECT_NE(script.find("CREATE ROLE \"отдел \"\"кадров\"\"_owner\" NOLOGIN;"), std::string::npos) << script;
  EXPECT_NE(script.find("IN ROLE \"отдел \"\"кадров\"\"_clerk\";"), std::string::npos) << script;
}

}  // namespace
