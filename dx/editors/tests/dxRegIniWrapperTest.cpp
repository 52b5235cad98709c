/*
 * Runs one set of checks against an INI file, an in-memory INI file and a registry store, all
 * reached through the same wrapper. SetUp builds the store chosen by the test parameter in a fresh
 * temporary directory and gives the wrapper a plain pointer to it; the tests then work through the
 * wrapper alone, and TearDown removes the store before the directory. Where the stores differ, a
 * test branches on IsRegistry() or skips: erasing by prefix changes only the INI stores, and
 * binary data is kept only by the registry store.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "dx/editors/dxRegIniWrapper.h"
#include "platform/classes/RegistryStore.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/String.h"

namespace {

enum class Store { IniFile, MemIniFile, Registry };

class DxRegIniWrapperTest : public ::testing::TestWithParam<Store> {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X's, so this must be a writable array; dir_ takes
    // its own copy before the array goes out of scope.
    char pattern[] = "/tmp/trenvik-dxwrap-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    SetRegistryStoreFileName(Utf8ToString(dir_ + "/registry"));
    const String ini = Utf8ToString(dir_ + "/layout.ini");
    switch (GetParam()) {
      case Store::IniFile: store_ = std::make_unique<TIniFile>(ini); break;
      case Store::MemIniFile: store_ = std::make_unique<TMemIniFile>(ini); break;
      case Store::Registry: store_ = std::make_unique<TRegIniFile>(u"Software\\Trenvik\\Test"); break;
    }
    // The fixture keeps ownership in store_, so the wrapper must not be used once TearDown has
    // reset it.
    wrapper_.SetIniObject(store_.get());
  }
  void TearDown() override {
    // The store is destroyed while its directory and the registry file name are still in place;
    // the directory goes last.
    store_.reset();
    SetRegistryStoreFileName(String());
    std::filesystem::remove_all(dir_);
  }
  bool IsRegistry() const { return GetParam() == Store::Registry; }
  // Sorted, so that the comparisons don't depend on the order in which a store lists its sections.
  std::vector<String> Sections() {
    TStringList list;
    wrapper_.ReadSections(&list);
    std::vector<String> names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list.Strings(i));
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string dir_;
  std::unique_ptr<TObject> store_;
  TdxRegIniWrapper wrapper_;
};

INSTANTIATE_TEST_SUITE_P(Stores, DxRegIniWrapperTest,
                         ::testing::Values(Store::IniFile, Store::MemIniFile, Store::Registry),
                         [](const auto& info) {
                           // The names become test name suffixes. A new Store value needs its own
                           // case here: default would name it Registry as well, and googletest
                           // refuses duplicate names.
                           switch (info.param) {
                             case Store::IniFile: return std::string("IniFile");
                             case Store::MemIniFile: return std::string("MemIniFile");
                             default: return std::string("Registry");
                           }
                         });

TEST_P(DxRegIniWrapperTest, ValuesRoundTripThroughEachStore) {
  wrapper_.WriteString(u"Grid", u"Caption", u"Список сотрудников");
  wrapper_.WriteInteger(u"Grid", u"Width", -120);
  wrapper_.WriteBool(u"Grid\\Band0", u"Visible", true);
  EXPECT_EQ(wrapper_.ReadString(u"Grid", u"Caption", u""), u"Список сотрудников");
  EXPECT_EQ(wrapper_.ReadInteger(u"Grid", u"Width", 0), -120);
  EXPECT_TRUE(wrapper_.ReadBool(u"Grid\\Band0", u"Visible", false));
  EXPECT_EQ(wrapper_.ReadString(u"Grid", u"Missing", u"def"), u"def");
  TStringList idents;
  wrapper_.ReadSection(u"Grid", &idents);
  // Caption and Width. Visible belongs to Grid\Band0, and reading Missing with a default must not
  // have created an entry.
  EXPECT_EQ(idents.Count(), 2);
  wrapper_.EraseSection(u"Grid\\Band0");
  // The stored value was true, so false can only be the default of an erased section.
  EXPECT_FALSE(wrapper_.ReadBool(u"Grid\\Band0", u"Visible", false));
}

// The prefix comparison is case-sensitive, and the registry keeps its keys.
TEST_P(DxRegIniWrapperTest, EraseSectionsByPrefixOnIniStoresOnly) {
  for (const char16_t* s : {u"Band0", u"band1", u"Bands\\x", u"Columns"}) wrapper_.WriteInteger(s, u"V", 1);
  const auto before = Sections();
  wrapper_.EraseSectionsByPrefix(u"Band");
  if (IsRegistry()) {
    EXPECT_EQ(Sections(), before);
  } else {
    // Band0 and Bands\x start with Band and go; band1 differs in case and stays. Capitals sort
    // before small letters, so Columns comes first.
    EXPECT_EQ(Sections(), (std::vector<String>{u"Columns", u"band1"}));
  }
}

TEST_P(DxRegIniWrapperTest, BinaryDataLivesOnlyInTheRegistry) {
  // The zero in second place would cut the value to one byte if it were handled as a C string.
  const unsigned char bytes[5] = {1, 0, 0xFF, 7, 42};
  wrapper_.WriteBinaryData(u"Grid\\Filter", u"Data", 5, bytes);
  unsigned char back[8] = {};
  if (!IsRegistry()) {
    EXPECT_EQ(wrapper_.ReadBinaryData(u"Grid\\Filter", u"Data", 8, back), 0);
    // The refused write must not leave an empty Grid\Filter section behind either.
    EXPECT_TRUE(Sections().empty());
    return;
  }
  EXPECT_EQ(wrapper_.ReadBinaryData(u"Grid\\Filter", u"Data", 0, nullptr), 5);  // a size query
  EXPECT_EQ(wrapper_.ReadBinaryData(u"Grid\\Filter", u"Data", 8, back), 5);
  EXPECT_EQ(std::vector<unsigned char>(back, back + 5), std::vector<unsigned char>(bytes, bytes + 5));
  EXPECT_EQ(wrapper_.ReadBinaryData(u"Grid\\Filter", u"Other", 0, nullptr), 0);
  EXPECT_EQ(wrapper_.ReadBinaryData(u"Grid\\NoKey", u"Data", 8, back), 0);
  // The store's current key is what it was: INI-style access still works below it.
  wrapper_.WriteString(u"Grid", u"After", u"ok");
  EXPECT_EQ(wrapper_.ReadString(u"Grid", u"After", u""), u"ok");
}

// A buffer smaller than the value is never written past its end: the store refuses the read or
// fills only the room it was given.
TEST_P(DxRegIniWrapperTest, AShortBufferIsNeverOverrun) {
  if (!IsRegistry()) GTEST_SKIP() << "the INI stores hold no raw bytes";
  const unsigned char bytes[5] = {1, 2, 3, 4, 5};
  wrapper_.WriteBinaryData(u"Grid\\Filter", u"Data", 5, bytes);
  // 0xEE does not occur in the stored bytes, so a byte written beyond the room given shows up.
  unsigned char back[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  int read = -1;
  try {
    read = wrapper_.ReadBinaryData(u"Grid\\Filter", u"Data", 2, back);
  } catch (const Exception&) {
    // A refusal by exception counts as nothing read, which lets one set of checks cover both
    // permitted outcomes.
    read = 0;
  }
  EXPECT_LE(read, 2);
  EXPECT_EQ(std::vector<unsigned char>(back + 2, back + 8), std::vector<unsigned char>(6, 0xEE));
  // The store's current key is what it was after the refused read too.
  wrapper_.WriteString(u"Grid", u"After", u"ok");
  EXPECT_EQ(wrapper_.ReadString(u"Grid", u"After", u""), u"ok");
}

// Section names in Cyrillic compare case-sensitively too, and a name shorter than the prefix is
// no match.
TEST_P(DxRegIniWrapperTest, EraseSectionsByPrefixComparesWholeCyrillicPrefixes) {
  if (IsRegistry()) GTEST_SKIP() << "the registry erases no sections by prefix";
  for (const char* s : {"Полоса0", "полоса1", "Полос", "Колонки"}) wrapper_.WriteInteger(Utf8ToString(s), u"V", 1);
  wrapper_.EraseSectionsByPrefix(Utf8ToString("Полоса"));
  std::vector<std::string> left;
  for (const String& s : Sections()) left.push_back(StringToUtf8(s));
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"Колонки", "Полос", "полоса1"}));
}

}  // namespace
