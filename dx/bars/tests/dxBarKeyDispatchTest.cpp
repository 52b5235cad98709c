// Keys the bars take from the focused window of their form: Alt and F10 for the main menu, Alt with
// a letter for the accelerators, short cuts, the key-up of a key that closed the menus, and keys
// once the last manager is gone.
#include <gtest/gtest.h>

#include <algorithm>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/tests/ShownToolbarFixture.h"
#include "platform/forms/StdCtrls.h"

namespace key_dispatch {

// The main menu bar holds "File", a sub-item with one entry, and the plain button "Run". The focus
// starts in an edit that records the keys reaching it, so a test can tell a key the bars took from
// one they let through.
class MainMenuKeys : public ShownToolbarTest {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    bar_->SetIsMainMenu(true);
    file_ = AddItem<TdxBarSubItem>(u"&File");
    auto* open = new TdxBarButton(form_.get());
    open->SetCaption(u"&Open");
    file_->ItemLinks()->Add()->SetItem(open);
    run_ = AddItem<TdxBarButton>(u"&Run");
    run_->OnClick = [this](TObject*) { ++runClicks_; };
    field_ = new TEdit(form_.get());
    field_->SetParent(form_.get());
    field_->SetBounds(20, 150, 120, 24);
    field_->OnKeyUp = [this](TObject*, WORD& Key, TShiftState) { keyUps_.push_back(Key); };
    field_->OnKeyDown = [this](TObject*, WORD& Key, TShiftState) { keyDowns_.push_back(Key); };
    ShowForm();
    field_->SetFocus();
    Pump();
  }
  // Looked up at each call instead of being kept, and null while the link has no control.
  TdxBarSubItemControl* FileControl() const {
    return static_cast<TdxBarSubItemControl*>(file_->Links(0)->Control());
  }
  // True for menu mode on the bar itself, whether or not a menu is dropped.
  bool MainMenuInMenuMode() const { return manager_->KeyboardBarControl() == Toolbar(); }
  // One Escape may close just one level, hence the loop. The limit of three keeps a menu that
  // refuses to close from hanging the test.
  void LeaveMenus() {
    for (int i = 0; i < 3 && ActiveBarControl(); ++i) Key(VK_ESCAPE);
  }

  TdxBarSubItem* file_ = nullptr;
  TdxBarButton* run_ = nullptr;
  TEdit* field_ = nullptr;
  int runClicks_ = 0;
  std::vector<WORD> keyUps_;
  std::vector<WORD> keyDowns_;
};

TEST_F(MainMenuKeys, AltAloneOpensTheMainMenuAndAltWithALetterDoesNot) {
  Key(VK_MENU);
  EXPECT_TRUE(MainMenuInMenuMode());
  EXPECT_FALSE(FileControl()->IsOpen()) << "menu mode with no menu dropped";
  LeaveMenus();
  EXPECT_FALSE(MainMenuInMenuMode());
  // Modifier 4 holds Alt around the letter, so Alt is still released last, as in the first press.
  // Only the Q in between makes the difference.
  Key('Q', 4);  // no accelerator Q
  EXPECT_FALSE(MainMenuInMenuMode()) << "the letter disarmed Alt";
}

TEST_F(MainMenuKeys, AltWithAUniqueAcceleratorOpensTheSubItemOrClicksTheButton) {
  Key('F', 4);
  ASSERT_NE(FileControl(), nullptr);
  EXPECT_TRUE(FileControl()->IsOpen());
  LeaveMenus();
  // Alt+R matches "Run" alone, so the button is clicked at once and no menu mode is left behind to
  // escape from.
  Key('R', 4);
  EXPECT_EQ(runClicks_, 1);
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST_F(MainMenuKeys, ASharedAcceleratorSelectsTheFirstAndClicksNothing) {
  int redoClicks = 0;
  // "Redo" now answers to R too. With two matches neither is clicked: the bar enters menu mode
  // with "Run", the earlier link, selected.
  auto* redo = AddItem<TdxBarButton>(u"&Redo");
  redo->OnClick = [&](TObject*) { ++redoClicks; };
  Pump();
  Key('R', 4);
  EXPECT_EQ(runClicks_, 0);
  EXPECT_EQ(redoClicks, 0);
  EXPECT_TRUE(MainMenuInMenuMode());
  EXPECT_EQ(Toolbar()->SelectedControl(), run_->Links(0)->Control());
  LeaveMenus();
}

TEST_F(MainMenuKeys, F10OpensTheMenuOnlyWithoutModifiersAndWhenAllowed) {
  // Ctrl+F10 comes first, while no menu is active, so the false result cannot come from a second
  // press closing the menu.
  Key(VK_F10, 2);
  EXPECT_FALSE(MainMenuInMenuMode()) << "Ctrl+F10";
  Key(VK_F10);
  EXPECT_TRUE(MainMenuInMenuMode());
  LeaveMenus();
  manager_->SetUseF10ForMenu(false);
  keyDowns_.clear();
  Key(VK_F10);
  EXPECT_FALSE(MainMenuInMenuMode());
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST_F(MainMenuKeys, ShortCutClicksItsCommandFromTheFocusedField) {
  run_->SetShortCut(ShortCut('R', TShiftState{ssCtrl}));
  // Cleared so that the count below covers this press alone. It looks for R only, since the Ctrl
  // key may be recorded as well.
  keyDowns_.clear();
  Key('R', 2);
  EXPECT_EQ(runClicks_, 1);
  EXPECT_EQ(std::count(keyDowns_.begin(), keyDowns_.end(), WORD('R')), 0) << "the short cut is discarded";
  // Ctrl+T belongs to no command, so the count stays at 1.
  Key('T', 2);
  EXPECT_EQ(runClicks_, 1);
}

TEST_F(MainMenuKeys, TheKeyUpOfAKeyThatClosedTheMenusDoesNotReachTheField) {
  ClickAt(Centre(file_->Links(0)));
  ASSERT_TRUE(FileControl()->IsOpen());
  keyUps_.clear();
  Key(VK_ESCAPE);
  // The first Escape closes the dropped menu and the second leaves the bar. By the time that
  // second key is released the menus are gone, so without special handling the field would get a
  // key-up whose key-down it never saw.
  Key(VK_ESCAPE);
  ASSERT_EQ(ActiveBarControl(), nullptr);
  EXPECT_TRUE(keyUps_.empty());
  Key('A');
  // Swallowing must end with that one release: A gives a single key-up and types its letter.
  EXPECT_EQ(keyUps_, (std::vector<WORD>{'A'})) << "the next key reaches the field whole";
  EXPECT_EQ(field_->Text(), u"a");
}

TEST_F(MainMenuKeys, AClickOutsideTheOpenMenuClosesItAndReachesNothingElse) {
  ClickAt(Centre(file_->Links(0)));
  ASSERT_TRUE(FileControl()->IsOpen());
  // This point lies outside the open menu and also outside the field, which spans 20 to 140 across
  // and 150 to 174 down.
  ClickAt(form_->ClientToScreen(POINT{300, 200}));
  EXPECT_FALSE(FileControl()->IsOpen());
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST_F(MainMenuKeys, OnceTheLastManagerIsGoneKeysReachTheWindowsUntouched) {
  delete manager_;
  manager_ = nullptr;
  Pump();
  // The hooks are shared by the managers, so they go with the last one.
  EXPECT_FALSE(dxbars_internal::BarHooksInstalled());
  keyUps_.clear();
  Key(VK_MENU);
  Key('R', 2);
  EXPECT_EQ(runClicks_, 0);
  // Counted key by key, because the release of Ctrl is recorded in the same list.
  EXPECT_EQ(std::count(keyUps_.begin(), keyUps_.end(), WORD(VK_MENU)), 1);
  EXPECT_EQ(std::count(keyUps_.begin(), keyUps_.end(), WORD('R')), 1);
}

}  // namespace key_dispatch
