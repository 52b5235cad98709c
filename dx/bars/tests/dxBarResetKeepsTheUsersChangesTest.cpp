// Resets from the design: a bar's reset brings back its commands, and with UseFullReset its look
// and place too; the usage reset brings back only which commands count as recently used.
#include <gtest/gtest.h>

#include <fstream>

#include "dx/bars/tests/dxBarFormText.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/classes/FormResources.h"

namespace reset_keeps_the_users_changes {

class DxBarResetKeepsTheUsersChangesTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    const String text = DesignedFormText();
    std::ofstream(std::string(temp.Path()) + "/TForm.dfm") << StringToUtf8(text);
    SetResourceDirectory(Utf8ToString(temp.Path()));
    read.reset(ReadBarsForm(text));
    bars = BarManagerByForm(read.get());
    bar = bars->Bars()->Items(0);
  }
  void TearDown() override {
    read.reset();
    SetResourceDirectory(String());
    DxBarUiTest::TearDown();
  }
  // An enhanced-style manager with a top toolbar "Standard" of Open, Save (rarely used) and Print.
  static String DesignedFormText() {
    std::unique_ptr<TForm> designed(NewForm<TForm>(nullptr));
    designed->SetName(u"CardForm");
    auto* manager = new TdxBarManager(designed.get());
    manager->SetName(u"BarManager");
    manager->SetStyle(bmsEnhanced);
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(u"Standard");
    bar->SetDockingStyle(dsTop);
    for (const char16_t* name : {u"btnOpen", u"btnSave", u"btnPrint"}) {
      auto* button = new TdxBarButton(designed.get());
      button->SetName(name);
      button->SetCaption(name);
      button->SetCategory(0);
      bar->ItemLinks()->Add()->SetItem(button);
    }
    bar->ItemLinks()->Items(1)->SetMostRecentlyUsed(false);
    bar->SetVisible(true);
    return FormText(designed.get());
  }
  std::vector<String> LinkNames() const {
    std::vector<String> names;
    for (int i = 0; i < bar->ItemLinks()->Count(); ++i)
      names.push_back(bar->ItemLinks()->Items(i)->Item()->Name());
    return names;
  }
  // What a user does to the bar: renames it, docks it at the bottom, drops Open, renames Print in
  // the bar and adds another Save.
  void ChangeLikeAUser() {
    bar->SetCaption(u"Mine");
    bar->SetDockingStyle(dsBottom);
    delete bar->ItemLinks()->Items(0);
    bar->ItemLinks()->Items(1)->SetUserCaption(u"Print it");
    bar->ItemLinks()->Add()->SetItem(static_cast<TdxBarItem*>(read->FindComponent(u"btnSave")));
    bar->ItemLinks()->Items(0)->SetMostRecentlyUsed(true);
  }

  TTempFolder temp;
  std::unique_ptr<TForm> read;
  TdxBarManager* bars = nullptr;
  TdxBar* bar = nullptr;
};

TEST_F(DxBarResetKeepsTheUsersChangesTest, ABarsResetBringsBackItsCommandsAndWithFullResetItsPlace) {
  for (bool full : {false, true}) {
    SCOPED_TRACE(full);
    bars->SetUseFullReset(full);
    ChangeLikeAUser();
    bar->Reset();
    EXPECT_EQ(LinkNames(), (std::vector<String>{u"btnOpen", u"btnSave", u"btnPrint"}));
    EXPECT_EQ(bar->ItemLinks()->Items(2)->Caption(), u"btnPrint");
    EXPECT_FALSE(bar->ItemLinks()->Items(1)->MostRecentlyUsed());
    EXPECT_EQ(bar->Caption(), full ? u"Standard" : u"Mine");
    EXPECT_EQ(bar->DockingStyle(), full ? dsTop : dsBottom);
    EXPECT_TRUE(bar->Visible());
  }
}

TEST_F(DxBarResetKeepsTheUsersChangesTest, TheUsageResetKeepsTheUsersLinksAndCaptions) {
  ChangeLikeAUser();
  bars->ResetUsageData();
  // Save, Print it, Save: the flags of the design's links at the same places, the rest as it was.
  EXPECT_EQ(LinkNames(), (std::vector<String>{u"btnSave", u"btnPrint", u"btnSave"}));
  EXPECT_EQ(bar->ItemLinks()->Items(1)->Caption(), u"Print it");
  EXPECT_TRUE(bar->ItemLinks()->Items(0)->MostRecentlyUsed());
  EXPECT_FALSE(bar->ItemLinks()->Items(1)->MostRecentlyUsed());
  EXPECT_EQ(bar->Caption(), u"Mine");
}

}  // namespace reset_keeps_the_users_changes
