// The workbook of the import's benches: 10,000 people and courses, written once by xlwt (the tests'
// writer) beside the database, as a user's office sends it; and the measure of its read into the
// staging rows, on whichever database the main window is (rows_per_s by the wall clock).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "app/DataModule.h"
#include "app/Main.h"
#include "app/TransferForm.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/String.h"

inline constexpr int kImportRows = 10000;
inline constexpr int kImportFirstRow = 4;  // the sheet's row of the first person, counted from 1

// A person and course a row, names and dates varied so that texts and dates are all read.
inline std::string ImportBookContent() {
  static const char* const kSurnames[] = {"Иванов", "Петрова", "Сидоров", "Кузнецова", "Смирнов"};
  static const char* const kNames[] = {"Пётр", "Анна", "Олег", "Мария", "Илья"};
  std::string cells = "[0, 5, \"Академия государственной службы\"]";
  for (int i = 0; i < kImportRows; ++i) {
    const std::string row = std::to_string(kImportFirstRow - 1 + i);
    const auto text = [&](int column, const std::string& value) {
      cells += ", [" + row + ", " + std::to_string(column) + ", \"" + value + "\"]";
    };
    text(0, std::string(kSurnames[i % 5]) + std::to_string(i));
    text(1, kNames[i % 5]);
    text(2, "Ильич");
    text(3, i % 2 ? "ж" : "м");
    cells += ", [" + row + ", 4, {\"date\": \"19" + std::to_string(50 + i % 50) + "-0" + std::to_string(1 + i % 9) +
             "-1" + std::to_string(i % 10) + "\", \"format\": \"DD.MM.YYYY\"}]";
    text(5, "инженер");
    text(6, "Администрация района");
    text(7, "курсы повышения квалификации");
    text(8, "Государственное управление");
    text(9, "01.02.2025");
  }
  return "{\"active\": 0, \"sheets\": [{\"name\": \"Лист1\", \"cells\": [" + cells + "]}]}";
}

// The path of the workbook Name, written from Content on first use.
inline String WrittenBook(const std::string& Name, const std::function<std::string()>& Content) {
  if (FILE* existing = std::fopen(Name.c_str(), "rb")) {
    std::fclose(existing);
  } else {
    const std::string content = Name + ".json";
    FILE* f = std::fopen(content.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + content);
    std::fputs(Content().c_str(), f);
    std::fclose(f);
    const std::string command =
        std::string("'") + TRENVIK_FIXTURE_PYTHON + "' '" + TRENVIK_BOOK_WRITER + "' '" + Name + "' '" + content + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot run " + command);
  }
  return IncludeTrailingPathDelimiter(GetCurrentDir()) + Utf8ToString(Name);
}

inline const String& ImportBook() {
  static const String path = WrittenBook("bench-import-" + std::to_string(kImportRows) + ".xls", ImportBookContent);
  return path;
}

// The import window's read of the workbook into the user's staging rows (earlier rows deleted, the
// rows and their dates sent, the staged grid opened); rows_per_s is the rows staged a second.
inline void MeasureImportReadIntoTheBuffer(benchmark::State& state) {
  const String& path = ImportBook();
  TransferForm = NewForm<TTransferForm>(MainForm);
  for (auto _ : state) {
    TransferForm->ReadWorkbook(path);
    state.PauseTiming();
    if (DataModule2->BUFFER->RecordCount() != kImportRows) state.SkipWithError("not every row was staged");
    state.ResumeTiming();
  }
  state.counters["staged"] = DataModule2->BUFFER->RecordCount();
  state.counters["rows_per_s"] = benchmark::Counter(kImportRows, benchmark::Counter::kIsIterationInvariantRate);
  delete TransferForm;
  TransferForm = nullptr;
}
