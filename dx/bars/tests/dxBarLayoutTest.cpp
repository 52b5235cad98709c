#include <filesystem>
#include <fstream>
#include <functional>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "platform/classes/AtomicFile.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/Registry.h"
#include "platform/classes/RegistryStore.h"
#include "platform/rtl/ScopeExit.h"

namespace {

class DxBarLayoutIniTest : public DxBarTest {
 protected:
  void SetUp() override {
    DxBarTest::SetUp();
    file = Utf8ToString(folder + "/layout.ini");
    form->SetName(u"MainForm");
    manager->SetName(u"Bars");
    open = MakeButton(u"OpenCmd", u"&Open");
    save = MakeButton(u"SaveCmd", u"&Save");
    print = MakeButton(u"PrintCmd", u"&Print");
    fileMenu = new TdxBarSubItem(form.get());
    fileMenu->SetName(u"FileMenu");
    fileMenu->SetCategory(0);
    fileMenu->ItemLinks()->Add()->SetItem(open);
    tools = manager->Bars()->Add();
    tools->SetCaption(u"Tools");
    for (TdxBarItem* item : {open, save, print}) tools->ItemLinks()->Add()->SetItem(item);
    tools->SetDockingStyle(dsTop);
    tools->SetRow(1);
    tools->SetVisible(true);
  }

  TdxBarButton* MakeButton(const String& Name, const String& Caption) {
    auto* button = new TdxBarButton(form.get());
    button->SetName(Name);
    button->SetCaption(Caption);
    button->SetCategory(0);
    return button;
  }
  std::vector<String> Names(TdxBarItemLinks* Links) const {
    std::vector<String> names;
    for (int i = 0; i < Links->Count(); ++i) names.push_back(Links->Items(i)->Item()->Name());
    return names;
  }
  void Edit(const String& Section, const String& Name, const String& Value) {
    TMemIniFile ini(file);
    ini.WriteString(u"MainForm.Bars." + Section, Name, Value);
    ini.UpdateFile();
  }

  static std::string FileBytes(const std::string& Path) {
    std::ifstream in(Path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Runs Save once with each step of the file's atomic replace failing: every time it raises and
  // the file on disk keeps the bytes it had.
  void ExpectEveryFailedSaveKeepsTheFile(const std::string& Path, const std::function<void()>& Save) {
    const std::string before = FileBytes(Path);
    TScopeExit noFault([] { SetAtomicFileFault(nullptr); });
    for (TAtomicFileStep step :
         {TAtomicFileStep::afsWrite, TAtomicFileStep::afsSync, TAtomicFileStep::afsRename}) {
      SetAtomicFileFault([step](TAtomicFileStep s) { return s == step; });
      EXPECT_THROW(Save(), Exception) << static_cast<int>(step);
      EXPECT_EQ(FileBytes(Path), before) << static_cast<int>(step);
    }
  }

  // The layout in the fixture's store: saved, a value put in (a number as the store keeps one),
  // a bar's section taken out, loaded.
  virtual void SaveLayout() { manager->SaveToIniFile(file); }
  virtual void PutValue(const String& Section, const String& Name, const String& Value) {
    Edit(Section, Name, Value);
  }
  virtual void EraseBar(int Index) {
    TMemIniFile ini(file);
    ini.EraseSection(u"MainForm.Bars.Bar" + IntToStr(Index));
    ini.UpdateFile();
  }
  virtual void LoadLayout() { manager->LoadFromIniFile(file); }

  // A count no store holds, and bar sections with a gap: the sections there are read, each into
  // its bar or, past the form's bars, into one added after them; a bar the layout says nothing of
  // is hidden.
  void ExpectTheBarSectionsThereReadWhateverTheCount() {
    SaveLayout();
    EraseBar(0);
    PutValue(u"Main", u"BarCount", u"2000000000");
    LoadLayout();
    ASSERT_EQ(manager->Bars()->Count(), 1);
    EXPECT_FALSE(tools->Visible());

    tools->SetVisible(false);
    SaveLayout();
    PutValue(u"Main", u"BarCount", u"3");
    for (auto [name, value] : {std::pair{u"Caption", u"Extra"}, {u"Row", u"2"}, {u"Visible", u"1"}})
      PutValue(u"Bar2", name, value);
    tools->SetVisible(true);
    LoadLayout();
    ASSERT_EQ(manager->Bars()->Count(), 2);
    EXPECT_FALSE(tools->Visible());
    EXPECT_EQ(manager->Bars()->Items(1)->Caption(), u"Extra");
    EXPECT_TRUE(manager->Bars()->Items(1)->Visible());
  }

  // A dock control the form placed at its left, of the manager, named SideDock.
  TdxBarDockControl* PlaceSideDock() {
    auto* side = new TdxBarDockControl(form.get());
    side->SetName(u"SideDock");
    side->SetParent(form.get());
    side->SetBarManager(manager);
    side->SetDockAlign(dalLeft);
    return side;
  }
  // A layout whose dock path names no dock of the manager docks the bar where its style says.
  void ExpectAPathNamingNoDockDocksTheBarByItsStyle(const String& Path) {
    Edit(u"Bar0", u"DockControl", Path);
    Edit(u"Bar0", u"DockingStyle", u"2");
    manager->LoadFromIniFile(file);
    EXPECT_EQ(tools->DockControl(), nullptr);
    EXPECT_EQ(tools->DockingStyle(), dsTop);
  }

  // A bar added to the form since the layout was saved: the user never had it, and loading the
  // layout hides it, whether shown before or not.
  void ExpectABarTheLayoutHoldsNothingOfHidden() {
    SaveLayout();
    TdxBar* added = manager->Bars()->Add();
    added->SetCaption(u"Added");
    added->ItemLinks()->Add()->SetItem(print);
    added->SetDockingStyle(dsTop);
    added->SetVisible(true);
    LoadLayout();
    EXPECT_TRUE(tools->Visible());
    EXPECT_FALSE(added->Visible());
  }

  TTempFolder temp;
  const std::string folder{temp.Path()};
  String file;
  TdxBarButton *open = nullptr, *save = nullptr, *print = nullptr;
  TdxBarSubItem* fileMenu = nullptr;
  TdxBar* tools = nullptr;
};

TEST_F(DxBarLayoutIniTest, ALayoutComesBackAsItWasSaved) {
  TdxBarItemLink* saveLink = tools->ItemLinks()->Items(1);
  saveLink->SetUserCaption(u"Keep");
  saveLink->SetUserDefine(TdxBarUserDefines{udCaption, udWidth});
  saveLink->SetUserWidth(70);
  tools->ItemLinks()->Items(2)->SetBeginGroup(true);
  tools->SetFloatLeft(321);
  tools->SetFloatClientWidth(150);
  fileMenu->ItemLinks()->Add()->SetItem(print);
  manager->SetMenuAnimations(maSlide);
  manager->SaveToIniFile(file);

  tools->ItemLinks()->Clear();
  tools->SetFloatLeft(0);
  tools->SetFloatClientWidth(0);
  tools->SetRow(0);
  tools->SetCaption(u"Other");
  fileMenu->ItemLinks()->Clear();
  manager->SetMenuAnimations(maNone);
  manager->LoadFromIniFile(file);

  EXPECT_EQ(Names(tools->ItemLinks()), (std::vector<String>{u"OpenCmd", u"SaveCmd", u"PrintCmd"}));
  EXPECT_EQ(tools->ItemLinks()->Items(1)->Caption(), u"Keep");
  EXPECT_EQ(tools->ItemLinks()->Items(1)->UserWidth(), 70);
  EXPECT_TRUE(tools->ItemLinks()->Items(2)->BeginGroup());
  EXPECT_EQ(tools->Caption(), u"Tools");
  EXPECT_EQ(tools->Row(), 1);
  EXPECT_EQ(tools->FloatLeft(), 321);
  EXPECT_EQ(tools->FloatClientWidth(), 150);
  EXPECT_EQ(tools->DockingStyle(), dsTop);
  EXPECT_TRUE(tools->Visible());
  EXPECT_EQ(Names(fileMenu->ItemLinks()), (std::vector<String>{u"OpenCmd", u"PrintCmd"}));
  EXPECT_EQ(manager->MenuAnimations(), maSlide);
}

TEST_F(DxBarLayoutIniTest, StaleExtraAndRenamedPartsOfALayout) {
  TdxBar* second = manager->Bars()->Add();
  second->SetCaption(u"Second");
  second->ItemLinks()->Add()->SetItem(save);
  manager->SaveToIniFile(file);
  // Saving a layout with fewer bars leaves no section of the old second bar behind.
  delete second;
  manager->SaveToIniFile(file);
  TMemIniFile ini(file);
  EXPECT_FALSE(ini.SectionExists(u"MainForm.Bars.Bar1"));
  // A layout naming more bars than the form has makes them; a renamed item's links are dropped.
  Edit(u"Main", u"BarCount", u"2");
  Edit(u"Bar1", u"Caption", u"Extra");
  Edit(u"Bar1", u"Row", u"2");
  print->SetName(u"PrintNow");
  manager->LoadFromIniFile(file);
  ASSERT_EQ(manager->Bars()->Count(), 2);
  EXPECT_EQ(manager->Bars()->Items(1)->Caption(), u"Extra");
  EXPECT_EQ(Names(tools->ItemLinks()), (std::vector<String>{u"OpenCmd", u"SaveCmd"}));
}

TEST_F(DxBarLayoutIniTest, BadValuesKeepWhatTheManagerHas) {
  tools->ItemLinks()->Items(0)->SetUserCaption(u"Mine");
  tools->ItemLinks()->Items(0)->SetUserDefine(TdxBarUserDefines{udCaption});
  manager->SaveToIniFile(file);
  struct TCase {
    const char* what;
    const char16_t* section;
    const char16_t* name;
    const char16_t* value;
    std::function<void()> check;
  };
  const TCase cases[] = {
      {"docking style of 9", u"Bar0", u"DockingStyle", u"9",
       [this] { EXPECT_EQ(tools->DockingStyle(), dsTop); }},
      {"docked style of -1", u"Bar0", u"DockedDockingStyle", u"-1",
       [this] { EXPECT_EQ(tools->DockedDockingStyle(), dsTop); }},
      {"text for an integer", u"Bar0", u"FloatLeft", u"left", [this] { EXPECT_EQ(tools->FloatLeft(), 77); }},
      {"animations of 7", u"Main", u"MenuAnimations", u"7",
       [this] { EXPECT_EQ(manager->MenuAnimations(), maUnfold); }},
      {"unknown user-define bits", u"Bar0.ItemLink0", u"UserDefine", u"17",
       [this] { EXPECT_EQ(tools->ItemLinks()->Items(0)->Caption(), u"&Open"); }},
      {"paint style of 9", u"Bar0.ItemLink0", u"UserDefine", u"4",
       [this] { EXPECT_EQ(tools->ItemLinks()->Items(0)->UserPaintStyle(), psStandard); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    manager->SaveToIniFile(file);
    Edit(c.section, c.name, c.value);
    if (String(c.value) == u"4") Edit(c.section, u"UserPaintStyle", u"9");
    tools->SetFloatLeft(77);
    manager->SetMenuAnimations(maUnfold);
    manager->LoadFromIniFile(file);
    c.check();
  }
}

// A link of an unnamed item is not written, so the stored links have a gap; the count beside them
// may be damaged in any direction.
TEST_F(DxBarLayoutIniTest, StoredLinksAreReadAcrossGapsWhateverTheirCountSays) {
  auto* unnamed = new TdxBarButton(form.get());
  unnamed->SetCategory(0);
  TdxBarItemLink* gap = tools->ItemLinks()->Add();
  gap->SetItem(unnamed);
  gap->SetIndex(1);
  manager->SaveToIniFile(file);
  {
    TMemIniFile ini(file);
    EXPECT_FALSE(ini.SectionExists(u"MainForm.Bars.Bar0.ItemLink1"));
    EXPECT_TRUE(ini.SectionExists(u"MainForm.Bars.Bar0.ItemLink3"));
  }
  for (const char16_t* count : {u"2147483647", u"0", u"2", u"-1", u"many"}) {
    SCOPED_TRACE(StringToUtf8(count));
    Edit(u"Bar0", u"ItemLinkCount", count);
    tools->ItemLinks()->Clear();
    manager->LoadFromIniFile(file);
    EXPECT_EQ(Names(tools->ItemLinks()), (std::vector<String>{u"OpenCmd", u"SaveCmd", u"PrintCmd"}));
  }
  // Only sections named as the writer names them are links.
  Edit(u"Bar0.ItemLink03", u"ItemName", u"OpenCmd");
  Edit(u"Bar0.ItemLink-4", u"ItemName", u"OpenCmd");
  Edit(u"Bar0.ItemLinkX", u"ItemName", u"OpenCmd");
  manager->LoadFromIniFile(file);
  EXPECT_EQ(Names(tools->ItemLinks()), (std::vector<String>{u"OpenCmd", u"SaveCmd", u"PrintCmd"}));
}

TEST_F(DxBarLayoutIniTest, ABarSectionWithoutItsRowIsNoBar) {
  manager->SaveToIniFile(file);
  {
    TMemIniFile ini(file);
    ini.DeleteKey(u"MainForm.Bars.Bar0", u"Row");
    ini.WriteString(u"MainForm.Bars.Bar0", u"Caption", u"Changed");
    ini.UpdateFile();
  }
  manager->LoadFromIniFile(file);
  EXPECT_EQ(tools->Caption(), u"Tools");
}

TEST_F(DxBarLayoutIniTest, TheBarSectionsThereAreReadWhateverTheCountClaims) {
  ExpectTheBarSectionsThereReadWhateverTheCount();
}

// A bar in a dock control the form placed is stored by the dock's path and goes back into it.
TEST_F(DxBarLayoutIniTest, ABarInAPlacedDockComesBackIntoIt) {
  TdxBarDockControl* side = PlaceSideDock();
  tools->SetDockControl(side);
  ASSERT_EQ(tools->DockingStyle(), dsLeft);
  manager->SaveToIniFile(file);
  {
    TMemIniFile ini(file);
    EXPECT_EQ(ini.ReadString(u"MainForm.Bars.Bar0", u"DockControl", u""), u"MainForm.SideDock");
    EXPECT_EQ(ini.ReadString(u"MainForm.Bars.Bar0", u"DockedDockControl", u""), u"MainForm.SideDock");
  }
  tools->SetDockingStyle(dsBottom);
  ASSERT_EQ(tools->DockControl(), nullptr);
  manager->LoadFromIniFile(file);
  EXPECT_EQ(tools->DockControl(), side);
  EXPECT_EQ(tools->DockingStyle(), dsLeft);
  ExpectAPathNamingNoDockDocksTheBarByItsStyle(u"MainForm.Gone");
}

// A layout written while the form had no name holds a dock's name alone: it names a dock of the
// owner form.
TEST_F(DxBarLayoutIniTest, ADockPathWithoutAFormNameNamesADockOfTheOwnerForm) {
  TdxBarDockControl* side = PlaceSideDock();
  manager->SaveToIniFile(file);
  for (const char16_t* name : {u"DockedDockControl", u"DockControl"}) Edit(u"Bar0", name, u"SideDock");
  Edit(u"Bar0", u"DockingStyle", u"1");
  manager->LoadFromIniFile(file);
  EXPECT_EQ(tools->DockControl(), side);
  EXPECT_EQ(tools->DockedDockControl(), side);
  EXPECT_EQ(tools->DockingStyle(), dsLeft);
  // A component of the form that is no dock names none.
  ExpectAPathNamingNoDockDocksTheBarByItsStyle(u"SaveCmd");
}

TEST_F(DxBarLayoutIniTest, ABarTheLayoutHoldsNothingOfIsHidden) {
  ExpectABarTheLayoutHoldsNothingOfHidden();
}

// A file of thousands of bars and links (a hostile one: no one works with so many) loads without
// the window freezing: the links once each, the bars up to a thousand.
TEST_F(DxBarLayoutIniTest, ThousandsOfStoredBarsAndLinksLoadQuickly) {
  manager->SaveToIniFile(file);
  constexpr int kMany = 3000;
  {
    TMemIniFile ini(file);
    ini.WriteString(u"MainForm.Bars.Main", u"BarCount", u"2000000000");
    for (int i = 0; i < kMany; ++i) {
      ini.WriteString(u"MainForm.Bars.Bar0.ItemLink" + IntToStr(i), u"ItemName", u"OpenCmd");
      const String section = u"MainForm.Bars.Bar" + IntToStr(i + 1);
      ini.WriteString(section, u"Row", u"0");
      ini.WriteString(section, u"Caption", u"Bar " + IntToStr(i + 1));
      ini.WriteString(section, u"Visible", u"1");
    }
    ini.UpdateFile();
  }
  const long long visited = tools->ItemLinks()->ListEntriesVisited();
  manager->LoadFromIniFile(file);
  // The lists are built a few times for the whole load: built again for every link read, they
  // cost the square of the count and took minutes.
  EXPECT_LE(tools->ItemLinks()->ListEntriesVisited() - visited, 10LL * kMany);
  EXPECT_EQ(tools->ItemLinks()->Count(), kMany);
  EXPECT_EQ(manager->Bars()->Count(), 1000);
  EXPECT_EQ(manager->Bars()->Items(999)->Caption(), u"Bar 999");
}

// Links past the layout's bound are not read: a bar and a menu claiming six thousand each get the
// first ten thousand between them, the bar first. Reading the layout again frees the links read
// before at once, not rebuilding the lists for each.
TEST_F(DxBarLayoutIniTest, ALayoutHoldsAtMostTenThousandLinks) {
  manager->SaveToIniFile(file);
  constexpr int kMany = 6000;
  {
    TMemIniFile ini(file);
    ini.WriteString(u"MainForm.Bars.SubItem_FileMenu", u"ItemLinkCount", IntToStr(kMany));
    for (int i = 0; i < kMany; ++i) {
      ini.WriteString(u"MainForm.Bars.Bar0.ItemLink" + IntToStr(i), u"ItemName", i % 2 ? u"SaveCmd" : u"OpenCmd");
      ini.WriteString(u"MainForm.Bars.SubItem_FileMenu.ItemLink" + IntToStr(i), u"ItemName", u"PrintCmd");
    }
    ini.UpdateFile();
  }
  manager->LoadFromIniFile(file);
  EXPECT_EQ(tools->ItemLinks()->Count(), kMany);
  EXPECT_EQ(fileMenu->ItemLinks()->Count(), 10000 - kMany);
  EXPECT_EQ(print->LinkCount(), 10000 - kMany);
  EXPECT_EQ(open->LinkCount(), kMany / 2);

  const long long visited = tools->ItemLinks()->ListEntriesVisited();
  manager->LoadFromIniFile(file);
  EXPECT_LE(tools->ItemLinks()->ListEntriesVisited() - visited, 10LL * kMany);
  EXPECT_EQ(tools->ItemLinks()->Count(), kMany);
  EXPECT_EQ(open->LinkCount(), kMany / 2);
  EXPECT_EQ(print->LinkCount(), 10000 - kMany);
}

TEST_F(DxBarLayoutIniTest, AUserGlyphFlagReadFromAFileIsKeptWithAnEmptyGlyph) {
  tools->ItemLinks()->Items(0)->SetUserDefine(TdxBarUserDefines{udGlyph});
  manager->SaveToIniFile(file);
  manager->LoadFromIniFile(file);
  EXPECT_TRUE(tools->ItemLinks()->Items(0)->UserDefine().Contains(udGlyph));
  EXPECT_TRUE(tools->ItemLinks()->Items(0)->UserGlyph()->Empty());
}

TEST_F(DxBarLayoutIniTest, UsageIsStoredOnlyOutsideTheStandardStyle) {
  for (TdxBarManagerStyle style : {bmsStandard, bmsEnhanced}) {
    SCOPED_TRACE(static_cast<int>(style));
    std::filesystem::remove(folder + "/layout.ini");
    manager->SetStyle(style);
    manager->SaveToIniFile(file);
    TMemIniFile ini(file);
    EXPECT_EQ(ini.ValueExists(u"MainForm.Bars.Bar0.ItemLink0", u"UseCount"), style != bmsStandard);
    EXPECT_EQ(ini.ValueExists(u"MainForm.Bars.Main", u"MenusShowRecentItemsFirst"), style != bmsStandard);
  }
}

TEST_F(DxBarLayoutIniTest, AFailedSaveRaisesAndAnEmptyNameDoesNothing) {
  manager->SaveToIniFile(u"");
  manager->LoadFromIniFile(u"");
  std::ofstream(folder + "/blocker") << "x";
  EXPECT_THROW(manager->SaveToIniFile(Utf8ToString(folder + "/blocker/layout.ini")), Exception);
  EXPECT_EQ(tools->ItemLinks()->Count(), 3);
}

TEST_F(DxBarLayoutIniTest, ASaveThatFailsLeavesTheOldLayoutWhole) {
  manager->SaveToIniFile(file);
  delete tools->ItemLinks()->Items(0);
  ExpectEveryFailedSaveKeepsTheFile(folder + "/layout.ini", [this] { manager->SaveToIniFile(file); });
  manager->LoadFromIniFile(file);
  EXPECT_EQ(Names(tools->ItemLinks()), (std::vector<String>{u"OpenCmd", u"SaveCmd", u"PrintCmd"}));
}

class DxBarLayoutRegistryTest : public DxBarLayoutIniTest {
 protected:
  void SetUp() override {
    DxBarLayoutIniTest::SetUp();
    SetRegistryStoreFileName(Utf8ToString(folder + "/registry.txt"));
  }
  void TearDown() override { SetRegistryStoreFileName(String()); }
  static bool KeyExists(const String& Key) {
    TRegistry registry;
    return registry.KeyExists(Key);
  }
  static String KeyOf(const String& Section) { return Section == u"Main" ? kRoot : kRoot + u"\\" + Section; }

  void SaveLayout() override { manager->SaveToRegistry(kRoot); }
  void PutValue(const String& Section, const String& Name, const String& Value) override {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(KeyOf(Section), true));
    Integer number = 0;
    if (TryStrToInt(Value, number))
      registry.WriteInteger(Name, number);
    else
      registry.WriteString(Name, Value);
  }
  void EraseBar(int Index) override {
    TRegistry registry;
    registry.DeleteKey(KeyOf(u"Bar" + IntToStr(Index)));
  }
  void LoadLayout() override { manager->LoadFromRegistry(kRoot); }

  static inline const String kRoot = u"\\Software\\Cards";
};

TEST_F(DxBarLayoutRegistryTest, TheBarKeysThereAreReadWhateverTheCountClaims) {
  ExpectTheBarSectionsThereReadWhateverTheCount();
}

TEST_F(DxBarLayoutRegistryTest, ABarTheLayoutHoldsNothingOfIsHidden) {
  ExpectABarTheLayoutHoldsNothingOfHidden();
}

// Every value of a bar is written with its type: one missing or of another type is a damaged bar,
// read no further and shown, so that the user finds it.
TEST_F(DxBarLayoutRegistryTest, ABarWithAMissingOrMistypedValueIsShown) {
  const std::function<void(TRegistry&)> damages[] = {
      [](TRegistry& r) { r.DeleteValue(u"Visible"); },
      [](TRegistry& r) { r.DeleteValue(u"Row"); },
      [](TRegistry& r) { r.WriteString(u"DockingStyle", u"2"); },
      [](TRegistry& r) { r.WriteInteger(u"Caption", 5); },
      [](TRegistry& r) { r.WriteBinaryData(u"OneOnRow", "\1", 1); },
  };
  int n = 0;
  for (const auto& damage : damages) {
    SCOPED_TRACE(n++);
    tools->SetVisible(false);
    SaveLayout();
    {
      TRegistry registry;
      ASSERT_TRUE(registry.OpenKey(KeyOf(u"Bar0"), false));
      damage(registry);
    }
    LoadLayout();
    EXPECT_TRUE(tools->Visible());
  }
  // A whole bar as stored stays hidden.
  tools->SetVisible(false);
  SaveLayout();
  LoadLayout();
  EXPECT_FALSE(tools->Visible());
}

TEST_F(DxBarLayoutRegistryTest, ALayoutComesBackFromTheRegistry) {
  tools->ItemLinks()->Items(1)->SetUserCaption(u"Keep");
  tools->ItemLinks()->Items(1)->SetUserDefine(TdxBarUserDefines{udCaption});
  tools->SetFloatTop(222);
  manager->SaveToRegistry(u"Software\\Cards\\Bars\\");
  EXPECT_TRUE(KeyExists(u"\\Software\\Cards\\Bars\\Bar0\\ItemLink1"));
  EXPECT_FALSE(KeyExists(u"\\Software\\Cards\\Bars (saving)"));
  tools->ItemLinks()->Clear();
  tools->SetFloatTop(0);
  manager->LoadFromRegistry(u"\\Software\\Cards\\Bars");
  EXPECT_EQ(Names(tools->ItemLinks()), (std::vector<String>{u"OpenCmd", u"SaveCmd", u"PrintCmd"}));
  EXPECT_EQ(tools->ItemLinks()->Items(1)->Caption(), u"Keep");
  EXPECT_EQ(tools->FloatTop(), 222);
}

TEST_F(DxBarLayoutRegistryTest, ASaveThatFailsLeavesTheOldLayoutWhole) {
  manager->SaveToRegistry(u"\\Software\\Cards");
  delete tools->ItemLinks()->Items(0);
  tools->SetCaption(u"Renamed");
  ExpectEveryFailedSaveKeepsTheFile(folder + "/registry.txt",
                                    [this] { manager->SaveToRegistry(u"\\Software\\Cards"); });
  SetRegistryStoreFileName(Utf8ToString(folder + "/registry.txt"));  // as the next run reads it
  EXPECT_FALSE(KeyExists(u"\\Software\\Cards (saving)"));
  manager->LoadFromRegistry(u"\\Software\\Cards");
  EXPECT_EQ(Names(tools->ItemLinks()), (std::vector<String>{u"OpenCmd", u"SaveCmd", u"PrintCmd"}));
  EXPECT_EQ(tools->Caption(), u"Tools");
}

TEST_F(DxBarLayoutRegistryTest, AnEndlessLinkCountReadsTheLinksThatAreThere) {
  tools->ItemLinks()->Items(2)->SetBeginGroup(true);
  manager->SaveToRegistry(u"\\Software\\Cards");
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(u"\\Software\\Cards\\Bar0", false));
    registry.WriteInteger(u"ItemLinkCount", 2147483647);
    registry.CloseKey();
  }
  tools->ItemLinks()->Clear();
  manager->LoadFromRegistry(u"\\Software\\Cards");
  EXPECT_EQ(Names(tools->ItemLinks()), (std::vector<String>{u"OpenCmd", u"SaveCmd", u"PrintCmd"}));
  EXPECT_TRUE(tools->ItemLinks()->Items(2)->BeginGroup());
}

TEST_F(DxBarLayoutRegistryTest, AnOldLayoutWithMoreBarsLeavesNoKeysBehind) {
  TdxBar* second = manager->Bars()->Add();
  second->SetCaption(u"Second");
  manager->SaveToRegistry(u"\\Software\\Cards");
  EXPECT_TRUE(KeyExists(u"\\Software\\Cards\\Bar1"));
  delete second;
  manager->SaveToRegistry(u"\\Software\\Cards");
  EXPECT_FALSE(KeyExists(u"\\Software\\Cards\\Bar1"));
  EXPECT_TRUE(KeyExists(u"\\Software\\Cards\\Bar0"));
}

TEST_F(DxBarLayoutRegistryTest, APathThatNormalisesToNothingStoresNothing) {
  for (const char16_t* path : {u"", u"\\", u"\\\\"}) {
    manager->SaveToRegistry(path);
    manager->LoadFromRegistry(path);
  }
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly(u"\\"));
  auto keys = std::make_unique<TStringList>();
  registry.GetKeyNames(keys.get());
  EXPECT_EQ(keys->Count(), 0);
  EXPECT_EQ(tools->ItemLinks()->Count(), 3);
}

TEST_F(DxBarLayoutRegistryTest, TheStoresFileGetsTheFinishedLayoutOnlyAndAFailedWriteRaises) {
  manager->SaveToRegistry(u"\\Software\\Cards");
  std::ifstream file(folder + "/registry.txt");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Software\\Cards\\Bar0\\ItemLink1]"), std::string::npos);
  EXPECT_EQ(text.find("(saving)"), std::string::npos);

  std::ofstream(folder + "/blocker") << "x";
  SetRegistryStoreFileName(Utf8ToString(folder + "/blocker/registry.txt"));
  EXPECT_THROW(manager->SaveToRegistry(u"\\Software\\Cards"), Exception);
}

}  // namespace
