#include "db/Schema.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "platform/ado/DbDriver.h"
#include "platform/ado/SqliteDriver.h"

namespace {

using T = TSchemaType;

TSchemaColumn Col(const char* name, T type, int size = 0) { return {name, type, size, false, false}; }
TSchemaColumn KeyCol(const char* name, T type) { return {name, type, 0, true, false}; }

std::vector<TSchemaTable> MakeTables() {
  return {
      {"M_VIDDEP", {KeyCol("M_VIDDEPID", T::Int), Col("NAME", T::NVarChar, 100)}},
      {"M_SEX", {KeyCol("M_SEXID", T::Identity), Col("NAME", T::NVarChar, 10)}},
      {"M_KAT", {KeyCol("M_KATID", T::Identity), Col("NAME", T::NVarChar, 250)}},
      {"M_COLLAGE", {KeyCol("M_COLLAGEID", T::Identity), Col("NAME", T::NVarChar, 254)}},
      {"M_ASSESS", {KeyCol("M_ASSESSID", T::Identity), Col("M_ASSESSNAME", T::NVarChar, 50)}},
      {"M_KATEDU", {KeyCol("M_KATEDUID", T::Identity), Col("M_KATEDUNAME", T::NVarChar, 50)}},
      {"M_RAYON_DEP",
       {KeyCol("M_RAYON_DEPID", T::Identity), Col("PARENT_ID", T::Int), Col("M_VIDDEPID", T::Int),
        Col("SHORTNAME", T::NVarChar, 150), Col("LONGNAME", T::NVarChar, 254)}},
      {"O_PEOPLE",
       {KeyCol("O_PEOPLEID", T::Identity), Col("FSTNAME", T::NVarChar, 50), Col("SECNAME", T::NVarChar, 50),
        Col("LASTNAME", T::NVarChar, 50), Col("BIRTHDATE", T::DateTime), Col("AGE", T::Age),
        Col("M_SEXID", T::Int), Col("M_KATID", T::Int), Col("M_RAYON_DEPID", T::Int),
        Col("DOLGNAME", T::NVarChar, 254), Col("M_RecordStatusID", T::Int)}},
      {"O_EDU",
       {KeyCol("O_EDUID", T::Identity), Col("O_PEOPLEID", T::Int), Col("M_COLLAGEID", T::Int),
        Col("M_KATEDUID", T::Int), Col("M_ASSESSID", T::Int), Col("M_RecordStatusID", T::Int),
        Col("DATEFINISH", T::DateTime), Col("PROGNAME", T::NVarChar, 254), Col("PLANNAME", T::NVarChar, 254),
        Col("NOTE", T::NVarChar, 254)}},
      {"O_PEOPLESYNONYM",
       {Col("O_PEOPLEID", T::Int), Col("FSTNAME", T::NVarChar, 50), Col("SECNAME", T::NVarChar, 50),
        Col("LASTNAME", T::NVarChar, 50), Col("BIRTHDATE", T::DateTime)}},
      {"O_FILTER", {{"USER", T::NVarChar, 50, false, true}, Col("O_PEOPLEID", T::Int)}},
      {"BUFFER",
       {KeyCol("BUFFERID", T::Guid), Col("N", T::Int), Col("USER", T::NVarChar, 50),
        Col("COLLAGE_NAME", T::NVarChar, 254), Col("FSTNAME", T::NVarChar, 50),
        Col("SECNAME", T::NVarChar, 50), Col("LASTNAME", T::NVarChar, 50), Col("SEX", T::NVarChar, 50),
        Col("BIRTHDATE", T::DateTime), Col("DOLGNAME", T::NVarChar, 254), Col("DEPNAME", T::NVarChar, 254),
        Col("VIDEDUNAME", T::NVarChar, 254), Col("PROGNAME", T::NVarChar, 254),
        Col("DATEFINISH", T::DateTime), Col("NOTE", T::NVarChar, 50)}},
      {"O_COLLAGE_DOGOVOR",
       {Col("M_COLLAGEID", T::Int), Col("DOGOVOR_NUM", T::NVarChar, 50), Col("DATEBEGIN", T::DateTime),
        Col("DATEFINISH", T::DateTime)}},
      {"M_KATEDUSYNONYM",
       {KeyCol("M_KATEDUSYNONYMID", T::Guid), Col("M_KATEDUID", T::Int), Col("NAME", T::NVarChar, 50)}},
      {"M_COLLAGESYNONYM",
       {KeyCol("M_COLLAGESYNONYMID", T::Guid), Col("M_COLLAGEID", T::Int), Col("NAME", T::NVarChar, 254)}},
      {"M_DEPSYNONYM",
       {KeyCol("M_DEPSYNONYMID", T::Guid), Col("M_RAYON_DEPID", T::Int), Col("LONGNAME", T::NVarChar, 1024)}},
      {"M_SEXSYNONYM",
       {KeyCol("M_SEXSYNONYMID", T::Guid), Col("M_SEXID", T::Int), Col("NAME", T::NVarChar, 50)}},
  };
}

using R = TOnDelete;

// Deleting a card, a reference value or a node of the tree is refused while rows still name it;
// the synonyms and print-list rows of a deleted card or value go with it.
std::vector<TSchemaReference> MakeReferences() {
  return {
      {"M_RAYON_DEP", "PARENT_ID", "M_RAYON_DEP", "M_RAYON_DEPID", R::Refuse, true, "вложенные узлы дерева"},
      {"M_RAYON_DEP", "M_VIDDEPID", "M_VIDDEP", "M_VIDDEPID", R::Refuse, false, "узлы дерева"},
      {"O_PEOPLE", "M_SEXID", "M_SEX", "M_SEXID", R::Refuse, false, "карточки служащих"},
      {"O_PEOPLE", "M_KATID", "M_KAT", "M_KATID", R::Refuse, false, "карточки служащих"},
      {"O_PEOPLE", "M_RAYON_DEPID", "M_RAYON_DEP", "M_RAYON_DEPID", R::Refuse, true, "карточки служащих"},
      {"O_EDU", "O_PEOPLEID", "O_PEOPLE", "O_PEOPLEID", R::Refuse, false, "записи о пройденном обучении"},
      {"O_EDU", "M_COLLAGEID", "M_COLLAGE", "M_COLLAGEID", R::Refuse, false, "записи о пройденном обучении"},
      {"O_EDU", "M_KATEDUID", "M_KATEDU", "M_KATEDUID", R::Refuse, false, "записи о пройденном обучении"},
      {"O_EDU", "M_ASSESSID", "M_ASSESS", "M_ASSESSID", R::Refuse, false, "записи о пройденном обучении"},
      {"O_PEOPLESYNONYM", "O_PEOPLEID", "O_PEOPLE", "O_PEOPLEID", R::Cascade, false, "синонимы"},
      {"O_FILTER", "O_PEOPLEID", "O_PEOPLE", "O_PEOPLEID", R::Cascade, false, "строки списка печати"},
      {"O_COLLAGE_DOGOVOR", "M_COLLAGEID", "M_COLLAGE", "M_COLLAGEID", R::Refuse, false,
       "договоры о сотрудничестве"},
      {"M_KATEDUSYNONYM", "M_KATEDUID", "M_KATEDU", "M_KATEDUID", R::Cascade, false, "синонимы"},
      {"M_COLLAGESYNONYM", "M_COLLAGEID", "M_COLLAGE", "M_COLLAGEID", R::Cascade, false, "синонимы"},
      {"M_DEPSYNONYM", "M_RAYON_DEPID", "M_RAYON_DEP", "M_RAYON_DEPID", R::Cascade, false, "синонимы"},
      {"M_SEXSYNONYM", "M_SEXID", "M_SEX", "M_SEXID", R::Cascade, false, "синонимы"},
  };
}

const TSchemaReference* ReferenceOf(const TSchemaTable& table, const TSchemaColumn& column) {
  for (auto& r : SchemaReferences())
    if (std::string(r.Table) == table.Name && std::string(r.Column) == column.Name) return &r;
  return nullptr;
}

std::string ReferenceName(const TSchemaReference& r) { return std::string(r.Table) + "_" + r.Column; }

std::string SqliteColumn(const TSchemaTable& table, const TSchemaColumn& c) {
  std::string name = std::string("\"") + c.Name + "\"";
  switch (c.Type) {
    case T::Identity:
      return name + " INTEGER PRIMARY KEY AUTOINCREMENT";
    case T::Int: {
      std::string s = name + " INTEGER" + (c.Key ? " NOT NULL PRIMARY KEY" : "");
      const TSchemaReference* r = ReferenceOf(table, c);
      if (r && !r->ZeroIsNone)
        s += " CONSTRAINT fk_" + ReferenceName(*r) + " REFERENCES \"" + r->Parent + "\" (\"" + r->ParentKey + "\")" +
             (r->OnDelete == R::Cascade ? " ON DELETE CASCADE" : "");
      return s;
    }
    case T::DateTime:
      return name + " DATETIME";
    case T::Guid:
      return name + " GUID NOT NULL DEFAULT (NEWGUID())" + (c.Key ? " PRIMARY KEY" : "");
    case T::Age:
      // Whole years from the birth date to today, computed on every read.
      return name + " INTEGER GENERATED ALWAYS AS (AGEYEARS(BIRTHDATE)) VIRTUAL";
    case T::NVarChar: {
      std::string s = name + " NVARCHAR(" + std::to_string(c.Size) + ") COLLATE " + kServerCollation;
      if (c.Login) s += " DEFAULT (LOGIN_NAME())";
      // Named so the driver reports an over-long text as the server does.
      s += " CONSTRAINT len_" + std::string(table.Name) + "_" + c.Name + " CHECK (length(" + name +
           ") <= " + std::to_string(c.Size) + ")";
      return s;
    }
  }
  return name;
}

// A date column's value with NULL read as day 0 (30.12.1899): as SQLite stores dates, its text; as
// PostgreSQL does, a timestamp.
std::string DayZeroForNull(const std::string& column, bool postgres) {
  return "(coalesce(" + column + (postgres ? ", CAST('1899-12-30' AS timestamp)))" : ", '1899-12-30'))");
}

// The same for comparing rows of an SQLite database that may still hold an earlier version's day
// numbers (an upgrade examines it before it rewrites them): the date's text whichever form it holds.
std::string DayZeroForNullInAnyForm(const std::string& column, bool postgres) {
  return postgres ? DayZeroForNull(column, true) : "ConvToDate(coalesce(" + column + ", 0))";
}

struct IndexDef {
  const char* name;
  const char* table;
  std::vector<const char*> columns;
  // Serves lookups by "=": on PostgreSQL its text columns are indexed as server_key(column), the
  // form the driver compares them in.
  bool lookup = false;
  bool postgresOnly = false;
  // PostgreSQL: the first ordered columns are the index's keys, NULLs first as the server's ORDER
  // BY puts them; the other columns are carried in it (INCLUDE) for scans that read nothing else.
  size_t ordered = 0;
  // Carried too, after the columns (on SQLite as further keys).
  std::vector<const char*> also = {};
  // No two rows may hold the same values; a missing date among them counts as day 0 (a date of
  // no day), so that rows without one are held the same too, as the import looks them up.
  bool unique = false;
  // PostgreSQL: the login column is keyed as a clerk's row policy compares it, so that a clerk's
  // statements find their own rows by the index instead of reading every login's.
  bool ownRows = false;
};

// The people list's index covers its columns, so its ORDER BY is a plain walk of the index. It
// also carries every column the filter's conditions on a card read, so that a filtered list is the
// same walk, without sorting a million rows by their case-blind names.
const std::vector<IndexDef> kIndexes = {
    {"O_PEOPLE_NAME",
     "O_PEOPLE",
     {"FSTNAME", "SECNAME", "LASTNAME", "M_RAYON_DEPID", "M_RecordStatusID", "BIRTHDATE"},
     false,
     false,
     2,
     {"O_PEOPLEID", "M_SEXID", "M_KATID", "DOLGNAME"}},
    // The import's match by name (SQLite's name index serves it through the collation).
    {"O_PEOPLE_NAME_KEY", "O_PEOPLE", {"FSTNAME", "SECNAME", "LASTNAME"}, true, true},
    {"O_PEOPLE_DEP", "O_PEOPLE", {"M_RAYON_DEPID"}},
    {"O_EDU_PEOPLE", "O_EDU", {"O_PEOPLEID"}},
    // A course is stored once: its person, institution, kind of training and end date.
    {kCourseKey, "O_EDU", {"O_PEOPLEID", "M_COLLAGEID", "M_KATEDUID", "DATEFINISH"}, false, false, 0, {}, true},
    {"O_PEOPLESYNONYM_PEOPLE", "O_PEOPLESYNONYM", {"O_PEOPLEID"}},
    // The import's match of a person by the names recorded earlier.
    {"O_PEOPLESYNONYM_NAME", "O_PEOPLESYNONYM", {"FSTNAME", "SECNAME", "LASTNAME"}, true},
    {"O_FILTER_USER", "O_FILTER", {"USER"}, true},
    {"O_FILTER_OWN_ROWS", "O_FILTER", {"USER"}, false, true, 0, {}, false, true},
    {"BUFFER_USER", "BUFFER", {"USER", "N"}, true},
    {"BUFFER_OWN_ROWS", "BUFFER", {"USER", "N"}, false, true, 0, {}, false, true},
    {"M_RAYON_DEP_PARENT", "M_RAYON_DEP", {"PARENT_ID"}},
    // The import's match of a reference name, as written and among the names recorded for it.
    {"M_COLLAGE_NAME", "M_COLLAGE", {"NAME"}, true},
    {"M_KATEDU_NAME", "M_KATEDU", {"M_KATEDUNAME"}, true},
    {"M_RAYON_DEP_LONGNAME", "M_RAYON_DEP", {"LONGNAME"}, true},
    {"M_SEX_NAME", "M_SEX", {"NAME"}, true},
    {"M_COLLAGESYNONYM_NAME", "M_COLLAGESYNONYM", {"NAME"}, true},
    {"M_KATEDUSYNONYM_NAME", "M_KATEDUSYNONYM", {"NAME"}, true},
    {"M_DEPSYNONYM_NAME", "M_DEPSYNONYM", {"LONGNAME"}, true},
    {"M_SEXSYNONYM_NAME", "M_SEXSYNONYM", {"NAME"}, true},
    {"O_COLLAGE_DOGOVOR_COLLAGE", "O_COLLAGE_DOGOVOR", {"M_COLLAGEID"}},
    {"M_KATEDUSYNONYM_OWNER", "M_KATEDUSYNONYM", {"M_KATEDUID"}},
    {"M_COLLAGESYNONYM_OWNER", "M_COLLAGESYNONYM", {"M_COLLAGEID"}},
    {"M_DEPSYNONYM_OWNER", "M_DEPSYNONYM", {"M_RAYON_DEPID"}},
    {"M_SEXSYNONYM_OWNER", "M_SEXSYNONYM", {"M_SEXID"}},
};

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool HasComputedColumns(const TSchemaTable& table) {
  for (auto& c : table.Columns)
    if (c.Type == T::Age) return true;
  return false;
}

// PostgreSQL computes no column when it is read: a table with such columns is a view of that name
// over <name>_data, the table that stores the rest.
std::string PostgresStoredTable(const TSchemaTable& table) {
  return Lower(table.Name) + (HasComputedColumns(table) ? "_data" : "");
}

const TSchemaTable& TableNamed(const char* name) {
  for (auto& t : SchemaTables())
    if (std::string(t.Name) == name) return t;
  throw EDatabaseError(u"No table " + Utf8ToString(name) + u" in the schema");
}

bool IsText(const TSchemaTable& table, const char* column) {
  for (auto& c : table.Columns)
    if (std::string(c.Name) == column) return c.Type == T::NVarChar;
  return false;
}

bool IsDate(const TSchemaTable& table, const char* column) {
  for (auto& c : table.Columns)
    if (std::string(c.Name) == column) return c.Type == T::DateTime;
  return false;
}

std::string IndexColumn(const IndexDef& ix, const char* column, bool postgres) {
  const std::string name = "\"" + (postgres ? Lower(column) : std::string(column)) + "\"";
  if (ix.unique && IsDate(TableNamed(ix.table), column)) return DayZeroForNull(name, postgres);
  if (!postgres) return name;
  // The policy compares the column's text with session_user's, a name: in its collation, "C".
  if (ix.ownRows && IsLoginColumn(column)) return "(" + name + "::text COLLATE \"C\")";
  const bool caseBlind = IsText(TableNamed(ix.table), column) && !IsLoginColumn(column);
  return ix.lookup && caseBlind ? "server_key(" + name + ")" : name;
}

std::string IndexStatement(const IndexDef& ix, bool postgres) {
  const std::string table = postgres ? PostgresStoredTable(TableNamed(ix.table)) : std::string(ix.table);
  std::vector<const char*> columns = ix.columns;
  columns.insert(columns.end(), ix.also.begin(), ix.also.end());
  const size_t keys = postgres && ix.ordered ? ix.ordered : columns.size();
  std::string sql = std::string(ix.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + ix.name + " ON " + table + " (";
  for (size_t i = 0; i < keys; ++i)
    sql += (i ? ", " : "") + IndexColumn(ix, columns[i], postgres) + (keys < columns.size() ? " NULLS FIRST" : "");
  sql += ")";
  for (size_t i = keys; i < columns.size(); ++i)
    sql += (i > keys ? ", " : " INCLUDE (") + IndexColumn(ix, columns[i], postgres) +
           (i + 1 == columns.size() ? ")" : "");
  return sql + ";\n";
}

// The indexes (of the one table when named).
std::string Indexes(bool postgres, const char* onlyTable = nullptr) {
  std::string sql;
  for (auto& ix : kIndexes) {
    if (ix.postgresOnly && !postgres) continue;
    if (onlyTable && std::string(ix.table) != onlyTable) continue;
    sql += IndexStatement(ix, postgres);
  }
  return sql;
}

// " REFERENCES parent (key)" of a foreign key, with what deleting the parent does.
std::string PostgresReferenced(const TSchemaReference& r) {
  return " REFERENCES " + PostgresStoredTable(TableNamed(r.Parent)) + " (\"" + Lower(r.ParentKey) + "\")" +
         (r.OnDelete == R::Cascade ? " ON DELETE CASCADE" : "");
}

std::string PostgresColumn(const TSchemaTable& table, const TSchemaColumn& c) {
  std::string name = "\"" + Lower(c.Name) + "\"";
  switch (c.Type) {
    case T::Identity:
      return name + " integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
    case T::Int: {
      std::string s = name + " integer" + (c.Key ? " NOT NULL PRIMARY KEY" : "");
      const TSchemaReference* r = ReferenceOf(table, c);
      if (r && !r->ZeroIsNone) s += " CONSTRAINT fk_" + Lower(ReferenceName(*r)) + PostgresReferenced(*r);
      return s;
    }
    case T::DateTime:
      return name + " timestamp";
    case T::Guid:
      return name + " varchar(38) NOT NULL DEFAULT newguid()" + (c.Key ? " PRIMARY KEY" : "");
    case T::Age:
      break;  // computed by the table's view when read
    case T::NVarChar: {
      // A login's name is kept as the server keeps logins, compared exactly: citext's case folding
      // on each comparison made keeping the staging rows' index cost as much as the rest of a row.
      std::string s = name + (IsLoginColumn(c.Name) ? " text" : " citext");
      if (c.Login) s += " DEFAULT login_name()";
      s += " CONSTRAINT len_" + Lower(table.Name) + "_" + Lower(c.Name) + " CHECK (length(" + name +
           ") <= " + std::to_string(c.Size) + ")";
      return s;
    }
  }
  return name;
}

// Names that occur on several cards, with the number of cards: one name is what the database's
// text equality holds equal (case and trailing blanks do not count), which citext alone does not
// give PostgreSQL.
// SQLite's text columns carry that equality in their collation.
std::string DoubleFioView(bool postgres) {
  if (!postgres)
    return "CREATE VIEW DoubleFioView AS\n"
           "  SELECT FSTNAME, SECNAME, LASTNAME, COUNT(*) AS kol\n"
           "  FROM O_PEOPLE\n"
           "  GROUP BY FSTNAME, SECNAME, LASTNAME\n"
           "  HAVING COUNT(*) > 1;\n";
  return "CREATE VIEW DoubleFioView AS\n"
         "  SELECT MIN(FSTNAME) AS FSTNAME, MIN(SECNAME) AS SECNAME, MIN(LASTNAME) AS LASTNAME,\n"
         "    COUNT(*) AS kol\n"
         "  FROM O_PEOPLE\n"
         "  GROUP BY server_key(FSTNAME), server_key(SECNAME), server_key(LASTNAME)\n"
         "  HAVING COUNT(*) > 1;\n";
}

// The references where 0 names no row, guarded by triggers: a delete of a row still named, or a
// change of its key, is refused, and a value other than 0 must name a row. SQLite has one writer
// at a time, so what a trigger reads stays as it read it until the change is committed.
std::string SqliteReferenceTriggers() {
  std::string sql;
  for (auto& r : SchemaReferences()) {
    if (!r.ZeroIsNone) continue;
    const std::string name = ReferenceName(r), table = std::string("\"") + r.Table + "\"",
                      column = std::string("\"") + r.Column + "\"", parent = std::string("\"") + r.Parent + "\"",
                      key = std::string("\"") + r.ParentKey + "\"";
    const std::string refuse = " BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: " + std::string(r.Table) +
                               "." + r.Column + "'); END;\n";
    const std::string dangling = " WHEN NEW." + column + " <> 0 AND NOT EXISTS (SELECT 1 FROM " + parent +
                                 " WHERE " + key + " = NEW." + column + ")";
    const std::string named = "EXISTS (SELECT 1 FROM " + table + " WHERE " + column + " = OLD." + key + ")";
    sql += "CREATE TRIGGER ref_" + name + "_delete BEFORE DELETE ON " + parent + " WHEN " + named + refuse;
    sql += "CREATE TRIGGER ref_" + name + "_key BEFORE UPDATE OF " + key + " ON " + parent + " WHEN NEW." + key +
           " IS NOT OLD." + key + " AND " + named + refuse;
    sql += "CREATE TRIGGER ref_" + name + "_insert BEFORE INSERT ON " + table + dangling + refuse;
    sql += "CREATE TRIGGER ref_" + name + "_update BEFORE UPDATE OF " + column + " ON " + table + dangling + refuse;
  }
  return sql;
}

// The server runs writers side by side: the guard of a referring row locks the row it names
// until its change is committed, and a delete or key change of that row waits for the lock
// (PostgreSQL takes it before the row's trigger runs), then sees the committed referring row.
std::string PostgresReferenceTriggers() {
  std::string sql;
  auto quoted = [](const char* text) { return "'" + Lower(text) + "'"; };
  for (auto& r : SchemaReferences()) {
    if (!r.ZeroIsNone) continue;
    const std::string name = Lower(ReferenceName(r)), table = PostgresStoredTable(TableNamed(r.Table)),
                      parent = PostgresStoredTable(TableNamed(r.Parent));
    const std::string named = " FOR EACH ROW EXECUTE FUNCTION refuse_referenced_change('" + table + "', " +
                              quoted(r.Column) + ", " + quoted(r.ParentKey) + ");\n";
    sql += "CREATE TRIGGER ref_" + name + "_delete BEFORE DELETE ON " + parent + named;
    sql += "CREATE TRIGGER ref_" + name + "_key BEFORE UPDATE OF \"" + Lower(r.ParentKey) + "\" ON " + parent + named;
    sql += "CREATE TRIGGER ref_" + name + "_write BEFORE INSERT OR UPDATE OF \"" + Lower(r.Column) + "\" ON " + table +
           " FOR EACH ROW EXECUTE FUNCTION refuse_dangling_reference(" + quoted(r.Column) + ", '" + parent + "', " +
           quoted(r.ParentKey) + ");\n";
  }
  return sql;
}

const char* const kViews = R"(
-- The latest end date of each person's training records.
CREATE VIEW MaxDateFinishEdu AS
  SELECT O_PEOPLEID, MAX(DATEFINISH) AS MaxDateFinish
  FROM O_EDU
  GROUP BY O_PEOPLEID;
)";

// The server-side functions SQLite gets from its driver, written for PostgreSQL.
const char* const kPostgresFunctions = R"SQL(
-- The tree functions name tables created after them.
SET check_function_bodies = false;
CREATE EXTENSION IF NOT EXISTS citext;

CREATE FUNCTION newguid() RETURNS varchar(38) LANGUAGE sql VOLATILE AS
$$ SELECT '{' || upper(gen_random_uuid()::text) || '}' $$;

CREATE FUNCTION login_name() RETURNS text LANGUAGE sql STABLE AS $$ SELECT session_user::text $$;

-- Text as the original server compares it: trailing blanks do not count (case does not either, by
-- citext). The driver routes "=" with a text column and LIKE through these.
-- Their bodies are bound when created, so citext's type and operators are found under any
-- search_path: autovacuum and a restore evaluate the lookup indexes with none but pg_catalog.
-- (A pinned search_path would do as well but would keep the planner from inlining them.)
CREATE FUNCTION server_key(v citext) RETURNS citext LANGUAGE sql IMMUTABLE PARALLEL SAFE
RETURN rtrim(v::text, ' ')::citext;
CREATE FUNCTION server_like(v text, p text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE
RETURN v LIKE p OR rtrim(v, ' ') LIKE p;
CREATE FUNCTION server_like(v citext, p citext) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE
RETURN v LIKE p OR rtrim(v::text, ' ')::citext LIKE p;

-- The program's today: the client's date, which its driver sets in trenvik.today, else the server's.
CREATE FUNCTION client_today() RETURNS date LANGUAGE sql STABLE AS
$$ SELECT coalesce(nullif(current_setting('trenvik.today', true), '')::date, current_date) $$;
)SQL";

// Made anew by an upgrade when a database holds another version of them, in this order.
const char* const kPostgresAgeYears = R"SQL(
-- Whole years to today; none for a missing birth date (NULL, day 0 or 1900-01-01), nor for a day
-- after today (the calendar's end and infinity included). Read-time only: a stored age would go stale.
CREATE OR REPLACE FUNCTION ageyears(d timestamp) RETURNS integer LANGUAGE sql STABLE AS
$$ SELECT CASE WHEN d IS NULL OR d <= timestamp '1900-01-01' OR d::date > client_today() THEN NULL
               ELSE date_part('year', age(client_today(), d::date))::integer END $$;
)SQL";

const char* const kPostgresTimeOfText = R"SQL(
-- hh:mm[:ss[.fff]] [AM|PM] as an interval; NULL when it is no time of day. Matched by "~" and taken
-- apart by hand, as convtodate is, for the same cost of regexp_match's groups.
CREATE OR REPLACE FUNCTION timeoftext(s text) RETURNS interval LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE d text; p text[]; h int;
BEGIN
  IF s IS NULL OR s !~ '^\d{1,2}:\d{1,2}(?::\d{1,2}(?:[.:]\d+)?)?\s*(?:[AaPp][Mm])?$' THEN RETURN NULL; END IF;
  d := substring(s from '^[\d:.]+');
  p := string_to_array(translate(d, '.', ':'), ':');
  h := p[1]::int;
  IF s ~ '[Mm]$' THEN
    -- The 12-hour clock: 12 AM is midnight, 12 PM noon.
    IF h < 1 OR h > 12 THEN RETURN NULL; END IF;
    h := h % 12 + CASE WHEN lower(right(s, 2)) = 'pm' THEN 12 ELSE 0 END;
  END IF;
  IF h > 23 OR p[2]::int > 59 OR coalesce(p[3], '0')::int > 59 THEN RETURN NULL; END IF;
  RETURN make_interval(hours => h, mins => p[2]::int,
                       secs => coalesce(p[3], '0')::int + coalesce(rpad(left(p[4], 3), 3, '0'), '0')::int / 1000.0);
END $$;
)SQL";

const char* const kPostgresConvToDate = R"SQL(
-- Text to a date as the original server reads it (day-month-year; a time alone falls on 1900-01-01).
-- A text is matched by "~" and then taken apart by hand: regexp_match's groups cost about a
-- millisecond a matched text, and the import asks a thousand texts at a time.
CREATE OR REPLACE FUNCTION convtodate(s text) RETURNS timestamp LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE p text[]; d text; y int; mo int; dd int; tm text; t interval; result timestamp;
BEGIN
  IF s IS NULL THEN RETURN NULL; END IF;
  s := btrim(s, E' \t');
  t := timeoftext(s);
  IF t IS NOT NULL THEN RETURN timestamp '1900-01-01' + t; END IF;
  IF s ~ '^\d{8}$' THEN
    y := substr(s, 1, 4)::int; mo := substr(s, 5, 2)::int; dd := substr(s, 7, 2)::int;
  ELSE
    IF s !~ '^\d{1,4}([./-])\d{1,2}\1\d{1,4}([ T]+.+)?$' THEN RETURN NULL; END IF;
    d := substring(s from '^[\d./-]+');
    p := string_to_array(translate(d, '/-', '..'), '.');
    IF length(p[1]) = 4 AND length(p[3]) <= 2 THEN
      y := p[1]::int; mo := p[2]::int; dd := p[3]::int;
    ELSIF length(p[1]) <= 2 AND length(p[3]) IN (2, 4) THEN
      dd := p[1]::int; mo := p[2]::int; y := p[3]::int;
      IF length(p[3]) = 2 THEN y := CASE WHEN y < 50 THEN 2000 + y ELSE 1900 + y END; END IF;
    ELSE
      RETURN NULL;
    END IF;
    IF length(s) > length(d) THEN
      -- The time after the blanks or "T" that end the date; those alone are no time.
      tm := ltrim(substr(s, length(d) + 1), ' T');
      IF tm = '' THEN RETURN NULL; END IF;
    END IF;
  END IF;
  IF y < 1753 OR y > 9999 THEN RETURN NULL; END IF;
  BEGIN
    result := make_timestamp(y, mo, dd, 0, 0, 0);
  EXCEPTION WHEN others THEN
    RETURN NULL;
  END;
  IF tm IS NOT NULL THEN
    t := timeoftext(btrim(tm));
    IF t IS NULL THEN RETURN NULL; END IF;
    result := result + t;
  END IF;
  RETURN result;
END $$;
)SQL";

const char* const kPostgresFunctionsAfterDates = R"SQL(
CREATE FUNCTION isdate(s text) RETURNS integer LANGUAGE sql IMMUTABLE AS
$$ SELECT CASE WHEN convtodate(s) IS NULL THEN 0 ELSE 1 END $$;

-- CONVERT(datetime, text, style): dd.mm.yyyy for the styles 103 to 105; a failure is an error.
CREATE FUNCTION convert_datetime(s text, style integer) RETURNS timestamp LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE r timestamp;
BEGIN
  IF s IS NULL THEN RETURN NULL; END IF;
  IF style IN (103, 104, 105) AND btrim(s) !~ '^\d{1,2}[./-]\d{1,2}[./-](\d{2}|\d{4})(\s.*)?$' THEN
    r := NULL;
  ELSE
    r := convtodate(s);
  END IF;
  IF r IS NULL THEN
    RAISE EXCEPTION 'Text is not a date: %', s;
  END IF;
  RETURN r;
END $$;

-- The names from the top of the tree down to a node, joined by ";".
CREATE FUNCTION getfullparentnamedep(inputid integer, displayitself integer) RETURNS varchar
LANGUAGE plpgsql STABLE AS $$
DECLARE node integer := inputid; parent integer; nodename text; path text; first boolean := true;
        visited integer[] := '{}';
BEGIN
  IF inputid IS NULL THEN RETURN NULL; END IF;
  WHILE node IS NOT NULL AND node <> 0 AND NOT node = ANY(visited) LOOP
    visited := visited || node;
    SELECT parent_id, shortname INTO parent, nodename FROM m_rayon_dep WHERE m_rayon_depid = node;
    IF NOT FOUND THEN
      IF first THEN RETURN NULL; END IF;
      EXIT;
    END IF;
    IF NOT first OR displayitself <> 0 THEN
      path := CASE WHEN path IS NULL THEN nodename ELSE nodename || ';' || path END;
    END IF;
    first := false;
    node := parent;
  END LOOP;
  RETURN coalesce(path, '');
END $$;

-- The nodes of the subtree under a node (the node too when withitself is not 0).
CREATE FUNCTION getdescendantdep(rootid integer, withitself integer) RETURNS TABLE(id integer)
LANGUAGE sql STABLE AS $$
  WITH RECURSIVE d(node) AS (
    SELECT m_rayon_depid FROM m_rayon_dep WHERE m_rayon_depid = rootid
    UNION SELECT c.m_rayon_depid FROM m_rayon_dep c JOIN d ON c.parent_id = d.node)
  SELECT d.node FROM d WHERE withitself <> 0 OR d.node <> rootid $$;

-- The last identity of a table: this session's when it inserted there, else the table's.
CREATE FUNCTION ident_current(t text) RETURNS bigint LANGUAGE plpgsql VOLATILE AS $$
DECLARE seq text; v bigint; rel text := lower(t); base text;
BEGIN
  -- A view over one table (computing columns when read) numbers its rows by that table's identity.
  -- Read from the catalogues: information_schema shows a role only the views it owns.
  SELECT min(t.relname) INTO base FROM pg_class v JOIN pg_rewrite w ON w.ev_class = v.oid
    JOIN pg_depend d ON d.classid = 'pg_rewrite'::regclass AND d.objid = w.oid
      AND d.refclassid = 'pg_class'::regclass AND d.refobjid <> v.oid
    JOIN pg_class t ON t.oid = d.refobjid AND t.relkind IN ('r', 'p')
    WHERE v.relname = rel AND v.relkind = 'v' AND v.relnamespace = current_schema()::regnamespace
    HAVING count(DISTINCT t.oid) = 1;
  IF base IS NOT NULL THEN rel := base; END IF;
  SELECT pg_get_serial_sequence(c.oid::regclass::text, a.attname) INTO seq
    FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid
    WHERE c.relname = rel AND a.attidentity <> '' AND c.relnamespace = current_schema()::regnamespace
    LIMIT 1;
  IF seq IS NULL THEN RETURN NULL; END IF;
  BEGIN
    v := currval(seq);
  EXCEPTION WHEN object_not_in_prerequisite_state THEN
    SELECT s.last_value INTO v FROM pg_sequences s WHERE quote_ident(s.schemaname) || '.' || quote_ident(s.sequencename) = seq
       OR s.schemaname || '.' || s.sequencename = seq;
  END;
  RETURN v;
END $$;

-- The guards of the references where 0 names no row (a foreign key would refuse 0). A row still
-- named by TG_ARGV[0].TG_ARGV[1] is neither deleted nor given another key (TG_ARGV[2] is its key
-- column).
CREATE FUNCTION refuse_referenced_change() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE old_key integer := (to_jsonb(OLD) ->> TG_ARGV[2])::integer; named boolean;
BEGIN
  IF TG_OP = 'UPDATE' AND (to_jsonb(NEW) ->> TG_ARGV[2])::integer IS NOT DISTINCT FROM old_key THEN
    RETURN NEW;
  END IF;
  EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE %I = $1)', TG_ARGV[0], TG_ARGV[1])
    INTO named USING old_key;
  IF named THEN
    RAISE EXCEPTION '% on table "%" violates the reference %.%', lower(TG_OP), TG_TABLE_NAME, TG_ARGV[0],
      TG_ARGV[1] USING ERRCODE = 'foreign_key_violation';
  END IF;
  IF TG_OP = 'UPDATE' THEN RETURN NEW; END IF;
  RETURN OLD;
END $$;

-- A value of column TG_ARGV[0] other than 0 names a row of TG_ARGV[1] by its key TG_ARGV[2]; that
-- row is locked against a delete or a key change until this change is committed.
CREATE FUNCTION refuse_dangling_reference() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE v integer := (to_jsonb(NEW) ->> TG_ARGV[0])::integer; named integer;
BEGIN
  IF v IS NULL OR v = 0 THEN RETURN NEW; END IF;
  EXECUTE format('SELECT 1 FROM %I WHERE %I = $1 FOR KEY SHARE', TG_ARGV[1], TG_ARGV[2]) INTO named USING v;
  IF named IS NULL THEN
    RAISE EXCEPTION '%.% = % names no row of %', TG_TABLE_NAME, TG_ARGV[0], v, TG_ARGV[1]
      USING ERRCODE = 'foreign_key_violation';
  END IF;
  RETURN NEW;
END $$;
)SQL";

}  // namespace

const std::vector<TSchemaTable>& SchemaTables() {
  static const std::vector<TSchemaTable> tables = MakeTables();
  return tables;
}

const std::vector<TSchemaReference>& SchemaReferences() {
  static const std::vector<TSchemaReference> references = MakeReferences();
  return references;
}

int SchemaColumnSize(const char* table, const char* column) {
  for (auto& t : SchemaTables())
    if (std::string(t.Name) == table)
      for (auto& c : t.Columns)
        if (std::string(c.Name) == column) return c.Size;
  return 0;
}

// The view that adds the computed columns to a stored table, the columns in the table's order.
std::string PostgresComputingView(const TSchemaTable& t) {
  std::string columns;
  for (auto& c : t.Columns) {
    if (!columns.empty()) columns += ", ";
    std::string name = "\"" + Lower(c.Name) + "\"";
    columns += c.Type == T::Age ? "ageyears(birthdate) AS " + name : name;
  }
  return "CREATE VIEW " + Lower(t.Name) + " AS SELECT " + columns + " FROM " + PostgresStoredTable(t) + ";\n";
}

namespace {

// The staging rows are written twice: staged, then marked by the import. Room left on each page lets
// the mark go beside its row (a heap-only update), without a new entry in each of the table's indexes.
constexpr const char* kBufferStorage = "fillfactor=50";

std::string PostgresStorage(const TSchemaTable& t) {
  return std::string(t.Name) == "BUFFER" ? std::string(" WITH (") + kBufferStorage + ")" : std::string();
}

}  // namespace

String PostgresSchemaScript() {
  std::string sql = std::string(kPostgresFunctions) + kPostgresAgeYears + kPostgresTimeOfText + kPostgresConvToDate + kPostgresFunctionsAfterDates;
  for (auto& t : SchemaTables()) {
    std::string columns;
    for (auto& c : t.Columns) {
      std::string column = PostgresColumn(t, c);
      if (c.Type != T::Age) columns += (columns.empty() ? "  " : ",\n  ") + column;
    }
    sql += "CREATE TABLE " + PostgresStoredTable(t) + " (\n" + columns + "\n)" + PostgresStorage(t) + ";\n";
    if (HasComputedColumns(t)) sql += PostgresComputingView(t);
  }
  sql += Indexes(true);
  sql += PostgresReferenceTriggers();
  sql += DoubleFioView(true);
  sql += kViews;
  return Utf8ToString(sql);
}

// The tables the demo rows fill: their indexes, foreign keys and reference guards are set aside
// while rows are added in bulk and put back after, each key and guard checked once over all rows.
bool IsBulkTable(const char* table) {
  for (const char* bulk : {"O_PEOPLE", "O_EDU", "O_PEOPLESYNONYM"})
    if (std::string(table) == bulk) return true;
  return false;
}

String PostgresBulkLoadBegin() {
  // The indexes are made again over a million rows: sorted in memory rather than on disk. Each
  // is one statement over all the rows, as is each table's copy: they take what they take, not
  // the statement time-out of a clerk's connection (back once the transaction ends).
  // The rows go in the name indexes' order, so that their sorts find them sorted: each index reads
  // the table from its first block, never from where the scan before it stopped.
  std::string sql =
      "SET LOCAL maintenance_work_mem = '512MB';\nSET LOCAL statement_timeout = 0;\n"
      "SET LOCAL synchronize_seqscans = off;\n";
  for (auto& ix : kIndexes)
    if (IsBulkTable(ix.table)) sql += std::string("DROP INDEX ") + ix.name + ";\n";
  for (auto& r : SchemaReferences()) {
    if (!IsBulkTable(r.Table)) continue;
    const std::string alter = "ALTER TABLE " + PostgresStoredTable(TableNamed(r.Table));
    const std::string name = Lower(ReferenceName(r));
    sql += r.ZeroIsNone ? alter + " DISABLE TRIGGER ref_" + name + "_write;\n"
                        : alter + " DROP CONSTRAINT fk_" + name + ";\n";
  }
  return Utf8ToString(sql);
}

String PostgresBulkLoadEnd() {
  std::string sql;
  for (auto& t : SchemaTables())
    if (IsBulkTable(t.Name)) sql += Indexes(true, t.Name);
  for (auto& r : SchemaReferences()) {
    if (!IsBulkTable(r.Table)) continue;
    const std::string table = PostgresStoredTable(TableNamed(r.Table)), column = Lower(r.Column);
    const std::string name = Lower(ReferenceName(r));
    if (!r.ZeroIsNone) {
      sql += "ALTER TABLE " + table + " ADD CONSTRAINT fk_" + name + " FOREIGN KEY (\"" + column + "\")" +
             PostgresReferenced(r) + ";\n";
      continue;
    }
    sql += "ALTER TABLE " + table + " ENABLE TRIGGER ref_" + name + "_write;\n";
    sql += "DO $$ BEGIN IF EXISTS (SELECT 1 FROM " + table + " t WHERE t." + column +
           " <> 0 AND NOT EXISTS (SELECT 1 FROM " + PostgresStoredTable(TableNamed(r.Parent)) +
           " p WHERE p." + Lower(r.ParentKey) + " = t." + column + ")) THEN RAISE EXCEPTION '" + table + "." +
           column + " names no row' USING ERRCODE = 'foreign_key_violation'; END IF; END $$;\n";
  }
  return Utf8ToString(sql);
}

String SqliteTablesScript() {
  std::string sql;
  for (auto& t : SchemaTables()) {
    sql += "CREATE TABLE \"" + std::string(t.Name) + "\" (\n";
    for (size_t i = 0; i < t.Columns.size(); ++i) {
      sql += "  " + SqliteColumn(t, t.Columns[i]) + (i + 1 < t.Columns.size() ? ",\n" : "\n");
    }
    sql += ");\n";
  }
  return Utf8ToString(sql);
}

String SqliteTableObjectsScript() {
  return Utf8ToString(Indexes(false) + SqliteReferenceTriggers() + DoubleFioView(false) + kViews);
}

String SqliteSchemaScript() {
  return SqliteTablesScript() + SqliteTableObjectsScript() + SqliteIsoDatesMark();
}

String SqliteIsoDatesMark() {
  return Utf8ToString("PRAGMA user_version = " + std::to_string(kSqliteIsoDatesVersion) + ";\n");
}

void InsertReferenceData(TDbConnection& c) {
  c.ExecuteScript(S(R"(
INSERT INTO M_SEX (M_SEXID, NAME) VALUES (1, 'мужской'), (2, 'женский');
INSERT INTO M_VIDDEP (M_VIDDEPID, NAME) VALUES
  (1, 'государственный орган'), (2, 'муниципальный орган'), (3, 'территория'), (4, 'прочее');
INSERT INTO M_RAYON_DEP (M_RAYON_DEPID, PARENT_ID, M_VIDDEPID, SHORTNAME, LONGNAME)
  VALUES (1, 0, 3, 'Область', 'Область');
)"));
  // Rows given their keys leave the server's numbering behind them.
  if (c.Dialect() == u"PostgreSQL")
    c.ExecuteScript(
        u"SELECT setval(pg_get_serial_sequence('m_sex', 'm_sexid'), 2); "
        u"SELECT setval(pg_get_serial_sequence('m_rayon_dep', 'm_rayon_depid'), 1);");
}

void CreateDatabase(TDbConnection& c) {
  c.ExecuteScript(c.Dialect() == u"PostgreSQL" ? PostgresSchemaScript() : SqliteSchemaScript());
  InsertReferenceData(c);
}

std::vector<String> MissingTables(TDbConnection& c) {
  std::vector<String> missing;
  for (auto& t : SchemaTables()) {
    String name = Utf8ToString(t.Name);
    if (c.TableInfo(name).Columns.empty()) missing.push_back(name);
  }
  return missing;
}

std::vector<String> MissingColumns(TDbConnection& c) {
  std::vector<String> missing;
  for (auto& t : SchemaTables()) {
    const TDbTableInfo& info = c.TableInfo(Utf8ToString(t.Name));
    if (info.Columns.empty()) continue;  // a missing table
    for (auto& column : t.Columns)
      if (!info.Find(Utf8ToString(column.Name)))
        missing.push_back(Utf8ToString(std::string(t.Name) + "." + column.Name));
  }
  return missing;
}

std::vector<String> CourseDoubles(TDbConnection& c) {
  const bool postgres = c.Dialect() == u"PostgreSQL";
  const std::string finish = DayZeroForNullInAnyForm("e.DATEFINISH", postgres);
  auto st = c.Prepare(Utf8ToString(
      "select e.O_EDUID, e.O_PEOPLEID, e.M_COLLAGEID, e.M_KATEDUID, " + finish +
      " from O_EDU e where exists (select 1 from O_EDU d where d.O_EDUID <> e.O_EDUID and "
      "d.O_PEOPLEID = e.O_PEOPLEID and d.M_COLLAGEID = e.M_COLLAGEID and d.M_KATEDUID = e.M_KATEDUID and " +
      DayZeroForNullInAnyForm("d.DATEFINISH", postgres) + " = " + finish + ") order by 2, 3, 4, 5, 1"));
  st->Execute();
  std::vector<String> doubles;
  std::vector<String> course, last;
  while (st->Next()) {
    course.clear();
    for (int column = 1; column <= 4; ++column) course.push_back(st->AsString(column));
    if (doubles.empty() || course != last)
      doubles.push_back(u"O_EDUID " + st->AsString(0));
    else
      doubles.back() += u", " + st->AsString(0);
    last = course;
  }
  return doubles;
}

namespace {

// The program's indexes the database lacks, found in its catalogue in one statement (a login asks it
// too, across the network).
std::vector<const IndexDef*> MissingIndexes(TDbConnection& c, bool postgres) {
  auto st = c.Prepare(postgres ? u"select indexname from pg_indexes where schemaname = current_schema()"
                               : u"select name from sqlite_master where type = 'index'");
  st->Execute();
  std::set<std::string> made;
  while (st->Next()) made.insert(StringToUtf8(st->AsString(0)));
  std::vector<const IndexDef*> missing;
  for (auto& ix : kIndexes)
    if (!(ix.postgresOnly && !postgres) && !made.count(postgres ? Lower(ix.name) : std::string(ix.name)))
      missing.push_back(&ix);
  return missing;
}

String MissingIndexesScript(TDbConnection& c, bool postgres) {
  std::string sql;
  for (const IndexDef* ix : MissingIndexes(c, postgres)) sql += IndexStatement(*ix, postgres);
  return Utf8ToString(sql);
}

struct TServerFunction {
  const char16_t* Name;
  const char* Made;
};

// The server functions whose body differs from this version's (or that are missing), in the order
// they are made.
std::vector<TServerFunction> OutdatedPostgresFunctions(TDbConnection& c) {
  const TServerFunction functions[] = {{u"ageyears", kPostgresAgeYears},
                                       {u"timeoftext", kPostgresTimeOfText},
                                       {u"convtodate", kPostgresConvToDate}};
  auto st = c.Prepare(
      u"select proname, prosrc from pg_proc where proname in ('ageyears', 'timeoftext', 'convtodate') and "
      u"pronamespace = (select oid from pg_namespace where nspname = current_schema())");
  st->Execute();
  std::map<String, String> bodies;
  while (st->Next()) bodies[st->AsString(0)] = st->AsString(1);
  std::vector<TServerFunction> outdated;
  for (const auto& f : functions) {
    // The body as the catalogue keeps it: the text between the dollar quotes.
    const std::string made = f.Made;
    const size_t from = made.find("$$") + 2;
    const auto kept = bodies.find(f.Name);
    if (kept == bodies.end() || kept->second != Utf8ToString(made.substr(from, made.rfind("$$") - from)))
      outdated.push_back(f);
  }
  return outdated;
}

}  // namespace

String MissingSqliteIndexesScript(TDbConnection& c) { return MissingIndexesScript(c, false); }

String MissingPostgresIndexesScript(TDbConnection& c) { return MissingIndexesScript(c, true); }

String OutdatedPostgresFunctionsScript(TDbConnection& c) {
  String script;
  for (const TServerFunction& f : OutdatedPostgresFunctions(c)) script += Utf8ToString(f.Made);
  return script;
}

String OutdatedPostgresStorageScript(TDbConnection& c) {
  auto st = c.Prepare(u"select array_to_string(reloptions, ',') from pg_class where oid = to_regclass('buffer')");
  st->Execute();
  const bool kept = st->Next() && !st->IsNull(0) && st->AsString(0) == Utf8ToString(kBufferStorage);
  while (st->Next()) {
  }
  return kept ? String() : Utf8ToString(std::string("ALTER TABLE buffer SET (") + kBufferStorage + ");\n");
}

bool IsLoginColumn(const char* column) { return std::string(column) == "USER"; }

std::vector<const TSchemaTable*> CaseBlindLoginTables(TDbConnection& c) {
  auto st = c.Prepare(
      u"select table_name from information_schema.columns where table_schema = current_schema() and "
      u"column_name = 'user' and udt_name = 'citext'");
  st->Execute();
  std::set<std::string> caseBlind;
  while (st->Next()) caseBlind.insert(StringToUtf8(st->AsString(0)));
  std::vector<const TSchemaTable*> tables;
  for (const TSchemaTable& t : SchemaTables())
    if (caseBlind.count(PostgresStoredTable(t))) tables.push_back(&t);
  return tables;
}

String LoginColumnAsTextScript(const TSchemaTable& table) {
  const std::string stored = PostgresStoredTable(table);
  std::string drop, make;
  for (auto& ix : kIndexes)
    if (ix.lookup && std::string(ix.table) == table.Name &&
        std::any_of(ix.columns.begin(), ix.columns.end(), [](const char* column) { return IsLoginColumn(column); })) {
      drop += std::string("DROP INDEX ") + Lower(ix.name) + ";\n";
      make += IndexStatement(ix, true);
    }
  return Utf8ToString(drop + "ALTER TABLE " + stored + " ALTER COLUMN \"user\" TYPE text;\n" + make);
}

std::vector<String> OutdatedPostgresObjects(TDbConnection& c) {
  std::vector<String> outdated;
  for (const IndexDef* ix : MissingIndexes(c, true)) outdated.push_back(Utf8ToString(ix->name));
  for (const TServerFunction& f : OutdatedPostgresFunctions(c)) outdated.push_back(String(f.Name) + u"()");
  return outdated;
}

namespace {

Int64 CountOf(TDbConnection& c, const String& sql, const std::vector<std::pair<String, Variant>>& params = {}) {
  auto st = c.Prepare(sql);
  for (size_t i = 0; i < st->ParamNames().size(); ++i)
    for (auto& [name, value] : params)
      if (name == st->ParamNames()[i]) st->SetParam(static_cast<int>(i), value);
  st->Execute();
  return st->Next() && !st->IsNull(0) ? st->AsInt64(0) : 0;
}

bool SqliteGuards(TDbConnection& c, const TSchemaReference& r) {
  if (r.ZeroIsNone) {
    String name = Utf8ToString("ref_" + ReferenceName(r));
    return CountOf(c, u"SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN ('" + name +
                          u"_delete', '" + name + u"_key', '" + name + u"_insert', '" + name + u"_update')") == 4;
  }
  auto st = c.Prepare(u"PRAGMA foreign_key_list(\"" + Utf8ToString(r.Table) + u"\")");
  st->Execute();
  // Columns 2 to 4: the parent table, the column, the parent's key.
  while (st->Next())
    if (StringToUtf8(st->AsString(2)) == r.Parent && StringToUtf8(st->AsString(3)) == r.Column) return true;
  return false;
}

bool PostgresGuards(TDbConnection& c, const TSchemaReference& r) {
  String name = Utf8ToString(Lower(ReferenceName(r)));
  if (r.ZeroIsNone)
    return CountOf(c, u"SELECT count(*) FROM pg_trigger WHERE tgname IN ('ref_" + name + u"_delete', 'ref_" + name +
                          u"_key', 'ref_" + name + u"_write')") == 3;
  return CountOf(c, u"SELECT count(*) FROM pg_constraint WHERE contype = 'f' AND conname = 'fk_" + name + u"'") == 1;
}

}  // namespace

std::vector<String> UnguardedReferences(TDbConnection& c) {
  const bool postgres = c.Dialect() == u"PostgreSQL";
  std::vector<String> unguarded;
  for (auto& r : SchemaReferences())
    if (!(postgres ? PostgresGuards(c, r) : SqliteGuards(c, r)))
      unguarded.push_back(Utf8ToString(std::string(r.Table) + "." + r.Column));
  return unguarded;
}

String RowsReferringTo(TDbConnection& c, const String& table, const Variant& key) {
  if (VarIsNull(key)) return String();
  String reasons;
  for (auto& r : SchemaReferences()) {
    if (r.OnDelete != R::Refuse || Utf8ToString(r.Parent) != table) continue;
    const Int64 count = CountOf(c,
                                Utf8ToString(std::string("select count(*) from ") + r.Table + " where " + r.Column +
                                             " = :KEY"),
                                {{u"KEY", key}});
    if (count == 0) continue;
    reasons += (reasons.empty() ? u"" : u", ") + Utf8ToString(r.Holders) + u" (" +
               Utf8ToString(std::to_string(count)) + u")";
  }
  return reasons;
}
