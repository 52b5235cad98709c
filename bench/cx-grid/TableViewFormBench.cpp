// A DB table view over the people list of a million persons in a grid filling a shown form (headless
// screen), driven as the user drives it: opened to the painted view; a header click sorting by
// surname; Page Down at the top, the middle and the end; two headers dropped into the group-by box;
// every group expanded; an incremental search. Each step runs to the repaint of the site.
#include <benchmark/benchmark.h>

#include "bench/cx-grid/PeopleGridForm.h"
#include "cx/grid/cxGridRows.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Input.h"

namespace {

const int kPeople = BenchPeopleCount(1000000);

// The virtual clock comes first and goes last: the form's timers never see the real one.
struct TVirtualClockFirst {
  VirtualClockScope clock;
};

struct TTableViewForm : TVirtualClockFirst, TPeopleGridForm {
  TTableViewForm() : TPeopleGridForm(kPeople) {
    list->AfterOpen = [this](TDataSet*) { ++opens; };
    view->OptionsBehavior()->SetIncSearch(true);
  }

  POINT ScreenPoint(POINT AClient) { return view->Site()->ClientToScreen(AClient); }
  static POINT Middle(const RECT& R) { return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }
  RECT HeaderBounds(const char16_t* AFieldName) { return HeaderCell(AFieldName)->Bounds; }

  // A click of its own, a second after the last one (never the second half of a double click).
  void Click(POINT AClient) {
    clock->Advance(1000);
    SimulateClick(TSimButton::Left, ScreenPoint(AClient));
    Paint();
  }
  // Pressed at AFrom, moved there in a few steps and released, painting as the loop does.
  void Drag(POINT AFrom, POINT ATo) {
    clock->Advance(1000);
    SimulateMouseDown(TSimButton::Left, ScreenPoint(AFrom));
    Application->ProcessMessages();
    for (int step = 1; step <= 4; ++step) {
      SimulateMouseMove(
          ScreenPoint(POINT{AFrom.x + (ATo.x - AFrom.x) * step / 4, AFrom.y + (ATo.y - AFrom.y) * step / 4}));
      Application->ProcessMessages();
    }
    SimulateMouseUp(TSimButton::Left, ScreenPoint(ATo));
    Paint();
  }
  void Key(UINT AKey) {
    SimulateKeyPress(AKey);
    Paint();
  }
  // Back to the list's own order, ungrouped, with the focus on the first record's surname.
  void Reset() {
    view->BeginUpdate();
    for (int i = 0; i < view->ColumnCount(); ++i) {
      view->Columns(i)->SetGroupIndex(-1);
      view->Columns(i)->SetVisible(true);
    }
    view->DataController()->ClearSorting(false);
    view->EndUpdate();
    Controller()->SetFocusedItem(Column(u"FSTNAME"));
    view->Site()->SetFocus();
    StartSearchAtTheTop();
  }
  // No search running, the first record focused.
  void StartSearchAtTheTop() {
    Controller()->CancelIncSearching();
    Controller()->FocusRecord(0);
    Paint();
  }

  int opens = 0;
};

// Never freed at exit: its form would be destroyed by the exit handlers after the modules are gone.
TTableViewForm*& Current() {
  static TTableViewForm* form = nullptr;
  return form;
}
TTableViewForm& Shown() {
  if (!Current()) Current() = new TTableViewForm;
  Current()->Reset();
  return *Current();
}

void BM_OpenToThePaintedView(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    delete Current();
    Current() = nullptr;
    state.ResumeTiming();
    Current() = new TTableViewForm;
  }
  state.counters["peak_rss_MB"] = ResidentMB("VmHWM:");
  if (Current()->view->ViewData()->RecordCount() != kPeople) state.SkipWithError("the records do not match the rows");
}

// Alternately descending and ascending; the data controller sorts the loaded records.
void BM_HeaderClickSortsBySurname(benchmark::State& state) {
  TTableViewForm& f = Shown();
  const int opens = f.opens;
  f.Click(TTableViewForm::Middle(f.HeaderBounds(u"FSTNAME")));
  for (auto _ : state) f.Click(TTableViewForm::Middle(f.HeaderBounds(u"FSTNAME")));
  if (f.Column(u"FSTNAME")->SortOrder() == soNone) state.SkipWithError("the click did not sort");
  if (f.opens != opens) state.SkipWithError("the list was opened again");
}

// Page Down with the focus on the last shown row, the top at ATop (-1 the middle, -2 a page and a
// half before the end): it scrolls a page.
void PageDown(benchmark::State& state, int ATop) {
  TTableViewForm& f = Shown();
  const int rows = f.view->ViewData()->RecordCount();
  const int page = f.ViewInfo()->RecordsViewInfo()->VisibleCount();
  const int top = ATop == -1 ? rows / 2 : ATop == -2 ? rows - page * 3 / 2 : ATop;
  int focused = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.Controller()->SetTopRecordIndex(top);
    f.Controller()->FocusRecord(top + page - 1);
    f.Paint();
    state.ResumeTiming();
    f.Key(VK_NEXT);
    focused = f.Controller()->FocusedRecordIndex();
  }
  state.counters["page"] = page;
  if (focused <= top + page - 1 || f.Controller()->TopRecordIndex() <= top) state.SkipWithError("Page Down did not scroll");
}
void BM_PageDownAtTheTop(benchmark::State& state) { PageDown(state, 0); }
void BM_PageDownInTheMiddle(benchmark::State& state) { PageDown(state, -1); }
void BM_PageDownAtTheEnd(benchmark::State& state) { PageDown(state, -2); }

// The department's and then the patronymic's header dropped into the group-by box.
void GroupByDragging(TTableViewForm& f) {
  const RECT box = f.ViewInfo()->GroupByBoxViewInfo()->Bounds;
  const RECT department = f.HeaderBounds(u"M_RAYON_DEPID");
  f.Drag(POINT{department.left + 10, TTableViewForm::Middle(department).y},
         POINT{box.left + 40, TTableViewForm::Middle(box).y});
  const RECT first = f.ViewInfo()->GroupByBoxViewInfo()->Items(0)->Bounds;
  const RECT patronymic = f.HeaderBounds(u"LASTNAME");
  f.Drag(POINT{patronymic.left + 10, TTableViewForm::Middle(patronymic).y},
         POINT{first.right + 60, TTableViewForm::Middle(first).y + 8});
}
bool GroupedByTwo(TTableViewForm& f) {
  return f.Column(u"M_RAYON_DEPID")->GroupIndex() == 0 && f.Column(u"LASTNAME")->GroupIndex() == 1 &&
         !f.view->ViewData()->Records(0)->IsData();
}

void BM_TwoHeadersDroppedIntoTheGroupByBox(benchmark::State& state) {
  TTableViewForm& f = Shown();
  for (auto _ : state) {
    state.PauseTiming();
    f.Reset();
    state.ResumeTiming();
    GroupByDragging(f);
  }
  state.counters["rows"] = f.view->ViewData()->RecordCount();
  if (!GroupedByTwo(f)) state.SkipWithError("the drops did not group");
}

void BM_ExpandEveryGroupAndRepaint(benchmark::State& state) {
  TTableViewForm& f = Shown();
  GroupByDragging(f);
  for (auto _ : state) {
    state.PauseTiming();
    f.view->ViewData()->Collapse(true);
    f.Paint();
    state.ResumeTiming();
    f.view->ViewData()->Expand(true);
    f.Paint();
  }
  state.counters["rows"] = f.view->ViewData()->RecordCount();
  if (!GroupedByTwo(f) || f.view->ViewData()->RecordCount() <= kPeople) state.SkipWithError("not every group opened");
}

// Seven keystrokes finding "Кузнецов" in the list sorted by surname, then one that no surname
// continues with, which scans every record; the time is per keystroke.
void BM_IncrementalSearchKeystroke(benchmark::State& state) {
  TTableViewForm& f = Shown();
  const String found = u"Кузнецо";
  const String miss = u"ъ";
  bool foundIt = true, missed = true;
  for (auto _ : state) {
    state.PauseTiming();
    f.StartSearchAtTheTop();
    state.ResumeTiming();
    for (Char c : found) {
      SimulateText(String(1, c));
      f.Paint();
    }
    foundIt = foundIt && f.Controller()->IncSearchingText() == found;
    SimulateText(miss);
    f.Paint();
    missed = missed && f.Controller()->IncSearchingText() == found;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(found.size() + miss.size()));
  if (!foundIt) state.SkipWithError("the surname was not found");
  if (!missed) state.SkipWithError("the miss changed the search");
}

// The search alone for the miss: from the first record through every other one.
void BM_IncrementalSearchMiss(benchmark::State& state) {
  TTableViewForm& f = Shown();
  int focused = -1;
  for (auto _ : state) {
    state.PauseTiming();
    f.StartSearchAtTheTop();
    state.ResumeTiming();
    SimulateText(u"ъ");
    f.Paint();
    focused = f.Controller()->FocusedRecordIndex();
  }
  if (f.Controller()->IsIncSearching() || focused != 0) state.SkipWithError("the miss found a record");
}

}  // namespace

// The dataset may fetch on threads of its own: the CPU time is the whole process's.
BENCHMARK(BM_OpenToThePaintedView)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime();
BENCHMARK(BM_HeaderClickSortsBySurname)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_PageDownAtTheTop)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PageDownInTheMiddle)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PageDownAtTheEnd)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TwoHeadersDroppedIntoTheGroupByBox)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExpandEveryGroupAndRepaint)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_IncrementalSearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_IncrementalSearchMiss)->Unit(benchmark::kMillisecond)->Iterations(1);
