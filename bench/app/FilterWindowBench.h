// The filter window over the main window's list, for the filter benchmarks on either database: the
// window made as at start, OK pressed from inside its modal loop, and the removal of a filter.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <functional>

#include "app/FilterForm.h"
#include "bench/app/MainWindowBench.h"
#include "dx/editors/dxCheckEdit.h"
#include "platform/win/Backend.h"

using TFilterClock = std::chrono::steady_clock;

// The filter window made as the program makes it at start, for one benchmark; a started program's
// own is used as it is.
struct TBenchFilterWindow {
  TBenchFilterWindow() : made_(FilterForm == nullptr) {
    if (made_) FilterForm = NewForm<TFilterForm>(nullptr);
  }
  ~TBenchFilterWindow() {
    if (made_) FreeAndNil(FilterForm);
  }
  TBenchFilterWindow(const TBenchFilterWindow&) = delete;
  TBenchFilterWindow& operator=(const TBenchFilterWindow&) = delete;

 private:
  bool made_;
};

// Shows the filter window, lets Settings fill it once it is up and presses OK; the seconds from OK
// to the painted list.
inline double SecondsFromOk(const std::function<void(TFilterForm*)>& Settings) {
  TFilterClock::time_point ok;
  SetMessagePumpHook([&] {
    auto* f = dynamic_cast<TFilterForm*>(Screen->ActiveForm());
    if (!f || !f->Visible()) return;
    // Clearing the hook frees this closure: what it captured is taken first.
    const std::function<void(TFilterForm*)>& settings = Settings;
    TFilterClock::time_point& pressed = ok;
    SetMessagePumpHook(nullptr);
    f->ClearFilter();
    settings(f);
    pressed = TFilterClock::now();
    f->AApplyFilter->Execute();
    PostMessage(f->Handle(), WM_NULL, 0, 0);
  });
  MainForm->ASetFilter->Execute();
  TMainWindow::Paint();
  return std::chrono::duration<double>(TFilterClock::now() - ok).count();
}

// The process's CPU time in milliseconds: the case's own CPU column also counts setting the filter.
inline double FilterBenchCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A surname filter set on the open list, then "Снять фильтр" timed from the action to the painted
// whole list.
inline void MeasureFilterRemoval(benchmark::State& state) {
  const TBenchFilterWindow window;
  double removalCpuMs = 0;
  for (auto _ : state) {
    SecondsFromOk([](TFilterForm* f) {
      f->dxCheckEdit2->SetState(cbsChecked);
      f->LabeledEdit1->SetText(u"Ив");
      f->ComboBoxEx1->SetItemIndex(1);
    });
    const TFilterClock::time_point start = TFilterClock::now();
    const double startCpuMs = FilterBenchCpuMs();
    MainForm->ARemoveFilter->Execute();
    TMainWindow::Paint();
    removalCpuMs += FilterBenchCpuMs() - startCpuMs;
    state.SetIterationTime(std::chrono::duration<double>(TFilterClock::now() - start).count());
    if (MainForm->dxDBGrid1->GetAbsoluteCount() != kPeople) state.SkipWithError("not everybody came back");
  }
  state.counters["removal_cpu_ms"] = benchmark::Counter(removalCpuMs, benchmark::Counter::kAvgIterations);
}
