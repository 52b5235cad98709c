// The rights in the program's database on the tests' PostgreSQL server: a database someone else
// prepared is taken over only when nothing in it is wider than the tool means to give, a refused
// build leaves the database as it was, and each clerk reaches only their own staging and print-list
// rows.
#include <gtest/gtest.h>

#include "db/ServerDatabase.h"
#include "db/tests/PgServerDatabaseFixture.h"

namespace {

// A database as made, and left by a refusal: owned by the superuser, no program tables, the schema
// public as PostgreSQL 15 makes it, no roles named after it.
constexpr const char* kAsMade =
    "tester;0;pg_database_owner {pg_database_owner=UC/pg_database_owner,=U/pg_database_owner};0";

class PgServerDatabaseRights : public PgServerDatabase {
 protected:
  // An existing database as the superuser prepared it with the statements (in it).
  TDbConnectParams Prepared(const String& statements) {
    TDbConnectParams admin = server->NewDatabase();
    if (!statements.empty()) server->AsSuperuser(admin, statements);
    return admin;
  }
  // The database's owner, its program tables, the schema public's owner and grants, and the roles
  // named after it.
  std::string Fingerprint(const TDbConnectParams& admin) {
    const String name = admin.InitialCatalog;
    return SuperuserRows(
        admin,
        u"select pg_get_userbyid(datdba)::text from pg_database where datname = current_database() union all "
        u"select count(*)::text from pg_class where relname in ('o_edu', 'o_people_data', 'buffer') union "
        u"all "
        u"select nspowner::regrole::text || ' ' || coalesce(nspacl::text, '') from pg_namespace "
        u"where nspname = 'public' union all "
        u"select count(*)::text from pg_roles where rolname like '" +
            name + u"\\_%'");
  }
};

TEST_F(PgServerDatabaseRights, ADatabaseHoldingAnythingOfItsOwnIsLeftAsItIs) {
  struct TCase {
    const char* what;
    const char16_t* statements;
  };
  // None of them a table or a function.
  const TCase cases[] = {
      {"a schema named after a clerk's login, first in the clerk's search path", u"CREATE SCHEMA clerk_a"},
      {"default rights giving every table to every login",
       u"ALTER DEFAULT PRIVILEGES GRANT ALL ON TABLES TO PUBLIC"},
      {"a setting of its own",
       u"DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET search_path = pg_temp, public', "
       u"current_database()); "
       u"END $$"},
      {"a type", u"CREATE TYPE mood AS ENUM ('calm')"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TDbConnectParams admin = Prepared(c.statements);
    const std::string before = Fingerprint(admin);
    const std::string refusal = Refusal([&] { CreateServerDatabase(admin, {}, nullptr); });
    EXPECT_NE(refusal.find("left as it is"), std::string::npos) << refusal;
    EXPECT_EQ(Fingerprint(admin), before);
  }
}

TEST_F(PgServerDatabaseRights, ATakeoverWiderThanIntendedIsRefusedAndTheDatabaseLeftAsItWas) {
  struct TCase {
    const char* what;
    const char16_t* statements;
    const char* finding;
    const char16_t* remedy;
  };
  const String makeOwnSchema =
      u"ALTER SCHEMA public OWNER TO pg_database_owner; REVOKE ALL ON SCHEMA public FROM PUBLIC";
  const TCase cases[] = {
      {"the schema public given to another role, CREATE granted to every login",
       u"CREATE ROLE preparer_a NOLOGIN; ALTER SCHEMA public OWNER TO preparer_a; "
       u"GRANT CREATE ON SCHEMA public TO PUBLIC",
       "the schema public belongs to preparer_a", u""},
      {"the schema public with the defaults of servers before 15",
       u"ALTER SCHEMA public OWNER TO tester; GRANT ALL ON SCHEMA public TO PUBLIC",
       "every login (PUBLIC) may create objects in the schema public", u""},
      {"CREATE on the database granted to another role",
       u"CREATE ROLE preparer_c NOLOGIN; DO $$ BEGIN EXECUTE format('GRANT CREATE ON DATABASE %I TO "
       u"preparer_c', "
       u"current_database()); END $$",
       "the role preparer_c holds CREATE on the database",
       u"DO $$ BEGIN EXECUTE format('REVOKE CREATE ON DATABASE %I FROM preparer_c', current_database()); END "
       u"$$"},
      {"CREATE on the schema public granted to another role",
       u"CREATE ROLE preparer_d NOLOGIN; GRANT CREATE ON SCHEMA public TO preparer_d",
       "the role preparer_d holds CREATE on the schema public",
       u"REVOKE CREATE ON SCHEMA public FROM preparer_d"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TDbConnectParams admin = Prepared(c.statements);
    const std::string before = Fingerprint(admin);
    const TDemoDataOptions demo = People(10);
    const std::string refusal = Refusal([&] { CreateServerDatabase(admin, {}, &demo); });
    EXPECT_NE(refusal.find(c.finding), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("left as it was"), std::string::npos) << refusal;
    EXPECT_EQ(Fingerprint(admin), before);

    // Put right as the refusal says, the next run takes it over, with no right wider than meant.
    server->AsSuperuser(admin, *c.remedy ? String(c.remedy) : makeOwnSchema);
    const TServerDatabaseRoles roles = CreateServerDatabase(admin, {}, &demo);
    EXPECT_EQ(SuperuserRows(admin, u"select count(*) from o_people"), "10");
    auto clerk = Connect(LoginIn(admin, "takeover_clerk", roles.Names.Clerk));
    EXPECT_THROW(clerk->ExecuteDirect(u"create table NOTES (ID integer)"), EADOError);
    EXPECT_EQ(Rows(*clerk,
                   u"select has_schema_privilege('public', 'public', 'CREATE')::int, "
                   u"has_database_privilege('public', current_database(), 'TEMPORARY')::int"),
              "0|0");
  }
}

TEST_F(PgServerDatabaseRights, ANewDatabaseWhoseBuildIsRefusedIsNotLeftBehind) {
  // Roles named on purpose, the clerk role a member of the owner role: clerks could act as owners.
  TDbConnectParams admin = Admin("odd_roles");
  server->AsSuperuser(server->NewDatabase(),
                      u"CREATE ROLE odd_owner NOLOGIN; CREATE ROLE odd_clerk NOLOGIN IN ROLE odd_owner");
  TServerRoles named;
  named.Owner = u"odd_owner";
  named.Clerk = u"odd_clerk";
  const std::string refusal = Refusal([&] { CreateServerDatabase(admin, named, nullptr); });
  EXPECT_NE(refusal.find("the clerk role odd_clerk is a member of the owner role"), std::string::npos)
      << refusal;
  EXPECT_EQ(SuperuserRows(admin, u"select count(*) from pg_database where datname = 'odd_roles'", true), "0");
}

TEST_F(PgServerDatabaseRights, ALatin1DatabaseIsRefusedBeforeAnythingChanges) {
  TDbConnectParams admin = server->NewDatabase();
  admin.InitialCatalog = u"latin_cards";
  TDbConnectParams postgres = admin;
  postgres.InitialCatalog = u"postgres";
  Connect(postgres)->ExecuteScript(
      u"CREATE DATABASE latin_cards TEMPLATE template0 ENCODING 'LATIN1' LOCALE 'C'");
  const std::string before = Fingerprint(admin);

  const TDemoDataOptions demo = People(20);
  const std::string refusal = Refusal([&] { CreateServerDatabase(admin, {}, &demo); });
  EXPECT_NE(refusal.find("encoded in LATIN1"), std::string::npos) << refusal;
  EXPECT_EQ(Fingerprint(admin), before);
  EXPECT_EQ(before, kAsMade);
}

// Made with a locale whose comparisons are not the program's: a name in two cases is two names
// there, Cyrillic sorts by code, or (Turkish, Azeri) the Latin I lowers to the dotless ı. The tool's own databases compare right (the other tests).
TEST_F(PgServerDatabaseRights, ADatabaseComparingTextOtherwiseIsRefusedBeforeAnythingChanges) {
  struct Case {
    const char* Locale;
    const char* Reason;
  };
  const Case cases[] = {
      {"LOCALE 'C' LOCALE_PROVIDER libc", "are not equal ignoring case"},
      {"LOCALE 'C.UTF-8' LOCALE_PROVIDER libc", "not in alphabet order"},
      {"LOCALE 'C.UTF-8' LOCALE_PROVIDER icu ICU_LOCALE 'tr'", "'SMITH' and 'smith' are not equal ignoring case"},
      {"LOCALE 'C.UTF-8' LOCALE_PROVIDER icu ICU_LOCALE 'az'", "the dotless 'ı' equals 'I'"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Locale);
    TDbConnectParams admin = server->NewDatabase();
    admin.InitialCatalog = Utf8ToString("c_locale_cards" + std::to_string(++n));
    TDbConnectParams postgres = admin;
    postgres.InitialCatalog = u"postgres";
    Connect(postgres)->ExecuteScript(u"CREATE DATABASE " + admin.InitialCatalog +
                                     u" TEMPLATE template0 ENCODING 'UTF8' " + Utf8ToString(c.Locale));
    const std::string before = Fingerprint(admin);

    const std::string refusal = Refusal([&] { CreateServerDatabase(admin, {}, nullptr); });
    EXPECT_NE(refusal.find(c.Reason), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("left as it is"), std::string::npos) << refusal;
    EXPECT_EQ(Fingerprint(admin), before);
    EXPECT_EQ(before, kAsMade);
  }
}

TEST_F(PgServerDatabaseRights, EachClerkSeesAndChangesOnlyTheirOwnStagingAndPrintRows) {
  TDbConnectParams admin = Admin("staging");
  const TDemoDataOptions demo = People(5);
  const TServerDatabaseRoles roles = CreateServerDatabase(admin, {}, &demo);
  auto a = Connect(LoginIn(admin, "staging_a", roles.Names.Clerk));
  auto b = Connect(LoginIn(admin, "staging_b", roles.Names.Clerk));
  const String stage = u"insert into BUFFER (N, [USER], FSTNAME) values (:N, :U, :F)";
  // The print path names no login: the database fills it.
  const String print = u" insert into O_FILTER (O_PEOPLEID) values(:O_PEOPLEID) ";
  a->ExecuteDirect(stage,
                   {{u"N", Variant(1)}, {u"U", Variant(u"staging_a")}, {u"F", Variant(S("Арсеньев"))}});
  a->ExecuteDirect(print, {{u"O_PEOPLEID", Variant(1)}});
  b->ExecuteDirect(stage, {{u"N", Variant(1)}, {u"U", Variant(u"staging_b")}, {u"F", Variant(S("Бобров"))}});
  b->ExecuteDirect(print, {{u"O_PEOPLEID", Variant(2)}});

  const String staged = u"select [USER], FSTNAME from BUFFER order by N";
  const String printed = u"select [USER], O_PEOPLEID from O_FILTER order by O_PEOPLEID";
  EXPECT_EQ(Rows(*b, staged), "staging_b|Бобров");
  EXPECT_EQ(Rows(*b, printed), "staging_b|2");
  // Another clerk's rows are neither changed nor deleted ...
  EXPECT_EQ(b->ExecuteDirect(u"update BUFFER set FSTNAME = 'X' where [USER] = 'staging_a'"), 0);
  EXPECT_EQ(b->ExecuteDirect(u"delete from BUFFER where [USER] = 'staging_a'"), 0);
  EXPECT_EQ(b->ExecuteDirect(u"delete from O_FILTER where [USER] = 'staging_a'"), 0);
  // ... nor planted under their name, nor handed over to them.
  EXPECT_THROW(
      b->ExecuteDirect(stage, {{u"N", Variant(2)}, {u"U", Variant(u"staging_a")}, {u"F", Variant(u"X")}}),
      EADOError);
  EXPECT_THROW(b->ExecuteDirect(u"insert into O_FILTER ([USER], O_PEOPLEID) values ('staging_a', 3)"),
               EADOError);
  EXPECT_THROW(b->ExecuteDirect(u"update BUFFER set [USER] = 'staging_a'"), EADOError);
  EXPECT_THROW(b->ExecuteDirect(u"update O_FILTER set [USER] = 'staging_a'"), EADOError);

  EXPECT_EQ(Rows(*a, staged), "staging_a|Арсеньев");
  EXPECT_EQ(Rows(*a, printed), "staging_a|1");
  // The administrator sees them all.
  EXPECT_EQ(SuperuserRows(admin, u"select count(*) from buffer"), "2");
}

}  // namespace
