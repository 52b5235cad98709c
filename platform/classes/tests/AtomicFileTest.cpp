// Temporary files of an atomic save that never got renamed (the saving program was killed) are
// removed by the next save of the same file; nothing else in the folder is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/classes/AtomicFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/String.h"

namespace {

class AtomicFileTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/atomic-file-test-XXXXXX";
    dir_ = ::mkdtemp(pattern);
  }
  void TearDown() override {
    SetAtomicFileFault(nullptr);
    std::filesystem::remove_all(dir_);
  }
  std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }
  void Touch(const std::string& name) const { std::ofstream(PathOf(name)) << "partial"; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(dir_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string dir_;
};

// A save killed between writing its temporary file and renaming it.
void SaveKilledBeforeItsRename(const std::string& path) {
  SetAtomicFileFault([](TAtomicFileStep step) {
    if (step == TAtomicFileStep::afsRename) ::_exit(0);
    return false;
  });
  WriteFileAtomically(Utf8ToString(path), std::string(4096, 'x'));
}

TEST_F(AtomicFileTest, TheNextSaveRemovesWhatKilledSavesOfTheSameFileLeft) {
  const std::string list = PathOf("list.xls");
  EXPECT_EXIT(SaveKilledBeforeItsRename(list), ::testing::ExitedWithCode(0), "");
  ASSERT_EQ(Names().size(), 1u);
  EXPECT_TRUE(Names()[0].starts_with("list.xls.tmp")) << Names()[0];
  // Names of the pattern's shape that no killed save of list.xls can have left.
  const std::vector<std::string> others = {"list.xls.tmp12",   "list.xls.tmpabc.1", "list.xls.tmp5.1.bak",
                                           "list.xlsx.tmp5.1", "other.xls.tmp5.1",  "xlist.xls.tmp5.1",
                                           "list.xls"};
  for (const std::string& name : others) Touch(name);
  Touch("list.xls.tmp1.7");

  WriteFileAtomically(Utf8ToString(list), "saved");
  std::vector<std::string> expected = others;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
  std::ifstream in(list);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "saved");
}

// Another save of the same file still writing its temporary file holds it: that one is not a
// leftover.
TEST_F(AtomicFileTest, ATemporaryFileStillBeingWrittenIsKept) {
  Touch("list.xls.tmp1.7");
  const int held = ::open(PathOf("list.xls.tmp1.7").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  WriteFileAtomically(Utf8ToString(PathOf("list.xls")), "saved");
  ::close(held);
  EXPECT_EQ(Names(), (std::vector<std::string>{"list.xls", "list.xls.tmp1.7"}));
}

// In a folder every user may write to, another user's leftover is theirs to remove, not ours.
TEST_F(AtomicFileTest, AnotherUsersLeftoverIsKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  Touch("list.xls.tmp1.7");
  Touch("list.xls.tmp2.8");
  ASSERT_EQ(::chown(PathOf("list.xls.tmp2.8").c_str(), 65534, 65534), 0);
  // Saved as an ordinary user.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::chown(PathOf("list.xls.tmp1.7").c_str(), 65533, 65533) != 0 || ::setgid(65533) != 0 ||
        ::setuid(65533) != 0)
      ::_exit(2);
    String reason;
    ::_exit(TryWriteFileAtomically(Utf8ToString(PathOf("list.xls")), "saved", reason) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(Names(), (std::vector<std::string>{"list.xls", "list.xls.tmp2.8"}));
}

// A file linked into the folder is refused and left as it is, the link kept, unless the caller
// saves through links (the user's configuration): then it is saved where it lies. A file made
// read-only is refused and stays as it is (also for the superuser).
TEST_F(AtomicFileTest, ALinkIsRefusedOrSavedThroughAndAReadOnlyFileIsLeftAsItIs) {
  ASSERT_EQ(::mkdir(PathOf("shared").c_str(), 0777), 0);
  std::ofstream(PathOf("shared/edu.ini")) << "old";
  ASSERT_EQ(::symlink("shared/edu.ini", PathOf("edu.ini").c_str()), 0);
  ASSERT_EQ(::symlink(PathOf("edu.ini").c_str(), PathOf("chain.ini").c_str()), 0);
  std::string bytes;
  String reason;
  EXPECT_FALSE(TryWriteFileAtomically(Utf8ToString(PathOf("edu.ini")), "written through", reason));
  EXPECT_EQ(StringToUtf8(reason), "It is a symbolic link, and the program never writes through one");
  EXPECT_FALSE(TrySaveWithoutReplacing(Utf8ToString(PathOf("chain.ini")), "written through", reason));
  EXPECT_THROW(WriteFileAtomically(Utf8ToString(PathOf("chain.ini")), "written through"), EFCreateError);
  ASSERT_TRUE(ReadFileBytes(Utf8ToString(PathOf("shared/edu.ini")), bytes));
  EXPECT_EQ(bytes, "old");

  WriteFileAtomically(Utf8ToString(PathOf("edu.ini")), "saved", TLinkSave::Through);
  WriteFileAtomically(Utf8ToString(PathOf("chain.ini")), "saved again", TLinkSave::Through);
  struct stat st {};
  ASSERT_EQ(::lstat(PathOf("edu.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::lstat(PathOf("chain.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_TRUE(ReadFileBytes(Utf8ToString(PathOf("shared/edu.ini")), bytes));
  EXPECT_EQ(bytes, "saved again");
  EXPECT_EQ(Names(), (std::vector<std::string>{"chain.ini", "edu.ini", "shared"}));

  std::ofstream(PathOf("locked.ini")) << "as it was";
  ASSERT_EQ(::chmod(PathOf("locked.ini").c_str(), 0444), 0);
  EXPECT_FALSE(TryWriteFileAtomically(Utf8ToString(PathOf("locked.ini")), "replaced", reason));
  EXPECT_EQ(StringToUtf8(reason), "Permission denied");
  EXPECT_FALSE(TrySaveWithoutReplacing(Utf8ToString(PathOf("locked.ini")), "replaced", reason));
  ASSERT_TRUE(ReadFileBytes(Utf8ToString(PathOf("locked.ini")), bytes));
  EXPECT_EQ(bytes, "as it was");
  ASSERT_EQ(::stat(PathOf("locked.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
}

}  // namespace
