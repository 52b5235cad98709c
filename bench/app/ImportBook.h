// The workbook of the import's benches: 10,000 people and courses, written once by xlwt (the tests'
// writer) beside the database, as a user's office sends it; and the measures of its read into the
// staging rows and of storing the rows of known people, on whichever database the main window is
// (rows_per_s by the wall clock).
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
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/NumberText.h"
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

// The end date of the known rows' courses, later than any the demo data holds, so that their
// records are new and can be taken out again.
inline TDateTime KnownRowsFinish() { return EncodeDate(2031, 2, 1); }

// The first Rows people of the database as the index holds them, each with a course whose
// institution, kind and place of work are names of the reference lists.
inline std::string KnownBookContent(int Rows) {
  TADOQuery q(nullptr);
  q.SetConnection(DataModule2->ADOConnection1);
  q.SQL()->SetText(u"select FSTNAME, SECNAME, LASTNAME, BIRTHDATE, DOLGNAME from O_PEOPLE where O_PEOPLEID <= " +
                   IntToStr(Rows) + u" order by O_PEOPLEID");
  q.Open();
  const auto quoted = [](const String& value) {
    std::string out = "\"";
    for (char c : StringToUtf8(value)) out += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    return out + "\"";
  };
  std::string cells = "[0, 5, \"Академия государственной службы\"]";
  for (int row = kImportFirstRow - 1; !q.Eof(); q.Next(), ++row) {
    const auto text = [&](int column, const String& value) {
      if (!value.empty()) cells += ", [" + std::to_string(row) + ", " + std::to_string(column) + ", " + quoted(value) + "]";
    };
    for (int column = 0; column < 3; ++column) text(column, q.Fields()->Fields(column)->AsString());
    text(3, u"мужской");
    TField* birth = q.Fields()->Fields(3);
    if (!birth->IsNull()) text(4, FormatDateTime(u"dd.mm.yyyy", birth->AsDateTime()));
    text(5, q.Fields()->Fields(4)->AsString());
    text(6, u"Правительство области");
    text(7, u"повышение квалификации");
    text(8, u"Государственное управление");
    text(9, FormatDateTime(u"dd.mm.yyyy", KnownRowsFinish()));
  }
  return "{\"active\": 0, \"sheets\": [{\"name\": \"Лист1\", \"cells\": [" + cells + "]}]}";
}

// The staging rows of the database's first Rows people as the known rows' workbook stages them, by one
// statement: a workbook's sheet holds at most 65,536 rows, the import's rows may be more.
inline void StageKnownRowsByStatement(int Rows) {
  TDbConnection& db = DataModule2->ADOConnection1->DbConnection();
  db.ExecuteDirect(u"delete from BUFFER where [USER] = :U", {{u"U", Variant(DataModule2->UserName)}});
  db.ExecuteDirect(
      u"insert into BUFFER (N, [USER], COLLAGE_NAME, FSTNAME, SECNAME, LASTNAME, SEX, BIRTHDATE, DOLGNAME, DEPNAME, "
      u"VIDEDUNAME, PROGNAME, DATEFINISH) select O_PEOPLEID + " +
          IntToStr(kImportFirstRow - 1) +
          u", :U, 'Академия государственной службы', FSTNAME, SECNAME, LASTNAME, 'мужской', BIRTHDATE, DOLGNAME, "
          u"'Правительство области', 'повышение квалификации', 'Государственное управление', :F from O_PEOPLE "
          u"where O_PEOPLEID <= :ROWS",
      {{u"U", Variant(DataModule2->UserName)}, {u"F", VarFromDateTime(KnownRowsFinish())}, {u"ROWS", Variant(Rows)}});
  DataModule2->BUFFER->Close();
  DataModule2->BUFFER->Open();
}

// The sizes of the rows staged by a statement, one run each (wall time): from a workbook's to
// beyond a sheet's.
inline void StagedByStatementSizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(60000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

// The courses an import of the known rows stored, taken out so that the database ends as it began.
inline void TakeOutKnownRowsStored() {
  DataModule2->ADOConnection1->DbConnection().ExecuteDirect(u"delete from O_EDU where DATEFINISH = :D",
                                                            {{u"D", VarFromDateTime(KnownRowsFinish())}});
}

// The staged rows the import marked stored.
inline int StagedRowsMarkedStored() {
  TADOQuery q(nullptr);
  q.SetConnection(DataModule2->ADOConnection1);
  q.SQL()->SetText(u"select count(*) from BUFFER where NOTE = 'OK'");
  q.Open();
  return q.Fields()->Fields(0)->AsInteger();
}

// The most people a workbook of the import holds: a sheet's 65,536 rows from the first person's on.
inline constexpr int kMostKnownRows = 65536 - kImportFirstRow + 1;

// The sizes at which "Импортировать" over a workbook of known people runs, without the windows and
// beside them (bench/app/program_import.py takes its floor at the same size): those the README
// quotes, the largest near what a sheet holds.
inline void KnownRowsBookSizes(benchmark::internal::Benchmark* b) {
  static_assert(60000 <= kMostKnownRows);
  b->Arg(kImportRows)->Arg(2 * kImportRows)->Arg(60000);
}

// The workbook of the database's first Rows people, written on first use.
inline String KnownRowsBook(int Rows) {
  return WrittenBook("bench-import-known-" + std::to_string(Rows) + ".xls", [Rows] { return KnownBookContent(Rows); });
}

// "Импортировать" over the staged rows of the database's first state.range(0) people, every name
// known: no dialog opens. The time runs from "Импортировать" to the last row marked; the rows are
// staged again (by Stage), and the records stored taken out, between the runs. rows_per_s is the rows
// stored a second and per_row the time a row, by the benchmark's clock (CPU, or the wall with
// UseRealTime).
inline void MeasureImportOfKnownRows(benchmark::State& state, const std::function<void(int)>& Stage) {
  const int rows = static_cast<int>(state.range(0));
  TransferForm = NewForm<TTransferForm>(MainForm);
  int ok = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TakeOutKnownRowsStored();
    Stage(rows);
    DataModule2->BUFFER->First();
    state.ResumeTiming();
    TransferForm->AAddDataExecute(TransferForm);
    state.PauseTiming();
    ok = StagedRowsMarkedStored();
    if (ok != rows) state.SkipWithError("not every row was stored");
    state.ResumeTiming();
  }
  state.counters["stored"] = ok;
  state.counters["per_row"] = benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
  state.counters["rows_per_s"] = benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate);
  TakeOutKnownRowsStored();
  delete TransferForm;
  TransferForm = nullptr;
}

// The same with the rows read from the known rows' workbook, as the user stages them.
inline void MeasureImportOfKnownRows(benchmark::State& state) {
  MeasureImportOfKnownRows(state, [](int Rows) { TransferForm->ReadWorkbook(KnownRowsBook(Rows)); });
}
