// Every window of the program opened from the main window on the virtual X server, as a user opens
// them, each kept as a screen for people to look at (TRENVIK_SCREENS): no window is left behind on
// the screen once it closed, and the main window comes back whole.
#include <gtest/gtest.h>

#include "app/DoublesFIO.h"
#include "app/FilterForm.h"
#include "app/PrintForm.h"
#include "app/SetColumnsVisible.h"
#include "app/SpravForm.h"
#include "app/TransferForm.h"
#include "app/TrenvikForm.h"
#include "app/tests/DesktopDriver.h"
#include "platform/display/testing/CheckedScreens.h"

namespace {

void WalkThroughTheWindows() {
  SDL_Window* window = nullptr;
  StartDesktopScreen(window);
  TTempFolder folder;
  TProgramFolderScope scope(folder.Path());
  WriteDemoProgramFolder(folder, 60);
  StartProgramOnDesktop();
  TProgramOnDesktop desk(window);
  desk.Settle();
  KeepCheckedScreen("main");
  desk.Shoot();
  const std::vector<COLORREF> before = desk.Pixels(MainForm, RECT{0, 0, MainForm->ClientWidth(), MainForm->ClientHeight()});

  // Each window: kept on the screen, then closed as a user closes it.
  auto keepAndClose = [](const char* Step) {
    return [Step](TCustomForm* F) {
      KeepCheckedScreen(Step);
      F->Close();
    };
  };
  {
    TWindowSteps steps;
    steps.Then<TFilterForm>([](TFilterForm* F) {
      KeepCheckedScreen("filter");
      F->ACancelFilter->Execute();
    });
    steps.Arm();
    MainForm->ASetFilterExecute(MainForm);
    EXPECT_EQ(steps.Done(), 1u);
  }
  {
    TWindowSteps steps;
    steps.Then<TSpravForm>([](TSpravForm* F) {
      for (int page = 0; page < F->PageControl1->PageCount(); ++page) {
        F->PageControl1->SetActivePageIndex(page);
        for (int i = 0; i < 3; ++i) {
          LetDesktopSettle();
          Application->ProcessMessages();
        }
        KeepCheckedScreen("sprav-page" + std::to_string(page));
      }
      F->Close();
    });
    steps.Arm();
    MainForm->ASpravExecute(MainForm);
    EXPECT_EQ(steps.Done(), 1u);
  }
  {
    TWindowSteps steps;
    steps.Then<TTrenvikForm>([](TTrenvikForm* F) {
      KeepCheckedScreen("card-page0");
      F->PageControl1->SetActivePageIndex(1);
      for (int i = 0; i < 3; ++i) {
        LetDesktopSettle();
        Application->ProcessMessages();
      }
      KeepCheckedScreen("card-page1");
      F->Close();
    });
    steps.Arm();
    MainForm->AViewEduExecute(MainForm);
    EXPECT_EQ(steps.Done(), 1u);
  }
  {
    TWindowSteps steps;
    steps.Then<TPrintForm>([](TPrintForm* F) {
      F->ToolButton3Click(F);
      for (int i = 0; i < 8; ++i) F->CheckListBox1->SetChecked(i, true);
      F->CheckListBox1ClickCheck(F->CheckListBox1);
      for (int i = 0; i < 3; ++i) {
        LetDesktopSettle();
        Application->ProcessMessages();
      }
      KeepCheckedScreen("print");
      F->Close();
    });
    steps.Arm();
    MainForm->APrintListExecute(MainForm);
    EXPECT_EQ(steps.Done(), 1u);
  }
  {
    TWindowSteps steps;
    steps.Then<TDoublesFIOForm>(keepAndClose("doubles"));
    steps.Arm();
    MainForm->AShowDoublesExecute(MainForm);
    EXPECT_EQ(steps.Done(), 1u);
  }
  {
    TWindowSteps steps;
    steps.Then<TTransferForm>(keepAndClose("import"));
    steps.Arm();
    MainForm->Action1Execute(MainForm);
    EXPECT_EQ(steps.Done(), 1u);
  }
  {
    TWindowSteps steps;
    steps.Then<TSetColumnsVisibleDlg>(keepAndClose("columns"));
    steps.Arm();
    MainForm->N1Click(MainForm->N1);
    EXPECT_EQ(steps.Done(), 1u);
  }
  desk.Settle();
  KeepCheckedScreen("main-after");
  desk.Shoot();
  const std::vector<COLORREF> after = desk.Pixels(MainForm, RECT{0, 0, MainForm->ClientWidth(), MainForm->ClientHeight()});
  EXPECT_LT(TProgramOnDesktop::Differing(before, after), 200) << "a window left something behind on the main window";
  CloseProgramOnDesktop();
}

TEST(ProgramWindowsWalkOnDesktop, EveryWindowOpensAndClosesLeavingTheMainWindowWhole) {
  if (OnVirtualDesktop()) return WalkThroughTheWindows();
  if (!VirtualDesktopInstalled()) GTEST_SKIP() << "xvfb-run is not installed";
  RunTestOnVirtualDesktop();
}

}  // namespace
