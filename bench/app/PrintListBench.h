// "Сформировать список" of the print window over every person, for the benchmarks on either
// database: the user's print rows naming everybody, the window made as the main window's action
// makes it, and its button timed to the painted grid; beside it the floor, the same rows read by
// one plain statement.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "app/DataModule.h"
#include "app/Main.h"
#include "app/PrintForm.h"
#include "app/ScratchStatements.h"
#include "bench/app/MainWindowBench.h"
#include "platform/rtl/ScopeExit.h"

// The user's print rows naming every person while it lives, as the main window's action leaves them
// for the whole list. One statement writes them (the action's own row-by-row cost is
// BM_PrintPreparationForAHundredThousandListed's); they are removed at the end, since the demo
// database is shared with the other benches.
struct TBenchPrintRows {
  TBenchPrintRows() {
    Clear();
    ScratchExecute(u"insert into O_FILTER ([USER], O_PEOPLEID) select :USER_NAME, O_PEOPLEID from O_PEOPLE",
                   {{u"USER_NAME", Variant(DataModule2->UserName)}});
  }
  ~TBenchPrintRows() { Clear(); }
  TBenchPrintRows(const TBenchPrintRows&) = delete;
  TBenchPrintRows& operator=(const TBenchPrintRows&) = delete;

 private:
  static void Clear() {
    ScratchExecute(u"delete from O_FILTER where [USER] = :USER_NAME", {{u"USER_NAME", Variant(DataModule2->UserName)}});
  }
};

// The floor: the user's rows with the columns the print list fills (its place's long name standing
// for the place texts), in the list's order, by one plain statement without DISTINCT. Written so
// that both databases run it as it is.
inline std::string PlainReadOfThePrintListRows() {
  return "SELECT p.o_peopleid, p.fstname, p.secname, p.lastname, p.birthdate, p.age, p.dolgname, k.name, s.name, "
         "d.m_rayon_depid, d.longname FROM o_filter f JOIN o_people p ON p.o_peopleid = f.o_peopleid "
         "LEFT JOIN m_kat k ON k.m_katid = p.m_katid LEFT JOIN m_sex s ON s.m_sexid = p.m_sexid "
         "LEFT JOIN m_rayon_dep d ON d.m_rayon_depid = p.m_rayon_depid WHERE f.\"user\" = '" +
         StringToUtf8(DataModule2->UserName) +
         "' ORDER BY p.fstname NULLS FIRST, p.secname NULLS FIRST, p.lastname NULLS FIRST, p.o_peopleid";
}

// The print window shown over the main window's open list; each run "Сформировать список" clicked
// and the print grid painted.
inline void MeasurePrintListFormed(benchmark::State& state) {
  const TBenchPrintRows rows;
  PrintForm = NewForm<TPrintForm>(MainForm);
  const TScopeExit closed([] {
    DataModule2->PrintList->Close();
    FreeAndNil(PrintForm);
  });
  PrintForm->Show();
  Application->ProcessMessages();
  for (auto _ : state) {
    PrintForm->ToolButton3->Click();
    UpdateWindow(PrintForm->dxDBGridPrintList->Handle());
  }
  const int listed = DataModule2->PrintList->RecordCount();
  state.counters["listed"] = listed;
  if (listed != kPeople) state.SkipWithError("not everybody is in the print list");
}
