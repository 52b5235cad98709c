// Test support: the work SQLite does for the statements run on a connection, to show that an
// operation's cost does not grow with the rows a table holds, without timing it.
#pragma once

#include <map>
#include <string>

#include "platform/rtl/Types.h"

class TDbConnection;
struct sqlite3;

// Counts, while it lives, every statement that ends on the connection (an SQLite one) and the
// virtual machine steps it took: a step reads, compares or writes about one row, so a statement
// that walks a table takes steps in proportion to its rows where an index search takes a few.
class TSqliteWorkMeter {
 public:
  explicit TSqliteWorkMeter(TDbConnection& Connection);
  ~TSqliteWorkMeter();
  TSqliteWorkMeter(const TSqliteWorkMeter&) = delete;
  TSqliteWorkMeter& operator=(const TSqliteWorkMeter&) = delete;

  Int64 Statements() const { return statements_; }
  Int64 Steps() const { return steps_; }
  // Steps by statement text (as SQLite ran it), for saying which statement grew.
  const std::map<std::string, Int64>& StepsBySql() const { return stepsBySql_; }
  // The statement texts that walked a whole table or index at least once.
  const std::map<std::string, Int64>& FullScanSteps() const { return fullScans_; }

 private:
  static int OnTrace(unsigned Kind, void* Meter, void* Statement, void*);

  sqlite3* db_;
  Int64 statements_ = 0;
  Int64 steps_ = 0;
  std::map<std::string, Int64> stepsBySql_;
  std::map<std::string, Int64> fullScans_;
};
