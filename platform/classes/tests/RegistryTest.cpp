/*
 * Exercises a registry kept in one text file: keys and typed values, the file format, saving and
 * its failures, and INI-style access on top. TRegistry objects share one store in memory, which is
 * saved when a key is closed or the object is destroyed, so tests close a key or end a scope
 * before they look at the file. Reload drops the memory copy, and what is read after it comes from
 * disk. The fixture points the store at a temporary folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClassesTestSupport.h"
#include "platform/classes/AtomicFile.h"
#include "platform/classes/Registry.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/String.h"

namespace {

// Each test gets its own store file in a fresh folder.
class RegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place with a unique suffix
    // before it creates the folder.
    char pattern[] = "/tmp/registry-test-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    // The config/trenvik folders do not exist yet, so the first save has to create them.
    file_ = dir_ + "/config/trenvik/registry";
    SetRegistryStoreFileName(Utf8ToString(file_));
  }
  void TearDown() override {
    SetAtomicFileFault(nullptr);
    // Drops the override before the folder goes, so the store no longer points into a removed
    // folder.
    SetRegistryStoreFileName(String());
    std::filesystem::remove_all(dir_);
  }
  // Forgets the store in memory, so the next use reads the file.
  void Reload() { SetRegistryStoreFileName(Utf8ToString(file_)); }

  std::string dir_;
  std::string file_;
};

TEST_F(RegistryTest, StoreLivesInTheUserConfigurationFolder) {
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  // Copied because the setenv calls below may invalidate the text getenv returned. After that the
  // pointer is used only to tell whether the variable was set.
  const std::string saved = savedConfig ? savedConfig : "";
  // The environment decides the location only while no explicit file name is set.
  SetRegistryStoreFileName(String());
  ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  EXPECT_EQ(TRegistryStore::FileName(), Utf8ToString(dir_ + "/trenvik/registry"));
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"Software\\Trenvik", true));
    // Closing the key saves the store, which creates the file checked below.
    reg.CloseKey();
  }
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/trenvik/registry"));
  ::setenv("XDG_CONFIG_HOME", "", 1);  // unset or empty: the home folder's .config
  if (const char* home = std::getenv("HOME")) {
    EXPECT_EQ(TRegistryStore::FileName(), Utf8ToString(std::string(home) + "/.config/trenvik/registry"));
  }
  // An unset variable must be removed again, not set to an empty text, so the two cases are
  // restored differently.
  if (savedConfig)
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
  SetRegistryStoreFileName(Utf8ToString(file_));
}

TEST_F(RegistryTest, KeysOpenCreateAndDelete) {
  TRegistry reg;
  EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
  // Without the create flag a missing key is reported by the result, and no key becomes current.
  EXPECT_FALSE(reg.OpenKey(u"Software\\Trenvik", false));
  EXPECT_EQ(reg.CurrentKey(), nullptr);
  // A leading backslash starts the path at the root and a trailing one is ignored; CurrentPath
  // shows neither.
  ASSERT_TRUE(reg.OpenKey(u"\\Software\\Trenvik\\", true));
  EXPECT_EQ(reg.CurrentPath(), u"Software\\Trenvik");
  ASSERT_TRUE(reg.OpenKey(u"Layout", true));  // relative to the open key
  EXPECT_EQ(reg.CurrentPath(), u"Software\\Trenvik\\Layout");
  // Creates both levels at once but does not move the current key, so bar0 on the next line also
  // lands under Layout.
  EXPECT_TRUE(reg.CreateKey(u"Bar1\\ItemLink0"));
  EXPECT_TRUE(reg.CreateKey(u"bar0"));
  EXPECT_TRUE(reg.CreateKey(u"Bar0"));  // exists already: nothing happens
  EXPECT_TRUE(reg.HasSubKeys());
  TStringList names;
  reg.GetKeyNames(&names);
  // Sub-keys are listed by name without regard to case, not in order of creation: bar0 was made
  // after Bar1. It keeps its first spelling, since creating Bar0 later did nothing.
  EXPECT_EQ(Lines(names), (std::vector<std::string>{"bar0", "Bar1"}));
  EXPECT_TRUE(reg.KeyExists(u"BAR1\\itemlink0"));
  EXPECT_TRUE(reg.KeyExists(u"\\software\\trenvik\\layout"));
  // The leading backslash makes this look under the root, where there is no Layout, although the
  // open key has that very name.
  EXPECT_FALSE(reg.KeyExists(u"\\Layout"));

  EXPECT_TRUE(reg.DeleteKey(u"Bar1"));  // with its sub-keys
  EXPECT_FALSE(reg.KeyExists(u"Bar1\\ItemLink0"));
  EXPECT_FALSE(reg.DeleteKey(u"Bar1"));
  EXPECT_THROW(reg.CreateKey(u"bad\nname"), ERegistryException);

  reg.SetRootKey(HKEY_LOCAL_MACHINE);  // another root: kept apart, and the key is closed
  EXPECT_EQ(reg.CurrentKey(), nullptr);
  EXPECT_FALSE(reg.KeyExists(u"Software\\Trenvik"));
  ASSERT_TRUE(reg.OpenKey(u"Software\\Other", true));
  reg.CloseKey();
  EXPECT_TRUE(reg.OpenKeyReadOnly(u"Software\\Other"));
  // The key was opened read-only, so the write is refused.
  EXPECT_EQ(MessageOf<ERegistryException>([&] { reg.WriteInteger(u"X", 1); }), "Failed to set data for 'X'");
  reg.CloseKey();
  EXPECT_FALSE(reg.OpenKeyReadOnly(u"Software\\Missing"));
  // The key was closed and the next open failed, so no key is current. Writing then raises the
  // same error as on a read-only key.
  EXPECT_EQ(MessageOf<ERegistryException>([&] { reg.WriteString(u"Y", u""); }), "Failed to set data for 'Y'");
}

TEST_F(RegistryTest, ValuesOfEachKind) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"Software\\Kinds", true));
  const Byte bytes[] = {1, 0, 255};
  reg.WriteString(u"Str", S("Ёлка"));
  reg.WriteExpandString(u"Exp", u"%HOME%");
  reg.WriteInteger(u"Int", -2);
  reg.WriteBool(u"Bool", true);
  reg.WriteFloat(u"Float", 2.5);
  reg.WriteBinaryData(u"Bin", bytes, sizeof bytes);
  // String sizes are in bytes and include the terminating zero at two bytes a character: four
  // letters give (4 + 1) * 2 = 10, and %HOME% gives (6 + 1) * 2 = 14. A boolean is kept as a
  // 4-byte integer and a float as 8 bytes of binary data. A missing value has size -1.
  const struct {
    const char16_t* name;
    TRegDataType type;
    int size;
  } cases[] = {
      {u"Str", rdString, 10},   {u"Exp", rdExpandString, 14}, {u"Int", rdInteger, 4},
      {u"Bool", rdInteger, 4},  {u"Float", rdBinary, 8},      {u"Bin", rdBinary, 3},
      {u"None", rdUnknown, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reg.GetDataType(c.name), c.type) << StringToUtf8(c.name);
    EXPECT_EQ(reg.GetDataSize(c.name), c.size) << StringToUtf8(c.name);
    // Zero would count as present, because an empty value exists and has no data.
    EXPECT_EQ(reg.ValueExists(c.name), c.size >= 0);
  }
  EXPECT_EQ(reg.ReadString(u"STR"), S("Ёлка"));  // value names ignore case
  // The text comes back as stored; reading does not replace the variable.
  EXPECT_EQ(reg.ReadString(u"Exp"), u"%HOME%");
  EXPECT_EQ(reg.ReadInteger(u"Int"), -2);
  EXPECT_TRUE(reg.ReadBool(u"Bool"));
  EXPECT_EQ(reg.ReadFloat(u"Float"), 2.5);
  EXPECT_EQ(reg.ReadString(u"None"), u"");  // a missing string reads empty

  // A missing value and a value of the wrong type give different messages. Strings are the
  // exception, where a missing one simply reads empty.
  EXPECT_EQ(MessageOf<ERegistryException>([&] { reg.ReadInteger(u"None"); }),
            "Failed to get data for 'None'");
  EXPECT_EQ(MessageOf<ERegistryException>([&] { reg.ReadInteger(u"Str"); }), "Invalid data type for 'Str'");
  EXPECT_EQ(MessageOf<ERegistryException>([&] { reg.ReadString(u"Int"); }), "Invalid data type for 'Int'");
  // Float and Bin are both binary, so the length decides: three bytes cannot hold an 8-byte float.
  EXPECT_EQ(MessageOf<ERegistryException>([&] { reg.ReadFloat(u"Bin"); }), "Invalid data type for 'Bin'");
  EXPECT_EQ(MessageOf<ERegistryException>([&] { reg.ReadBool(u"Float"); }), "Invalid data type for 'Float'");

  TStringList names;
  reg.GetValueNames(&names);
  // Values keep the order in which they were first written, unlike sub-keys, which are sorted.
  EXPECT_EQ(Lines(names), (std::vector<std::string>{"Str", "Exp", "Int", "Bool", "Float", "Bin"}));
  // The new value may have another type, and the name keeps its first spelling, Str.
  reg.WriteInteger(u"str", 5);  // replaces the value, keeps its place
  EXPECT_EQ(reg.GetDataType(u"Str"), rdInteger);
  EXPECT_TRUE(reg.DeleteValue(u"EXP"));
  EXPECT_FALSE(reg.DeleteValue(u"Exp"));
  reg.GetValueNames(&names);
  EXPECT_EQ(Lines(names), (std::vector<std::string>{"Str", "Int", "Bool", "Float", "Bin"}));
}

TEST_F(RegistryTest, BinaryDataReadsBack) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"Software\\Bin", true));
  std::vector<Byte> glyph(100);
  // The cast keeps the low byte, so the pattern wraps: index 37 gives 259, stored as 3.
  for (size_t i = 0; i < glyph.size(); ++i) glyph[i] = static_cast<Byte>(i * 7);
  reg.WriteBinaryData(u"Glyph", glyph.data(), static_cast<int>(glyph.size()));
  // A null pointer is accepted here because the length is zero.
  reg.WriteBinaryData(u"Empty", nullptr, 0);
  // The filler makes stray writes visible: the data ends at index 99, so index 100 must still hold
  // 0xEE.
  std::vector<Byte> buffer(200, 0xEE);
  EXPECT_EQ(reg.ReadBinaryData(u"Glyph", buffer.data(), 200), 100);
  EXPECT_TRUE(std::equal(glyph.begin(), glyph.end(), buffer.begin()));
  EXPECT_EQ(buffer[100], 0xEE);  // nothing past the data
  EXPECT_EQ(reg.ReadBinaryData(u"Empty", buffer.data(), 0), 0);
  // Returns 0 just as the empty value does, so telling the two apart takes GetDataSize or
  // ValueExists.
  EXPECT_EQ(reg.ReadBinaryData(u"Missing", buffer.data(), 200), 0);
  // A buffer one byte too small is refused outright; the data is not cut to fit.
  EXPECT_EQ(MessageOf<ERegistryException>([&] { reg.ReadBinaryData(u"Glyph", buffer.data(), 99); }),
            "Invalid data type for 'Glyph'");
  // Saves the values before Reload forgets the store in memory.
  reg.CloseKey();

  Reload();
  ASSERT_TRUE(reg.OpenKey(u"Software\\Bin", false));
  // Clears the earlier result, so the comparison below cannot pass on bytes left from the first
  // read.
  std::fill(buffer.begin(), buffer.end(), 0);
  EXPECT_EQ(reg.GetDataSize(u"Glyph"), 100);
  EXPECT_EQ(reg.ReadBinaryData(u"Glyph", buffer.data(), 100), 100);
  EXPECT_TRUE(std::equal(glyph.begin(), glyph.end(), buffer.begin()));
  EXPECT_EQ(reg.GetDataSize(u"Empty"), 0);
}

TEST_F(RegistryTest, StoreFileIsReadableAndRoundTrips) {
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"Software\\Trenvik", true));
    // Holds the characters that need escaping in a quoted, line-based file: quotes, a backslash,
    // CR, LF, a tab and a control character.
    reg.WriteString(u"Caption", S("Панель \"1\"\\\r\n\tконец\x01"));
    reg.WriteInteger(u"Count", 42);
    reg.WriteInteger(u"Minus", -1);
    const Byte data[] = {0x01, 0xFF};
    reg.WriteBinaryData(u"Data", data, 2);
    reg.WriteString(S("Имя с пробелом"), u"");
    // A key without values must still get a header line of its own, or it would be lost on the
    // next load.
    ASSERT_TRUE(reg.OpenKey(u"Empty", true));
    reg.CloseKey();
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey(u"System", true));
  }  // the destructor saves too
  const std::string text = ReadBytes(file_);
  // Looks for each line separately, so their order is not fixed here. A dword has eight hex
  // digits: 42 is 0000002a and -1 is its two's complement, ffffffff.
  for (const char* line :
       {"[HKEY_CURRENT_USER\\Software\\Trenvik]\n",
        "\"Caption\"=\"Панель \\\"1\\\"\\\\\\r\\n\\tконец\\x01\"\n", "\"Count\"=dword:0000002a\n",
        "\"Minus\"=dword:ffffffff\n", "\"Data\"=hex:01,ff\n", "\"Имя с пробелом\"=\"\"\n",
        "[HKEY_CURRENT_USER\\Software\\Trenvik\\Empty]\n", "[HKEY_LOCAL_MACHINE\\System]\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;

  Reload();
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"\\software\\trenvik", false));
  EXPECT_EQ(reg.ReadString(u"Caption"), S("Панель \"1\"\\\r\n\tконец\x01"));
  EXPECT_EQ(reg.ReadInteger(u"Count"), 42);
  EXPECT_EQ(reg.ReadInteger(u"Minus"), -1);
  EXPECT_EQ(reg.GetDataSize(u"Data"), 2);
  EXPECT_TRUE(reg.ValueExists(S("имя С ПРОБЕЛОМ")));
  EXPECT_TRUE(reg.KeyExists(u"Empty"));
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_TRUE(reg.KeyExists(u"System"));
}

TEST_F(RegistryTest, HandEditedStoreIsRead) {
  std::filesystem::create_directories(std::filesystem::path(file_).parent_path());
  // A looser form than the store writes itself: a comment, CR LF endings, a lower-case root name,
  // indentation, trailing blanks, hex data continued after a backslash, and a dword of two digits.
  std::ofstream(file_, std::ios::binary) << "; written by hand\r\n"
                                            "[hkey_current_user\\Software\\Hand]\r\n"
                                            "\"Glyph\"=hex:01,02,\\\r\n"
                                            "   03\r\n"
                                            "  \"N\"=dword:10   \r\n";
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"Software\\Hand", false));
  Byte buffer[3] = {};
  EXPECT_EQ(reg.ReadBinaryData(u"Glyph", buffer, 3), 3);
  // The third byte comes from the continuation line, so this fails if reading stops at the
  // backslash.
  EXPECT_EQ(buffer[2], 3);
  // Digits after dword: are hexadecimal even when few, so 10 is sixteen.
  EXPECT_EQ(reg.ReadInteger(u"N"), 16);
}

TEST_F(RegistryTest, DamagedStoreRaisesAndIsNotOverwritten) {
  std::filesystem::create_directories(std::filesystem::path(file_).parent_path());
  // The first value is valid with a single digit; the fault is on the third line, which the
  // message must name.
  const std::string damaged = "[HKEY_CURRENT_USER\\A]\n\"ok\"=dword:1\n\"bad\"=dword:xyz\n";
  std::ofstream(file_, std::ios::binary) << damaged;
  TRegistry reg;
  // Opening with the create flag would normally change the store and lead to a save, so this is
  // where a damaged file could be replaced by a nearly empty one.
  EXPECT_EQ(MessageOf<ERegistryException>([&] { reg.OpenKey(u"A", true); }),
            "The registry store \"" + file_ +
                "\" is damaged at line 3: one to eight hex digits expected after dword:");
  EXPECT_THROW(reg.KeyExists(u"A"), ERegistryException);  // still refused, never replaced
  EXPECT_EQ(ReadBytes(file_), damaged);
}

TEST_F(RegistryTest, HandleToDeletedKeyStopsWorking) {
  // Both objects work on the same store in memory, so a deletion through one is seen by the other
  // at once.
  TRegistry writer, remover;
  ASSERT_TRUE(writer.OpenKey(u"Software\\Gone", true));
  writer.WriteInteger(u"A", 1);
  EXPECT_TRUE(remover.DeleteKey(u"Software\\Gone"));
  // A query on the deleted key just answers false, while the write below raises, because its data
  // would have nowhere to go.
  EXPECT_FALSE(writer.ValueExists(u"A"));
  EXPECT_THROW(writer.WriteInteger(u"A", 2), ERegistryException);
  EXPECT_FALSE(remover.KeyExists(u"Software\\Gone"));  // the failed write made nothing
}

TEST_F(RegistryTest, FailedSaveLeavesTheOldFileIntact) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"Software\\Safe", true));
  reg.WriteInteger(u"Value", 1);
  reg.CloseKey();
  const std::string saved = ReadBytes(file_);
  ASSERT_NE(saved.find("\"Value\"=dword:00000001"), std::string::npos);
  for (TAtomicFileStep step :
       {TAtomicFileStep::afsWrite, TAtomicFileStep::afsSync, TAtomicFileStep::afsRename}) {
    SetAtomicFileFault([step](TAtomicFileStep s) { return s == step; });
    // An absolute path gives the same key whether or not the failed close of the previous pass
    // left one open.
    ASSERT_TRUE(reg.OpenKey(u"\\Software\\Safe", false));
    // Changes the store in memory only, so the injected fault does not show until CloseKey tries
    // to save.
    reg.WriteInteger(u"Value", 2);
    EXPECT_THROW(reg.CloseKey(), ERegistryException);
    EXPECT_EQ(ReadBytes(file_), saved);
    // Exactly one entry means that the failed save left no temporary file beside the store.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(file_).parent_path()),
                            std::filesystem::directory_iterator()),
              1);
  }
  SetAtomicFileFault(nullptr);
  reg.CloseKey();  // the pending change is saved by the next close
  // Makes the last check read the file; otherwise the 2 could come from memory.
  Reload();
  ASSERT_TRUE(reg.OpenKey(u"Software\\Safe", false));
  EXPECT_EQ(reg.ReadInteger(u"Value"), 2);
}

TEST_F(RegistryTest, RegIniFileSections) {
  {
    TRegIniFile ini(u"Software\\Trenvik\\Grid");
    EXPECT_EQ(ini.CurrentPath(), u"Software\\Trenvik\\Grid");
    // A section is a sub-key path below the opened key and may span several levels; the second
    // argument names the value.
    ini.WriteInteger(u"Columns\\Name", u"Width", 120);
    ini.WriteBool(u"Columns\\Name", u"Visible", false);
    ini.WriteString(u"Band", u"Caption", S("Люди"));
    ini.WriteInteger(u"", u"Count", 3);  // the opened key itself
    // A leading backslash takes the section from the root, outside Grid, so it does not appear in
    // the section list read later.
    ini.WriteString(u"\\Software\\Absolute", u"X", u"abc");
  }
  Reload();  // every INI-style write reached the file
  TRegIniFile ini(u"Software\\Trenvik\\Grid");
  EXPECT_EQ(ini.ReadInteger(u"columns\\name", u"width", 0), 120);
  EXPECT_EQ(ini.GetDataType(u"Count"), rdString);  // integers are kept as text
  // The default is true, so false can only come from the stored value.
  EXPECT_FALSE(ini.ReadBool(u"Columns\\Name", u"Visible", true));
  EXPECT_EQ(ini.ReadString(u"Band", u"Caption", u""), S("Люди"));
  EXPECT_EQ(ini.ReadString(u"Band", u"Missing", u"def"), u"def");
  EXPECT_EQ(ini.ReadInteger(u"Missing", u"Width", 7), 7);
  EXPECT_EQ(ini.ReadInteger(u"\\Software\\Absolute", u"X", 7), 7);  // not a number: the default
  ini.WriteBool(u"Band", u"Flag", true);
  // Opens the section itself so that the two-argument WriteInteger below can store a real integer
  // there, not text.
  ASSERT_TRUE(ini.OpenKey(u"\\Software\\Trenvik\\Grid\\Band", false));
  ini.WriteInteger(u"Int", 9);  // an integer value reads too
  ini.CloseKey();
  // Sections are resolved against the open key, so Grid has to be current again before they are
  // read.
  ASSERT_TRUE(ini.OpenKey(u"\\Software\\Trenvik\\Grid", false));
  EXPECT_EQ(ini.ReadInteger(u"Band", u"Int", 0), 9);

  TStringList list;
  ini.ReadSections(&list);
  // Lists the direct sub-keys only: Name below Columns is absent, and so is Count, which is a
  // value.
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"Band", "Columns"}));
  ini.ReadSection(u"Band", &list);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"Caption", "Flag", "Int"}));
  ini.ReadSectionValues(u"Columns\\Name", &list);
  // Nothing but the text form is shown, so the false written earlier appears as 0.
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"Width=120", "Visible=0"}));
  ini.DeleteKey(u"Band", u"Flag");
  ini.ReadSection(u"Band", &list);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"Caption", "Int"}));
  // Removes Columns with the keys below it, although values were written only to Columns\Name.
  ini.EraseSection(u"Columns");
  EXPECT_FALSE(ini.KeyExists(u"Columns\\Name"));
  ini.ReadSection(u"Columns", &list);
  EXPECT_EQ(list.Count(), 0);
  Reload();
  TRegistry check;
  EXPECT_FALSE(check.KeyExists(u"Software\\Trenvik\\Grid\\Columns"));
  EXPECT_TRUE(check.KeyExists(u"Software\\Trenvik\\Grid\\Band"));
}

// A layout of many values written through the INI interface is saved once, when the store is closed,
// not once a value (each save rewrites the whole file).
TEST_F(RegistryTest, RegIniFileValuesAreSavedOnceAtClose) {
  int saves = 0;
  // The hook serves as a counter here: one save renames once, and returning false lets all steps
  // succeed.
  SetAtomicFileFault([&](TAtomicFileStep step) {
    if (step == TAtomicFileStep::afsRename) ++saves;
    return false;
  });
  {
    TRegIniFile ini(u"Software\\Trenvik\\Layout");
    for (int i = 0; i < 50; ++i) ini.WriteInteger(u"Columns\\Column" + IntToStr(i), u"Width", i);
    ini.CloseKey();
    EXPECT_EQ(saves, 1);
  }
  // The destructor finds nothing left to save, so the count stays at 1 after the scope ends.
  EXPECT_EQ(saves, 1);
  Reload();
  TRegIniFile ini(u"Software\\Trenvik\\Layout");
  // The last of the fifty values is read from the file after Reload, so the single save did
  // include the whole batch's end.
  EXPECT_EQ(ini.ReadInteger(u"Columns\\Column49", u"Width", -1), 49);
}

}  // namespace
