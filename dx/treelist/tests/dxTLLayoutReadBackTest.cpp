// A stored layout under a path given loosely: the same sections for saving and reading back.
#include <gtest/gtest.h>

#include <filesystem>

#include "dx/treelist/tests/dxTLShownSelectingList.h"
#include "platform/classes/IniFiles.h"

namespace {

String TempIniPath(const char* Name) {
  auto path = std::filesystem::temp_directory_path() / (std::string("tl3_") + Name + ".ini");
  // A file left by an earlier run would otherwise supply sections the test did not save.
  std::filesystem::remove(path);
  return String(path.u16string());
}

struct TLayoutList : TShownSelectingList {
  TLayoutList() : TShownSelectingList(3) {
    // Column sections are keyed by column name, so C0 must be set here for Columns\C0 to be found
    // below.
    for (int i = 0; i < 3; ++i) list->GetColumn(i)->SetName(u"C" + IntToStr(i));
  }
};

TEST(dxTLLayoutReadBack, LoosePathIsNormalisedForSavingAndLoading) {
  TLayoutList s;
  TMemIniFile ini(TempIniPath("path"));
  s.list->GetColumn(0)->SetWidth(140);
  // The missing leading backslash is added and the two trailing ones are dropped in the section
  // name.
  s.list->SaveLayout(&ini, u"Software\\App\\Grid\\\\");
  EXPECT_TRUE(ini.SectionExists(u"\\Software\\App\\Grid"));
  EXPECT_EQ(ini.ReadInteger(u"\\Software\\App\\Grid\\Columns\\C0", u"Width", 0), 140);

  // Spoils the width, so that 140 can come back only from the stored layout.
  s.list->GetColumn(0)->SetWidth(60);
  s.list->LoadLayout(&ini, u"\\Software\\App\\Grid");
  EXPECT_EQ(s.list->GetColumn(0)->Width(), 140);
}

}  // namespace
