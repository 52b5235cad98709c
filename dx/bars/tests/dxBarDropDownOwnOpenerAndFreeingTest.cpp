// A drop-down button's menu that lists the button itself, menus and bars freed by the commands
// they run, and drop-downs ended without a choice: the button comes back to rest and opens again.
#include <gtest/gtest.h>

#include <utility>

#include "dx/bars/dxBarButtonControl.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarDropDownMenuFixture.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"

class DxBarDropDownOwnOpenerTest : public DxBarDropDownMenuTest {
 protected:
  TdxBarButton* Send() const { return static_cast<TdxBarButton*>(bar->ItemLinks()->Items(0)->Item()); }
  TdxBarButtonControl* SendControl() const {
    return static_cast<TdxBarButtonControl*>(bar->ItemLinks()->Items(0)->Control());
  }
  // Open again and closed with Escape: the button was left able to drop down.
  void ExpectOpensAgain() {
    Open();
    ASSERT_TRUE(menu->IsOpen());
    ASSERT_NE(Window(), nullptr);
    Key(VK_ESCAPE);
    EXPECT_FALSE(menu->IsOpen());
  }
  // The sub item's menu opens from its entry and closes with Escape.
  void ExpectOpensAgainFrom(TdxBarSubItem* Item) {
    Key(static_cast<UINT>(Item->Caption()[1]), 4);
    EXPECT_NE(Item->ItemLinks()->BarControl(), nullptr);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    EXPECT_EQ(Item->ItemLinks()->BarControl(), nullptr);
  }
};

TEST_F(DxBarDropDownOwnOpenerTest, MenuListingItsOwnButtonOpensOnceAndClosesWhole) {
  menu->ItemLinks()->Add()->SetItem(Send());
  Open();
  ASSERT_TRUE(menu->IsOpen());
  TdxBarSubMenuControl* window = Window();
  // The entry standing for the button that opened the menu, chosen by the keyboard and asked to
  // drop its menu down (Right in a menu): the menu is open already, nothing more opens.
  for (int i = 0; i < 5; ++i) Key(VK_DOWN);
  Key(VK_RIGHT);
  EXPECT_EQ(Window(), window);
  // And with the mouse on its arrow part.
  RECT own = ScreenRectOf(menu->ItemLinks()->Items(4));
  ClickAt(POINT{own.right - 3, (own.top + own.bottom) / 2});
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_FALSE(menu->IsOpen());
  ASSERT_NE(SendControl(), nullptr);
  EXPECT_FALSE(SendControl()->DroppedDown());
  ExpectOpensAgain();
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarDropDownOwnOpenerTest, ClickOnOwnEntryRunsTheButtonAndClosesTheMenu) {
  menu->ItemLinks()->Add()->SetItem(Send());
  int clicks = 0;
  Send()->OnClick = [&](TObject*) { ++clicks; };
  Open();
  ASSERT_TRUE(menu->IsOpen());
  RECT own = ScreenRectOf(menu->ItemLinks()->Items(4));
  ClickAt(POINT{own.left + 20, (own.top + own.bottom) / 2});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_FALSE(SendControl()->DroppedDown());
  ExpectOpensAgain();
  EXPECT_TRUE(exceptions.empty());
}

// Ended without a choice in each everyday way: nothing chosen, the button back to rest.
TEST_F(DxBarDropDownOwnOpenerTest, CutShortLeavesTheButtonReadyToDropAgain) {
  int chosen = 0;
  for (int i = 0; i < menu->ItemLinks()->Count(); ++i)
    menu->ItemLinks()->Items(i)->Item()->OnClick = [&](TObject*) { ++chosen; };
  TForm* other = OtherForm();
  for (const TCut& cut : EverydayCuts(other, POINT{400, 300})) {
    SCOPED_TRACE(cut.name);
    Open();
    ASSERT_TRUE(menu->IsOpen());
    Key(VK_DOWN);
    cut.cut();
    // Whatever the user activated keeps the activation.
    if (other->Visible()) {
      EXPECT_EQ(GetActiveWindow(), other->Handle());
    }
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(chosen, 0);
    other->Hide();
    form->Show();
    Pump();
    ASSERT_NE(SendControl(), nullptr);
    EXPECT_FALSE(SendControl()->DroppedDown());
    EXPECT_TRUE(IsWindowVisible(bar->Control()->Handle()));
    ExpectOpensAgain();
  }
  delete other;
  EXPECT_TRUE(exceptions.empty());
}

// The program frees the menu while it is dropped down: the window goes with it and the button no
// longer drops anything.
TEST_F(DxBarDropDownOwnOpenerTest, MenuFreedWhileDroppedDown) {
  Open();
  ASSERT_TRUE(menu->IsOpen());
  delete menu;
  menu = nullptr;
  Pump();
  EXPECT_EQ(Send()->DropDownMenu(), nullptr);
  ASSERT_NE(SendControl(), nullptr);
  EXPECT_FALSE(SendControl()->DroppedDown());
  RECT r = ScreenRectOf(bar->ItemLinks()->Items(0));
  ClickAt(POINT{r.right - 3, (r.top + r.bottom) / 2});
  Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}

// An entry's command frees the popup menu it was chosen from, while the program waits in Popup.
TEST_F(DxBarDropDownOwnOpenerTest, PopupMenuFreedByItsOwnCommand) {
  TdxBarItem* mail = menu->ItemLinks()->Items(0)->Item();
  mail->OnClick = [this](TObject*) { delete std::exchange(menu, nullptr); };
  int popups = 0;
  OnIdleSteps({[&] {
    ++popups;
    ASSERT_NE(menu->MenuControl(), nullptr);
    ClickAt(CentreOf(ScreenRectOf(menu->ItemLinks()->Items(0))));
  }});
  menu->Popup(300, 200);
  Pump();
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(menu, nullptr);
  EXPECT_EQ(Send()->DropDownMenu(), nullptr);
  EXPECT_TRUE(exceptions.empty());
}

// The close-up notice frees the menu.
TEST_F(DxBarDropDownOwnOpenerTest, PopupMenuFreedByItsCloseUp) {
  menu->OnCloseUp = [this](TObject*) { delete std::exchange(menu, nullptr); };
  OnIdleSteps({[&] { Key(VK_ESCAPE); }});
  menu->Popup(300, 200);
  Pump();
  EXPECT_EQ(menu, nullptr);
  // And dropped down from the button.
  auto* again = new TdxBarPopupMenu(form);
  auto* entry = new TdxBarButton(form);
  entry->SetCaption(u"Fax");
  again->ItemLinks()->Add()->SetItem(entry);
  Send()->SetDropDownMenu(again);
  menu = again;
  menu->OnCloseUp = [this](TObject*) { delete std::exchange(menu, nullptr); };
  Open();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->IsOpen());
  Key(VK_ESCAPE);
  EXPECT_EQ(menu, nullptr);
  EXPECT_FALSE(SendControl()->DroppedDown());
  EXPECT_TRUE(exceptions.empty());
}

// A button's command frees the bar it sits on; a menu entry's command frees the menu bar it was
// opened from.
TEST_F(DxBarDropDownOwnOpenerTest, BarsFreedByTheirOwnCommands) {
  TdxBar* tools = MakeFloatingBar(200, 260, {u"Drop"});
  TdxBarItem* drop = tools->ItemLinks()->Items(0)->Item();
  drop->OnClick = [tools](TObject*) { delete tools; };
  ClickAt(CentreOf(ScreenRectOf(tools->ItemLinks()->Items(0))));
  EXPECT_EQ(manager->BarByCaption(u"Tools"), bar);
  EXPECT_EQ(manager->Bars()->Count(), 1);

  TdxBar* mainBar = MakeTopBar(u"Menu", 0, true);
  TdxBarSubItem* file = AddMenuEntry(mainBar, form, u"&File", {u"Close bar", u"Other"});
  mainBar->SetVisible(true);
  Pump();
  file->ItemLinks()->Items(0)->Item()->OnClick = [mainBar](TObject*) { delete mainBar; };
  ClickAt(CentreOf(ScreenRectOf(mainBar->ItemLinks()->Items(0))));
  ASSERT_NE(file->ItemLinks()->BarControl(), nullptr);
  ClickAt(CentreOf(ScreenRectOf(file->ItemLinks()->Items(0))));
  EXPECT_EQ(manager->Bars()->Count(), 1);
  EXPECT_EQ(file->ItemLinks()->BarControl(), nullptr);
  // The keys go on working for what is left.
  Key(VK_MENU);
  Key(VK_ESCAPE);
  ExpectOpensAgain();
  EXPECT_TRUE(exceptions.empty());
}

// A menu bar entry's sub item freed by its own close-up or pop-up notice, and a popup menu freed
// by its own pop-up notice: the menu goes with it, the menu bar goes on working.
TEST_F(DxBarDropDownOwnOpenerTest, SubItemsAndMenusFreedByTheirOwnNotices) {
  TdxBar* mainBar = MakeTopBar(u"Menu", 0, true);
  TdxBarSubItem* file = AddMenuEntry(mainBar, form, u"&File", {u"Open", u"Close"});
  TdxBarSubItem* edit = AddMenuEntry(mainBar, form, u"&Edit", {u"Cut", u"Paste"});
  AddMenuEntry(mainBar, form, u"&View", {u"Zoom"});
  mainBar->SetVisible(true);
  Pump();
  file->OnCloseUp = [&file](TObject*) { delete std::exchange(file, nullptr); };
  Key('F', 4);
  ASSERT_NE(file, nullptr);
  ASSERT_NE(file->ItemLinks()->BarControl(), nullptr);
  Key(VK_ESCAPE);
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(mainBar->ItemLinks()->Count(), 2);
  // Freed as its menu opens: nothing opens.
  edit->OnPopup = [&edit](TObject*) { delete std::exchange(edit, nullptr); };
  Key('E', 4);
  EXPECT_EQ(edit, nullptr);
  EXPECT_EQ(mainBar->ItemLinks()->Count(), 1);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  // Moving along the menu bar from an open menu to the one freed as it closes.
  TdxBarSubItem* view = static_cast<TdxBarSubItem*>(mainBar->ItemLinks()->Items(0)->Item());
  TdxBarSubItem* help = AddMenuEntry(mainBar, form, u"&Help", {u"About"});
  Pump();
  view->OnCloseUp = [&view](TObject*) { delete std::exchange(view, nullptr); };
  Key('V', 4);
  ASSERT_NE(view->ItemLinks()->BarControl(), nullptr);
  Key(VK_RIGHT);
  EXPECT_EQ(view, nullptr);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  // A popup menu freed as it pops up.
  menu->OnPopup = [this](TObject*) { delete std::exchange(menu, nullptr); };
  menu->Popup(300, 200);
  EXPECT_EQ(menu, nullptr);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  ExpectOpensAgainFrom(help);
  EXPECT_TRUE(exceptions.empty());
}

// The dropped menu moved to another form's manager while it is shown: it closes first, the button
// comes back to rest, and the menu later opens with the other manager's look.
TEST_F(DxBarDropDownOwnOpenerTest, MenuGivenToAnotherManagerWhileShown) {
  TForm* other = OtherForm();
  auto* otherManager = new TdxBarManager(other);
  otherManager->SetStyle(bmsFlat);
  Open();
  ASSERT_TRUE(menu->IsOpen());
  menu->SetBarManager(otherManager);
  Pump();
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  ASSERT_NE(SendControl(), nullptr);
  EXPECT_FALSE(SendControl()->DroppedDown());
  EXPECT_EQ(menu->ItemLinks()->BarManager(), otherManager);
  // Freed with the other form: the button drops nothing any more.
  delete other;
  Pump();
  RECT r = ScreenRectOf(bar->ItemLinks()->Items(0));
  ClickAt(POINT{r.right - 3, (r.top + r.bottom) / 2});
  Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}

// A command that frees the whole form, chosen from the menu bar's menu and from the drop-down
// menu: the form goes with its bars and menus, and a new form with bars works.
TEST_F(DxBarDropDownOwnOpenerTest, FormFreedByACommandOfItsOwnMenus) {
  struct TWay {
    const char* name;
    std::function<void(TdxBarItem* Exit)> choose;
  };
  const TWay ways[] = {
      {"menu bar", [this](TdxBarItem* Exit) {
         TdxBar* mainBar = MakeTopBar(u"Menu", 0, true);
         TdxBarSubItem* file = AddMenuEntry(mainBar, form, u"&File", {u"Open"});
         file->ItemLinks()->Add()->SetItem(Exit);
         mainBar->SetVisible(true);
         Pump();
         Key('F', 4);
         Key(VK_UP);
         Key(VK_RETURN);
       }},
      {"drop-down", [this](TdxBarItem* Exit) {
         menu->ItemLinks()->Add()->SetItem(Exit);
         Open();
         ClickAt(CentreOf(ScreenRectOf(menu->ItemLinks()->Items(menu->ItemLinks()->Count() - 1))));
       }},
  };
  for (const TWay& way : ways) {
    SCOPED_TRACE(way.name);
    auto* exitItem = new TdxBarButton(form);
    exitItem->SetCaption(u"E&xit");
    exitItem->OnClick = [this](TObject*) { delete std::exchange(form, nullptr); };
    way.choose(exitItem);
    Pump();
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(ActiveBarControl(), nullptr);
    // The next form, as the fixture makes it.
    if (!form) {
      DxBarDropDownMenuTest::SetUp();
    }
  }
  EXPECT_TRUE(exceptions.empty());
}
