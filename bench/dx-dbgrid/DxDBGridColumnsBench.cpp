// Columns added to and removed from a load-all grid holding the most records a worksheet holds
// (16,383 people of the demo data, the people list's seven columns): 245 columns, each bound to one
// of the list's fields, added one by one and then inside one update bracket; then removed. Each
// step ends with the grid painted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/BenchPeople.h"
#include "bench/dx-dbgrid/PeopleGridFixture.h"
#include "dx/dbgrid/dxDBGrid.h"

void RegisterDxDbGridModules();
void RegisterAdoModules();

void RegisterDxDBGridColumnsBenchModules() {
  RegisterDxDbGridModules();
  RegisterAdoModules();
}

namespace {

// The list of a demo database of 20,000 people, cut to the most records a worksheet holds.
const int kPeople = BenchPeopleCount(20000);
const int kRecords = 16383;
const int kAddedColumns = 245;

std::vector<TdxDBTreeListColumn*> AddColumns(TdxDBGrid* Grid) {
  std::vector<TdxDBTreeListColumn*> added;
  for (int i = 0; i < kAddedColumns; ++i) {
    auto* column = static_cast<TdxDBTreeListColumn*>(Grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), Grid));
    column->SetFieldName(kBenchPeopleColumns[i % std::size(kBenchPeopleColumns)]);
    added.push_back(column);
  }
  return added;
}

void AddAndRemoveColumns(benchmark::State& state, bool InOneBracket) {
  static const std::string sql = std::string(kBenchPeopleList) + " LIMIT " + std::to_string(kRecords);
  TPeopleGridFixture f(kPeople, sql.c_str(), true);
  f.list->Open();
  f.Paint();
  if (f.grid->GetCount() != kRecords) state.SkipWithError("the list did not load whole");
  double addMs = 0, addCpuMs = 0, removeMs = 0, removeCpuMs = 0;
  int rounds = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    double cpu = ProcessCpuMs();
    if (InOneBracket) f.grid->BeginUpdate();
    std::vector<TdxDBTreeListColumn*> added = AddColumns(f.grid);
    if (InOneBracket) f.grid->EndUpdate();
    f.Paint();
    addMs += MsSince(start);
    addCpuMs += ProcessCpuMs() - cpu;
    String text;
    f.grid->GetNodeString(f.grid->GetItem(kRecords - 1), f.grid->GetColumnCount() - 1, text);
    if (f.grid->GetColumnCount() != 7 + kAddedColumns || text.empty())
      state.SkipWithError("the added columns hold no values");
    start = Clock::now();
    cpu = ProcessCpuMs();
    for (auto it = added.rbegin(); it != added.rend(); ++it) delete *it;
    f.Paint();
    removeMs += MsSince(start);
    removeCpuMs += ProcessCpuMs() - cpu;
    ++rounds;
  }
  state.counters["add_and_paint_ms"] = addMs / rounds;
  state.counters["add_cpu_ms"] = addCpuMs / rounds;
  state.counters["remove_and_paint_ms"] = removeMs / rounds;
  state.counters["remove_cpu_ms"] = removeCpuMs / rounds;
}

void BM_AddColumnsOneByOne(benchmark::State& state) { AddAndRemoveColumns(state, false); }
void BM_AddColumnsInOneBracket(benchmark::State& state) { AddAndRemoveColumns(state, true); }

}  // namespace

BENCHMARK(BM_AddColumnsOneByOne)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_AddColumnsInOneBracket)->Unit(benchmark::kMillisecond)->Iterations(2);
