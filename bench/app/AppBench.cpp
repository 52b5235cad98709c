// The main window over the demo database of a million people: from the start-up timer to the
// painted list, a header click sorting the list (and, apart, the dataset's sort and the grid's
// reload), the surname search, and a page of scrolling with its repaint. The window lives on the
// headless screen; "edu.ini" and the data-link file go into the working folder beside the database.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/DataModule.h"
#include "app/Main.h"
#include "bench/app/MainWindowBench.h"
#include "platform/data/DB.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/String.h"
#include "platform/win/Windows.h"

void RegisterAppModules();

void RegisterAppBenchModules() { RegisterAppModules(); }

namespace {

double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

double HeapInUseMB() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

// A process's first round works on memory it never had; later rounds reuse what the first gave back.
void ReportFirstAndBestLaterRound(benchmark::State& state, const std::vector<double>& RoundsCpuMs) {
  state.counters["first_round_cpu_ms"] = RoundsCpuMs.front();
  state.counters["best_later_round_cpu_ms"] =
      RoundsCpuMs.size() > 1 ? *std::min_element(RoundsCpuMs.begin() + 1, RoundsCpuMs.end()) : 0;
}

void BM_StartUpTimerToPaintedList(benchmark::State& state) {
  TMainWindow& w = Window();
  double closedHeap = 0;
  for (auto _ : state) {
    // At start-up there is no list yet: the previous round's list is closed (its nodes freed) off the clock.
    state.PauseTiming();
    DataModule2->OPEOPLE_LIST->Close();
    closedHeap = HeapInUseMB();
    state.ResumeTiming();
    w.OpenList();
    if (MainForm->dxDBGrid1->GetAbsoluteCount() != kPeople) state.SkipWithError("not every person is listed");
  }
  state.counters["peak_rss_MB"] = ResidentMB("VmHWM:");
  state.counters["rss_MB"] = ResidentMB("VmRSS:");
  // The whole heap with the list open, and what the open list adds to the closed one's (the grid's rows).
  state.counters["heap_MB"] = HeapInUseMB();
  state.counters["list_heap_MB"] = HeapInUseMB() - closedHeap;
}

// The same with the header's marks on surname and first name, ascending, as a stored layout brings
// them: the statement's own order, which the rows read already stand in.
void BM_StartUpWithTheStatementsMarksToPaintedList(benchmark::State& state) {
  TMainWindow& w = Window();
  MainForm->dxDBGrid1FSTNAME->SetSorted(csUp);
  MainForm->dxDBGrid1SECNAME->SetSorted(csUp);
  // A user waits for the process's first opening, whose heap is new memory faulted in page by page;
  // later rounds reuse the heap the closed list gave back. Each is shown apart from the mean.
  std::vector<double> roundsCpuMs;
  double firstRoundNewResidentMB = 0;
  std::vector<double> roundsPageFaults;
  for (auto _ : state) {
    state.PauseTiming();
    DataModule2->OPEOPLE_LIST->Close();
    const double peakBefore = ResidentMB("VmHWM:");
    state.ResumeTiming();
    const double started = ProcessCpuMs();
    const double faultsBefore = PageFaults();
    w.OpenList();
    roundsCpuMs.push_back(ProcessCpuMs() - started);
    roundsPageFaults.push_back(PageFaults() - faultsBefore);
    if (roundsCpuMs.size() == 1) firstRoundNewResidentMB = ResidentMB("VmHWM:") - peakBefore;
    if (MainForm->dxDBGrid1->GetAbsoluteCount() != kPeople) state.SkipWithError("not every person is listed");
  }
  if (!roundsCpuMs.empty()) {
    ReportFirstAndBestLaterRound(state, roundsCpuMs);
    // The memory the first opening had to have made for it: what the process's peak grew by.
    state.counters["first_round_new_resident_MB"] = firstRoundNewResidentMB;
    state.counters["first_round_page_faults"] = roundsPageFaults.front();
    state.counters["last_round_page_faults"] = roundsPageFaults.back();
  }
  state.counters["client_sort"] = DataModule2->OPEOPLE_LIST->Sort().empty() ? 0 : 1;
  MainForm->dxDBGrid1FSTNAME->SetSorted(csNone);
  MainForm->dxDBGrid1SECNAME->SetSorted(csNone);
}

// What new memory costs the machine, apart from anything the program does with it: about as much
// heap as the first opening of the list takes (its first_round_new_resident_MB), in blocks of a
// megabyte from the heap as the program's large blocks are, written once and given back. Only in a
// process of its own is its memory new: run it alone.
void BM_NewHeapAsLargeAsTheFirstOpeningTakes(benchmark::State& state) {
  constexpr std::size_t kBlocks = 300;
  constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
  std::vector<double> roundsCpuMs;
  for (auto _ : state) {
    const double started = ProcessCpuMs();
    std::vector<std::unique_ptr<char[]>> blocks;
    for (std::size_t i = 0; i < kBlocks; ++i) {
      blocks.emplace_back(new char[kBlockBytes]);
      std::memset(blocks.back().get(), 1, kBlockBytes);
      benchmark::DoNotOptimize(blocks.back().get());
    }
    roundsCpuMs.push_back(ProcessCpuMs() - started);
    state.PauseTiming();
    blocks.clear();
    state.ResumeTiming();
  }
  ReportFirstAndBestLaterRound(state, roundsCpuMs);
}

// One click on the first-name header: its sort mark moves on (up, down, none) and the list is
// sorted accordingly, reloaded and painted.
void BM_HeaderClickSortsAndRepaints(benchmark::State& state) {
  TMainWindow& w = Window();
  w.EnsureOpen();
  for (auto _ : state) {
    MainForm->dxDBGrid1ColumnClick(MainForm->dxDBGrid1, MainForm->dxDBGrid1SECNAME);
    w.Paint();
  }
}

// The dataset's client sort alone (the grid unlinked), ascending and descending by turns.
void BM_DataSetSortAlone(benchmark::State& state) {
  TMainWindow& w = Window();
  w.EnsureOpen();
  TADODataSet* list = DataModule2->OPEOPLE_LIST;
  MainForm->dxDBGrid1->SetDataSource(nullptr);
  bool up = true;
  for (auto _ : state) {
    list->SetSort(up ? u"SECNAME ASC " : u"SECNAME DESC ");
    up = !up;
  }
  list->SetSort(String());
  MainForm->dxDBGrid1->SetDataSource(DataModule2->OPEOPLE_LIST_DS);
}

// The grid's reload of the open, sorted list alone, with its repaint.
void BM_GridReloadAlone(benchmark::State& state) {
  TMainWindow& w = Window();
  w.EnsureOpen();
  for (auto _ : state) {
    MainForm->dxDBGrid1->ReloadGrid();
    w.Paint();
  }
}

// Five letters of the surnames near the start, the middle and the end of the list.
std::array<String, 3> SearchPrefixes() {
  TADODataSet* list = DataModule2->OPEOPLE_LIST;
  std::array<String, 3> prefixes;
  const int places[3] = {10, kPeople / 2, kPeople - 10};
  for (int i = 0; i < 3; ++i) {
    list->SetRecNo(places[i]);
    prefixes[i] = list->FieldByName(u"FSTNAME")->AsString().substr(0, 5);
  }
  return prefixes;
}

// Enter in the search box for surnames near the start, the middle and the end of the list.
void BM_SurnameSearch(benchmark::State& state) {
  TMainWindow& w = Window();
  w.EnsureOpen();
  TADODataSet* list = DataModule2->OPEOPLE_LIST;
  const std::array<String, 3> prefixes = SearchPrefixes();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    list->First();
    MainForm->Edit1->SetText(prefixes[round++ % 3]);
    state.ResumeTiming();
    WORD key = VK_RETURN;
    MainForm->Edit1KeyDown(MainForm->Edit1, key, TShiftState());
    if (MainForm->Edit1->Font()->Color() != clLime) state.SkipWithError("a surname was not found");
  }
}

// The search's locate alone (the grid unlinked), for the same surnames.
void BM_SurnameLocateAlone(benchmark::State& state) {
  TMainWindow& w = Window();
  w.EnsureOpen();
  TADODataSet* list = DataModule2->OPEOPLE_LIST;
  MainForm->dxDBGrid1->SetDataSource(nullptr);
  const std::array<String, 3> prefixes = SearchPrefixes();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    list->First();
    state.ResumeTiming();
    if (!list->Locate(u"FSTNAME", Variant(prefixes[round++ % 3]),
                      TLocateOptions{loCaseInsensitive, loPartialKey}))
      state.SkipWithError("a surname was not found");
  }
  MainForm->dxDBGrid1->SetDataSource(DataModule2->OPEOPLE_LIST_DS);
}

// Page Down through the grid's key handling, the moved dataset following, and the repaint.
void BM_ScrollPageWithRepaint(benchmark::State& state) {
  TMainWindow& w = Window();
  w.EnsureOpen();
  TdxDBGrid* grid = MainForm->dxDBGrid1;
  for (auto _ : state) {
    if (grid->GetFocusedAbsoluteIndex() > kPeople - 200) {
      state.PauseTiming();
      SendMessage(grid->Handle(), WM_KEYDOWN, VK_HOME, 0);
      w.Paint();
      state.ResumeTiming();
    }
    SendMessage(grid->Handle(), WM_KEYDOWN, VK_NEXT, 0);
    w.Paint();
  }
}

}  // namespace

BENCHMARK(BM_StartUpTimerToPaintedList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartUpWithTheStatementsMarksToPaintedList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HeaderClickSortsAndRepaints)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DataSetSortAlone)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_GridReloadAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SurnameSearch)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SurnameLocateAlone)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ScrollPageWithRepaint)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_NewHeapAsLargeAsTheFirstOpeningTakes)->Unit(benchmark::kMillisecond)->Iterations(3);
