// A user's stored layout read back as a person or another program may have left it: sections in
// another order, numbered bars with gaps, names in other letter case, collections stored empty.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/classes/Registry.h"

namespace {

// Sets up two docked bars and a sub item with known links, so that each test can tell what a load
// replaced from what it left alone.
class DxBarStoredLayoutOrderTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    // The form's and manager's names form the start of each stored section, as in
    // [MainForm.BarManager1.Main], so the INI text below depends on them.
    form->SetName(u"MainForm");
    manager->SetName(u"BarManager1");
    a = Named(u"ItemA");
    b = Named(u"ItemB");
    c = Named(u"ItemC");
    sub = new TdxBarSubItem(form);
    sub->SetName(u"Sub1");
    sub->SetCaption(u"Sub");
    sub->SetCategory(0);
    sub->ItemLinks()->Add()->SetItem(a);
    sub->ItemLinks()->Add()->SetItem(b);
    tools = MakeTopBar(u"Tools", 0);
    for (TdxBarItem* item : {static_cast<TdxBarItem*>(a), static_cast<TdxBarItem*>(b), static_cast<TdxBarItem*>(c)})
      tools->ItemLinks()->Add()->SetItem(item);
    tools->SetVisible(true);
    second = MakeTopBar(u"Second", 1);
    second->ItemLinks()->Add()->SetItem(c);
    second->SetVisible(true);
    Pump();
  }
  TdxBarButton* Named(const String& Name) {
    auto* button = new TdxBarButton(form);
    // Stored links refer to their item by this name, so it must be set for a link to be found
    // again.
    button->SetName(Name);
    button->SetCaption(Name);
    button->SetCategory(0);
    return button;
  }
  std::string IniPath() const { return folder.Path() + "/layout.ini"; }
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // layout is loaded.
  void WriteIni(const std::string& Text) const { std::ofstream(IniPath()) << Text; }
  // Widens the text one char at a time, which is enough for ASCII paths.
  static String ToString(const std::string& Text) { return String(Text.begin(), Text.end()); }

  TTempFolder folder;
  TdxBarButton* a = nullptr;
  TdxBarButton* b = nullptr;
  TdxBarButton* c = nullptr;
  TdxBarSubItem* sub = nullptr;
  TdxBar* tools = nullptr;
  TdxBar* second = nullptr;
};

// Sections last to first, values last to first, a bar number missing and an item name in other
// letter case: the layout is the same as written in order.
TEST_F(DxBarStoredLayoutOrderTest, AnIniLayoutReadsTheSameWhateverOrderItsSectionsAndValuesComeIn) {
  // BarCount is 3 but only Bar0 and Bar2 have sections. Bar0 is the existing Tools bar, Bar1 is
  // Second and has nothing stored, and Bar2 lies past the two existing bars, so loading has to
  // create it. Main, which holds the count, comes last.
  WriteIni(
      "[MainForm.BarManager1.SubItem_Sub1]\nItemLinkCount=0\n"
      "[MainForm.BarManager1.Bar2.ItemLink0]\nItemName=itemb\n"
      "[MainForm.BarManager1.Bar2]\nVisible=1\nDockingStyle=0\nFloatClientHeight=40\nFloatClientWidth=120\n"
      "FloatTop=300\nFloatLeft=250\nRow=0\nCaption=Third\nItemLinkCount=1\n"
      "[MainForm.BarManager1.Bar0.ItemLink1]\nBeginGroup=1\nItemName=ItemA\n"
      "[MainForm.BarManager1.Bar0.ItemLink0]\nItemName=ItemC\n"
      "[MainForm.BarManager1.Bar0]\nVisible=1\nDockingStyle=2\nRow=0\nCaption=Tools\nItemLinkCount=2\n"
      "[MainForm.BarManager1.Main]\nBarCount=3\nShowHint=0\n");
  manager->LoadFromIniFile(ToString(IniPath()));
  Pump();

  // Tools started with the links A, B and C. The stored two, C then A, replace them in index order
  // although ItemLink1 is written first.
  ASSERT_EQ(tools->ItemLinks()->Count(), 2);
  EXPECT_EQ(tools->ItemLinks()->Items(0)->Item(), c);
  EXPECT_EQ(tools->ItemLinks()->Items(1)->Item(), a);
  EXPECT_TRUE(tools->ItemLinks()->Items(1)->BeginGroup());
  EXPECT_TRUE(tools->Visible());
  EXPECT_EQ(tools->DockingStyle(), dsTop);
  EXPECT_EQ(second->ItemLinks()->Count(), 1) << "a bar whose section is missing keeps its links";
  ASSERT_EQ(manager->Bars()->Count(), 3);
  TdxBar* third = manager->Bars()->Items(2);
  EXPECT_EQ(third->Caption(), u"Third");
  EXPECT_TRUE(third->Visible());
  // The stored DockingStyle numbers map to the enum: 0 reads as dsNone here and 2 as dsTop for
  // Tools.
  EXPECT_EQ(third->DockingStyle(), dsNone);
  EXPECT_EQ(third->FloatLeft(), 250);
  ASSERT_EQ(third->ItemLinks()->Count(), 1);
  // The file says "itemb" while the button is named "ItemB", so the item is looked up without
  // regard to case.
  EXPECT_EQ(third->ItemLinks()->Items(0)->Item(), b);
  // The section is there with a count of 0, unlike that of the second bar, which is missing
  // altogether. An explicit zero empties the collection, a missing section leaves it alone.
  EXPECT_EQ(sub->ItemLinks()->Count(), 0) << "a sub item stored empty reads back empty";
  EXPECT_FALSE(manager->ShowHint());
  EXPECT_TRUE(exceptions.empty());
}

// Bars and sub items stored with no links come back with none, through both stores.
TEST_F(DxBarStoredLayoutOrderTest, CollectionsStoredEmptyComeBackEmptyFromBothStores) {
  const String registryPath = u"\\Software\\TrenvikTests\\AccBarsEmptyCollections";
  while (tools->ItemLinks()->Count() > 0) delete tools->ItemLinks()->Items(0);
  while (sub->ItemLinks()->Count() > 0) delete sub->ItemLinks()->Items(0);
  // Both stores are written while the two collections are empty, before the loop starts to add
  // links again.
  manager->SaveToIniFile(ToString(IniPath()));
  manager->SaveToRegistry(registryPath);
  for (bool fromRegistry : {false, true}) {
    SCOPED_TRACE(fromRegistry ? "registry" : "INI file");
    // Each round puts a link back before loading, so the zero counts below can only come from the
    // load and not from the earlier deletion or the previous round.
    tools->ItemLinks()->Add()->SetItem(a);
    sub->ItemLinks()->Add()->SetItem(c);
    if (fromRegistry)
      manager->LoadFromRegistry(registryPath);
    else
      manager->LoadFromIniFile(ToString(IniPath()));
    Pump();
    EXPECT_EQ(tools->ItemLinks()->Count(), 0);
    EXPECT_EQ(sub->ItemLinks()->Count(), 0);
    EXPECT_TRUE(tools->Visible());
    // The second bar was stored with one link, which shows that loading does not simply clear
    // every bar.
    EXPECT_EQ(second->ItemLinks()->Count(), 1);
  }
  TRegistry registry;
  // The registry outlives the test, unlike the temporary folder, so the key is removed to keep it
  // out of later runs.
  registry.DeleteKey(registryPath);
}

}  // namespace
