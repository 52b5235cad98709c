// A table view's stored layout restored through its stored-properties protocol as a storage service
// walks it on a shown grid: columns made as stored children, each grouped or sorted, one at a time
// (target: a cost linear in the columns, 0.5 s for 1,000, the most a layout may make). A service that
// restores inside the view's update bracket has the grid laid out once at its end; one that does not
// has every change lay the whole view out anew, a cost that grows with the square of the columns.
#include <benchmark/benchmark.h>

#include <memory>

#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableView.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/NumberText.h"

namespace {

enum class TStoredLayoutKind { Grouped, Sorted };
enum class TRestoreBracket { InUpdateBracket, ColumnByColumn };

void RestoreStoredColumns(benchmark::State& state, TStoredLayoutKind Kind, TRestoreBracket Bracket) {
  const auto columns = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 800, 600);
    auto* grid = new TcxGrid(form.get());
    grid->SetParent(form.get());
    grid->SetBounds(0, 0, 780, 560);
    auto* view = new TcxGridTableView(form.get());
    grid->RootLevel()->AddLevel()->SetGridView(view);
    view->CreateColumn()->SetCaption(u"Surname");
    view->DataController()->SetRecordCount(3);
    form->Show();
    state.ResumeTiming();
    const bool bracketed = Bracket == TRestoreBracket::InUpdateBracket;
    if (bracketed) view->BeginUpdate();
    // The view holds one column already: a layout makes the rest.
    for (int i = 1; i < columns; ++i) {
      auto* stored = dynamic_cast<IcxStoredPropertiesObject*>(
          view->CreateStoredChild(u"Column" + IntToStr(i), view->GetItemClass()->ClassName()));
      if (!stored) {
        state.SkipWithError("column not made");
        return;
      }
      if (Kind == TStoredLayoutKind::Grouped)
        stored->SetStoredPropertyValue(u"GroupIndex", Variant(i));
      else
        stored->SetStoredPropertyValue(u"SortOrder", Variant(static_cast<int>(soAscending)));
    }
    if (bracketed) view->EndUpdate();
    Application->ProcessMessages();
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
}

// A service that restores inside the update bracket, and one that leaves the view unlocked.
const bool kStoredLayoutBenchmarksRegistered = [] {
  struct Case {
    const char* name;
    TStoredLayoutKind kind;
    TRestoreBracket bracket;
  };
  for (const Case& c : {Case{"BM_RestoreGroupedColumns", TStoredLayoutKind::Grouped, TRestoreBracket::InUpdateBracket},
                        Case{"BM_RestoreSortedColumns", TStoredLayoutKind::Sorted, TRestoreBracket::InUpdateBracket},
                        Case{"BM_RestoreGroupedColumnsUnlocked", TStoredLayoutKind::Grouped, TRestoreBracket::ColumnByColumn},
                        Case{"BM_RestoreSortedColumnsUnlocked", TStoredLayoutKind::Sorted, TRestoreBracket::ColumnByColumn}})
    benchmark::RegisterBenchmark(c.name, RestoreStoredColumns, c.kind, c.bracket)
        ->Arg(250)
        ->Arg(500)
        ->Arg(1000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  return true;
}();

}  // namespace
