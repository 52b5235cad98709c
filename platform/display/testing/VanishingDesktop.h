// Test support: a desktop that goes away under a running test. The test runs again in a child
// process on a private X server (Xvfb); once the child says it is running, the server is killed
// and the child's end is reported.
//
//   if (OnVanishingDesktop()) return ChildBody();  // calls DesktopReady(), then runs its loop
//   if (!PrivateXServerInstalled()) GTEST_SKIP() << "Xvfb is not installed";
//   const TDesktopGoneEnd end = RunTestAndTakeTheDesktopAway();
#pragma once

#include <string>
#include <utility>
#include <vector>

// True in the child process.
bool OnVanishingDesktop();
bool PrivateXServerInstalled();
// In the child: the program is running; the server goes away after this.
void DesktopReady();

struct TDesktopGoneEnd {
  bool ready = false;     // the child said it was running
  int exitCode = -1;      // 128 + n when signal n ended it
  std::string display;    // ":N" of the private server
  std::string output;     // what it wrote to stdout
  std::string errors;     // and to stderr
};

// Runs the current test again in a child process on a private 1024 x 768 x 24 X server, with the
// variables of Environment set, kills the server once the child is ready and waits for its end
// (a child that never ends is ended with the test binary, at ctest's time limit).
TDesktopGoneEnd RunTestAndTakeTheDesktopAway(
    const std::vector<std::pair<std::string, std::string>>& Environment = {});
