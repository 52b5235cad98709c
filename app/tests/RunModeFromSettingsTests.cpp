// The run mode as "edu.ini" gives it, read by the main window as it is made: the low 8 bits of
// [Application] Mode, the status bar's mode text, and the file written only when its section is
// missing; the application's hint in the status bar.
#include <gtest/gtest.h>

#include "app/tests/AppTestSupport.h"
#include "platform/win/Input.h"

namespace {

class RunModeFromSettings : public AppTest {};

TEST_F(RunModeFromSettings, KeepsTheLowEightBitsAndRewritesOnlyAMissingSection) {
  const struct {
    const char* ini;  // nullptr: no file
    int mode;
    const char* panel;
    bool rewritten;
  } cases[] = {
      {nullptr, 0, "центр", true},
      {"[Other]\nX=1\n", 0, "центр", true},
      {"[Application]\n", 0, "центр", false},
      {"[Application]\nMode=256\n", 0, "центр", false},
      {"[Application]\nMode=-1\n", 255, "периферия", false},
      {"[Application]\nMode=1\n", 1, "периферия", false},
      {"[Application]\nMode=2\n", 2, "периферия", false},
      {"[Application]\nMode=257\n", 1, "периферия", false},
      {"[Application]\nMode=abc\n", 0, "центр", false},
      {"[application]\nmode=2\n", 2, "периферия", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini ? c.ini : "no file");
    std::remove(Text(folder.File("edu.ini")).c_str());
    if (c.ini) WriteIni(c.ini);
    const std::string before = ReadIni();
    MainForm = NewForm<TMainForm>(nullptr);
    EXPECT_EQ(MainForm->RunMode, c.mode);
    EXPECT_EQ(Text(MainForm->StatusText(0)), c.panel);
    const std::string after = ReadIni();
    if (c.rewritten) {
      EXPECT_NE(after.find("[Application]"), std::string::npos) << after;
      EXPECT_NE(after.find("Mode=0"), std::string::npos) << after;
    } else {
      EXPECT_EQ(after, before);
    }
    delete MainForm;
    MainForm = nullptr;
  }
}

// Resting the mouse on a tool button puts its hint into the status bar's third panel.
TEST_F(RunModeFromSettings, TheHintOfTheButtonUnderTheMouseShowsInTheStatusBar) {
  StartShowingList(5);
  TToolButton* filter = MainForm->ToolButton1;
  SimulateMouseMove(filter->ClientToScreen(POINT{filter->Width() / 2, filter->Height() / 2}));
  clock->Advance(1000);
  RunUntilIdle();
  EXPECT_EQ(Text(MainForm->StatusText(2)), "Установить фильтрацию списка по заданным условиям");
}

}  // namespace
