// The start's check that the settings can be saved, while another copy of the program saves the
// same "edu.ini": the check writes nothing, so the other copy's save stays.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "app/FileErrorText.h"
#include "app/SettingsFile.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/classes/AtomicFile.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/String.h"

namespace {

std::optional<std::string> FileText(const String& file) {
  std::string bytes;
  if (!ReadFileBytes(file, bytes)) return std::nullopt;
  return bytes;
}

TEST(SettingsSaveCheck, AnotherCopysSaveDuringTheCheckStays) {
  struct Case {
    const char* Name;
    const char* Before;  // nullptr: no file
  };
  const Case cases[] = {{"the file exists", "[Grid]\r\nWidth=100\r\n"}, {"no file yet", nullptr}};
  const std::string saved = "[Grid]\r\nWidth=222\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TTempFolder folder;
    const String ini = folder.File("edu.ini");
    if (c.Before) WriteFileAtomically(ini, c.Before);
    // The other copy saves while the check is under way (at each of its steps, once).
    bool otherSaved = false;
    SetAtomicFileFault([&](TAtomicFileStep) {
      if (!otherSaved) {
        otherSaved = true;
        WriteFileAtomically(ini, saved);
      }
      return false;
    });
    TScopeExit faultOff([] { SetAtomicFileFault(nullptr); });
    EXPECT_EQ(StringToUtf8(SettingsSaveProblems({ini})), "");
    EXPECT_TRUE(otherSaved);
    EXPECT_EQ(FileText(ini), saved);
  }
}

// A folder that takes no file is told, and the file is left as it was.
TEST(SettingsSaveCheck, AFileThatCannotBeSavedIsNamedAndLeftAsItWas) {
  TTempFolder folder;
  const String ini = folder.File("edu.ini");
  WriteFileAtomically(ini, "[Grid]\r\nWidth=100\r\n");
  SetAtomicFileFault([](TAtomicFileStep step) { return step == TAtomicFileStep::afsWrite; });
  TScopeExit faultOff([] { SetAtomicFileFault(nullptr); });
  const std::string problems = StringToUtf8(SettingsSaveProblems({ini, ini}));
  EXPECT_EQ(problems, StringToUtf8(ExpandFileName(ini)) + ": ошибка ввода-вывода") << "said in the warning's language";
  EXPECT_EQ(FileText(ini), "[Grid]\r\nWidth=100\r\n");
}

// The C library's reasons a settings file cannot be saved, as the Russian warning says them.
TEST(SettingsSaveCheck, ReasonsAreSaidInRussian) {
  const std::pair<int, const char*> cases[] = {{EACCES, "нет прав на запись в файл или папку"},
                                               {EROFS, "диск доступен только для чтения"},
                                               {ENOSPC, "на диске нет места"}};
  for (const auto& [error, russian] : cases)
    EXPECT_EQ(StringToUtf8(RussianFileReason(u"Cannot open file \"edu.ini\". " + Utf8ToString(std::strerror(error)))),
              russian);
  EXPECT_EQ(StringToUtf8(RussianFileReason(u"something else")), "something else") << "an unknown reason stays";
}

}  // namespace
