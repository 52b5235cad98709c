// A memory dataset of a million records behind a data source and a link of 30 buffers, as a grid
// shows it: scrolling, a walk over every record, Locate on one and on three fields, and a filter.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/data/DataLink.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/rtl/NumberText.h"

namespace {

// Times cursor moves, searches and filtering on a single dataset that the cases share, so position
// and filter state carry over from one to the next. Field values are computed from the record
// number, which lets each case know its expected outcome in advance. A case checks its result
// after the loop, outside the measured time.
constexpr int kRecords = 1000000;

// The million records and what shows them, made once for every case.
struct TMillion {
  // Declared first because the dataset and source are created with it as owner; the link, declared
  // last, is destroyed before them.
  TComponent owner{nullptr};
  TMemoryDataSet* data = new TMemoryDataSet(&owner);
  TDataSource* source = new TDataSource(&owner);
  TDataLink grid;

  TMillion() {
    static const char* const surnames[] = {"Иванов",  "Петров", "Сидоров", "Кузнецов",
                                           "Смирнов", "Попов",  "Волков"};
    data->AddFieldDef(u"ID", ftInteger);
    data->AddFieldDef(u"FSTNAME", ftWideString, 50);
    data->AddFieldDef(u"SECNAME", ftWideString, 50);
    data->AddFieldDef(u"AGE", ftInteger);
    std::vector<Variant> row(4);
    for (int i = 0; i < kRecords; ++i) {
      row[0] = i;
      // Surnames repeat every 7 records and suffixes every 1,000, so record 6999 is "Волков999",
      // "Имя15", aged 67.
      row[1] = S(surnames[i % 7]) + IntToStr(i % 1000);
      row[2] = S("Имя") + IntToStr(i % 97);
      row[3] = 18 + i % 50;
      data->AddRow(row);
    }
    // The source is tied on only after the rows are in, so filling the dataset does not involve
    // the link.
    source->SetDataSet(data);
    grid.SetBufferCount(30);
    grid.SetDataSource(source);
    data->Open();
  }
};

TMillion& Million() {
  // Built on the first call, which each case makes before its loop, so the filling is not timed.
  static TMillion million;
  return million;
}

void Check(benchmark::State& state, bool holds, const char* what) {
  if (!holds) state.SkipWithError(what);
}

void BM_ScrollAMillion(benchmark::State& state) {
  TMemoryDataSet* ds = Million().data;
  for (auto _ : state) {
    ds->Last();
    // Going back to the first record makes every pass end alike: 0 + 500000 - 250000 + 1000 =
    // 251000, which is also the ID there.
    ds->First();
    ds->MoveBy(500000);
    ds->MoveBy(-250000);
    for (int i = 0; i < 1000; ++i) ds->Next();
  }
  Check(state, ds->FieldByName(u"ID")->AsInteger() == 251000, "the moves ended on the wrong record");
}
BENCHMARK(BM_ScrollAMillion)->Unit(benchmark::kMillisecond);

void BM_WalkAMillion(benchmark::State& state) {
  TMemoryDataSet* ds = Million().data;
  int walked = 0;
  for (auto _ : state) {
    // Keeps the link from following each step, so the walk measures the dataset alone.
    ds->DisableControls();
    walked = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) ++walked;
    ds->EnableControls();
  }
  Check(state, walked == kRecords, "the walk missed records");
}
BENCHMARK(BM_WalkAMillion)->Unit(benchmark::kMillisecond);

void BM_LocateFindingNothing(benchmark::State& state) {
  TMemoryDataSet* ds = Million().data;
  bool found = true;
  // Suffixes stop at 999, so no surname starts with "иванов5000" and no early match can end the
  // search.
  for (auto _ : state) found = ds->Locate(u"FSTNAME", S("иванов5000"), {loCaseInsensitive, loPartialKey});
  Check(state, !found, "found a record that is not there");
}
BENCHMARK(BM_LocateFindingNothing)->Unit(benchmark::kMillisecond);

void BM_LocateOnThreeFields(benchmark::State& state) {
  TMemoryDataSet* ds = Million().data;
  bool found = false;
  for (auto _ : state) {
    // Each search starts with the cursor on the first record, not on the one found before.
    ds->First();
    // The first record that fits is ID 6999; "имя" matches its "Имя15" as a prefix with case
    // ignored.
    found = ds->Locate(u"FSTNAME;SECNAME;AGE", VarArrayOf({S("ВОЛКОВ999"), S("имя"), 67}),
                       {loCaseInsensitive, loPartialKey});
  }
  Check(state, found, "missed the record");
}
BENCHMARK(BM_LocateOnThreeFields)->Unit(benchmark::kMillisecond);

void BM_FilterAMillion(benchmark::State& state) {
  TMemoryDataSet* ds = Million().data;
  for (auto _ : state) {
    ds->SetFiltered(false);
    // Keeps about 3,570 records, such as ID 112: "Иванов112", aged 30.
    ds->SetFilter(S("(FSTNAME LIKE 'Иванов1%') AND (AGE BETWEEN 20 AND 30)"));
    ds->SetFiltered(true);
  }
  Check(state, ds->RecordCount() > 0 && ds->RecordCount() < kRecords, "the filter kept all or nothing");
  // The dataset is shared, so a filter left on would hide records from any case run afterwards.
  ds->SetFiltered(false);
}
BENCHMARK(BM_FilterAMillion)->Unit(benchmark::kMillisecond);

}  // namespace
