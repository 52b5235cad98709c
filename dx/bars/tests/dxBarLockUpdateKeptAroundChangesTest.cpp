// Multi-step changes lock the manager's updates for their duration and give back the lock state
// the caller had: a caller's own lock survives them, and without one nothing stays locked.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarManager.h"
#include "platform/classes/RegistryStore.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/String.h"

namespace {

namespace fs = std::filesystem;

// Saves a small layout to an ini file and to the registry store, then runs a table of manager
// changes twice, first with the caller's lock set and then without it. After each change the lock
// must read as it was set just before. The saves come first because the two loading cases read
// them back.
TEST(dxBarLockUpdateKept, EachMultiStepChangeGivesBackTheCallersLock) {
  const fs::path dir = fs::path(::testing::TempDir()) / "tbmgr_lock_update";
  fs::create_directories(dir);
  // Points the registry store at a file in the test's own folder before anything is saved to it.
  SetRegistryStoreFileName(S((dir / "registry").string()));
  const String ini = S((dir / "layout.ini").string());

  TForm form(nullptr);
  form.SetName(u"LockForm");
  auto* manager = new TdxBarManager(&form);
  manager->SetName(u"BarManager1");
  auto* button = new TdxBarButton(&form);
  button->SetName(u"btnGo");
  button->SetCategory(0);
  TdxBar* bar = manager->Bars()->Add();
  bar->SetCaption(u"Tools");
  bar->ItemLinks()->Add()->SetItem(button);
  manager->Bars()->Add()->SetCaption(u"Menu");
  manager->SaveToIniFile(ini);
  manager->SaveToRegistry(u"\\Software\\TbmgrLock");

  const std::pair<const char*, std::function<void()>> changes[] = {
      {"LoadFromIniFile", [&] { manager->LoadFromIniFile(ini); }},
      {"LoadFromRegistry", [&] { manager->LoadFromRegistry(u"\\Software\\TbmgrLock"); }},
      {"category items visible", [&] {
         // Each setting is changed and put back, so both halves are covered and the next case
         // starts from visible items.
         manager->SetCategoryItemsVisible(0, ivNever);
         manager->SetCategoryItemsVisible(0, ivAlways);
       }},
      {"category visible", [&] {
         manager->SetCategoryVisible(0, false);
         manager->SetCategoryVisible(0, true);
       }},
      {"images changed", [&] { manager->ImagesChanged(); }},
      {"main menu bar", [&] {
         // Index 1 is the Menu bar added second above.
         manager->Bars()->Items(1)->SetIsMainMenu(true);
         manager->Bars()->Items(1)->SetIsMainMenu(false);
       }},
  };
  for (bool locked : {true, false}) {
    for (const auto& [name, change] : changes) {
      SCOPED_TRACE(testing::Message() << name << (locked ? ", locked by the caller" : ", unlocked"));
      // Set anew for each case, so a change that loses the lock cannot affect the result of the
      // next one.
      manager->SetLockUpdate(locked);
      change();
      EXPECT_EQ(manager->LockUpdate(), locked);
    }
  }
  manager->SetLockUpdate(false);

  SetRegistryStoreFileName(String());
  std::error_code ec;
  // With an error code given, a folder that cannot be removed throws nothing and does not fail the
  // test.
  fs::remove_all(dir, ec);
}

}  // namespace
