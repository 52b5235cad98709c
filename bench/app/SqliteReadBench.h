// A plain read through the SQLite C library alone, the floor the app benches set their cases beside:
// a statement stepped to its end, each row's columns read as the dataset reads them (integers, and
// texts as UTF-16).
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstddef>
#include <memory>

struct TSqliteFinalize {
  void operator()(sqlite3_stmt* Statement) const { sqlite3_finalize(Statement); }
};

// Steps Sql to its end, touching every column of every row; answers the rows read.
inline int ReadEveryRow(sqlite3* Db, const char* Sql, benchmark::State& state) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(Db, Sql, -1, &raw, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(Db));
    return 0;
  }
  std::unique_ptr<sqlite3_stmt, TSqliteFinalize> statement(raw);
  const int columns = sqlite3_column_count(raw);
  int rows = 0;
  std::size_t bytes = 0;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) {
      if (sqlite3_column_type(raw, c) == SQLITE_TEXT) {
        benchmark::DoNotOptimize(sqlite3_column_text16(raw, c));
        bytes += static_cast<std::size_t>(sqlite3_column_bytes16(raw, c));
      } else {
        benchmark::DoNotOptimize(sqlite3_column_int64(raw, c));
      }
    }
    ++rows;
  }
  benchmark::DoNotOptimize(bytes);
  if (step != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(Db));
  return rows;
}
