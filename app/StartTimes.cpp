/*
 * Writes CPU-time marks to stderr around the login dialog and at the application's first idle
 * moment afterwards. The time kept when the login is answered is later subtracted from the painted
 * list's, so the login must come first for that difference to appear. Unless the environment
 * variable is set, the dialog just runs and nothing is written.
 */
#include "app/StartTimes.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Main.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"

namespace {

bool StartTimesWanted() { return std::getenv("TRENVIK_START_TIMES") != nullptr; }

// Counts processor time, not elapsed time, so waiting for the user to type hardly adds to it.
double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Negative until a login is noted; NotePaintedList then omits the difference.
double g_loginAnsweredCpuMs = -1;

void NotePaintedList() {
  const double now = ProcessCpuMs();
  const std::string status = MainForm ? StringToUtf8(MainForm->StatusText(1)) : std::string();
  std::fprintf(stderr, "trenvik: start: the list painted (\"%s\") at %.0f ms CPU", status.c_str(), now);
  if (g_loginAnsweredCpuMs >= 0) std::fprintf(stderr, ", %.0f ms CPU after the login", now - g_loginAnsweredCpuMs);
  std::fputc('\n', stderr);
}

}  // namespace

bool LoginDialogNotingTheAnswer(const String& DatabaseName, String& UserName, String& Password) {
  if (StartTimesWanted()) std::fprintf(stderr, "trenvik: start: the login asked at %.0f ms CPU\n", ProcessCpuMs());
  const bool answered = LoginDialog(DatabaseName, UserName, Password);
  if (StartTimesWanted()) {
    g_loginAnsweredCpuMs = ProcessCpuMs();
    std::fprintf(stderr, "trenvik: start: the login answered at %.0f ms CPU\n", g_loginAnsweredCpuMs);
  }
  return answered;
}

void NoteTheListWhenPainted() {
  if (!StartTimesWanted() || !MainForm) return;
  // Lives with the main window and answers once.
  auto* idle = new TApplicationEvents(MainForm);
  idle->OnIdle = [idle](TObject*, bool&) {
    NotePaintedList();
    idle->OnIdle = nullptr;  // frees this closure: nothing of it is used after
  };
}
