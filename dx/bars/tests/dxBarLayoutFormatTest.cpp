// What a stored layout holds, by name, in an INI file and in the registry, as other programs and
// later versions read it.
#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/Registry.h"

// Saves a small layout and reads the raw entries back by literal section, key and value names, so
// a change to the stored format breaks these tests even if saving and loading still agree. SetUp
// places a named, an unnamed and another named item on one bar, and adds an empty sub-item. The
// unnamed one in the middle matters most: it keeps its number but gets no section, and a later
// load has to step over that gap.
class DxBarLayoutFormatTest : public DxBarTest {
 protected:
  void SetUp() override {
    DxBarTest::SetUp();
    form->SetName(u"MainForm");
    manager->SetName(u"Bars");
    bar = manager->Bars()->Add();
    bar->SetCaption(u"Standard");
    Place(Named(MakeItem(u"Open"), u"OpenCmd"));
    Place(MakeItem(u"Unnamed"));
    Place(Named(MakeItem(u"Save"), u"SaveCmd"))->SetUserCaption(u"Keep");
    auto* sub = new TdxBarSubItem(form.get());
    sub->SetCategory(0);
    sub->SetName(u"FileMenu");
  }
  static TdxBarItem* Named(TdxBarItem* Item, const String& Name) {
    Item->SetName(Name);
    return Item;
  }
  // Returns the link so that the caller can go on to set its caption.
  TdxBarItemLink* Place(TdxBarItem* Item) {
    TdxBarItemLink* link = bar->ItemLinks()->Add();
    link->SetItem(Item);
    return link;
  }
  TdxBar* bar = nullptr;
  TTempFolder folder;
};

TEST_F(DxBarLayoutFormatTest, IniSectionsCarryTheFormAndManagerNamesAndSkipUnnamedItems) {
  const String file = Utf8ToString(folder.Path() + "/layout.ini");
  {
    // The block ends this object before the manager saves to the same file; a fresh one is opened
    // afterwards to see what was written.
    TMemIniFile ini(file);
    ini.WriteString(u"MainForm.Bars.Bar7", u"Row", u"0");  // a stale bar of an older layout
    // A section outside the form's own names must survive the save, while the old Bar7 must not.
    ini.WriteString(u"Other.Settings", u"Kept", u"yes");
    ini.UpdateFile();
  }
  manager->SaveToIniFile(file);

  TMemIniFile ini(file);
  EXPECT_EQ(ini.ReadString(u"MainForm.Bars.Main", u"BarCount", u""), u"1");
  EXPECT_EQ(ini.ReadString(u"MainForm.Bars.Main", u"LargeIcons", u""), u"0");
  EXPECT_EQ(ini.ReadString(u"MainForm.Bars.Main", u"ShowHint", u""), u"1");
  EXPECT_EQ(ini.ReadString(u"MainForm.Bars.Bar0", u"Caption", u""), u"Standard");
  // The count includes the unnamed item: positions 0 to 2 make 3, though only ItemLink0 and
  // ItemLink2 have sections.
  EXPECT_EQ(ini.ReadString(u"MainForm.Bars.Bar0", u"ItemLinkCount", u""), u"3");
  EXPECT_EQ(ini.ReadString(u"MainForm.Bars.Bar0.ItemLink0", u"ItemName", u""), u"OpenCmd");
  EXPECT_FALSE(ini.SectionExists(u"MainForm.Bars.Bar0.ItemLink1"));
  // UserDefine is stored as a number made of flag bits: 1 stands for a caption of the link's own,
  // and 8, used in the next test, for a width.
  EXPECT_EQ(ini.ReadString(u"MainForm.Bars.Bar0.ItemLink2", u"UserDefine", u""), u"1");
  EXPECT_EQ(ini.ReadString(u"MainForm.Bars.Bar0.ItemLink2", u"UserCaption", u""), u"Keep");
  EXPECT_EQ(ini.ReadString(u"MainForm.Bars.SubItem_FileMenu", u"ItemLinkCount", u""), u"0");
  EXPECT_FALSE(ini.SectionExists(u"MainForm.Bars.Bar7"));
  EXPECT_EQ(ini.ReadString(u"Other.Settings", u"Kept", u""), u"yes");
}

TEST_F(DxBarLayoutFormatTest, AnIniWidthFlagWithoutItsValueReadsAHundredAndTheGapIsSkipped) {
  const String file = Utf8ToString(folder.Path() + "/layout.ini");
  manager->SaveToIniFile(file);
  {
    TMemIniFile ini(file);
    // Sets the width flag but writes no width, so the load has to fall back on 100.
    ini.WriteString(u"MainForm.Bars.Bar0.ItemLink0", u"UserDefine", u"8");
    ini.UpdateFile();
  }
  // Empties the bar, so the links found below can only have come from the file.
  bar->ItemLinks()->Clear();
  manager->LoadFromIniFile(file);

  TdxBarItemLinks* links = bar->ItemLinks();
  // Three positions were stored and the middle one has no section, so two links come back and
  // ItemLink2 lands at index 1.
  ASSERT_EQ(links->Count(), 2);
  EXPECT_EQ(links->Items(0)->Item()->Name(), u"OpenCmd");
  EXPECT_TRUE(links->Items(0)->UserDefine().Contains(udWidth));
  EXPECT_EQ(links->Items(0)->UserWidth(), 100);
  EXPECT_EQ(links->Items(1)->Item()->Name(), u"SaveCmd");
  EXPECT_EQ(links->Items(1)->Caption(), u"Keep");
}

TEST_F(DxBarLayoutFormatTest, TheRegistryPathGetsItsLeadingBackslashAndLosesTheTrailingOne) {
  // The path is given without a leading backslash and with a trailing one. Bar0 then sits directly
  // under the key, without the form and manager names that the INI sections carry.
  manager->SaveToRegistry(u"Software\\BarsLayoutFormatTest\\");
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly(u"\\Software\\BarsLayoutFormatTest\\Bar0\\ItemLink2"));
  EXPECT_EQ(registry.ReadString(u"ItemName"), u"SaveCmd");
  // In the registry the flags are a single binary byte, not the decimal text of the INI file.
  EXPECT_EQ(registry.GetDataType(u"UserDefine"), rdBinary);
  EXPECT_EQ(registry.GetDataSize(u"UserDefine"), 1);
  registry.CloseKey();
  EXPECT_FALSE(registry.KeyExists(u"\\Software\\BarsLayoutFormatTest\\Bar0\\ItemLink1"));
  ASSERT_TRUE(registry.OpenKeyReadOnly(u"\\Software\\BarsLayoutFormatTest\\Bar0"));
  EXPECT_EQ(registry.ReadInteger(u"ItemLinkCount"), 3);
  EXPECT_EQ(registry.GetDataType(u"Visible"), rdInteger);
  registry.CloseKey();
  EXPECT_TRUE(registry.KeyExists(u"\\Software\\BarsLayoutFormatTest\\SubItem_FileMenu"));
  // Removes the key so that it does not outlive the test.
  registry.DeleteKey(u"\\Software\\BarsLayoutFormatTest");
}
