// What the upgrade of a database file finds before it changes anything. The file may come from
// anyone: its names are only ever quoted as identifiers, and nothing it holds is run.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/Types.h"

class TDbConnection;
struct TSchemaReference;

// Rows whose reference names a row that does not exist.
struct TDanglingRows {
  const TSchemaReference* Reference;
  Int64 Count;
};

// A column of one of the program's tables that the program does not have.
struct TForeignColumn {
  std::string Table;
  std::string Column;  // as the file names it
};

struct TUpgradeExamination {
  // Why the file cannot be upgraded as it is; empty when it can.
  std::vector<String> Refusals;
  // What the upgrade drops: rows that would have gone with their deleted owner (synonyms, print-list
  // rows), and columns the program does not have that hold no values.
  std::vector<TDanglingRows> Orphans;
  std::vector<TForeignColumn> EmptyForeignColumns;
};

// Why the key that stores a course once cannot be made: the courses stored more than once, which
// the upgrade never merges by itself (the user decides which row stays); empty when there are none.
String CourseDoublesRefusal(TDbConnection& connection);

// What an upgrade that changed nothing says: the database's name, why, and what to do.
String UpgradeRefused(const String& database, const String& reason);

// Reads only: a read-only connection will do.
TUpgradeExamination ExamineForUpgrade(TDbConnection& connection);
// The part of it every upgrade runs first, whatever else it does: tables, views, indexes and
// triggers that are not the program's, columns of the program that are missing, and columns the
// file computes (none of which is ever run). Its Refusals are empty when there are none.
TUpgradeExamination ExamineWhatIsNotTheProgramsOwn(TDbConnection& connection);

// " from <table> where <the reference names no row>", of the program's names only.
std::string DanglingRowsClause(const TSchemaReference& reference);
// "<n> rows of <table> name a missing <parent> (<column>)".
String Described(const TDanglingRows& rows);

// The views, indexes and triggers of the program's schema, as "DROP ... IF EXISTS" statements: the
// upgrade drops the file's objects by the program's own names before it touches a row.
std::string DropProgramObjectsScript();

// A name of the file as an identifier (a '"' doubled), for statements.
std::string QuotedName(const std::string& name);
// A name of the file for the user: quoted likewise, control characters shown as \xNN.
std::string ShownName(const std::string& name);
