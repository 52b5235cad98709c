// The program as a user starts it: the executable itself, run in a child process with the
// environment a user might have. Each case ends by the program's own exit; one that never comes
// ends at the test binary's time limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

// The program started from the root folder under `environment` (an env(1) argument list), what it
// writes to stderr read through a pipe.
class TProgramRun {
 public:
  explicit TProgramRun(const std::string& environment) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string command = "exec env " + environment + " '" TRENVIK_PROGRAM "'";
    pid_ = fork();
    if (pid_ == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(fds[1], 2);
      close(fds[0]);
      close(fds[1]);
      if (chdir("/") != 0) _exit(127);
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    errors_ = fds[0];
  }
  ~TProgramRun() { End(); }
  TProgramRun(const TProgramRun&) = delete;
  TProgramRun& operator=(const TProgramRun&) = delete;

  // Reads stderr until it holds Text (true) or the program closed it (false).
  bool ReadUntil(const std::string& Text) {
    while (text_.find(Text) == std::string::npos)
      if (!ReadMore()) return false;
    return true;
  }
  pid_t Pid() const { return pid_; }
  void Signal(int Number) const {
    if (pid_ > 0) kill(pid_, Number);
  }
  // Reads the rest of stderr and waits for the program's end; its exit status, 128 + n when signal n
  // ended it.
  int End() {
    while (ReadMore()) {
    }
    if (errors_ >= 0) close(errors_);
    errors_ = -1;
    if (pid_ > 0) {
      int status = 0;
      if (waitpid(pid_, &status, 0) == pid_)
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      pid_ = -1;
    }
    return exitCode_;
  }
  const std::string& Errors() const { return text_; }

 private:
  bool ReadMore() {
    if (errors_ < 0) return false;
    char buffer[4096];
    const ssize_t n = read(errors_, buffer, sizeof buffer);
    if (n <= 0) return false;
    text_.append(buffer, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int errors_ = -1;
  int exitCode_ = -1;
  std::string text_;
};

// The desktop libraries' own leaks are not the program's.
const std::string kNoDesktop =
    "-u DISPLAY -u WAYLAND_DISPLAY -u TRENVIK_HEADLESS ASAN_OPTIONS=detect_leaks=0";

#if !defined(__SANITIZE_ADDRESS__)
// Whether the kernel gives huge pages only to the memory that asks for them, as glibc's heap
// setting does.
bool HugePagesOnRequest() {
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string text;
  std::getline(mode, text);
  return text.find("[madvise]") != std::string::npos;
}

// Whether a part of the process's heap asked for huge pages ("hg" among its flags in smaps).
bool HeapAsksForHugePages(pid_t Process) {
  std::ifstream maps("/proc/" + std::to_string(Process) + "/smaps");
  bool inHeap = false;
  for (std::string line; std::getline(maps, line);) {
    if (line.rfind("VmFlags:", 0) == 0) {
      if (inHeap && (line + ' ').find(" hg ") != std::string::npos) return true;
    } else if (line.find('-') < line.find(' ') && line.find(':') > line.find(' ')) {
      inHeap = line.ends_with("[heap]");  // a mapping's own line: "start-end perms offset ... name"
    }
  }
  return false;
}
#endif

}  // namespace

TEST(ProgramStart, ItSaysWhyItCannotStartAndEndsWithAnError) {
  struct Case {
    const char* what;
    std::string environment;
    const char* says;  // followed by the reason
  };
  const Case cases[] = {
      {"a display that cannot be opened", kNoDesktop + " DISPLAY=:987",
       "trenvik: cannot open the display \":987\": "},
      {"no display at all", kNoDesktop, "trenvik: no display: "},
      {"no resources where it looks", kNoDesktop + " TRENVIK_HEADLESS=1 TRENVIK_RESOURCES=/nonexistent",
       "trenvik: the program's window layouts were not found in /nonexistent/forms "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TProgramRun run(c.environment);
    EXPECT_EQ(run.End(), 1);
    // The message, with the reason after it.
    const auto at = run.Errors().find(c.says);
    EXPECT_NE(at, std::string::npos) << run.Errors();
    if (at != std::string::npos) {
      EXPECT_GT(run.Errors().find('\n', at), at + std::string(c.says).size());
    }
  }
}

TEST(ProgramStart, StartedFromAnotherFolderItFindsItsResourcesAndSigtermEndsIt) {
  // Headless with no database beside it: it says why on stderr, shows the connection error and
  // waits for the box to be closed; SIGTERM then ends it instead of killing it.
  TProgramRun run(kNoDesktop + " TRENVIK_HEADLESS=1");
  ASSERT_TRUE(run.ReadUntil("trenvik: cannot connect to the database: ")) << run.Errors();
  run.Signal(SIGTERM);
  EXPECT_EQ(run.End(), 1) << run.Errors();
  EXPECT_EQ(run.Errors().find("were not found"), std::string::npos) << run.Errors();
}

TEST(ProgramStart, StartedWithoutItsLauncherItsHeapIsOnHugePages) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
#else
  if (!HugePagesOnRequest()) GTEST_SKIP() << "this kernel gives huge pages to every heap or to none";
  // Started as `./trenvik` is, with no heap setting in its environment; it waits at the box saying
  // it cannot connect, its windows made.
  TProgramRun run("-u GLIBC_TUNABLES " + kNoDesktop + " TRENVIK_HEADLESS=1");
  ASSERT_TRUE(run.ReadUntil("trenvik: cannot connect to the database: ")) << run.Errors();
  EXPECT_TRUE(HeapAsksForHugePages(run.Pid()));
  run.Signal(SIGTERM);
  EXPECT_EQ(run.End(), 1) << run.Errors();
#endif
}
