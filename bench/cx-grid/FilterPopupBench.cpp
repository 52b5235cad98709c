// The column filter pop-up of the surname column over the people list of a million persons, in a
// grid filling a shown form: dropped down from the header's filter button (the column's distinct
// values read, sorted and listed, the window shown and painted), and a surname chosen in it with
// the view repainted.
#include <benchmark/benchmark.h>

#include "bench/cx-grid/PeopleGridForm.h"
#include "cx/grid/cxGridFilterPopup.h"

namespace {

struct TPopupFixture : TPeopleGridForm {
  TPopupFixture() : TPeopleGridForm(BenchPeopleCount(1000000)) {}
  TcxGridFilterPopup* Popup() { return Controller()->FilterPopup(); }
  TcxGridColumnHeaderFilterButtonViewInfo* SurnameButton() { return HeaderCell(u"FSTNAME")->FilterButton(); }
  // Shown without its own loop: the bench closes it.
  void DropDown() {
    TcxGridFilterPopup* popup = Popup();
    popup->SetOwnLoop(false);
    popup->Popup(SurnameButton());
    UpdateWindow(popup->Handle());
  }
};

TPopupFixture& Million() {
  // Never freed: its form would be destroyed by the exit handlers after the modules are gone.
  static TPopupFixture& fixture = *new TPopupFixture;
  return fixture;
}

void BM_SurnameFilterPopupOpened(benchmark::State& state) {
  TPopupFixture& f = Million();
  int entries = 0;
  bool shown = true;
  for (auto _ : state) {
    f.DropDown();
    entries = f.Popup()->Texts()->Count();
    shown = shown && f.Popup()->IsPopupShown();
    state.PauseTiming();
    f.Popup()->ClosePopup();
    f.Paint();
    state.ResumeTiming();
  }
  state.counters["entries"] = entries;
  // The demo data has a few hundred surnames.
  if (entries < 100) state.SkipWithError("the list lacks the surnames");
  if (!shown) state.SkipWithError("the list was not shown");
}

void BM_SurnameChosenAndRepainted(benchmark::State& state) {
  TPopupFixture& f = Million();
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.DropDown();
    TcxGridFilterPopup* popup = f.Popup();
    // A surname from the middle of the list.
    const int choice = popup->ValueList()->Count() / 2;
    state.ResumeTiming();
    popup->ApplyChoice(choice);
    f.Paint();
    state.PauseTiming();
    rows = f.view->ViewData()->RecordCount();
    f.view->DataController()->Filter()->Clear();
    f.Paint();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  if (rows == 0 || rows >= BenchPeopleCount(1000000)) state.SkipWithError("the choice did not filter");
}

}  // namespace

BENCHMARK(BM_SurnameFilterPopupOpened)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SurnameChosenAndRepainted)->Unit(benchmark::kMillisecond)->Iterations(3);
