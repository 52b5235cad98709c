// The program on the tests' PostgreSQL server of a million people (made by the server tool's build,
// once per run): its start from the login to the painted list, a refresh of the list and a filter's
// removal, beside COPY of the list's columns in the list's order; the print list formed over every
// person, beside COPY of its rows; the import window's read of a workbook into the staging rows and
// its store of known people's rows. No server: each case says so and is skipped.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/DataModule.h"
#include "app/Main.h"
#include "bench/BenchServerPeople.h"
#include "bench/app/FilterWindowBench.h"
#include "bench/app/ImportBook.h"
#include "bench/app/MainWindowBench.h"
#include "bench/app/PrintListBench.h"
#include "bench/app/ServerImportFloor.h"

void RegisterAppModules();

void RegisterAppServerBenchModules() { RegisterAppModules(); }

namespace {

const TBenchServerPeople* ServerPeople(benchmark::State& state) {
  const TBenchServerPeople& people = BenchServerPeople(kPeople);
  if (people.Server) return &people;
  state.SkipWithError(("no PostgreSQL server: " + TPgTestServer::SkipReason()).c_str());
  return nullptr;
}

// The main window on the server's database; nullptr (the case skipped) without a server.
TMainWindow* ServerWindow(benchmark::State& state) {
  const TBenchServerPeople* people = ServerPeople(state);
  if (!people) return nullptr;
  static TMainWindow window(people->ConnectionString);
  return &window;
}

void CheckEverybodyListed(benchmark::State& state) {
  if (MainForm->dxDBGrid1->GetAbsoluteCount() != kPeople) state.SkipWithError("not every person is listed");
}

const char* const kListColumnsInListOrder =
    "SELECT o_peopleid, fstname, secname, lastname, m_rayon_depid, m_recordstatusid, birthdate "
    "FROM o_people ORDER BY fstname NULLS FIRST, secname NULLS FIRST";

// The floor of a refresh and a filter's removal: psql's COPY of the list's columns in the list's
// order to /dev/null on a warm session, by psql's own timing.
void BM_ServerPsqlCopyListColumnsInListOrder(benchmark::State& state) {
  const TBenchServerPeople* people = ServerPeople(state);
  if (people) MeasurePsqlWarmCopy(state, *people, kListColumnsInListOrder);
}

// The same COPY through libpq in this process, unparsed, on one warm session.
void BM_ServerCopyListColumnsInListOrder(benchmark::State& state) {
  const TBenchServerPeople* people = ServerPeople(state);
  if (people) MeasureServerCopy(state, *people, kListColumnsInListOrder);
}

// The driver's exchange alone: the same select as one whole text result, on one warm session.
void BM_ServerWholeResultListColumnsInListOrder(benchmark::State& state) {
  const TBenchServerPeople* people = ServerPeople(state);
  if (people) MeasureServerWholeResult(state, *people, kListColumnsInListOrder);
}

// The floor of the start: the same COPY on a new session each run, connection and all, as a user's
// `\copy` in psql.
void BM_ServerNewSessionCopyListColumnsInListOrder(benchmark::State& state) {
  const TBenchServerPeople* people = ServerPeople(state);
  if (people) MeasureServerCopy(state, *people, kListColumnsInListOrder, TCopySession::NewEachRun);
}

// The program's start on the server: the data module's login (a new session), then the start-up
// timer's opening of the list to the painted grid. The previous round's list and session end off
// the clock, as a program starting has neither.
void BM_ServerLoginToPaintedList(benchmark::State& state) {
  TMainWindow* w = ServerWindow(state);
  if (!w) return;
  double loginMs = 0, loginCpuMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    DataModule2->OPEOPLE_LIST->Close();
    DataModule2->ADOConnection1->Close();
    state.ResumeTiming();
    const TFilterClock::time_point start = TFilterClock::now();
    const double startCpuMs = FilterBenchCpuMs();
    DataModule2->DataModuleCreate(DataModule2);
    loginCpuMs += FilterBenchCpuMs() - startCpuMs;
    loginMs += std::chrono::duration<double, std::milli>(TFilterClock::now() - start).count();
    w->OpenList();
    CheckEverybodyListed(state);
  }
  // The login's own share: the connection and the session's settings.
  state.counters["login_ms"] = benchmark::Counter(loginMs, benchmark::Counter::kAvgIterations);
  state.counters["login_cpu_ms"] = benchmark::Counter(loginCpuMs, benchmark::Counter::kAvgIterations);
}

// "Обновить список" over the open list, to the painted grid: the list closed and read again on the
// same session.
void BM_ServerRefreshToPaintedList(benchmark::State& state) {
  TMainWindow* w = ServerWindow(state);
  if (!w) return;
  w->EnsureOpen();
  for (auto _ : state) {
    MainForm->ARefresh->Execute();
    TMainWindow::Paint();
    CheckEverybodyListed(state);
  }
}

void BM_ServerFilterRemovalToPaintedList(benchmark::State& state) {
  TMainWindow* w = ServerWindow(state);
  if (!w) return;
  w->EnsureOpen();
  MeasureFilterRemoval(state);
}

// "Сформировать список" over every person, to the painted print grid (bench_app's
// BM_PrintListFormedForAMillion on SQLite).
void BM_ServerPrintListFormedForAMillion(benchmark::State& state) {
  TMainWindow* w = ServerWindow(state);
  if (!w) return;
  w->EnsureOpen();
  MeasurePrintListFormed(state);
}

// Its floor: the plain read of the same rows by COPY through libpq, on one warm session.
void BM_ServerCopyPrintListRows(benchmark::State& state) {
  TMainWindow* w = ServerWindow(state);
  if (!w) return;
  const TBenchPrintRows rows;
  MeasureServerCopy(state, *ServerPeople(state), PlainReadOfThePrintListRows());
  if (state.counters["rows"] != kPeople) state.SkipWithError("not every person was read");
}

// The import window's read of the 10,000-row workbook into the staging rows on the server, over
// the open list, as bench_app's BM_ImportReadIntoTheBuffer on SQLite.
void BM_ServerImportReadIntoTheBuffer(benchmark::State& state) {
  TMainWindow* w = ServerWindow(state);
  if (!w) return;
  w->EnsureOpen();
  MeasureImportReadIntoTheBuffer(state);
}

// "Импортировать" over 10,000 staged rows of known people on the server, as bench_app's
// BM_ImportKnownRowsMatchedAndStored on SQLite; wall time.
void BM_ServerImportKnownRowsMatchedAndStored(benchmark::State& state) {
  if (ServerWindow(state)) MeasureImportOfKnownRows(state);
}

// The same rows staged by a statement, at sizes up to beyond a sheet's (bench_app's
// BM_ImportKnownRowsStagedByStatement on SQLite); wall time.
void BM_ServerImportKnownRowsStagedByStatement(benchmark::State& state) {
  if (ServerWindow(state)) MeasureImportOfKnownRows(state, StageKnownRowsByStatement);
}

// The floor of the import's store: the same training records loaded by psql's `\copy` into the same
// table on a warm session, by psql's own timing; rows_per_s as the import's.
void BM_ServerPsqlCopyImportRecords(benchmark::State& state) {
  if (!ServerWindow(state)) return;
  const int rows = static_cast<int>(state.range(0));
  const std::vector<double> ms =
      PsqlCopyImportRecordsMs(*ServerPeople(state), rows, static_cast<int>(state.max_iterations));
  if (ms.empty()) {
    state.SkipWithError("psql gave no times for its \\copy");
    return;
  }
  size_t run = 0;
  for (auto _ : state) state.SetIterationTime(ms[run++] / 1e3);
  state.counters["rows_per_s"] = benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_ServerPsqlCopyListColumnsInListOrder)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_ServerCopyListColumnsInListOrder)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ServerWholeResultListColumnsInListOrder)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ServerNewSessionCopyListColumnsInListOrder)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ServerLoginToPaintedList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ServerRefreshToPaintedList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ServerPrintListFormedForAMillion)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ServerCopyPrintListRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ServerImportReadIntoTheBuffer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ServerImportKnownRowsMatchedAndStored)
    ->Apply(KnownRowsBookSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK(BM_ServerImportKnownRowsStagedByStatement)->Apply(StagedByStatementSizes);
BENCHMARK(BM_ServerPsqlCopyImportRecords)
    ->Apply(KnownRowsBookSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_ServerFilterRemovalToPaintedList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
