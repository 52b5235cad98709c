// Every window of the program opened from the main window on the virtual X server, as a user opens
// them, each kept as a screen for people to look at (TRENVIK_SCREENS): no window is left behind on
// the screen once it closed, and the main window comes back whole.
#include <gtest/gtest.h>

#include "app/DateDlg.h"
#include "app/DoublesFIO.h"
#include "app/ShowSynonym.h"
#include "app/FilterForm.h"
#include "app/PrintForm.h"
#include "app/SetColumnsVisible.h"
#include "app/SpravForm.h"
#include "app/TransferForm.h"
#include "app/TrenvikForm.h"
#include "app/tests/DesktopDriver.h"
#include "platform/display/testing/CheckedScreens.h"

namespace {

// Lets the X server show what was drawn since the last step.
void SettleScreen() {
  for (int i = 0; i < 3; ++i) {
    LetDesktopSettle();
    Application->ProcessMessages();
  }
}

// Runs Call from the message loop once the step that asks for it has returned: a step that opened a
// modal window itself would hold the steps after it.
std::function<void()> g_later;
void Later(std::function<void()> Call) {
  g_later = std::move(Call);
  SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR Id, DWORD) {
    KillTimer(nullptr, Id);
    std::function<void()> call = std::move(g_later);
    g_later = nullptr;
    if (call) call();
  });
}

// Opens a window by Open and runs Step in it once it is the active window; Step closes it.
template <class TWindow>
void InWindow(const std::function<void()>& Open, std::function<void(TWindow*)> Step) {
  TWindowSteps steps;
  steps.Then<TWindow>(std::move(Step));
  steps.Arm();
  Open();
  EXPECT_EQ(steps.Done(), 1u) << StringToUtf8(TWindow::StaticClass()->ClassName());
}

// Keeps the screen as Step, then closes the window as a user closes it.
template <class TWindow>
void KeepAndClose(const std::function<void()>& Open, const char* Step) {
  InWindow<TWindow>(Open, [Step](TWindow* F) {
    KeepCheckedScreen(Step);
    F->Close();
  });
}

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
  const RECT client{0, 0, MainForm->ClientWidth(), MainForm->ClientHeight()};
  const std::vector<COLORREF> before = desk.Pixels(MainForm, client);

  InWindow<TFilterForm>([] { MainForm->ASetFilterExecute(MainForm); },
                        [](TFilterForm* F) {
                          KeepCheckedScreen("filter");
                          F->ACancelFilter->Execute();
                        });
  InWindow<TSpravForm>([] { MainForm->ASpravExecute(MainForm); },
                       [](TSpravForm* F) {
                         for (int page = 0; page < F->PageControl1->PageCount(); ++page) {
                           F->PageControl1->SetActivePageIndex(page);
                           SettleScreen();
                           KeepCheckedScreen("sprav-page" + std::to_string(page));
                         }
                         F->Close();
                       });
  InWindow<TTrenvikForm>([] { MainForm->AViewEduExecute(MainForm); },
                         [](TTrenvikForm* F) {
                           KeepCheckedScreen("card-page0");
                           F->PageControl1->SetActivePageIndex(1);
                           SettleScreen();
                           KeepCheckedScreen("card-page1");
                           F->Close();
                         });
  InWindow<TPrintForm>([] { MainForm->APrintListExecute(MainForm); },
                       [](TPrintForm* F) {
                         F->ToolButton3Click(F);
                         for (int i = 0; i < 8; ++i) F->CheckListBox1->SetChecked(i, true);
                         F->CheckListBox1ClickCheck(F->CheckListBox1);
                         SettleScreen();
                         KeepCheckedScreen("print");
                         F->Close();
                       });
  // The synonym window and the contract date dialog, each opened from the reference window.
  {
    TWindowSteps steps;
    steps.Then<TSpravForm>([](TSpravForm* F) { Later([F] { F->ToolButton4Click(F->ToolButton4); }); });
    steps.Then<TShowSynonymForm>([](TShowSynonymForm* S) {
      KeepCheckedScreen("synonyms");
      S->Close();
    });
    steps.Then<TSpravForm>([](TSpravForm* F) {
      F->DBGrid4->SetSelectedField(DataModule2->O_COLLAGE_DOGOVOR->FieldByName(u"DATEBEGIN"));
      Later([F] { F->DBGrid4EditButtonClick(F->DBGrid4); });
    });
    steps.Then<TDateDlgForm>([](TDateDlgForm* D) {
      KeepCheckedScreen("contract-date");
      D->Close();
    });
    steps.Then<TSpravForm>([](TSpravForm* F) {
      if (DataModule2->O_COLLAGE_DOGOVOR->State() != dsBrowse) DataModule2->O_COLLAGE_DOGOVOR->Cancel();
      F->Close();
    });
    steps.Arm();
    MainForm->ASpravExecute(MainForm);
    EXPECT_EQ(steps.Done(), 5u);
  }
  KeepAndClose<TDoublesFIOForm>([] { MainForm->AShowDoublesExecute(MainForm); }, "doubles");
  KeepAndClose<TTransferForm>([] { MainForm->Action1Execute(MainForm); }, "import");
  KeepAndClose<TSetColumnsVisibleDlg>([] { MainForm->N1Click(MainForm->N1); }, "columns");

  desk.Settle();
  KeepCheckedScreen("main-after");
  desk.Shoot();
  EXPECT_LT(TProgramOnDesktop::Differing(before, desk.Pixels(MainForm, client)), 200)
      << "a window left something behind on the main window";
  CloseProgramOnDesktop();
}

TEST(ProgramWindowsWalkOnDesktop, EveryWindowOpensAndClosesLeavingTheMainWindowWhole) {
  if (OnVirtualDesktop()) return WalkThroughTheWindows();
  if (!VirtualDesktopInstalled()) GTEST_SKIP() << "xvfb-run is not installed";
  RunTestOnVirtualDesktop();
}

}  // namespace
