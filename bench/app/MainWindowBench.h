// The main window over the demo database of a million people, made once for the app benches: read
// from its form with the data module on the headless screen, "edu.ini" and the data-link file in
// the working folder (beside the SQLite database, or naming the server's).
#pragma once

#include "app/AppPaths.h"
#include "app/DataModule.h"
#include "app/Main.h"
#include "bench/BenchPeople.h"
#include "platform/ado/DataLinkFile.h"
#include "platform/classes/FormResources.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/FileUtils.h"
#include "platform/win/Metrics.h"
#include "platform/win/Windows.h"

// A smaller list under TRENVIK_BENCH_PEOPLE, for an instruction count under callgrind.
inline const int kPeople = BenchPeopleCount(1000000);

struct TMainWindow {
  // The windows on the database DataLink names (the data-link file's text).
  explicit TMainWindow(const String& DataLink) {
    SetScreenSize(1280, 1024);
    const String folder = IncludeTrailingPathDelimiter(GetCurrentDir());
    WriteDataLinkFile(folder + u"Trenvik.udl", DataLink);
    SetProgramFolder(folder);
    const String forms = Utf8ToString(TRENVIK_APP_RESOURCES);
    SetResourceDirectory(forms);
    SetResourceFolder(ExtractFilePath(forms));  // the header's sort arrows
    SetLoginDialogProc(nullptr);
    MainForm = NewForm<TMainForm>(nullptr);
    DataModule2 = new TDataModule2(nullptr);
    DataModule2->AfterConstruction();
    MainForm->Show();
    Application->ProcessMessages();
  }
  // The list as the start-up timer opens it.
  void OpenList() {
    MainForm->Timer1->OnTimer(MainForm->Timer1);
    Paint();
  }
  void EnsureOpen() {
    if (!DataModule2->OPEOPLE_LIST->Active() || MainForm->dxDBGrid1->GetAbsoluteCount() != kPeople) OpenList();
  }
  static void Paint() { UpdateWindow(MainForm->dxDBGrid1->Handle()); }
};

// The window on the SQLite demo file.
inline TMainWindow& Window() {
  static TMainWindow window(u"Provider=SQLite;Data Source=" + IncludeTrailingPathDelimiter(GetCurrentDir()) +
                            BenchPeopleDatabase(kPeople) + u";User ID=bench");
  return window;
}
