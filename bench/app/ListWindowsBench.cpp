// The windows the main list opens over the million people: the print window's preparation (the
// listed people written to the user's print rows) for 100,000 listed, and the duplicates window,
// the time from the action to the window shown and painted inside its modal loop; the print list
// formed over the million, beside the plain read of its rows through the SQLite C library.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "app/DoublesFIO.h"
#include "app/FilterStatement.h"
#include "app/PrintForm.h"
#include "bench/app/MainWindowBench.h"
#include "bench/app/PrintListBench.h"
#include "bench/app/SqliteReadBench.h"
#include "platform/ado/SqliteDriver.h"
#include "platform/win/Backend.h"

namespace {

using TListWindowClock = std::chrono::steady_clock;

// The seconds from Action's execution to the first pass of the message loop with a form of type
// Window shown, which is then closed.
template <class Window>
double SecondsToShownWindow(TAction* Action) {
  TListWindowClock::time_point shown;
  SetMessagePumpHook([&shown] {
    auto* w = dynamic_cast<Window*>(Screen->ActiveForm());
    if (!w || !w->Visible()) return;
    TListWindowClock::time_point& at = shown;  // clearing the hook frees this closure
    SetMessagePumpHook(nullptr);
    UpdateWindow(w->Handle());
    at = TListWindowClock::now();
    w->SetModalResult(mrCancel);
  });
  const TListWindowClock::time_point start = TListWindowClock::now();
  Action->Execute();
  return std::chrono::duration<double>(shown - start).count();
}

// The people list holding every tenth person by key, as a filter would leave it.
void ListEveryTenthPerson() {
  Window().EnsureOpen();
  TADODataSet* list = DataModule2->OPEOPLE_LIST;
  list->Close();
  list->SetCommandText(ComposeListStatement(DataModule2->BaseSelect, String(), u"O_PEOPLE.O_PEOPLEID % 10 = 0",
                                            DataModule2->BaseOrderBy));
  list->Open();
  TMainWindow::Paint();
}

void BM_PrintPreparationForAHundredThousandListed(benchmark::State& state) {
  ListEveryTenthPerson();
  for (auto _ : state) state.SetIterationTime(SecondsToShownWindow<TPrintForm>(MainForm->APrintList));
  state.counters["listed"] = DataModule2->OPEOPLE_LIST->RecordCount();
  if (DataModule2->OPEOPLE_LIST->RecordCount() < 90000) state.SkipWithError("fewer people listed than meant");
}

void BM_DuplicatesWindowShown(benchmark::State& state) {
  Window().EnsureOpen();
  for (auto _ : state) state.SetIterationTime(SecondsToShownWindow<TDoublesFIOForm>(MainForm->AShowDoubles));
  state.counters["names"] = DataModule2->Doubles->Active() ? DataModule2->Doubles->RecordCount() : 0;
}

// "Сформировать список" over every person, to the painted print grid.
void BM_PrintListFormedForAMillion(benchmark::State& state) {
  Window().EnsureOpen();
  MeasurePrintListFormed(state);
}

// Its floor, on a connection of its own the driver opens (the order needs the collation it
// registers); the program's connection would stop the read at its statements' time-out.
void BM_SqlitePlainReadOfThePrintListRows(benchmark::State& state) {
  Window().EnsureOpen();
  const TBenchPrintRows rows;
  TADOConnection connection(nullptr);
  connection.SetLoginPrompt(false);
  connection.SetConnectionString(DataModule2->ADOConnection1->ConnectionString());
  connection.Open();
  sqlite3* db = SqliteHandle(connection.DbConnection());
  const std::string sql = PlainReadOfThePrintListRows();
  for (auto _ : state)
    if (ReadEveryRow(db, sql.c_str(), state) != kPeople) state.SkipWithError("not every person was read");
}

}  // namespace

BENCHMARK(BM_PrintPreparationForAHundredThousandListed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_DuplicatesWindowShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PrintListFormedForAMillion)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SqlitePlainReadOfThePrintListRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
