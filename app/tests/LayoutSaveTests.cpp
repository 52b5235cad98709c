// The people list's layout saved at the close into "edu.ini": never through a symbolic link to a
// file kept elsewhere, nor over a file made read-only (each said once, naming the file).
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

// In a shared folder a link could make one clerk's program rewrite another's file: the start
// writes nothing through it, and the close saves no layout there.
TEST_F(LayoutSaveTest, ALinkedSettingsFileIsNeverWrittenThroughAndThatIsSaidOnce) {
  MakeDatabase(6);
  ASSERT_TRUE(ForceDirectories(folder.File("elsewhere")));
  const String other = folder.File("elsewhere/notes.ini");
  WriteFileAtomically(other, "[Notes]\r\nKept=1\r\n");
  const String ini = folder.File("edu.ini");
  ASSERT_EQ(::symlink(StringToUtf8(other).c_str(), StringToUtf8(ini).c_str()), 0);
  RunAndClose();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].Text.find("Настройки программы не будут сохранены"), std::string::npos) << boxes[0].Text;
  EXPECT_NE(boxes[0].Text.find(StringToUtf8(ini) + ": это символическая ссылка, а программа никогда не пишет через "
                                                   "символические ссылки\n\r"),
            std::string::npos)
      << boxes[0].Text;
  EXPECT_EQ(Bytes(other), "[Notes]\r\nKept=1\r\n");
  struct stat st {};
  ASSERT_EQ(::lstat(StringToUtf8(ini).c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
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
