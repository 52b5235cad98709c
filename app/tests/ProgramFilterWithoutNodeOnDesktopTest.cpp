// The filter window on a virtual X server: the territory section ticked by a click and no node
// chosen, "Установить": the user is told why in a box that shows its two lines whole, and the list
// stays whole without the yellow indicator.
#include <gtest/gtest.h>

#include <string>

#include "app/DataModule.h"
#include "app/FilterForm.h"
#include "app/Main.h"
#include "app/tests/DesktopDriver.h"
#include "dx/editors/dxCheckEdit.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/display/testing/VirtualDesktop.h"

namespace {

constexpr int kNoNodePeople = 25;

void NoNodeDrive() {
  SDL_Window* window = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartDesktopScreen(window));
  TTempFolder folder;
  WriteDemoProgramFolder(folder, kNoNodePeople);
  const TProgramFolderScope inFolder(folder.Path());
  StartProgramOnDesktop();
  TProgramOnDesktop desk(window);
  desk.Settle();
  ASSERT_EQ(DataModule2->OPEOPLE_LIST->RecordCount(), kNoNodePeople);

  std::string told;
  bool boxWhole = false;
  TWindowSteps steps;
  steps.Then<TFilterForm>([](TFilterForm* f) {
    TdxCheckEdit* box = f->dxCheckEdit1;
    SimulateClick(TSimButton::Left, box->ClientToScreen(POINT{8, box->Height() / 2}));
  });
  steps.Then<TFilterForm>([](TFilterForm* f) {
    EXPECT_NE(f->dxCheckEdit1->State(), cbsUnchecked);
    const RECT r = f->ActionMainMenuBar1->BarItemRect(0);  // "Установить", on the screen
    SimulateClick(TSimButton::Left, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  });
  steps.Then<TForm>(
      [&](TForm* box) {
        auto* message = dynamic_cast<TControl*>(box->FindComponent(u"Message"));
        told = StringToUtf8(message->Caption());
        desk.Shoot();
        // Both lines inside the box: text pixels in the message's lower half too.
        const RECT lower{0, message->Height() / 2, message->Width(), message->Height()};
        boxWhole = message->Height() > 20 && desk.CountColour(message, lower, RGB(0, 0, 0)) > 20 &&
                   message->Left() + message->Width() <= box->ClientWidth();
        KeepCheckedScreen("filter-territory-without-node");
        SimulateKeyPress(VK_RETURN);
      },
      [](TForm* f) { return f->Caption() == u"Отмена операции" && f->FindComponent(u"Message") != nullptr; });
  steps.Arm();
  desk.Click(MainForm->ToolButton1, POINT{10, 10});
  desk.Settle();

  EXPECT_EQ(steps.Done(), 3u);
  // The box shows the line break as one.
  EXPECT_EQ(told, "Ошибка установки фильтра\n" + StringToUtf8(kNoTerritoryNodeText));
  EXPECT_TRUE(boxWhole);
  EXPECT_EQ(DataModule2->OPEOPLE_LIST->RecordCount(), kNoNodePeople);
  desk.Shoot();
  TPanel* indicator = MainForm->Panel1;
  EXPECT_EQ(desk.CountColour(indicator, RECT{0, 0, indicator->ClientWidth(), indicator->ClientHeight()},
                             RGB(255, 255, 128)),
            0);
  EXPECT_FALSE(MainForm->ARemoveFilter->Enabled());

  CloseProgramOnDesktop();
  StopDisplay();
}

TEST(ProgramFilterWithoutNodeOnDesktop, TheUserIsToldAndNoIndicatorShows) {
  if (OnVirtualDesktop()) return NoNodeDrive();
  if (!VirtualDesktopInstalled()) GTEST_SKIP() << "xvfb-run is not installed";
  RunTestOnVirtualDesktop();
}

}  // namespace
