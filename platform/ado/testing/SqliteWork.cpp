/*
 * Hooks SQLite's profile trace for the meter's lifetime and adds up the counters of each statement
 * as it finishes. SQLite keeps a raw pointer to the meter and one trace callback per connection,
 * so the meter must go before the connection closes, and a second meter would displace the first.
 */
#include "platform/ado/testing/SqliteWork.h"

#include <sqlite3.h>

#include <stdexcept>

#include "platform/ado/SqliteDriver.h"

TSqliteWorkMeter::TSqliteWorkMeter(TDbConnection& Connection) : db_(SqliteHandle(Connection)) {
  if (!db_) throw std::logic_error("the work meter needs an SQLite connection");
  sqlite3_trace_v2(db_, SQLITE_TRACE_PROFILE, &TSqliteWorkMeter::OnTrace, this);
}

TSqliteWorkMeter::~TSqliteWorkMeter() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }

int TSqliteWorkMeter::OnTrace(unsigned Kind, void* Meter, void* Statement, void*) {
  if (Kind != SQLITE_TRACE_PROFILE) return 0;
  auto* self = static_cast<TSqliteWorkMeter*>(Meter);
  auto* stmt = static_cast<sqlite3_stmt*>(Statement);
  // Reset, so that a statement run again counts only its own run.
  const int steps = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 1);
  const int scanned = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
  const char* sql = sqlite3_sql(stmt);
  const std::string text = sql ? sql : "";
  ++self->statements_;
  self->steps_ += steps;
  self->stepsBySql_[text] += steps;
  // Texts that scanned nothing get no entry, so an empty map means no full scan.
  if (scanned > 0) self->fullScans_[text] += scanned;
  return 0;
}
