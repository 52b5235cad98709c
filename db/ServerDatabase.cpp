#include "db/ServerDatabase.h"

#include "db/Schema.h"
#include "platform/ado/DataLinkFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

namespace {

// Text between quotes, a quote inside doubled.
String Quoted(const String& text, Char quote) {
  String out(1, quote);
  for (Char c : text) {
    out += c;
    if (c == quote) out += c;
  }
  return out + quote;
}

// A name as the server keeps it, case and all.
String Ident(const String& name) { return Quoted(name, u'"'); }
String Literal(const String& text) { return Quoted(text, u'\''); }

String LowerName(const char* name) { return LowerCase(Utf8ToString(name)); }

bool IsItem(const String& name, const char16_t* item) { return SameText(Trim(name), item); }

String CreateRoleIfMissing(const String& role) {
  return u"DO $$ BEGIN CREATE ROLE " + Ident(role) +
         u" NOLOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END $$;\n";
}

std::unique_ptr<TDbConnection> ConnectTo(const TDbConnectParams& admin, const String& database) {
  TDbConnectParams params = admin;
  params.InitialCatalog = database;
  return CreateDbDriver(u"PostgreSQL")->Connect(params);
}

bool DatabaseExists(TDbConnection& server, const String& database) {
  auto st = server.Prepare(u"select 1 from pg_database where datname = :NAME");
  st->SetParam(0, Variant(database));
  st->Execute();
  return st->Next();
}

// Tables, views, sequences and functions of the database's own (an extension's do not count).
Int64 OwnObjectCount(TDbConnection& db) {
  auto st = db.Prepare(
      u"select (select count(*) from pg_class c join pg_namespace n on n.oid = c.relnamespace "
      u"where n.nspname not in ('pg_catalog', 'information_schema') and n.nspname not like 'pg\\_%' "
      u"and not exists (select 1 from pg_depend d where d.classid = 'pg_class'::regclass "
      u"and d.objid = c.oid and d.deptype = 'e')) + "
      u"(select count(*) from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
      u"where n.nspname not in ('pg_catalog', 'information_schema') and n.nspname not like 'pg\\_%' "
      u"and not exists (select 1 from pg_depend d where d.classid = 'pg_proc'::regclass "
      u"and d.objid = p.oid and d.deptype = 'e'))");
  st->Execute();
  return st->Next() ? st->AsInt64(0) : 0;
}

// The program's tables, with the views of those that compute columns when read when withViews.
String ProgramTables(bool withViews) {
  String tables;
  auto add = [&](const String& name) { tables += (tables.empty() ? u"" : u", ") + Ident(name); };
  for (const TSchemaTable& t : SchemaTables()) {
    bool computing = false;
    for (const TSchemaColumn& c : t.Columns) computing = computing || c.Type == TSchemaType::Age;
    if (!computing || withViews) add(LowerName(t.Name));
    if (computing) add(LowerName(t.Name) + u"_data");
  }
  return tables;
}

}  // namespace

String ServerRolesScript(const TServerRoles& roles) {
  return CreateRoleIfMissing(roles.Owner) + CreateRoleIfMissing(roles.Clerk);
}

String ClerkRightsScript(const TServerRoles& roles, const String& database) {
  const String clerk = Ident(roles.Clerk);
  // Only the clerks (and the owner) connect; nobody else may make even temporary tables there.
  String sql = u"REVOKE ALL ON DATABASE " + Ident(database) + u" FROM PUBLIC;\n";
  sql += u"GRANT CONNECT ON DATABASE " + Ident(database) + u" TO " + clerk + u";\n";
  sql += u"REVOKE ALL ON SCHEMA public FROM PUBLIC;\n";
  sql += u"GRANT USAGE ON SCHEMA public TO " + clerk + u";\n";
  // The program reads and changes the rows of every table; a table with columns computed when read
  // is a view of its name over <name>_data, and the driver writes the stored table under it.
  sql += u"GRANT SELECT, INSERT, UPDATE, DELETE ON " + ProgramTables(true) + u" TO " + clerk + u";\n";
  sql += u"GRANT SELECT ON doublefioview, maxdatefinishedu TO " + clerk + u";\n";
  // IDENT_CURRENT reads the numbering of the tables.
  sql += u"GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO " + clerk + u";\n";
  return sql;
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

void CreateServerDatabase(const TDbConnectParams& admin, const TServerRoles& roles,
                          const TDemoDataOptions* demo) {
  const String database = admin.InitialCatalog;
  if (database.empty()) throw EDatabaseError("The connection string names no database (Initial Catalog)");
  {
    auto server = ConnectTo(admin, u"postgres");
    server->ExecuteScript(ServerRolesScript(roles));
    // The administrator acts as the owner while building (and a login without superuser rights
    // can give a database to the owner only as one of its members).
    if (!SameText(roles.Owner, server->UserName()))
      server->ExecuteScript(u"DO $$ BEGIN IF NOT pg_has_role(" + Literal(roles.Owner) +
                            u", 'MEMBER') THEN GRANT " + Ident(roles.Owner) +
                            u" TO CURRENT_USER; END IF; END $$");
    if (!DatabaseExists(*server, database)) {
      // Cyrillic in alphabetical order whatever the server's own locale.
      server->ExecuteScript(u"CREATE DATABASE " + Ident(database) + u" OWNER " + Ident(roles.Owner) +
                            u" TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C.UTF-8' LOCALE_PROVIDER icu "
                            u"ICU_LOCALE 'und'");
    } else {
      Int64 objects = OwnObjectCount(*ConnectTo(admin, database));
      if (objects > 0)
        throw EDatabaseError(
            u"The database " + database + u" already holds " + IntToStr(objects) +
            u" objects of its own (tables, indexes, functions); it was left as it is. Name a new "
            u"database (it is created) or an empty one.");
      server->ExecuteScript(u"ALTER DATABASE " + Ident(database) + u" OWNER TO " + Ident(roles.Owner));
    }
  }
  auto db = ConnectTo(admin, database);
  db->ExecuteScript(u"SET ROLE " + Ident(roles.Owner));
  CreateDatabase(*db);
  if (demo) GenerateDemoData(*db, *demo);
  db->ExecuteScript(ClerkRightsScript(roles, database) + u"ANALYZE " + ProgramTables(false) +
                    u";\nRESET ROLE;");
}
