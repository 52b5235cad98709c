// The import's read of a 10,000-row workbook: the reader alone (opening the file and every cell the
// import asks for, as displayed text), and the import window's read into the staging rows of the
// million-people database; then 10,000 staged rows of known people and known names matched and
// stored. The workbooks are written once by xlwt (the tests' writer) beside the database.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "app/TransferForm.h"
#include "bench/app/ImportBook.h"
#include "bench/app/MainWindowBench.h"
#include "platform/office/Spreadsheet.h"
#include "platform/rtl/NumberText.h"

namespace {

void BM_ReadingTheWorkbooksCellsAsText(benchmark::State& state) {
  const String& path = ImportBook();
  size_t characters = 0;
  for (auto _ : state) {
    XlsSpreadsheet excel;
    const std::unique_ptr<SpreadsheetWorkbook> book = excel.Open(path);
    characters = book->FirstSheetText(u"F1").size();
    for (int row = kImportFirstRow; row < kImportFirstRow + kImportRows + 1; ++row)
      for (char16_t column = u'A'; column <= u'J'; ++column)
        characters += book->ActiveSheetText(String(1, column) + IntToStr(row)).size();
    benchmark::DoNotOptimize(characters);
  }
  if (characters < size_t(kImportRows) * 100) state.SkipWithError("the rows were not read");
}

// The list open, as the user meets the import window (else its first progress paint runs the
// start-up timer's open of the whole list on the clock).
void BM_ImportReadIntoTheBuffer(benchmark::State& state) {
  Window().EnsureOpen();
  MeasureImportReadIntoTheBuffer(state);
}

// Every name known: no dialog opens (ImportBook.h). At two sizes, so that the time per row shows
// whether a row costs more the more rows were staged and stored before it.
void BM_ImportKnownRowsMatchedAndStored(benchmark::State& state) {
  Window();
  MeasureImportOfKnownRows(state);
}

// The same rows staged by a statement, at sizes up to beyond a sheet's: a row costs the same whatever the
// rows staged with it.
void BM_ImportKnownRowsStagedByStatement(benchmark::State& state) {
  Window();
  MeasureImportOfKnownRows(state, StageKnownRowsByStatement);
}

}  // namespace

BENCHMARK(BM_ReadingTheWorkbooksCellsAsText)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportReadIntoTheBuffer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ImportKnownRowsMatchedAndStored)
    ->Arg(2000)
    ->Apply(KnownRowsBookSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_ImportKnownRowsStagedByStatement)->Apply(StagedByStatementSizes);
