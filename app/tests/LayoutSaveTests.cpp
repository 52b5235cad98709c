// The people list's layout saved at the close into "edu.ini" as the user keeps it: through a
// symbolic link to a file kept elsewhere, and never over a file made read-only (which is said once).
#include <sys/stat.h>
#include <unistd.h>

#include "app/tests/AppTestSupport.h"
#include "platform/classes/AtomicFile.h"

namespace {

class LayoutSaveTest : public AppTest {
 protected:
  std::string Bytes(const String& File) {
    std::string bytes;
    return ReadFileBytes(File, bytes) ? bytes : "<none>";
  }
  // The program started on the demo database, then closed as the user closes it.
  void RunAndClose() {
    StartOnDatabase();
    ASSERT_TRUE(DataModule2->OPEOPLE_LIST->Active());
    delete DataModule2;
    DataModule2 = nullptr;
    delete MainForm;
    MainForm = nullptr;
  }
};

TEST_F(LayoutSaveTest, ALinkedSettingsFileIsSavedWhereItLiesAndTheLinkStays) {
  MakeDatabase(6);
  ASSERT_TRUE(ForceDirectories(folder.File("shared")));
  const String shared = folder.File("shared/edu.ini");
  WriteFileAtomically(shared, "[Application]\r\nMode=0\r\n");
  ASSERT_EQ(::symlink("shared/edu.ini", StringToUtf8(folder.File("edu.ini")).c_str()), 0);
  RunAndClose();
  EXPECT_TRUE(boxes.empty()) << boxes[0].Text;
  struct stat st {};
  ASSERT_EQ(::lstat(StringToUtf8(folder.File("edu.ini")).c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
  const std::string saved = Bytes(shared);
  EXPECT_NE(saved.find("[Application]"), std::string::npos) << saved;
  EXPECT_NE(saved.find("dxDBGrid1"), std::string::npos) << "the layout went elsewhere: " << saved;
}

TEST_F(LayoutSaveTest, AReadOnlySettingsFileIsLeftAsItIsAndThatIsSaidOnce) {
  MakeDatabase(6);
  const String ini = folder.File("edu.ini");
  WriteIni("[Application]\r\nMode=0\r\n");
  ASSERT_EQ(::chmod(StringToUtf8(ini).c_str(), 0444), 0);
  RunAndClose();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].Text.find("Настройки программы не будут сохранены"), std::string::npos) << boxes[0].Text;
  EXPECT_NE(boxes[0].Text.find(StringToUtf8(ini)), std::string::npos) << boxes[0].Text;
  EXPECT_EQ(ReadIni(), "[Application]\r\nMode=0\r\n");
  struct stat st {};
  ASSERT_EQ(::lstat(StringToUtf8(ini).c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0444u);
}

}  // namespace
