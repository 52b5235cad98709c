// The program whose X server goes away while it runs: it ends with status 1 and a line on stderr,
// not with an abort, and the people list's layout (a sort chosen by a header click) is in "edu.ini".
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/ProgramMain.h"
#include "app/tests/DesktopDriver.h"
#include "app/tests/PeopleGridProbe.h"
#include "platform/classes/IniFiles.h"
#include "platform/display/testing/VanishingDesktop.h"

namespace {

constexpr const char* kFolderVariable = "TRENVIK_TEST_PROGRAM_FOLDER";

// As main() runs it, with the list sorted by first name before the desktop goes.
void RunTheProgramUntilTheDesktopGoes() {
  SDL_Window* window = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartDesktopScreen(window));
  const TProgramFolderScope inFolder(Utf8ToString(std::getenv(kFolderVariable)));
  EndProgramOnStopSignals();
  KeepLayoutIfTheDisplayGoes();
  StartProgramOnDesktop();
  TProgramOnDesktop desk(window);
  desk.Settle();
  TdxTreeListColumn* names = MainForm->dxDBGrid1SECNAME;
  const POINT header = HeaderPoint(names);
  ASSERT_GE(header.x, 0);
  desk.Click(MainForm->dxDBGrid1, header);
  desk.Settle();
  ASSERT_EQ(names->Sorted(), csUp);
  DesktopReady();
  Application->Run();
  ADD_FAILURE() << "the message loop ended";
}

TEST(ProgramDisplayLoss, EndsWithStatusOneAndAReasonAndKeepsTheListsLayout) {
  if (OnVanishingDesktop()) return RunTheProgramUntilTheDesktopGoes();
  if (!PrivateXServerInstalled()) GTEST_SKIP() << "Xvfb is not installed";
  TTempFolder folder;
  WriteDemoProgramFolder(folder, 20);
  const TDesktopGoneEnd end = RunTestAndTakeTheDesktopAway({{kFolderVariable, StringToUtf8(folder.Path())}});
  ASSERT_TRUE(end.ready) << end.output << end.errors;
  EXPECT_EQ(end.output.find("Failure"), std::string::npos) << end.output;
  EXPECT_EQ(end.exitCode, 1) << end.errors;
  EXPECT_NE(end.errors.find("the connection to the display \"" + end.display + "\" was lost; the program ends\n"),
            std::string::npos)
      << end.errors;
  EXPECT_EQ(end.errors.find("terminate called"), std::string::npos) << end.errors;
  TMemIniFile layout(folder.File("edu.ini"));
  EXPECT_EQ(layout.ReadInteger(u"\\MainForm_dxDBGrid1\\Columns\\dxDBGrid1SECNAME", u"Sorted", -1),
            static_cast<int>(csUp))
      << "the sort chosen before the display went";
}

}  // namespace
