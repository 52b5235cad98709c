// The X server going away under a running program: a line that says so, the program's handler
// run once, and an exit status of 1 instead of Xlib's exit() (whose destructors abort a program
// with threads still running).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/display/Display.h"
#include "platform/display/testing/VanishingDesktop.h"
#include "platform/win/Messages.h"
#include "platform/win/Windows.h"

namespace {

void IdleUntilTheDesktopGoes() {
  ASSERT_TRUE(StartDisplay(TDisplayKind::Sdl));
  int handled = 0;
  SetDisplayLostHandler([&handled] {
    // Drawing now must not reach the server again (or end the program before the handler ends).
    PresentDisplay();
    std::printf("handler %d on the user-interface thread: %s\n", ++handled,
                GetCurrentThreadId() == GetUiThreadId() ? "yes" : "no");
  });
  DesktopReady();
  MSG m;
  while (GetMessage(&m, nullptr, 0, 0)) DispatchMessage(&m);
  ADD_FAILURE() << "the message loop ended";
}

TEST(DisplayLoss, TheProgramSaysSoRunsItsHandlerAndEndsWithStatusOne) {
  if (OnVanishingDesktop()) return IdleUntilTheDesktopGoes();
  if (!PrivateXServerInstalled()) GTEST_SKIP() << "Xvfb is not installed";
  const TDesktopGoneEnd end = RunTestAndTakeTheDesktopAway();
  ASSERT_TRUE(end.ready) << end.errors;
  EXPECT_EQ(end.exitCode, 1) << end.errors;
  EXPECT_NE(end.errors.find("the connection to the display \"" + end.display + "\" was lost; the program ends\n"),
            std::string::npos)
      << end.errors;
  EXPECT_NE(end.output.find("handler 1 on the user-interface thread: yes\n"), std::string::npos) << end.output;
  EXPECT_EQ(end.output.find("handler 2"), std::string::npos) << "run once";
  EXPECT_EQ(end.errors.find("terminate called"), std::string::npos) << end.errors;
}

}  // namespace
