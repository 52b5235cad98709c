// "edu.ini" holds the run mode an administrator set and the list's layout the program saves at the
// close: saving the layout keeps what else the file says, and the next start reads both back.
#include "app/tests/AppTestSupport.h"
#include "app/tests/PeopleGridProbe.h"

namespace {

class SettingsFileKeptAcrossRunsTest : public AppTest {
 protected:
  void Close() {
    delete DataModule2;
    DataModule2 = nullptr;
    delete MainForm;
    MainForm = nullptr;
  }
};

TEST_F(SettingsFileKeptAcrossRunsTest, LayoutSavedAtTheCloseKeepsTheModeAndTheAdministratorsLines) {
  MakeDatabase(6);
  // Written by hand: a comment, the section named in lower case, another key beside the mode, and a
  // section of another tool after it.
  WriteIni("; set by the administrator\r\n[application]\r\nmode=0\r\nServer=main\r\n\r\n[Tool]\r\nX=1\r\n");
  StartOnDatabase();
  ASSERT_TRUE(DataModule2->OPEOPLE_LIST->Active());
  MainForm->dxDBGrid1SECNAME->SetWidth(123);
  Close();
  const std::string saved = ReadIni();
  for (const char* line : {"; set by the administrator", "Server=main", "[Tool]", "X=1"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
  EXPECT_EQ(saved.find("Mode=0", saved.find("mode=0") + 1), std::string::npos) << "the mode written twice:\n"
                                                                               << saved;

  StartOnDatabase();
  EXPECT_EQ(MainForm->RunMode, 0);
  EXPECT_EQ(Text(MainForm->StatusText(0)), "центр");
  EXPECT_TRUE(DataModule2->OPEOPLE_LIST->Active());
  EXPECT_EQ(MainForm->dxDBGrid1SECNAME->Width(), 123);
}

}  // namespace
