// The filter window over the million people: from OK in the window to the painted list for a
// territory keeping about a tenth of them and for a surname prefix, and removing the filter back to
// the painted whole list. OK is pressed from inside the window's modal loop; the time runs from
// there to the paint after the loop.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/FilterForm.h"
#include "bench/app/FilterWindowBench.h"
#include "bench/app/MainWindowBench.h"
#include "dx/dbgrid/dxDBTL.h"
#include "dx/editors/dxCheckEdit.h"

namespace {

int FilterBenchScalar(const std::string& Sql) {
  TADOQuery q(nullptr);
  q.SetConnection(DataModule2->ADOConnection1);
  q.SQL()->SetText(Utf8ToString(Sql));
  q.Open();
  return q.Fields()->Fields(0)->AsInteger();
}

// The first-level node whose subtree holds the share of the people nearest a tenth.
int NodeKeepingATenth(int& Kept) {
  TADOQuery nodes(nullptr);
  nodes.SetConnection(DataModule2->ADOConnection1);
  nodes.SQL()->SetText(u"select M_RAYON_DEPID from M_RAYON_DEP where PARENT_ID = 1");
  nodes.Open();
  int best = 0;
  Kept = 0;
  for (; !nodes.Eof(); nodes.Next()) {
    const int id = nodes.Fields()->Fields(0)->AsInteger();
    const int count = FilterBenchScalar(
        "with recursive sub(id) as (select " + std::to_string(id) +
        " union all select M_RAYON_DEPID from M_RAYON_DEP join sub on PARENT_ID = sub.id) "
        "select count(*) from O_PEOPLE where M_RAYON_DEPID in (select id from sub)");
    if (std::abs(count - kPeople / 10) < std::abs(Kept - kPeople / 10)) {
      best = id;
      Kept = count;
    }
  }
  return best;
}

void BM_TerritoryFilterFromOkToPaintedList(benchmark::State& state) {
  Window().EnsureOpen();
  const TBenchFilterWindow window;
  int kept = 0;
  const int node = NodeKeepingATenth(kept);
  for (auto _ : state) {
    state.SetIterationTime(SecondsFromOk([node](TFilterForm* f) {
      f->dxCheckEdit1->SetState(cbsChecked);
      TdxTreeListNode* chosen = f->DBTreeList->FindNodeByKey(Variant(node));
      f->DBTreeList->ClearSelection();
      f->DBTreeList->SetFocusedNode(chosen, 0, true);
      f->DBTreeList->SetNodeSelected(chosen, true);
    }));
    if (DataModule2->OPEOPLE_LIST->RecordCount() != kept) state.SkipWithError("the list is not the subtree's");
  }
  state.counters["listed"] = kept;
  MainForm->ARemoveFilter->Execute();
}

void BM_SurnamePrefixFilterFromOkToPaintedList(benchmark::State& state) {
  Window().EnsureOpen();
  const TBenchFilterWindow window;
  for (auto _ : state) {
    state.SetIterationTime(SecondsFromOk([](TFilterForm* f) {
      f->dxCheckEdit2->SetState(cbsChecked);
      f->LabeledEdit1->SetText(u"Ив");
      f->ComboBoxEx1->SetItemIndex(1);  // "начинается с "
    }));
    if (!MainForm->ARemoveFilter->Enabled()) state.SkipWithError("no filter set");
  }
  state.counters["listed"] = DataModule2->OPEOPLE_LIST->RecordCount();
  MainForm->ARemoveFilter->Execute();
}

void BM_RemovingTheFilterToPaintedList(benchmark::State& state) {
  Window().EnsureOpen();
  MeasureFilterRemoval(state);
}

}  // namespace

BENCHMARK(BM_TerritoryFilterFromOkToPaintedList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_SurnamePrefixFilterFromOkToPaintedList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_RemovingTheFilterToPaintedList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
