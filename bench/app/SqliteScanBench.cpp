// The database's own speed over the same million people, measured in the same run as the main
// window: a plain scan of the list's columns through the SQLite C library alone. Each row's columns
// are read as the dataset reads them (integers, and texts as UTF-16). The list's own statement sorts
// by the driver's collation, which only the driver registers.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "bench/BenchPeople.h"
#include "bench/app/SqliteReadBench.h"
#include "platform/rtl/String.h"

namespace {

const int kScanPeople = BenchPeopleCount(1000000);

struct TSqliteClose {
  void operator()(sqlite3* Db) const { sqlite3_close(Db); }
};

void TimeStatement(benchmark::State& state, const char* Sql) {
  const std::string file = StringToUtf8(BenchPeopleDatabase(kScanPeople));
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    state.SkipWithError("the demo database does not open");
    sqlite3_close(raw);
    return;
  }
  std::unique_ptr<sqlite3, TSqliteClose> db(raw);
  for (auto _ : state)
    if (ReadEveryRow(raw, Sql, state) != kScanPeople) state.SkipWithError("not every person was read");
}

// The list's seven columns in the table's own order: no sort, no DISTINCT.
void BM_SqlitePlainScanOfTheListColumns(benchmark::State& state) {
  TimeStatement(state,
                "SELECT O_PEOPLEID, FSTNAME, SECNAME, LASTNAME, M_RAYON_DEPID, M_RECORDSTATUSID, BIRTHDATE "
                "FROM O_PEOPLE");
}

}  // namespace

BENCHMARK(BM_SqlitePlainScanOfTheListColumns)->Unit(benchmark::kMillisecond)->Iterations(3);
