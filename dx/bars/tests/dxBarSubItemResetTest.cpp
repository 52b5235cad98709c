// A bar reset from its design brings back the links of the sub items it shows, down through the
// sub items in their menus.
#include <fstream>

#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarFormText.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/classes/FormResources.h"
#include "platform/rtl/FileUtils.h"

namespace {

// Checks that resetting a bar restores the links of its sub-items from the form's design, in menus
// within menus too. The test builds a form, saves its text as the design in a temporary folder and
// makes that the resource directory, then reads a second form from the same text. It damages that
// form's links, resets the bar and compares the links by the names of their items.
class DxBarSubItemResetTest : public DxBarUiTest {
 protected:
  // The directory is set outside the fixture and would still name this test's temporary folder for
  // later tests, so it is cleared first.
  void TearDown() override {
    SetResourceDirectory(String());
    DxBarUiTest::TearDown();
  }
  // A menu bar with "File", whose menu holds Open, Save and "Recent", whose menu holds Print.
  static String DesignedFormText() {
    std::unique_ptr<TForm> designed(NewForm<TForm>(nullptr));
    designed->SetName(u"MenuForm");
    auto* bars = new TdxBarManager(designed.get());
    bars->SetName(u"BarManager");
    // The names matter: the test finds the components by them after reading the form, and compares
    // links through them.
    auto item = [&](TdxBarItem* Item, const char16_t* Name) {
      Item->SetName(Name);
      Item->SetCaption(Name);
      Item->SetCategory(0);
      return Item;
    };
    auto* file = static_cast<TdxBarSubItem*>(item(new TdxBarSubItem(designed.get()), u"subFile"));
    auto* recent = static_cast<TdxBarSubItem*>(item(new TdxBarSubItem(designed.get()), u"subRecent"));
    for (const char16_t* name : {u"btnOpen", u"btnSave"})
      file->ItemLinks()->Add()->SetItem(item(new TdxBarButton(designed.get()), name));
    file->ItemLinks()->Add()->SetItem(recent);
    recent->ItemLinks()->Add()->SetItem(item(new TdxBarButton(designed.get()), u"btnPrint"));
    TdxBar* bar = bars->Bars()->Add();
    bar->SetCaption(u"Menu");
    bar->SetDockingStyle(dsTop);
    bar->ItemLinks()->Add()->SetItem(file);
    bar->SetVisible(true);
    return FormText(designed.get());
  }
  static std::vector<String> LinkNames(TdxBarItemLinks* Links) {
    std::vector<String> names;
    for (int i = 0; i < Links->Count(); ++i) names.push_back(Links->Items(i)->Item()->Name());
    return names;
  }

  TTempFolder temp;
};

TEST_F(DxBarSubItemResetTest, AResetBringsBackTheSubItemsLinksAtEveryDepth) {
  const String text = DesignedFormText();
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before anything reads it. The file is named after the form's class.
  std::ofstream(std::string(temp.Path()) + "/TForm.dfm") << StringToUtf8(text);
  SetResourceDirectory(Utf8ToString(temp.Path()));
  std::unique_ptr<TForm> form(ReadBarsForm(text));
  TdxBarManager* bars = BarManagerByForm(form.get());
  auto* file = static_cast<TdxBarSubItem*>(form->FindComponent(u"subFile"));
  auto* recent = static_cast<TdxBarSubItem*>(form->FindComponent(u"subRecent"));
  // Both kinds of reset run on one form, so the second round also shows that the first left links
  // that can be damaged and restored again.
  for (bool full : {false, true}) {
    SCOPED_TRACE(full);
    bars->SetUseFullReset(full);
    delete file->ItemLinks()->Items(0);
    // With the link to btnOpen gone, index 0 is now btnSave. After the reset it is back at index
    // 1, where the group mark must have disappeared.
    file->ItemLinks()->Items(0)->SetBeginGroup(true);
    recent->ItemLinks()->Clear();
    bars->Bars()->Items(0)->Reset();
    EXPECT_EQ(LinkNames(file->ItemLinks()), (std::vector<String>{u"btnOpen", u"btnSave", u"subRecent"}));
    EXPECT_FALSE(file->ItemLinks()->Items(1)->BeginGroup());
    EXPECT_EQ(LinkNames(recent->ItemLinks()), (std::vector<String>{u"btnPrint"}));
    // The links name the form's own items, not the design copy's.
    EXPECT_EQ(recent->ItemLinks()->Items(0)->Item(), form->FindComponent(u"btnPrint"));
  }
}

}  // namespace
