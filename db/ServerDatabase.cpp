#include "db/ServerDatabase.h"

#include <memory>
#include <optional>

#include "db/MaintenanceConnection.h"
#include "db/Schema.h"
#include "db/ServerNames.h"
#include "platform/ado/DataLinkFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

namespace {

bool IsItem(const String& name, const char16_t* item) { return SameText(Trim(name), item); }

// A role named on purpose may exist already; one named after the database must be new.
String CreateRoleStatement(const String& role, bool mayExist) {
  if (!mayExist) return u"CREATE ROLE " + SqlIdent(role) + u" NOLOGIN;\n";
  return u"DO " +
         DollarQuoted(u"BEGIN CREATE ROLE " + SqlIdent(role) +
                      u" NOLOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END") +
         u";\n";
}

// Asks for the password, when the server wants one, once for all the connections that follow.
TDbConnectParams AskingOnce(TDbConnectParams admin) {
  if (!admin.AskPassword) return admin;
  admin.AskPassword = [ask = admin.AskPassword, answer = std::make_shared<std::optional<String>>()] {
    if (!*answer) *answer = ask();
    return **answer;
  };
  return admin;
}

std::unique_ptr<TDbConnection> ConnectTo(const TDbConnectParams& admin, const String& database) {
  TDbConnectParams params = admin;
  params.InitialCatalog = database;
  return ConnectForMaintenance(u"PostgreSQL", params);
}

bool AnyRow(TDbConnection& server, const String& sql, const String& name) {
  auto st = server.Prepare(sql);
  st->SetParam(0, Variant(name));
  st->Execute();
  return st->Next();
}

bool DatabaseExists(TDbConnection& server, const String& database) {
  return AnyRow(server, u"select 1 from pg_database where datname = :NAME", database);
}

bool RoleExists(TDbConnection& server, const String& role) {
  return AnyRow(server, u"select 1 from pg_roles where rolname = :NAME", role);
}

// A role made for another database is not taken over without a word: its members would reach this one.
void RefuseUnnamedExisting(const String& role, const String& named, const char16_t* option) {
  if (!named.empty()) return;
  throw EDatabaseError(u"The role " + role +
                       u" exists already on the server (another database's?); "
                       u"nothing was changed. To use it, name it on purpose (" +
                       option + u" " + role + u"), or name roles of their own.");
}

// What a database holds beyond a new one's: objects numbered after the server's own (from
// FirstNormalObjectId on), and settings of its own.
String OwnObjectsQuery() {
  struct TKind {
    const char16_t* Catalog;
    const char16_t* What;
    const char16_t* Also = u"";
  };
  static const TKind kinds[] = {
      // Sessions' temporary schemas stay once made.
      {u"pg_namespace", u"schemas",
       u" and nspname not like 'pg\\_temp\\_%' and nspname not like 'pg\\_toast\\_temp\\_%'"},
      {u"pg_class", u"tables, views, indexes or sequences"},
      {u"pg_proc", u"functions"},
      {u"pg_type", u"types"},
      {u"pg_extension", u"extensions"},
      {u"pg_event_trigger", u"event triggers"},
      {u"pg_default_acl", u"default rights"},
      {u"pg_cast", u"casts"},
      {u"pg_operator", u"operators"},
      {u"pg_collation", u"collations"},
      {u"pg_conversion", u"conversions"},
      {u"pg_language", u"languages"},
      {u"pg_ts_config", u"text search configurations"},
      {u"pg_foreign_server", u"foreign servers"},
      {u"pg_publication", u"publications"},
      {u"pg_largeobject_metadata", u"large objects"},
  };
  String sql =
      u"select what, n from (select 'settings' as what, count(*) as n from pg_db_role_setting "
      u"where setdatabase = (select oid from pg_database where datname = current_database())";
  for (const TKind& k : kinds)
    sql += u" union all select '" + String(k.What) + u"', count(*) from " + k.Catalog +
           u" where oid >= 16384" + k.Also;
  return sql + u") k where n > 0";
}

// Refuses, before anything is changed, a database the program cannot use or one already in use.
void RefuseUnfitDatabase(TDbConnection& db, const String& database) {
  auto encoding =
      db.Prepare(u"select pg_encoding_to_char(encoding) from pg_database where datname = current_database()");
  encoding->Execute();
  const String name = encoding->Next() ? encoding->AsString(0) : String();
  if (name != u"UTF8")
    throw EDatabaseError(u"The database " + database + u" is encoded in " + name +
                         u", which cannot hold the program's Cyrillic texts; it was left as it is. Name a "
                         u"new database (it is created in UTF-8) or an empty UTF-8 one.");
  auto objects = db.Prepare(OwnObjectsQuery());
  objects->Execute();
  String held;
  while (objects->Next())
    held += (held.empty() ? u"" : u"; ") + IntToStr(objects->AsInt64(1)) + u" " + objects->AsString(0);
  if (!held.empty())
    throw EDatabaseError(u"The database " + database + u" already holds objects of its own (" + held +
                         u"); it was left as it is. Name a new database (it is created) or an empty one.");
}

// The program compares names without case and sorts Cyrillic in alphabet order; on the server
// that is citext under the database's collation and character classes, which a database made with
// another locale (LOCALE 'C', a Turkic ICU locale) breaks silently: a name in two cases no longer
// matches itself. The Latin I and i, dotted and dotless, compare as the program compares them. Asked
// of the comparisons themselves, once the schema's citext exists.
void RefuseUnfitComparisons(TDbConnection& db, const String& database) {
  struct TProbe {
    const char16_t* Test;
    const char16_t* Broken;
  };
  static const TProbe probes[] = {
      {u"citext_eq('ПЕТРОВ Ёлкин Ivanov', 'петров ёлкин IVANOV')",
       u"'ПЕТРОВ Ёлкин' and 'петров ёлкин' are not equal ignoring case"},
      // A Turkic locale lowers I to the dotless ı: 'SMITH' is not 'smith' there, while 'Ivanov'
      // and 'IVANOV' still match (both lowered alike).
      {u"citext_eq('SMITH Ivanov', 'smith IVANOV')", u"'SMITH' and 'smith' are not equal ignoring case"},
      {u"not citext_eq('ı', 'I') and not citext_eq('İ', 'i')",
       u"the dotless 'ı' equals 'I' or the dotted 'İ' equals 'i' ignoring case"},
      {u"citext_lt('Ёж', 'жук')", u"'Ёж' does not sort before 'жук' (Cyrillic is not in alphabet order)"},
  };
  String broken;
  for (const TProbe& probe : probes) {
    auto st = db.Prepare(String(u"select (") + probe.Test + u")::int");
    st->Execute();
    if (!st->Next() || st->AsInt64(0) != 1) broken += (broken.empty() ? u"" : u"; ") + String(probe.Broken);
  }
  if (broken.empty()) return;
  auto locale = db.Prepare(
      u"select datcollate || ' / ' || datctype from pg_database where datname = current_database()");
  locale->Execute();
  const String made = locale->Next() ? locale->AsString(0) : String();
  throw EDatabaseError(u"The database " + database + u" compares text in a way the program cannot use (" +
                       broken + u"; collation / character classes " + made +
                       u"): searching, the list of doubles and the import's matching would go wrong; it was "
                       u"left as it is. Name a new database (it is created with the right collation) or an "
                       u"empty one made with LOCALE_PROVIDER icu ICU_LOCALE 'und'.");
}

String IndentedLines(const std::vector<String>& lines) {
  String text;
  for (const String& line : lines) text += u"\n  " + line;
  return text;
}

// Roles, owner, schema, rows and rights in one transaction, kept only when the rights are as intended.
void BuildInTransaction(TDbConnection& db, const TServerDatabaseRoles& roles, const String& database,
                        const TDemoDataOptions* demo) {
  const TServerRoles& names = roles.Names;
  db.BeginTransaction();
  TScopeExit rollback([&db] { db.Rollback(); });
  String setup;
  if (!roles.OwnerExisted) setup += CreateRoleStatement(names.Owner, false);
  if (!roles.ClerkExisted) setup += CreateRoleStatement(names.Clerk, false);
  // The administrator acts as the owner while building (and a login without superuser rights can
  // give a database to the owner only as one of its members).
  if (names.Owner != db.UserName())
    setup +=
        u"DO " +
        DollarQuoted(u"BEGIN IF NOT pg_has_role(" + SqlLiteral(names.Owner) + u", 'MEMBER') THEN GRANT " +
                     SqlIdent(names.Owner) + u" TO CURRENT_USER; END IF; END") +
        u";\n";
  setup += u"ALTER DATABASE " + SqlIdent(database) + u" OWNER TO " + SqlIdent(names.Owner) + u";\n";
  db.ExecuteScript(setup + u"SET LOCAL ROLE " + SqlIdent(names.Owner));
  CreateDatabase(db);
  RefuseUnfitComparisons(db, database);
  if (demo) {
    db.ExecuteScript(PostgresBulkLoadBegin());
    TDemoDataOptions inNameOrder = *demo;
    inNameOrder.InNameOrder = true;
    GenerateDemoData(db, inNameOrder);
    db.ExecuteScript(PostgresBulkLoadEnd());
  }
  db.ExecuteScript(ClerkRightsScript(names, database) + u"ANALYZE " + ServerProgramTables(false) +
                   u";\nRESET ROLE;");
  const std::vector<String> wider = WiderRights(db, names);
  if (!wider.empty())
    throw EDatabaseError(
        u"The database " + database +
        u" was left as it was: built there, the program's rights would be wider "
        u"than intended:" +
        IndentedLines(wider) +
        u"\nMake its schema public as a new database's is (ALTER SCHEMA public OWNER TO pg_database_owner; "
        u"REVOKE ALL ON SCHEMA public FROM PUBLIC; and no rights of other roles), or name a new database.");
  db.Commit();
}

}  // namespace

TServerRoles ServerRoleNames(const TServerRoles& named, const String& database) {
  CheckServerName(u"The database", database);
  TServerRoles roles;
  roles.Owner = named.Owner.empty() ? LowerCase(database) + u"_owner" : named.Owner;
  roles.Clerk = named.Clerk.empty() ? LowerCase(database) + u"_clerk" : named.Clerk;
  CheckServerName(u"The owner role", roles.Owner);
  CheckServerName(u"The clerk role", roles.Clerk);
  if (roles.Owner == roles.Clerk)
    throw EDatabaseError(u"The owner and the clerk role are both " + roles.Owner +
                         u": the clerks would own the database");
  return roles;
}

String PrintedRolesScript(const String& database, const TServerRoles& named) {
  const TServerRoles roles = ServerRoleNames(named, database);
  return u"-- As an administrator of the server:\n" + CreateRoleStatement(roles.Owner, !named.Owner.empty()) +
         CreateRoleStatement(roles.Clerk, !named.Clerk.empty()) + u"-- In the database " + database +
         u", as its owner " + roles.Owner + u", once the schema exists:\n" +
         ClerkRightsScript(roles, database) +
         u"-- A login for each clerk:\n-- CREATE ROLE <login> LOGIN PASSWORD '<password>' IN ROLE " +
         SqlIdent(roles.Clerk) + u";\n";
}

TDbConnectParams ServerConnectParams(const String& connectionString) {
  TDbConnectParams params;
  for (auto& [name, value] : ParseConnectionString(connectionString)) {
    if (IsItem(name, u"Data Source"))
      params.DataSource = value;
    else if (IsItem(name, u"Initial Catalog"))
      params.InitialCatalog = value;
    else if (IsItem(name, u"User ID"))
      params.UserID = value;
    else if (IsItem(name, u"Password"))
      params.Password = value;
    else if (!IsItem(name, u"Provider"))
      params.Options.emplace_back(name, value);
  }
  return params;
}

String ClerkConnectionString(const String& connectionString) {
  TConnectionStringItems kept;
  for (auto& [name, value] : ParseConnectionString(connectionString))
    if (!IsItem(name, u"User ID") && !IsItem(name, u"Password") && !IsItem(name, u"Persist Security Info"))
      kept.emplace_back(name, value);
  return BuildConnectionString(kept);
}

TServerDatabaseRoles CreateServerDatabase(const TDbConnectParams& adminGiven, const TServerRoles& named,
                                          const TDemoDataOptions* demo) {
  const String database = adminGiven.InitialCatalog;
  if (database.empty()) throw EDatabaseError("The connection string names no database (Initial Catalog)");
  if (!adminGiven.UserID.empty()) CheckServerName(u"The administrator's login", adminGiven.UserID);
  TServerDatabaseRoles roles;
  roles.Names = ServerRoleNames(named, database);
  const TDbConnectParams admin = AskingOnce(adminGiven);
  auto server = ConnectTo(admin, u"postgres");
  roles.OwnerExisted = RoleExists(*server, roles.Names.Owner);
  roles.ClerkExisted = RoleExists(*server, roles.Names.Clerk);
  if (roles.OwnerExisted) RefuseUnnamedExisting(roles.Names.Owner, named.Owner, u"--owner");
  if (roles.ClerkExisted) RefuseUnnamedExisting(roles.Names.Clerk, named.Clerk, u"--clerk");

  const bool created = !DatabaseExists(*server, database);
  // Made empty, and the administrator's until the build hands it to the owner; dropped again when
  // the build fails (one killed leaves it empty, and the next run takes it over).
  if (created)
    server->ExecuteScript(
        u"CREATE DATABASE " + SqlIdent(database) +
        u" TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C.UTF-8' LOCALE_PROVIDER icu "
        u"ICU_LOCALE 'und'");  // Cyrillic in alphabetical order whatever the server's locale
  bool built = false;
  TScopeExit dropUnbuilt([&] {
    if (created && !built) server->ExecuteScript(u"DROP DATABASE " + SqlIdent(database));
  });
  {
    auto db = ConnectTo(admin, database);
    if (!created) RefuseUnfitDatabase(*db, database);
    BuildInTransaction(*db, roles, database, demo);
  }
  built = true;
  return roles;
}
