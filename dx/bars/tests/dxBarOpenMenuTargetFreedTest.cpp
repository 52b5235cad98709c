// The program frees what an open menu stands for: a toolbar button whose link the customizing
// menu was opened on or that an "Add or Remove Buttons" entry switches, or a toolbar listed in the
// toolbars menu. What the user does next in that menu must not reach what was freed.
#include <gtest/gtest.h>

#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarCustomizingPopup.h"
#include "dx/bars/dxBarQuickCustomizing.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarToolbarsPopup.h"
#include "dx/bars/tests/dxBarQuickWindowFixture.h"

namespace {

class DxBarOpenMenuTargetFreedTest : public DxBarQuickWindowTest {
 protected:
  void TearDown() override {
    if (manager) manager->SetCustomizing(false);
    Pump();
    DxBarQuickWindowTest::TearDown();
  }
  TdxBarButton* ButtonOf(int Index) const { return static_cast<TdxBarButton*>(bar->ItemLinks()->Items(Index)->Item()); }
  static POINT LinkCentre(TdxBarItemLink* Link) {
    return Link->Owner()->BarControl()->ClientToScreen(CentreOf(Link->ItemRect()));
  }
};

TEST_F(DxBarOpenMenuTargetFreedTest, TheCustomizingMenuOfAFreedLinkDoesNothingWithIt) {
  manager->SetCustomizing(true);
  Pump();
  struct TCase {
    const char* name;
    TdxBarCustomizingPopup::TEntry entry;
  } cases[] = {{"begin a group", TdxBarCustomizingPopup::ceBeginGroup},
               {"image and text", TdxBarCustomizingPopup::ceImageAndText},
               {"reset", TdxBarCustomizingPopup::ceReset},
               {"delete", TdxBarCustomizingPopup::ceDelete}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TdxBarButton* save = new TdxBarButton(form);
    save->SetCaption(u"Extra");
    save->SetCategory(0);
    TdxBarItemLink* link = bar->ItemLinks()->Add();
    link->SetItem(save);
    Pump();
    clock->Advance(1000);
    SimulateClick(TSimButton::Right, LinkCentre(link));
    Pump();
    TdxBarCustomizingPopup* popup = OpenCustomizingPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Link(), link);
    TdxBarItem* entry = popup->Entry(c.entry);
    ASSERT_NE(entry, nullptr);
    int index = -1;
    for (int i = 0; i < popup->ItemLinks()->Count(); ++i)
      if (popup->ItemLinks()->Items(i)->Item() == entry) index = i;
    ASSERT_GE(index, 0);
    const POINT entryCentre = LinkCentre(popup->ItemLinks()->Items(index));

    delete save;  // its link on the toolbar goes with it
    Pump();
    // The menu stays open; its entries have nothing left to work on.
    ASSERT_EQ(OpenCustomizingPopup(), popup);
    ClickAt(entryCentre);
    EXPECT_EQ(OpenCustomizingPopup(), nullptr);
    EXPECT_EQ(bar->ItemLinks()->Count(), 3);
    EXPECT_FALSE(bar->ItemLinks()->Items(2)->BeginGroup());
  }
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarOpenMenuTargetFreedTest, AnAddOrRemoveEntryOfAFreedButtonDoesNothingAndTheOthersStillSwitch) {
  ClickAt(MarkOf(bar));
  ASSERT_NE(OpenQuickControl(), nullptr);
  ClickAt(AddRemoveEntry());
  TdxBarItemLinks* entries = static_cast<TdxBarSubItem*>(OpenQuickControl()->AddRemoveItem())->ItemLinks();
  ASSERT_NE(entries->BarControl(), nullptr);
  ASSERT_EQ(entries->Items(1)->Item()->Caption(), u"Save");
  const POINT saveEntry = LinkCentre(entries->Items(1));
  const POINT printEntry = LinkCentre(entries->Items(2));

  delete ButtonOf(1);  // "Save", from a program timer say, while its entry is shown
  Pump();
  ASSERT_EQ(bar->ItemLinks()->Count(), 2);
  // Drawn again, hovered and clicked: the entry of the freed button does nothing, and the menu
  // stays open for the others, which still switch their own buttons.
  ASSERT_NE(entries->BarControl(), nullptr);
  InvalidateRect(entries->BarControl()->Handle(), nullptr, TRUE);
  MoveTo(saveEntry);
  ClickAt(saveEntry);
  EXPECT_TRUE(bar->ItemLinks()->Items(0)->Visible());
  EXPECT_TRUE(bar->ItemLinks()->Items(1)->Visible());
  ASSERT_NE(entries->BarControl(), nullptr);
  ClickAt(printEntry);
  EXPECT_TRUE(bar->ItemLinks()->Items(0)->Visible()) << "Open untouched";
  EXPECT_FALSE(bar->ItemLinks()->Items(1)->Visible()) << "Print switched off";
  for (int i = 0; i < 3 && ActiveBarControl(); ++i) Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarOpenMenuTargetFreedTest, AToolbarFreedWhileTheToolbarsMenuListsItClosesTheMenu) {
  TdxBar* format = MakeTopBar(u"Format", 1);
  AddButton(format, u"Bold");
  format->SetVisible(true);
  Pump();
  clock->Advance(1000);
  SimulateClick(TSimButton::Right, CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0))));
  Pump();
  auto* popup = dynamic_cast<TdxBarToolbarsPopup*>(ActiveBarControl());
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->ItemLinks()->Items(1)->Item()->Caption(), u"Format");
  const POINT formatEntry = LinkCentre(popup->ItemLinks()->Items(1));

  delete format;
  Pump();
  EXPECT_EQ(ActiveBarControl(), nullptr);
  ClickAt(formatEntry);
  EXPECT_EQ(manager->Bars()->Count(), 1);
  EXPECT_TRUE(bar->Visible());
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
