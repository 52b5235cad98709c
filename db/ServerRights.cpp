#include "db/ServerRights.h"

#include "db/Schema.h"
#include "db/ServerNames.h"
#include "platform/ado/DbDriver.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

namespace {

String ServerTableName(const char* name) { return LowerCase(Utf8ToString(name)); }

bool ComputesColumns(const TSchemaTable& table) {
  for (const TSchemaColumn& c : table.Columns)
    if (c.Type == TSchemaType::Age) return true;
  return false;
}

// The rows of these tables carry the login name they belong to.
bool HoldsLoginRows(const TSchemaTable& table) {
  for (const TSchemaColumn& c : table.Columns)
    if (IsLoginColumn(c.Name)) return true;
  return false;
}

// A clerk reads and writes only the rows of their own login; the owner, who owns the tables, is
// not held by the policy. Login names compare exactly, as the server compares them.
// The index <table>_OWN_ROWS keys the column in this same form, so a clerk's rows are found by it.
String OwnRowsPolicy(const TSchemaTable& table) {
  const String name = SqlIdent(ServerTableName(table.Name));
  const String own = u"(\"user\"::text = session_user::text)";
  return u"ALTER TABLE " + name + u" ENABLE ROW LEVEL SECURITY;\n" + u"CREATE POLICY own_login_rows ON " +
         name + u" USING " + own + u" WITH CHECK " + own + u";\n";
}

// Who must hold no more than intended: the clerk role (beyond its rights) and every login.
const char16_t* const kHolders =
    u"(VALUES (CAST(:CLERK AS text), 'the clerk role ' || CAST(:CLERK AS text)), "
    u"('public', 'every login (PUBLIC)')) AS who(role, label)";

// Each part gives one sentence per right wider than intended.
String WiderRightsQuery() {
  const String holders = kHolders;
  const String owner = u"(SELECT oid FROM pg_roles WHERE rolname = :OWNER)";
  const String clerk = u"(SELECT oid FROM pg_roles WHERE rolname = :CLERK)";
  const String isClerk = u"who.role = CAST(:CLERK AS text)";
  const String parts[] = {
      // The database.
      u"SELECT who.label || ' may ' || p.what FROM " + holders +
          u" CROSS JOIN (VALUES ('CONNECT', 'connect to the database'), ('CREATE', 'create schemas in the "
          u"database'), ('TEMPORARY', 'create temporary tables')) AS p(privilege, what) "
          u"WHERE has_database_privilege(who.role, current_database(), p.privilege) AND NOT (" +
          isClerk + u" AND p.privilege = 'CONNECT')",
      u"SELECT 'every login that may create databases may copy it (it is a template)' FROM pg_database "
      u"WHERE datname = current_database() AND datistemplate",
      // The schema the program's tables live in.
      u"SELECT who.label || ' may ' || p.what FROM " + holders +
          u" CROSS JOIN (VALUES ('USAGE', 'use the schema public'), ('CREATE', 'create objects in the schema "
          u"public')) AS p(privilege, what) WHERE has_schema_privilege(who.role, 'public', p.privilege) "
          u"AND NOT (" +
          isClerk + u" AND p.privilege = 'USAGE')",
      u"SELECT 'the schema public belongs to ' || pg_get_userbyid(nspowner) || ', who may drop the "
      u"program''s tables' FROM pg_namespace WHERE nspname = 'public' AND nspowner NOT IN "
      u"('pg_database_owner'::regrole, " +
          owner + u")",
      // The tables and views in it.
      u"SELECT who.label || ' may ' || p.privilege || ' ' || c.relname::text FROM pg_class c CROSS JOIN " +
          holders +
          u" CROSS JOIN (VALUES ('SELECT'), ('INSERT'), ('UPDATE'), ('DELETE'), ('TRUNCATE'), "
          u"('REFERENCES'), "
          u"('TRIGGER')) AS p(privilege) WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN "
          u"('r', 'v', 'p') AND has_table_privilege(who.role, c.oid, p.privilege) AND NOT (" +
          isClerk + u" AND p.privilege IN ('SELECT', 'INSERT', 'UPDATE', 'DELETE'))",
      u"SELECT c.relname::text || ' belongs to ' || pg_get_userbyid(c.relowner) FROM pg_class c "
      u"WHERE c.relnamespace = 'public'::regnamespace AND c.relowner <> " +
          owner,
      // Grants to any other role, on any of them.
      u"SELECT 'the role ' || pg_get_userbyid(a.grantee) || ' holds ' || a.privilege_type || ' on ' || "
      u"o.what "
      u"FROM (SELECT 'the database' AS what, datacl AS acl FROM pg_database WHERE datname = "
      u"current_database() "
      u"UNION ALL SELECT 'the schema public', nspacl FROM pg_namespace WHERE nspname = 'public' "
      u"UNION ALL SELECT relname::text, relacl FROM pg_class WHERE relnamespace = 'public'::regnamespace) o "
      u"CROSS JOIN LATERAL aclexplode(o.acl) a WHERE a.grantee <> 0 AND a.grantee NOT IN "
      u"('pg_database_owner'::regrole, " +
          owner + u", " + clerk + u")",
      // A clerk who may become the owner holds all the owner's rights.
      u"SELECT 'the clerk role ' || CAST(:CLERK AS text) || ' is a member of the owner role' "
      u"WHERE pg_has_role(CAST(:CLERK AS text), CAST(:OWNER AS text), 'MEMBER')",
  };
  String sql;
  for (const String& part : parts) sql += (sql.empty() ? u"" : u"\nUNION ALL\n") + part;
  return sql;
}

}  // namespace

String ServerProgramTables(bool withViews) {
  String tables;
  auto add = [&](const String& name) { tables += (tables.empty() ? u"" : u", ") + SqlIdent(name); };
  for (const TSchemaTable& t : SchemaTables()) {
    const bool computing = ComputesColumns(t);
    if (!computing || withViews) add(ServerTableName(t.Name));
    if (computing) add(ServerTableName(t.Name) + u"_data");
  }
  return tables;
}

String ClerkRightsScript(const TServerRoles& roles, const String& database) {
  const String clerk = SqlIdent(roles.Clerk);
  // Only the clerks (and the owner) connect; nobody else may make even temporary tables there.
  String sql = u"REVOKE ALL ON DATABASE " + SqlIdent(database) + u" FROM PUBLIC;\n";
  sql += u"GRANT CONNECT ON DATABASE " + SqlIdent(database) + u" TO " + clerk + u";\n";
  sql += u"REVOKE ALL ON SCHEMA public FROM PUBLIC;\n";
  sql += u"GRANT USAGE ON SCHEMA public TO " + clerk + u";\n";
  // The program reads and changes the rows of every table; a table with columns computed when read
  // is a view of its name over <name>_data, and the driver writes the stored table under it.
  sql += u"GRANT SELECT, INSERT, UPDATE, DELETE ON " + ServerProgramTables(true) + u" TO " + clerk + u";\n";
  sql += u"GRANT SELECT ON doublefioview, maxdatefinishedu TO " + clerk + u";\n";
  // IDENT_CURRENT reads the numbering of the tables.
  sql += u"GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO " + clerk + u";\n";
  for (const TSchemaTable& t : SchemaTables())
    if (HoldsLoginRows(t)) sql += OwnRowsPolicy(t);
  return sql;
}

String LoginColumnsAsTextScript(TDbConnection& db) {
  String sql;
  for (const TSchemaTable* t : CaseBlindLoginTables(db))
    sql += u"DROP POLICY IF EXISTS own_login_rows ON " + SqlIdent(ServerTableName(t->Name)) + u";\n" +
           LoginColumnAsTextScript(*t) + OwnRowsPolicy(*t);
  return sql;
}

std::vector<String> WiderRights(TDbConnection& db, const TServerRoles& roles) {
  auto st = db.Prepare(WiderRightsQuery());
  const std::vector<String> names = st->ParamNames();
  for (size_t i = 0; i < names.size(); ++i)
    st->SetParam(static_cast<int>(i), Variant(SameText(names[i], u"OWNER") ? roles.Owner : roles.Clerk));
  st->Execute();
  std::vector<String> wider;
  while (st->Next()) wider.push_back(st->AsString(0));
  return wider;
}
