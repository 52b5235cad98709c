// The program's start as a user pays it, in a process of its own (bench_app_start): the windows made
// as the program's start makes them (the main window from its resources, the data module, the filter
// and reference windows), the login dialog answered with Enter, the start-up timer's opening of the
// list under the grid's stored layout, and every paint it asks for, the status bar's count among
// them. CPU time from the Enter to the painted "Всего записей - 1000000"; then "Обновить" and
// "Снять фильтр" on the started program. SQLite's scan of the list's columns runs in the same process
// (SqliteScanBench.cpp) as the floor. Then the rest of a user's session: sorts, a saved card and an
// import through "Прием данных", each case with the process's peak resident size so far.
// Built with TRENVIK_BENCH_SESSION_ON_SERVER (bench_app_start_server) the same session runs on the tests'
// PostgreSQL server of a million people, whose making is left out of the peak.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/DataModule.h"
#include "app/FilterForm.h"
#include "app/Main.h"
#include "app/ProgramMain.h"
#include "app/SpravForm.h"
#include "app/TrenvikForm.h"
#include "bench/app/FilterWindowBench.h"
#include "bench/app/ImportBook.h"
#ifdef TRENVIK_BENCH_SESSION_ON_SERVER
#include "bench/BenchServerPeople.h"
#endif
#include "platform/win/Backend.h"
#include "platform/win/Input.h"

void RegisterAppModules();

void RegisterAppStartBenchModules() { RegisterAppModules(); }

namespace {

String CountText() { return u"Всего записей - " + IntToStr(kPeople); }

// The working folder as an installation folder: the data-link file naming the demo database, the
// program's forms and resources.
void UseTheWorkingFolderAsInstallation() {
  SetScreenSize(1280, 1024);
  const String folder = IncludeTrailingPathDelimiter(GetCurrentDir());
#ifdef TRENVIK_BENCH_SESSION_ON_SERVER
  WriteDataLinkFile(folder + u"Trenvik.udl", BenchServerPeople(kPeople).ConnectionString);
#else
  WriteDataLinkFile(folder + u"Trenvik.udl",
                    u"Provider=SQLite;Data Source=" + folder + BenchPeopleDatabase(kPeople) + u";User ID=bench");
#endif
  SetProgramFolder(folder);
  const String forms = Utf8ToString(TRENVIK_APP_RESOURCES);
  SetResourceDirectory(forms);
  SetResourceFolder(ExtractFilePath(forms));
}

// The program's windows freed as at its end (the grid writes its layout to "edu.ini").
void EndTheProgramsWindows() {
  CloseProgramData();
  FreeAndNil(SpravForm);
  FreeAndNil(FilterForm);
  FreeAndNil(DataModule2);
  FreeAndNil(MainForm);
  Application->ProcessMessages();
}

// The program's windows made as its start makes them, the login dialog answered with Enter through
// the keyboard's path once it is up; answers the CPU time of that Enter.
double MakeTheProgramsWindowsAnsweringTheLogin() {
  double enterCpuMs = -1;
  SetMessagePumpHook([&enterCpuMs] {
    TCustomForm* login = Screen->ActiveForm();
    if (enterCpuMs >= 0 || !login || !login->Visible() || login->Caption() != u"Database Login") return;
    enterCpuMs = FilterBenchCpuMs();
    SimulateKeyPress(VK_RETURN);
  });
  CreateProgramWindows();
  SetMessagePumpHook(nullptr);
  return enterCpuMs;
}

// Shown as the message loop shows the main window; its start-up timer fires in its time and the
// messages are handled until the count stands in the status bar and nothing is left to paint.
void RunUntilTheCountIsPainted() {
  MainForm->Show();
  while (MainForm->StatusText(1) != CountText() && !Application->Terminated()) Application->HandleMessage();
  Application->ProcessMessages();
}

// Work done by the program's own windows in a child process, as the demo database is made, so that
// this process's heap stays as new as a starting program's; whether it ended well.
bool DoneInAChildProcess(void (*Work)()) {
  const pid_t child = fork();
  if (child == 0) {
    UseTheWorkingFolderAsInstallation();
    SetLoginDialogProc(nullptr);
    MainForm = NewForm<TMainForm>(nullptr);
    Work();
    _exit(0);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What a user's earlier session left in "edu.ini": the list sorted by surname and first name, the
// order its statement reads the rows in.
bool StoreTheLayoutOfAnEarlierSession() {
  return DoneInAChildProcess([] {
    MainForm->dxDBGrid1FSTNAME->SetSorted(csUp);
    MainForm->dxDBGrid1SECNAME->SetSorted(csUp);
    FreeAndNil(MainForm);
  });
}

#ifdef TRENVIK_BENCH_SESSION_ON_SERVER
// The kernel's peak resident size of the process starts again from its present size.
void ForgetThePeakResidentSize() {
  if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}
#endif

// The rows of the session's imports: a usual workbook, then one near a sheet's most.
constexpr int kSessionImportRows[] = {20000, 60000};

// The workbooks of the session's imports, written once over the child's own connection: its texts
// are not this process's memory.
bool WriteTheImportsWorkbook() {
  return DoneInAChildProcess([] {
    DataModule2 = new TDataModule2(nullptr);
    DataModule2->AfterConstruction();
    for (int rows : kSessionImportRows) KnownRowsBook(rows);
  });
}

// The CPU time the kernel spent for the process (new memory above all), in milliseconds.
double KernelCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_stime.tv_sec) * 1e3 + static_cast<double>(usage.ru_stime.tv_usec) / 1e3;
}

void CheckTheCount(benchmark::State& state) {
  if (MainForm->StatusText(1) != CountText() || MainForm->dxDBGrid1->GetAbsoluteCount() != kPeople)
    state.SkipWithError("the status bar does not count every person, or the list does not show them");
}

// The first round is the process's first start, which is what a user waits for; the later rounds
// start the program again in the same process, on the heap the previous one gave back. Its windows
// stay up after the last round for the cases below.
void BM_ProgramStartFromLoginToPaintedCount(benchmark::State& state) {
#ifdef TRENVIK_BENCH_SESSION_ON_SERVER
  if (!BenchServerPeople(kPeople).Server) {
    state.SkipWithError(("no PostgreSQL server: " + TPgTestServer::SkipReason()).c_str());
    return;
  }
  // The server's million was made in this process: its memory is given back and the peak starts
  // again from here, as a program's would.
  malloc_trim(0);
  ForgetThePeakResidentSize();
#endif
  if (!StoreTheLayoutOfAnEarlierSession() || !WriteTheImportsWorkbook()) {
    state.SkipWithError("the earlier session's layout or the import's workbook could not be written");
    return;
  }
  UseTheWorkingFolderAsInstallation();
  std::vector<double> roundsCpuMs;
  double firstRoundKernelCpuMs = -1;
  for (auto _ : state) {
    state.PauseTiming();
    if (MainForm) EndTheProgramsWindows();
    const double kernelBefore = KernelCpuMs();
    state.ResumeTiming();
    const double enterCpuMs = MakeTheProgramsWindowsAnsweringTheLogin();
    RunUntilTheCountIsPainted();
    roundsCpuMs.push_back(FilterBenchCpuMs() - enterCpuMs);
    if (firstRoundKernelCpuMs < 0) firstRoundKernelCpuMs = KernelCpuMs() - kernelBefore;
    if (enterCpuMs < 0) state.SkipWithError("no login dialog was shown");
    CheckTheCount(state);
    if (DataModule2->OPEOPLE_LIST->Sort().size() > 0) state.SkipWithError("the stored marks made a client sort");
  }
  state.counters["first_round_cpu_ms"] = roundsCpuMs.front();
  state.counters["best_later_round_cpu_ms"] =
      roundsCpuMs.size() > 1 ? *std::min_element(roundsCpuMs.begin() + 1, roundsCpuMs.end()) : 0;
  state.counters["first_round_kernel_cpu_ms"] = firstRoundKernelCpuMs;
  state.counters["peak_rss_MB"] = ResidentMB("VmHWM:");
}

// Whether the program started and lists everybody, for the cases after the start.
bool StartedProgram(benchmark::State& state) {
  if (MainForm && MainForm->dxDBGrid1->GetAbsoluteCount() == kPeople) return true;
  state.SkipWithError("run with BM_ProgramStartFromLoginToPaintedCount before it");
  return false;
}

// "Обновить" on the started program, to the painted list.
void BM_RefreshToPaintedList(benchmark::State& state) {
  if (!StartedProgram(state)) return;
  for (auto _ : state) {
    MainForm->ARefresh->Execute();
    Application->ProcessMessages();
    CheckTheCount(state);
  }
  state.counters["peak_rss_MB"] = ResidentMB("VmHWM:");
}

void BM_FilterRemovalToPaintedList(benchmark::State& state) {
  if (!StartedProgram(state)) return;
  MeasureFilterRemoval(state);
  state.counters["peak_rss_MB"] = ResidentMB("VmHWM:");
}

// Clicks on the surname header, as a user sorts the list by surname: its mark moves on (down, none,
// up again), the list is sorted, reloaded and painted; the process's peak resident size after them.
void BM_SurnameSortToPaintedList(benchmark::State& state) {
  if (!StartedProgram(state)) return;
  for (auto _ : state) {
    MainForm->dxDBGrid1ColumnClick(MainForm->dxDBGrid1, MainForm->dxDBGrid1FSTNAME);
    Application->ProcessMessages();
    CheckTheCount(state);
  }
  state.counters["peak_rss_MB"] = ResidentMB("VmHWM:");
}

// The card of the list's current person opened by its action, its position changed and saved by the
// card's own action, the card closed. Every second save puts the stored position back, so the shared
// demo database ends as it began. The peak resident size after the session's last step.
void BM_CardSavedFromTheList(benchmark::State& state) {
  if (!StartedProgram(state)) return;
  String stored;
  int saves = 0;
  for (auto _ : state) {
    ++saves;
    SetMessagePumpHook([&stored, &saves] {
      auto* card = dynamic_cast<TTrenvikForm*>(Screen->ActiveForm());
      if (!card || !card->Visible()) return;
      String& position = stored;
      const int save = saves;
      // Clearing the hook frees this closure: what it captured is taken first.
      SetMessagePumpHook(nullptr);
      TField* field = DataModule2->O_PEOPLE->FieldByName(u"DOLGNAME");
      if (save == 1) position = field->AsString();
      DataModule2->O_PEOPLE->Edit();
      field->SetAsString(save % 2 ? position + u" (заменено)" : position);
      card->PeoplePost->Execute();
      card->ACloseEduForm->Execute();
    });
    MainForm->AViewEdu->Execute();
    Application->ProcessMessages();
    if (TrenvikForm) state.SkipWithError("the card stayed open");
  }
  state.counters["peak_rss_MB"] = ResidentMB("VmHWM:");
}

// "Прием данных" as a user imports: the window shown over the list, the workbook of the database's
// first people read through it into the staging rows, "Импортировать", the window closed and the
// list read again, as the program does after an import. The courses stored are taken out after it.
void BM_ImportThroughTheWindowToTheListReadAgain(benchmark::State& state) {
  if (!StartedProgram(state)) return;
  const int rows = static_cast<int>(state.range(0));
  const String book = KnownRowsBook(rows);
  for (auto _ : state) {
    state.PauseTiming();
    TakeOutKnownRowsStored();
    state.ResumeTiming();
    int stored = -1;
    SetMessagePumpHook([&book, &stored] {
      auto* window = dynamic_cast<TTransferForm*>(Screen->ActiveForm());
      if (!window || !window->Visible()) return;
      const String& path = book;
      int& marked = stored;
      // Clearing the hook frees this closure: what it captured is taken first.
      SetMessagePumpHook(nullptr);
      window->ReadWorkbook(path);
      window->AAddDataExecute(window);
      marked = StagedRowsMarkedStored();
      window->AClose->Execute();
    });
    MainForm->Action1->Execute();
    Application->ProcessMessages();
    if (stored != rows) state.SkipWithError("not every row of the workbook was stored");
    CheckTheCount(state);
  }
  TakeOutKnownRowsStored();
  state.counters["peak_rss_MB"] = ResidentMB("VmHWM:");
}

}  // namespace

BENCHMARK(BM_ProgramStartFromLoginToPaintedCount)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefreshToPaintedList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilterRemovalToPaintedList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_SurnameSortToPaintedList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CardSavedFromTheList)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportThroughTheWindowToTheListReadAgain)
    ->Arg(kSessionImportRows[0])
    ->Arg(kSessionImportRows[1])
    ->Unit(benchmark::kMillisecond)->Iterations(1);
