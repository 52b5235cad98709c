// The program's database: its tables, views and server-side functions, the reference rows every
// database starts with, and a generator of realistic demo data.
#pragma once

#include <vector>

#include "platform/rtl/Types.h"
#include "platform/rtl/Variant.h"

class TDbConnection;

enum class TSchemaType { Identity, Int, NVarChar, DateTime, Guid, Age };

struct TSchemaColumn {
  const char* Name;
  TSchemaType Type;
  int Size = 0;        // characters, for NVarChar
  bool Key = false;    // the table's key
  bool Login = false;  // defaults to the connection's login name
};

struct TSchemaTable {
  const char* Name;
  std::vector<TSchemaColumn> Columns;
};

// The tables in creation order, with their columns in the order "select *" returns them.
const std::vector<TSchemaTable>& SchemaTables();
// A column's size in characters (0 for a column without one or not in the schema).
int SchemaColumnSize(const char* table, const char* column);

// A column naming a row of another table. The database refuses a delete that would leave such a
// column naming nothing, unless the rows go with their owner (synonyms, print-list rows).
enum class TOnDelete { Refuse, Cascade };
struct TSchemaReference {
  const char* Table;
  const char* Column;
  const char* Parent;
  const char* ParentKey;
  TOnDelete OnDelete;
  // 0 names no row too (the top of the tree, a card without a place of work): a foreign key would
  // refuse it, so triggers guard the column instead.
  bool ZeroIsNone;
  // What the referring rows are, for the user.
  const char* Holders;
};
const std::vector<TSchemaReference>& SchemaReferences();

// The creation script of an empty SQLite database: tables, indexes and views (the functions are the
// driver's).
String SqliteSchemaScript();
// Its parts: the tables (with their keys and references), then their indexes, the triggers
// guarding references and the views, then the mark of a database storing its dates as text.
String SqliteTablesScript();
String SqliteTableObjectsScript();
String SqliteIsoDatesMark();
// The same for PostgreSQL, with the server-side functions.
String PostgresSchemaScript();
// Around adding many people in the transaction that made the PostgreSQL schema (nobody else sees
// the tables yet): the indexes of their names and the row-by-row guard of their place of work set
// aside before, and after made again, the guard checked once over all the rows.
String PostgresBulkLoadBegin();
String PostgresBulkLoadEnd();

// Creates the schema (in the connection's dialect) and the reference rows (sexes, kinds of node, the top node
// of the tree).
void CreateDatabase(TDbConnection& connection);
// The program's tables the database lacks (none in a usable database).
std::vector<String> MissingTables(TDbConnection& connection);
// The program's columns missing from the tables the database holds ("<table>.<column>" each; a
// renamed column is missing under its own name).
std::vector<String> MissingColumns(TDbConnection& connection);
// The statements that make the program's indexes an SQLite database lacks (one made before they
// were added); empty when it has them all.
String MissingSqliteIndexesScript(TDbConnection& connection);
// The same for the program's database on a PostgreSQL server.
String MissingPostgresIndexesScript(TDbConnection& connection);
// The statements that make anew the server functions whose body differs from this version's.
String OutdatedPostgresFunctionsScript(TDbConnection& connection);
// The statement that gives the staging rows' table this version's room on its pages (a database made
// earlier has none: it works, its import's marks cost more); empty when it has it.
String OutdatedPostgresStorageScript(TDbConnection& connection);
// The column of a table's rows that holds the login they belong to ("USER").
bool IsLoginColumn(const char* column);
// PostgreSQL: the tables whose login column an earlier version made citext.
std::vector<const TSchemaTable*> CaseBlindLoginTables(TDbConnection& connection);
// The statements that make such a table's login column text and its lookup indexes key it as text. A
// policy naming the column keeps its type from changing: it is dropped before and made again after.
String LoginColumnAsTextScript(const TSchemaTable& table);
// What the program's database on a PostgreSQL server lacks of this version's schema, as the two
// above find it: the names of the missing indexes and of the outdated functions ("convtodate()");
// empty when it is of this version.
std::vector<String> OutdatedPostgresObjects(TDbConnection& connection);
// The key that stores a course once: O_EDU's person, institution, kind of training and end date,
// a missing end date counted as day 0, as the import looks a course up.
inline constexpr const char* kCourseKey = "O_EDU_COURSE";
// The courses stored more than once, which keep that key from being made: the keys of each
// course's rows ("O_EDUID 5, 9"), in order; empty when every course is stored once.
std::vector<String> CourseDoubles(TDbConnection& connection);
// The references the database does not guard (every one in a database made before they were
// declared); "<table>.<column>" each.
std::vector<String> UnguardedReferences(TDbConnection& connection);
// What still refers to the row of table whose key is key and keeps it from being deleted, as the
// user reads it ("записи о пройденном обучении (3)", joined by ", "); empty when nothing does.
String RowsReferringTo(TDbConnection& connection, const String& table, const Variant& key);
void InsertReferenceData(TDbConnection& connection);
