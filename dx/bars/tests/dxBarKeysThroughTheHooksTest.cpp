// Keys and right clicks a user gives while the focus is in an ordinary control of a form with bars:
// Alt and F10 for the main menu, accelerators, shortcuts, the context key and the popup menus
// linked to the focused control.
#include <gtest/gtest.h>

#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarPopupMenuLinks.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"

namespace bar_hook_keys {

// Sends simulated keys and clicks to a form whose focus sits in a plain edit, and checks which of
// them the bars take and which reach the edit. SetUp builds a main menu bar and a toolbar with
// three buttons. The edit's handlers record the keys it receives in downs and ups, and the buttons
// record their captions in clicked. The lists are not emptied between steps, so a test clears them
// before a step whose result must stand alone.
class BarHookKeysTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(20, 200, 200, 24);
    edit->SetText(u"abc");
    edit->OnKeyDown = [this](TObject*, WORD& Key, TShiftState) { downs.push_back(Key); };
    edit->OnKeyUp = [this](TObject*, WORD& Key, TShiftState) { ups.push_back(Key); };
    mainBar = MakeTopBar(u"Main", 0, true);
    file = AddMenuEntry(mainBar, form, u"&File", {u"&New", u"&Open"});
    AddMenuEntry(mainBar, form, u"&Edit", {u"Cu&t"});
    mainBar->SetVisible(true);
    tools = MakeTopBar(u"Tools", 1);
    save = AddButton(tools, u"&Save");
    send = AddButton(tools, u"S&end");
    other = AddButton(tools, u"&Other");
    // Caption keeps its ampersand, so a click on the third button is expected as "&Other", not
    // "Other".
    for (TdxBarButton* b : {save, send, other})
      b->OnClick = [this](TObject* Sender) { clicked.push_back(static_cast<TdxBarItem*>(Sender)->Caption()); };
    tools->SetVisible(true);
    Pump();
    // The edit takes the focus last, after both bars are shown, so the keys of a test start out in
    // an ordinary control.
    form->SetActiveControl(edit);
    edit->SetFocus();
    Pump();
  }
  // One Escape may close only one menu level, so it is pressed until no bar control is active, and
  // only then is the form torn down.
  void TearDown() override {
    while (ActiveBarControl()) Key(VK_ESCAPE);
    DxBarUiTest::TearDown();
  }
  // Tells only that the key arrived at least once, not how often or in what order.
  bool Saw(const std::vector<WORD>& Keys, WORD Key) const {
    return std::find(Keys.begin(), Keys.end(), Key) != Keys.end();
  }

  TEdit* edit = nullptr;
  TdxBar* mainBar = nullptr;
  TdxBar* tools = nullptr;
  TdxBarSubItem* file = nullptr;
  TdxBarButton* save = nullptr;
  TdxBarButton* send = nullptr;
  TdxBarButton* other = nullptr;
  std::vector<WORD> downs, ups;
  std::vector<String> clicked;
};

TEST_F(BarHookKeysTest, AltAloneOpensTheMainMenuAndAltLetterDoesNot) {
  Key(VK_MENU);
  EXPECT_EQ(manager->KeyboardBarControl(), mainBar->Control());
  EXPECT_EQ(ActiveBarControl(), mainBar->Control());
  Key(VK_ESCAPE);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_FALSE(Saw(ups, VK_ESCAPE)) << "the key-up of the key that closed the menu is swallowed";

  // Alt+F opens the File menu through its accelerator, not the bare main menu.
  Key('F', 4);
  // Stops here on null, because the lines below start from the active control. That control is the
  // dropped File menu, so it differs from the main bar, yet its top level leads back to the bar.
  ASSERT_NE(ActiveBarControl(), nullptr);
  EXPECT_NE(ActiveBarControl(), mainBar->Control());
  EXPECT_EQ(TopLevelBarControl(ActiveBarControl()), mainBar->Control());
  EXPECT_TRUE(clicked.empty());
}

TEST_F(BarHookKeysTest, F10OpensTheMainMenuOnlyWithoutModifiersAndWhenAsked) {
  // In the second argument of Key, 1 is Shift, 2 is Ctrl, 4 is Alt and 0 is no modifier.
  struct Case {
    const char* name;
    bool useF10;
    UINT modifiers;
    bool opens;
  } cases[] = {{"F10", true, 0, true},
               {"Ctrl+F10", true, 2, false},
               {"Alt+F10", true, 4, false},
               {"F10 without UseF10ForMenu", false, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->SetUseF10ForMenu(c.useF10);
    // Without this, an F10 recorded in an earlier row could satisfy the pass-through check of the
    // last row.
    downs.clear();
    Key(VK_F10, c.modifiers);
    // Comparing two truth values covers both outcomes: for Ctrl+F10 the left side must be false
    // because opens is false.
    EXPECT_EQ(manager->KeyboardBarControl() == mainBar->Control(), c.opens);
    if (!c.useF10) {
      EXPECT_TRUE(Saw(downs, VK_F10)) << "F10 passes through to the focused control";
    }
    while (ActiveBarControl()) Key(VK_ESCAPE);
  }
}

TEST_F(BarHookKeysTest, SharedAcceleratorSelectsTheFirstAndClicksNothing) {
  // "&Save" and "S&end" both answer Alt+S? Only "&Save" has S; make a second one that does.
  send->SetCaption(u"&Send");
  Pump();
  Key('S', 4);
  EXPECT_TRUE(clicked.empty());
  // Two buttons answer Alt+S, so neither runs. The toolbar takes the keyboard instead and selects
  // save, which was added before send.
  ASSERT_EQ(manager->KeyboardBarControl(), tools->Control());
  ASSERT_NE(tools->Control()->SelectedControl(), nullptr);
  EXPECT_EQ(tools->Control()->SelectedControl()->Item(), save);
  Key(VK_ESCAPE);
  while (ActiveBarControl()) Key(VK_ESCAPE);

  // A unique accelerator clicks its button at once and leaves no menu mode behind.
  Key('O', 4);
  // The Alt+S step left clicked empty, so exactly one entry here means exactly one click.
  EXPECT_EQ(clicked, std::vector<String>{u"&Other"});
  EXPECT_EQ(manager->KeyboardBarControl(), nullptr);
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST_F(BarHookKeysTest, DisabledAcceleratedItemIsPassedOver) {
  // No other item answers to O, so with this one disabled Alt+O has no target: no click and no
  // keyboard mode.
  other->SetEnabled(false);
  Pump();
  Key('O', 4);
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(manager->KeyboardBarControl(), nullptr);
}

TEST_F(BarHookKeysTest, ShortcutOfTheFocusedControlsPopupMenuComesBeforeTheBars) {
  // The bar's button and the popup's button share one shortcut, so the name recorded in clicked
  // shows which was asked first.
  const TShortCut ctrlK = ShortCut('K', TShiftState{ssCtrl});
  other->SetShortCut(ctrlK);
  auto* popup = new TdxBarPopupMenu(form);
  auto* popupButton = new TdxBarButton(form);
  popupButton->SetCaption(u"Popup K");
  popupButton->SetShortCut(ctrlK);
  popupButton->OnClick = [this](TObject*) { clicked.push_back(u"popup"); };
  popup->ItemLinks()->Add()->SetItem(popupButton);

  Key('K', 2);
  EXPECT_EQ(clicked, std::vector<String>{u"&Other"}) << "no popup menu linked yet: the bar's item runs";

  TdxBarPopupMenuLink* link = manager->PopupMenuLinks()->Add();
  link->SetControl(edit);
  link->SetPopupMenu(popup);
  clicked.clear();
  Key('K', 2);
  EXPECT_EQ(clicked, std::vector<String>{u"popup"});
  // downs has not been cleared in this test, so this covers both presses of Ctrl+K.
  EXPECT_FALSE(Saw(downs, 'K')) << "a handled shortcut does not reach the focused control";
}

TEST_F(BarHookKeysTest, ContextKeyAndShiftF10AndRightClickOpenTheLinkedPopupMenu) {
  auto* popup = new TdxBarPopupMenu(form);
  auto* entry = new TdxBarButton(form);
  entry->SetCaption(u"Inspect");
  popup->ItemLinks()->Add()->SetItem(entry);
  TdxBarPopupMenuLink* link = manager->PopupMenuLinks()->Add();
  link->SetControl(edit);
  link->SetPopupMenu(popup);
  int opened = 0;
  popup->OnPopup = [&opened](TObject*) { ++opened; };

  struct Case {
    const char* name;
    std::function<void()> ask;
  } cases[] = {{"context key", [this] { Key(VK_APPS); }},
               {"Shift+F10", [this] { Key(VK_F10, 1); }},
               {"right click", [this] {
                  const POINT p = edit->ClientToScreen(POINT{30, 10});
                  // Moves the test clock on, so the click stands well apart in time from earlier
                  // input.
                  clock->Advance(1000);
                  SimulateClick(TSimButton::Right, p);
                  Pump();
                }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opened = 0;
    bool shownInside = false;
    RECT menuRect{};
    // The menu can be examined only while it is up, so this idle step reads its state and
    // rectangle first and then sends the Escape that closes it.
    OnIdleSteps({[&] {
      shownInside = popup->IsOpen();
      if (popup->MenuControl()) GetWindowRect(popup->MenuControl()->Handle(), &menuRect);
      SimulateKeyPress(VK_ESCAPE);
    }});
    c.ask();
    // Allows at most five more rounds for closing, so a menu that stays open fails the check below
    // instead of hanging the test.
    for (int i = 0; i < 5 && popup->IsOpen(); ++i) Pump();
    // The idle step holds references to locals of this pass, so it must not remain set when the
    // pass ends.
    Application->OnIdle = nullptr;
    // Exactly one: a key that opened the menu on both its press and its release would fail here.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(shownInside);
    EXPECT_FALSE(popup->IsOpen());
    // Opened beside the edit, not at the screen's corner.
    RECT editRect;
    GetWindowRect(edit->Handle(), &editRect);
    EXPECT_GE(menuRect.left, editRect.left);
    EXPECT_LE(menuRect.left, editRect.right);
    EXPECT_GE(menuRect.top, editRect.top);
    EXPECT_LE(menuRect.top, editRect.bottom);
  }
  EXPECT_FALSE(Saw(ups, VK_APPS));
}

TEST_F(BarHookKeysTest, KeysReachTheControlUntouchedOnceTheManagersAreGone) {
  delete manager;
  manager = nullptr;
  Pump();
  // A manager left over from elsewhere could still take the keys, and the checks below would then
  // prove nothing.
  ASSERT_EQ(BarManagers()->Count(), 0) << "another manager outlived its test";
  downs.clear();
  ups.clear();
  Key(VK_F10);
  Key(VK_MENU);
  EXPECT_TRUE(Saw(downs, VK_F10));
  EXPECT_TRUE(Saw(ups, VK_F10));
  EXPECT_TRUE(Saw(ups, VK_MENU));
}

}  // namespace bar_hook_keys
