// The program's window on a virtual X server made larger and then smaller again by the desktop, as a
// user drags its frame: the windows opened afterwards (the card, the filter window) lie inside the
// program's current area, centred in it, and one larger than the area is fitted into it.
#include <gtest/gtest.h>

#include <string>

#include "app/FilterForm.h"
#include "app/TrenvikForm.h"
#include "app/tests/DesktopDriver.h"

namespace {

// The desktop resizes the program's window; its messages and events handled until the screen has
// the new size.
void ResizeProgramWindow(SDL_Window* Window, int Width, int Height) {
  SDL_SetWindowSize(Window, Width, Height);
  for (int i = 0; i < 50 && (GetSystemMetrics(SM_CXSCREEN) != Width || GetSystemMetrics(SM_CYSCREEN) != Height);
       ++i) {
    LetDesktopSettle();
    Application->ProcessMessages();
  }
}

std::string Where(const RECT& R) {
  return std::to_string(R.left) + "," + std::to_string(R.top) + "-" + std::to_string(R.right) + "," +
         std::to_string(R.bottom);
}

// The window's frame on the screen when its modal loop has shown it.
template <class TWindow>
RECT ShownFrame(TProgramOnDesktop& Desk, TAction* Opener, std::function<void(TWindow*)> Close) {
  RECT frame{};
  TModalSteps<TWindow> steps({[&](TWindow* W) {
    GetWindowRect(W->Handle(), &frame);
    Close(W);
  }});
  steps.Arm();
  Opener->Execute();
  Desk.Settle();
  EXPECT_EQ(steps.Done(), 1u) << "the window did not show";
  return frame;
}

void DriveWindowsAfterTheAreaGrewAndShrank() {
  SDL_Window* window = nullptr;
  StartDesktopScreen(window);
  TTempFolder folder;
  WriteDemoProgramFolder(folder, 20);
  const TProgramFolderScope inFolder(folder.Path());
  StartProgramOnDesktop();
  TProgramOnDesktop desk(window);
  desk.Settle();

  ResizeProgramWindow(window, 1400, 1100);
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1400);
  desk.Settle();
  struct TArea {
    int Width, Height;
  };
  // The card (760 x 600) fits the first area and not the second.
  for (const TArea area : {TArea{900, 700}, TArea{700, 520}}) {
    SCOPED_TRACE(std::to_string(area.Width) + "x" + std::to_string(area.Height));
    ResizeProgramWindow(window, area.Width, area.Height);
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), area.Width);
    desk.Settle();
    const RECT card = ShownFrame<TTrenvikForm>(desk, MainForm->AViewEdu,
                                               [](TTrenvikForm* C) { C->ACloseEduForm->Execute(); });
    const RECT filter = ShownFrame<TFilterForm>(desk, MainForm->ASetFilter,
                                                [](TFilterForm* F) { F->ACancelFilter->Execute(); });
    for (const RECT& r : {card, filter}) {
      EXPECT_GE(r.left, 0) << Where(r);
      EXPECT_GE(r.top, 0) << Where(r);
      EXPECT_LE(r.right, area.Width) << Where(r) << " lies inside the program's area";
      EXPECT_LE(r.bottom, area.Height) << Where(r) << " lies inside the program's area";
      // Centred: as much room on the left as on the right, above as below.
      EXPECT_LE(std::abs(r.left - (area.Width - r.right)), 1) << Where(r);
      EXPECT_LE(std::abs(r.top - (area.Height - r.bottom)), 1) << Where(r);
    }
  }
  CloseProgramOnDesktop();
  StopDisplay();
}

}  // namespace

TEST(ProgramAreaResizedOnDesktop, WindowsOpenCentredInsideTheAreaAfterItGrewAndShrank) {
  if (OnVirtualDesktop()) return DriveWindowsAfterTheAreaGrewAndShrank();
  if (!VirtualDesktopInstalled()) GTEST_SKIP() << "xvfb-run is not installed";
  RunTestOnVirtualDesktop();
}
