/*
 * Brings the program up, runs its message loop and takes it down. The display and resource checks
 * answer false after writing the reason to stderr, so a caller can stop before making windows.
 * Stop signals and start failures both end the message loop instead of the process, which lets
 * ProgramMain go on to close the database.
 */
#include "app/ProgramMain.h"

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/DataModule.h"
#include "app/FilterForm.h"
#include "app/Main.h"
#include "app/SpravForm.h"
#include "app/StartTimes.h"
#include "platform/ado/ADODB.h"
#include "platform/classes/FormResources.h"
#include "platform/display/Display.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/String.h"

namespace {

int g_exitCode = 0;
std::thread g_signalListener;

void SayError(const std::string& text) { std::fprintf(stderr, "trenvik: %s\n", text.c_str()); }

// getenv gives null for an unset variable; here unset and empty look alike, so callers can test
// the first character.
const char* EnvOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

bool StartProgramDisplay() {
  if (PreferredDisplayKind() == TDisplayKind::Headless) {
    if (*EnvOrEmpty("TRENVIK_HEADLESS")) return StartDisplay(TDisplayKind::Headless);
    SayError(
        "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (start the program on a desktop, or under "
        "xvfb-run)");
    return false;
  }
  if (StartDisplay(TDisplayKind::Sdl)) return true;
  const char* named = *EnvOrEmpty("DISPLAY") ? EnvOrEmpty("DISPLAY") : EnvOrEmpty("WAYLAND_DISPLAY");
  SayError(std::string("cannot open the display \"") + named + "\": " + LastDisplayError());
  return false;
}

void KeepLayoutIfTheDisplayGoes() {
  SetDisplayLostHandler([] {
    // The display can go before the main window exists or while it is being freed, when its grid
    // cannot be used.
    if (!MainForm || MainForm->ComponentState().Contains(csDestroying) || !MainForm->dxDBGrid1) return;
    try {
      MainForm->dxDBGrid1->SaveStoredLayout();
    } catch (const Exception&) {
      // The layout is lost, as at a close that cannot write it; the program still ends in order.
    }
  });
}

bool UseFormResourceFolder() {
  const String forms = IncludeTrailingPathDelimiter(ResourceDirectory()) + u"forms";
  if (!FileExists(IncludeTrailingPathDelimiter(forms) + u"TMainForm.dfm")) {
    SayError("the program's window layouts were not found in " + StringToUtf8(forms) +
             " (they belong in resources/forms beside the program; TRENVIK_RESOURCES names another folder)");
    return false;
  }
  // Switched only after the check, so a failure leaves the resource folder as it was.
  SetResourceDirectory(forms);
  return true;
}

void EndProgramOnStopSignals() {
  // Blocked in every thread (the threads made later inherit the mask); one thread takes them.
  sigset_t set = StopSignals();
  // Has to come before other threads start: one made earlier keeps its own mask, and a signal
  // delivered there would end the process at once.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  g_signalListener = std::thread([set] {
    int signal = 0;
    // Takes a single signal, after which the thread ends; the quit message is posted to the UI
    // thread, whose loop it has to end.
    sigwait(&set, &signal);
    PostThreadMessage(GetUiThreadId(), WM_QUIT, 0, 0);
  });
}

void ReportWritesPastFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

void StopListeningForStopSignals() {
  if (!g_signalListener.joinable()) return;
  // Wakes a listener still in sigwait, since join would otherwise wait for ever. The signal is
  // blocked, so it does not kill the process. Skipping the join would make the destructor of the
  // global thread object call std::terminate at exit.
  pthread_kill(g_signalListener.native_handle(), SIGTERM);
  g_signalListener.join();
}

void SayStartFailure(const String& Reason) { SayError(StringToUtf8(Reason)); }

void EndProgramWithError() {
  g_exitCode = 1;
  Application->Terminate();
}

int ProgramExitCode() { return g_exitCode; }

void ProgramMain() {
  CreateProgramWindows();
  Application->Run();
  CloseProgramData();
}

void CloseProgramData() {
  // The data module is null if start-up ended before creating it.
  if (DataModule2) DataModule2->ADOConnection1->Close();
}

void CreateProgramWindows() {
  Application->Initialize();
  Application->SetTitle(u"Trenvik");
  SetLoginDialogProc(&LoginDialogNotingTheAnswer);
  Application->CreateForm(MainForm);
  // MainForm is created before this pointer is set, while FilterForm and SpravForm come after it.
  // The assignment also precedes AfterConstruction, so code run from there can use the global.
  DataModule2 = new TDataModule2(Application);
  DataModule2->AfterConstruction();
  Application->CreateForm(FilterForm);
  Application->CreateForm(SpravForm);
}
