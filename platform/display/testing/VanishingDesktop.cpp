/*
 * Runs the current test a second time, as a child process on a private X server, and kills that
 * server under it to see how the program ends. The child learns its role from environment
 * variables and calls DesktopReady, which sends one byte through an inherited pipe. On that byte,
 * or when the pipe closes without it, the parent kills the server, waits for the child and
 * collects its exit code, output and errors.
 */
#include "platform/display/testing/VanishingDesktop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr const char* kVanishingChildVariable = "TRENVIK_VANISHING_DESKTOP_CHILD";
constexpr const char* kReadyVariable = "TRENVIK_VANISHING_DESKTOP_READY_FD";

std::string WholeFile(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A line read from Fd up to its end of line; empty when the writer closed it first.
std::string ReadLineFrom(int Fd) {
  std::string line;
  char c = 0;
  while (read(Fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

// A child ended by a signal gets 128 plus its number, as in a shell: an abort, signal 6, gives
// 134.
int ExitCodeOf(int WaitStatus) {
  return WIFEXITED(WaitStatus) ? WEXITSTATUS(WaitStatus) : 128 + WTERMSIG(WaitStatus);
}

// The private server, started with -displayfd so that it picks a free display and names it.
class TPrivateXServer {
 public:
  TPrivateXServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    // The parent's copy of the write end must go first, or the read below would never end if the
    // server died without naming a display.
    close(fds[1]);
    const std::string number = pid_ > 0 ? ReadLineFrom(fds[0]) : std::string();
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~TPrivateXServer() { Kill(); }
  TPrivateXServer(const TPrivateXServer&) = delete;
  TPrivateXServer& operator=(const TPrivateXServer&) = delete;

  const std::string& DisplayName() const { return display_; }
  // Waits until the server is really gone and reaps it. Resetting pid_ lets the destructor call
  // this again without harm.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace

bool OnVanishingDesktop() { return std::getenv(kVanishingChildVariable) != nullptr; }

bool PrivateXServerInstalled() { return std::system("command -v Xvfb > /dev/null 2>&1") == 0; }

void DesktopReady() {
  // In an ordinary run the variable is not set and nothing happens.
  const char* fd = std::getenv(kReadyVariable);
  if (!fd) return;
  const int ready = std::atoi(fd);
  (void)!write(ready, "r", 1);
  close(ready);
}

TDesktopGoneEnd RunTestAndTakeTheDesktopAway(const std::vector<std::pair<std::string, std::string>>& Environment) {
  TDesktopGoneEnd end;
  TPrivateXServer server;
  end.display = server.DisplayName();
  if (end.display.empty()) {
    ADD_FAILURE() << "Xvfb did not start";
    return end;
  }
  // Needs a running test: outside one there is no test info to name.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // The process id keeps test processes running side by side out of each other's files.
  const std::string base = testing::TempDir() + "vanishing-desktop-" + std::to_string(getpid());
  const std::string outputFile = base + ".out", errorsFile = base + ".err";
  int ready[2];
  if (pipe(ready) != 0) {
    ADD_FAILURE() << "no pipe";
    return end;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    // Files rather than pipes, so the child cannot block on output that the parent reads only
    // after its end.
    dup2(open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    dup2(open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    setenv(kVanishingChildVariable, "1", 1);
    setenv(kReadyVariable, std::to_string(ready[1]).c_str(), 1);
    setenv("DISPLAY", end.display.c_str(), 1);
    unsetenv("TRENVIK_HEADLESS");
    unsetenv("WAYLAND_DISPLAY");
    // This one test, whatever share of the binary's tests the parent runs.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    // The display library's leak reports belong to SDL and X, not to the test.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    // Applied last, so the caller's values win over those set above.
    for (const auto& [name, value] : Environment) setenv(name.c_str(), value.c_str(), 1);
    execl(self.c_str(), self.c_str(), filter.c_str(), "--gtest_brief=1", static_cast<char*>(nullptr));
    _exit(127);
  }
  // With this copy open, a child that ended before DesktopReady would leave the parent reading
  // forever.
  close(ready[1]);
  char said = 0;
  end.ready = child > 0 && read(ready[0], &said, 1) == 1;
  close(ready[0]);
  // The server goes even if the child never got ready, and before the wait, since its loss is what
  // should end the child.
  server.Kill();
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child) end.exitCode = ExitCodeOf(status);
  end.output = WholeFile(outputFile);
  end.errors = WholeFile(errorsFile);
  std::remove(outputFile.c_str());
  std::remove(errorsFile.c_str());
  return end;
}
