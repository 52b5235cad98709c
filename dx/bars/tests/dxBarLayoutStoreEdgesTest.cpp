// The stored layout at its edges: a second save cleaning up after a larger one, a hand-written INI
// file in the reverse order holding more bars than the form, and placed docks found by their owners.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/Registry.h"
#include "platform/classes/RegistryStore.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/String.h"

namespace {

namespace fs = std::filesystem;

// A registry file and an INI file of the test's own, gone with it.
class TScratchStores {
 public:
  TScratchStores() {
    dir_ = fs::path(::testing::TempDir()) /
           ("tbmgr_layout_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    SetRegistryStoreFileName(S((dir_ / "registry").string()));
  }
  ~TScratchStores() {
    SetRegistryStoreFileName(String());
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  String Ini() const { return S(IniPath()); }
  std::string IniPath() const { return (dir_ / "layout.ini").string(); }

 private:
  fs::path dir_;
};

// A form "FormA" with manager "BarManager1", two named buttons and an unnamed one, and a bar
// "File" linking open, the unnamed one and save.
struct TLayoutForm {
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TdxBarManager* Manager = nullptr;
  TdxBarButton* Open = nullptr;
  TdxBarButton* Unnamed = nullptr;
  TdxBarButton* Save = nullptr;
  TdxBar* File = nullptr;

  TLayoutForm() {
    Form->SetName(u"FormA");
    Manager = new TdxBarManager(Form.get());
    Manager->SetName(u"BarManager1");
    Open = new TdxBarButton(Form.get());
    Open->SetName(u"btnOpen");
    Open->SetCaption(u"Open");
    Unnamed = new TdxBarButton(Form.get());
    Unnamed->SetCaption(u"Unnamed");
    Save = new TdxBarButton(Form.get());
    Save->SetName(u"btnSave");
    Save->SetCaption(u"Save");
    File = Manager->Bars()->Add();
    File->SetCaption(u"File");
    for (TdxBarItem* item : {static_cast<TdxBarItem*>(Open), static_cast<TdxBarItem*>(Unnamed),
                             static_cast<TdxBarItem*>(Save)})
      File->ItemLinks()->Add()->SetItem(item);
  }
  std::vector<TdxBarItem*> FileItems() const {
    std::vector<TdxBarItem*> result;
    for (int i = 0; i < File->ItemLinks()->Count(); ++i) result.push_back(File->ItemLinks()->Items(i)->Item());
    return result;
  }
};

bool RegistryKeyExists(const String& Path) {
  TRegistry reg;
  return reg.KeyExists(Path);
}

TEST(dxBarLayoutStoreEdges, ASecondSaveWithFewerBarsLeavesNoStaleBarInEitherStore) {
  TScratchStores stores;
  TLayoutForm form;
  form.Manager->Bars()->Add()->SetCaption(u"Second");
  form.Manager->Bars()->Add()->SetCaption(u"Third");
  form.Manager->SaveToRegistry(u"\\Software\\TbmgrStale");
  form.Manager->SaveToIniFile(stores.Ini());
  {
    // Another manager's sections, whose name only starts like this one's, are not this layout's.
    TMemIniFile ini(stores.Ini());
    ini.WriteString(u"FormA.BarManager10.Main", u"Kept", u"1");
    ini.UpdateFile();
  }
  ASSERT_TRUE(RegistryKeyExists(u"\\Software\\TbmgrStale\\Bar2"));

  delete form.Manager->Bars()->Items(2);
  form.Manager->SaveToRegistry(u"\\Software\\TbmgrStale");
  form.Manager->SaveToIniFile(stores.Ini());

  EXPECT_TRUE(RegistryKeyExists(u"\\Software\\TbmgrStale\\Bar1"));
  EXPECT_FALSE(RegistryKeyExists(u"\\Software\\TbmgrStale\\Bar2"));
  TMemIniFile ini(stores.Ini());
  EXPECT_TRUE(ini.SectionExists(u"FormA.BarManager1.Bar1"));
  EXPECT_FALSE(ini.SectionExists(u"FormA.BarManager1.Bar2"));
  EXPECT_EQ(ini.ReadInteger(u"FormA.BarManager1.Main", u"BarCount", -1), 2);
  EXPECT_EQ(ini.ReadString(u"FormA.BarManager10.Main", u"Kept", u""), u"1");
}

// Written by hand in the reverse of the order a save gives: links before their bar, the main
// section last, and a second bar counted but without its "Row" (so no bar).
TEST(dxBarLayoutStoreEdges, AnIniLayoutInAnyOrderAddsTheBarsItHoldsAndIgnoresOnesWithoutRow) {
  TScratchStores stores;
  {
    std::ofstream out(stores.IniPath());
    // UTF-8 after a byte-order mark, as an editor saves it.
    out << "\xEF\xBB\xBF[FormA.BarManager1.Bar1.ItemLink0]\nItemName=BTNSAVE\nBeginGroup=0\nUserDefine=1\n"
           "UserCaption=Сохранить\n"
           "[FormA.BarManager1.Bar1]\nItemLinkCount=1\nVisible=0\nRow=3\nCaption=Extra\n"
           "[FormA.BarManager1.Bar2]\nCaption=NoRow\nItemLinkCount=0\n"
           "[FormA.BarManager1.Bar0]\nCaption=File\nRow=0\nItemLinkCount=0\nVisible=0\n"
           "[FormA.BarManager1.Main]\nBarCount=3\nLargeIcons=1\n";
  }
  TLayoutForm form;
  form.Manager->LoadFromIniFile(stores.Ini());

  EXPECT_TRUE(form.Manager->LargeIcons());
  ASSERT_EQ(form.Manager->Bars()->Count(), 2);
  EXPECT_EQ(form.File->ItemLinks()->Count(), 0);
  TdxBar* extra = form.Manager->Bars()->Items(1);
  EXPECT_EQ(extra->Caption(), u"Extra");
  EXPECT_EQ(extra->BarName(), u"Extra");
  EXPECT_EQ(extra->Row(), 3);
  ASSERT_EQ(extra->ItemLinks()->Count(), 1);
  EXPECT_EQ(extra->ItemLinks()->Items(0)->Item(), form.Save);
  EXPECT_EQ(extra->ItemLinks()->Items(0)->Caption(), u"Сохранить");
  EXPECT_EQ(form.Manager->BarByCaption(u"NoRow"), nullptr);
}

// A placed dock is stored by the names of its owners (the named ones) and found by them again: one
// owned by a panel of a named form, and one owned by an unnamed form, found inside the bar's form.
TEST(dxBarLayoutStoreEdges, APlacedDockIsFoundAgainThroughItsOwners) {
  TScratchStores stores;
  for (bool namedForm : {true, false}) {
    SCOPED_TRACE(namedForm ? "dock on a panel of FormA" : "dock on an unnamed form");
    TLayoutForm form;
    if (!namedForm) form.Form->SetName(String());
    TComponent* dockOwner = form.Form.get();
    TWinControl* dockParent = form.Form.get();
    if (namedForm) {
      auto* panel = new TPanel(form.Form.get());
      panel->SetName(u"Panel1");
      panel->SetParent(form.Form.get());
      dockOwner = dockParent = panel;
    }
    auto* dock = new TdxBarDockControl(dockOwner);
    dock->SetName(u"Dock1");
    dock->SetParent(dockParent);
    dock->SetBarManager(form.Manager);
    form.File->SetDockControl(dock);
    ASSERT_EQ(form.File->DockControl(), dock);
    form.Manager->SaveToIniFile(stores.Ini());
    {
      TMemIniFile ini(stores.Ini());
      const String prefix = form.Form->Name() + u".BarManager1.";
      EXPECT_EQ(ini.ReadString(prefix + u"Bar0", u"DockControl", u""),
                namedForm ? u"FormA.Panel1.Dock1" : u"Dock1");
    }
    form.File->SetDockingStyle(dsBottom);
    ASSERT_EQ(form.File->DockControl(), nullptr);
    form.Manager->LoadFromIniFile(stores.Ini());
    EXPECT_EQ(form.File->DockControl(), dock);
    EXPECT_EQ(form.File->DockingStyle(), dsTop);
  }
}

}  // namespace
