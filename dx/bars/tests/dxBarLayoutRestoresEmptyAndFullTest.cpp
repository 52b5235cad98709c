// A stored layout read back restores what was saved, whatever the manager holds at the time of
// reading: empty link collections stay empty, filled ones come back, and the bars take their
// places, in the INI form and in the registry form alike.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/Registry.h"
#include "platform/rtl/StrUtils.h"

namespace layout_restores {

// Takes a snapshot of the bars and menus, stores the layout, changes the live objects, loads it
// back and compares a second snapshot with the first. LinksOf and State copy everything into plain
// values, so a snapshot outlives the links and bars it was taken from. The fixture builds four
// bars and two menus whose order the tests rely on by index. The first test runs this cycle
// through the INI file and the registry; the second loads while a menu is open, where links are
// replaced under a visible control.
struct TLinkState {
  String item;
  bool beginGroup;
  bool visible;
  String userCaption;
  // The defaulted comparison covers every member, so a field added here is compared at once, but
  // PrintTo must be extended by hand to show it.
  bool operator==(const TLinkState&) const = default;
};

std::vector<TLinkState> LinksOf(TdxBarItemLinks* Links) {
  std::vector<TLinkState> states;
  for (int i = 0; i < Links->Count(); ++i) {
    TdxBarItemLink* link = Links->Items(i);
    // A link without an item is recorded as "?" so that it still counts. The user caption is taken
    // only when udCaption is set, since otherwise it is not in use.
    states.push_back({link->Item() ? link->Item()->Name() : String(u"?"), link->BeginGroup(), link->Visible(),
                      link->UserDefine().Contains(udCaption) ? link->UserCaption() : String()});
  }
  return states;
}

struct TBarState {
  String caption;
  bool visible;
  TdxBarDockingStyle style;
  String dock;
  int floatLeft, floatTop;
  int row;
  std::vector<TLinkState> links;
  bool operator==(const TBarState&) const = default;
};

struct TLayoutState {
  std::vector<TBarState> bars;
  std::vector<std::vector<TLinkState>> subItems;
  bool operator==(const TLayoutState&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TLayoutState; a failed comparison then prints readable states.
void PrintTo(const TLayoutState& S, std::ostream* Os) {
  for (const TBarState& b : S.bars) {
    *Os << "\n bar '" << StringToUtf8(b.caption) << "' visible " << b.visible << " style " << int(b.style) << " dock '"
        << StringToUtf8(b.dock) << "' float " << b.floatLeft << "," << b.floatTop << " row " << b.row << " links:";
    for (const TLinkState& l : b.links)
      *Os << " " << StringToUtf8(l.item) << (l.beginGroup ? "|" : "") << (l.visible ? "" : "(hidden)")
          << (l.userCaption.empty() ? "" : "=" + StringToUtf8(l.userCaption));
  }
  for (const auto& links : S.subItems) *Os << "\n sub item links: " << links.size();
}

}  // namespace layout_restores

using namespace layout_restores;

class DxBarLayoutRestoresEmptyAndFullTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    // The form and manager names form the prefix of the INI sections, such as
    // "LayoutForm.Bars.SubItem_FullMenu", which a test edits by its full name.
    form->SetName(u"LayoutForm");
    manager->SetName(u"Bars");
    dock = new TdxBarDockControl(form);
    dock->SetName(u"PlacedDock");
    dock->SetParent(form);
    dock->SetDockAlign(dalBottom);
    dock->SetBarManager(manager);
    // The buttons must exist with their names before the first call of Link, which looks items up
    // by name.
    for (const char16_t* name : {u"Open", u"Save", u"Print", u"Cut", u"Paste"}) {
      auto* button = new TdxBarButton(form);
      button->SetName(name);
      button->SetCaption(name);
      button->SetCategory(0);
    }
    emptyMenu = new TdxBarSubItem(form);
    emptyMenu->SetName(u"EmptyMenu");
    emptyMenu->SetCaption(u"Empty");
    fullMenu = new TdxBarSubItem(form);
    fullMenu->SetName(u"FullMenu");
    fullMenu->SetCaption(u"Full");
    Link(fullMenu->ItemLinks(), u"Cut");
    Link(fullMenu->ItemLinks(), u"Paste", true);

    // The layout to save: a docked bar with links of every kind, a floating bar without links, a
    // bar in the placed dock, a hidden bar.
    TdxBar* edit = NewBar(u"Edit");
    Link(edit->ItemLinks(), u"Open");
    Link(edit->ItemLinks(), u"Save", true)->SetUserCaption(u"Keep");
    Link(edit->ItemLinks(), u"Print")->SetVisible(false);
    edit->SetDockingStyle(dsTop);
    edit->SetVisible(true);
    // No docking style or dock is given, so this bar floats at the position set here.
    TdxBar* blank = NewBar(u"Blank");
    blank->SetFloatLeft(320);
    blank->SetFloatTop(240);
    blank->SetVisible(true);
    TdxBar* placed = NewBar(u"Placed");
    Link(placed->ItemLinks(), u"Cut");
    placed->SetDockControl(dock);
    placed->SetVisible(true);
    // SetVisible is not called for this bar, so it is saved hidden.
    TdxBar* idle = NewBar(u"Idle");
    Link(idle->ItemLinks(), u"Paste");
    idle->SetDockingStyle(dsLeft);
    Pump();
  }
  void TearDown() override {
    // Only a test that used the registry fills in the path, so the others leave the registry
    // alone.
    if (!registryPath.empty()) {
      TRegistry reg;
      reg.DeleteKey(registryPath);
    }
    DxBarUiTest::TearDown();
  }

  TdxBar* NewBar(const String& Caption) {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(Caption);
    return bar;
  }
  TdxBarItemLink* Link(TdxBarItemLinks* Links, const String& ItemName, bool BeginGroup = false) {
    TdxBarItemLink* link = Links->Add();
    link->SetItem(manager->ItemByName(ItemName));
    link->SetBeginGroup(BeginGroup);
    return link;
  }

  // The dock is recorded by name, empty when the bar is in no placed dock. The menus follow in a
  // fixed order, the empty one first.
  TLayoutState State() const {
    TLayoutState state;
    for (int i = 0; i < manager->Bars()->Count(); ++i) {
      TdxBar* bar = manager->Bars()->Items(i);
      state.bars.push_back({bar->Caption(), bar->Visible(), bar->DockingStyle(),
                            bar->DockControl() ? bar->DockControl()->Name() : String(), bar->FloatLeft(),
                            bar->FloatTop(), bar->Row(), LinksOf(bar->ItemLinks())});
    }
    state.subItems = {LinksOf(emptyMenu->ItemLinks()), LinksOf(fullMenu->ItemLinks())};
    return state;
  }

  // Everything the layout holds changed: empty collections filled, full ones emptied, bars moved,
  // shown and hidden the other way.
  void ChangeEverything() {
    // The empty menu goes from no links to one and the full one from two to none, so the load has
    // to both remove and add.
    Link(emptyMenu->ItemLinks(), u"Open");
    fullMenu->ItemLinks()->FreeAll();
    TdxBars* bars = manager->Bars();
    bars->Items(0)->ItemLinks()->FreeAll();
    Link(bars->Items(0)->ItemLinks(), u"Paste");
    bars->Items(0)->SetDockingStyle(dsRight);
    Link(bars->Items(1)->ItemLinks(), u"Open");
    Link(bars->Items(1)->ItemLinks(), u"Save");
    bars->Items(1)->SetVisible(false);
    bars->Items(1)->SetFloatLeft(10);
    // Taking the bar out of the placed dock makes the load find that dock again by what was
    // stored.
    bars->Items(2)->SetDockingStyle(dsNone);
    bars->Items(2)->ItemLinks()->FreeAll();
    bars->Items(3)->SetVisible(true);
    Pump();
  }

  TdxBarDockControl* dock = nullptr;
  TdxBarSubItem* emptyMenu = nullptr;
  TdxBarSubItem* fullMenu = nullptr;
  String registryPath;
};

TEST_F(DxBarLayoutRestoresEmptyAndFullTest, EachStoreGivesBackTheSavedLayout) {
  TTempFolder folder;
  const String iniName = Utf8ToString(folder.Path() + "/layout.ini");
  // The process id keeps concurrent runs out of each other's key.
  registryPath = u"Software\\TrenvikTests\\BarsRestore" + IntToStr(static_cast<int>(::getpid()));
  struct TStore {
    const char* name;
    std::function<void()> save, load;
  };
  const std::vector<TStore> stores = {
      {"ini file", [&] { manager->SaveToIniFile(iniName); }, [&] { manager->LoadFromIniFile(iniName); }},
      {"registry", [&] { manager->SaveToRegistry(registryPath); },
       [&] { manager->LoadFromRegistry(registryPath); }},
  };
  for (const TStore& store : stores) {
    SCOPED_TRACE(store.name);
    // Taken anew for each store: the second round starts from what the first one restored.
    const TLayoutState saved = State();
    ASSERT_EQ(saved.bars.size(), 4u);
    store.save();
    ChangeEverything();
    // Without this check, a load that did nothing could pass if the changes had no effect.
    ASSERT_NE(State(), saved);
    store.load();
    Pump();
    EXPECT_EQ(State(), saved);
    // Shown where they were put: the placed dock holds its bar again, the floating one floats.
    TdxBar* placed = manager->Bars()->Items(2);
    ASSERT_NE(placed->Control(), nullptr);
    EXPECT_EQ(placed->Control()->Parent(), dock);
    // ChangeEverything had shown Idle, so a null control means that the load hid it again.
    EXPECT_EQ(manager->Bars()->Items(3)->Control(), nullptr);
  }
  EXPECT_TRUE(exceptions.empty());
}

// A layout read while a menu it changes is open, from the program and from a command of that menu:
// the menu shows what was read or closes, and the keys go on working. The file, edited to make the
// menu hold itself, gives it no link to itself.
TEST_F(DxBarLayoutRestoresEmptyAndFullTest, ReadWhileAMenuOfItIsOpen) {
  TTempFolder folder;
  const String iniName = Utf8ToString(folder.Path() + "/layout.ini");
  TdxBar* edit = manager->Bars()->Items(0);
  // Edit now links Open, Save, Print, FullMenu and EmptyMenu, which puts the opener of the full
  // menu at index 3.
  Link(edit->ItemLinks(), u"FullMenu");
  Link(edit->ItemLinks(), u"EmptyMenu");
  // The menu holds a command that reads the layout.
  auto* restore = new TdxBarButton(form);
  restore->SetName(u"Restore");
  restore->SetCaption(u"Restore");
  Link(fullMenu->ItemLinks(), u"Restore");
  restore->OnClick = [&](TObject*) { manager->LoadFromIniFile(iniName); };
  Pump();
  manager->SaveToIniFile(iniName);
  {
    TMemIniFile ini(iniName);
    // The menu was saved with Cut, Paste and Restore as links 0 to 2. The count is raised from 3
    // to 4 and link 3 names the menu itself, which the load must not turn into a link.
    ini.WriteInteger(u"LayoutForm.Bars.SubItem_FullMenu", u"ItemLinkCount", 4);
    ini.WriteString(u"LayoutForm.Bars.SubItem_FullMenu.ItemLink3", u"ItemName", u"FullMenu");
    ini.UpdateFile();
  }
  // The live menu is cut down to Open alone, so finding Cut first later proves that the file was
  // read.
  fullMenu->ItemLinks()->FreeAll();
  Link(fullMenu->ItemLinks(), u"Open");
  Pump();
  // This pointer is good only until the next load, which replaces the bar's links; it is fetched
  // again afterwards.
  TdxBarItemLink* opener = edit->ItemLinks()->Items(3);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "read by the program" : "read by a command of the menu");
    ClickAt(CentreOf(ScreenRectOf(opener)));
    ASSERT_NE(fullMenu->ItemLinks()->BarControl(), nullptr);
    if (round == 0) {
      manager->LoadFromIniFile(iniName);
      Pump();
    } else {
      // By the second round the menu holds Open and Restore, set at the end of the first, so the
      // command is at index 1.
      TdxBarItemLink* command = fullMenu->ItemLinks()->Items(1);
      ASSERT_EQ(command->Item(), restore);
      ASSERT_NE(command->Control(), nullptr);
      // The click runs OnClick, which loads the layout and replaces the links of the very menu
      // whose command is still being handled.
      ClickAt(CentreOf(ScreenRectOf(command)));
    }
    std::vector<TLinkState> read = LinksOf(fullMenu->ItemLinks());
    // Stops here on a short list, because read[2] is used below.
    ASSERT_GE(read.size(), 3u);
    EXPECT_EQ(read[0].item, u"Cut");
    EXPECT_EQ(read[2].item, u"Restore");
    for (const TLinkState& l : read) EXPECT_NE(l.item, u"FullMenu");
    // The load may have closed the menu or left it open; after two Escapes it must be closed
    // either way.
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    EXPECT_EQ(fullMenu->ItemLinks()->BarControl(), nullptr);
    // Open again, it lists what was read.
    opener = edit->ItemLinks()->Items(3);
    ASSERT_EQ(opener->Item(), fullMenu);
    ClickAt(CentreOf(ScreenRectOf(opener)));
    ASSERT_NE(fullMenu->ItemLinks()->BarControl(), nullptr);
    EXPECT_NE(fullMenu->ItemLinks()->Items(2)->Control(), nullptr);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    // Puts the menu back to a state unlike the file, with Restore in it for the next round to
    // click.
    fullMenu->ItemLinks()->FreeAll();
    Link(fullMenu->ItemLinks(), u"Open");
    Link(fullMenu->ItemLinks(), u"Restore");
    Pump();
  }
  EXPECT_TRUE(exceptions.empty());
}
