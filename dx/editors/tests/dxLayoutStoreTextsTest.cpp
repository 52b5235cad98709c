// Texts a layout store keeps for the user: section names and values in Cyrillic and with characters
// outside the basic plane written through the storage wrapper and read back from the file, and the
// prefix erase telling cases apart in them.
#include <filesystem>
#include <memory>

#include "dx/editors/dxRegIniWrapper.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"

namespace {

class DxLayoutStoreTextsTest : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    // The test's name is part of the file name, so tests of this fixture do not write to the same
    // file.
    path_ = std::filesystem::temp_directory_path() /
            ("dx-layout-store-texts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini");
    std::filesystem::remove(path_);
  }
  void TearDown() override {
    std::filesystem::remove(path_);
    DxEditorsTest::TearDown();
  }
  String FileName() const { return Utf8ToString(path_.string()); }
  std::filesystem::path path_;
};

TEST_F(DxLayoutStoreTextsTest, LayoutTextsComeBackFromTheFileAndPrefixesKeepTheirCase) {
  const String emoji = Utf8ToString(kUserEmoji);
  const String combined = Utf8ToString(kUserCombined);
  for (bool inMemory : {false, true}) {
    SCOPED_TRACE(inMemory);
    {
      // The store is declared before the wrapper that points to it, so it is destroyed after it.
      std::unique_ptr<TCustomIniFile> store;
      if (inMemory)
        store = std::make_unique<TMemIniFile>(FileName());
      else
        store = std::make_unique<TIniFile>(FileName());
      TdxRegIniWrapper wrapper;
      wrapper.SetIniObject(store.get());
      for (const String& section : {String(u"\\Лента\\Band0"), String(u"\\лента\\Band1"), u"\\Лента" + emoji,
                                    String(u"\\Столбцы")})
        wrapper.WriteString(section, u"Caption", combined + emoji);
      wrapper.WriteInteger(u"\\Столбцы", u"Width", -1);
      // Takes away \Лента\Band0 and the section ending in the emoji. \лента\Band1 differs in the
      // case of one letter and stays, as does \Столбцы.
      wrapper.EraseSectionsByPrefix(u"\\Лента");
      // TMemIniFile holds its changes in memory until this call, and the checks below read the
      // file.
      store->UpdateFile();
    }
    // A fresh TIniFile serves both passes, so what is compared comes from the file and not from
    // the store that wrote it.
    TIniFile reread(FileName());
    TdxRegIniWrapper wrapper;
    wrapper.SetIniObject(&reread);
    TStringList sections;
    wrapper.ReadSections(&sections);
    // An ASSERT, because the next lines index into the list.
    ASSERT_EQ(sections.Count(), 2);
    EXPECT_EQ(sections.Strings(0), u"\\лента\\Band1");
    EXPECT_EQ(sections.Strings(1), u"\\Столбцы");
    EXPECT_EQ(wrapper.ReadString(u"\\Столбцы", u"Caption", u""), combined + emoji);
    // The default of 0 differs from the -1 written, so a lost value cannot pass for a stored one.
    EXPECT_EQ(wrapper.ReadInteger(u"\\Столбцы", u"Width", 0), -1);
    // Without this the second pass would start with the sections left by the first.
    std::filesystem::remove(path_);
  }
}

}  // namespace
