// Items changed or freed while their controls are in use: a menu's opener hidden while the menu is
// open, an entry hidden under the keyboard selection, a button freed by its own click, an edit's
// caption turned on while it is being edited, and a disabled list item's entries.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "dx/bars/dxBarContainerItem.h"
#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarEditControl.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/ShownToolbarFixture.h"

namespace item_changed_while_shown {

// Puts a File menu with Open and Close on the toolbar as link 0 and a Run button as link 1. Each
// button counts its clicks, so a test can tell which command ran and that no other did.
class ItemChangedWhileShown : public ShownToolbarTest {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    file = AddItem<TdxBarSubItem>(u"&File");
    open = AddItem<TdxBarButton>(file->ItemLinks(), u"&Open");
    open->OnClick = [this](TObject*) { ++opened; };
    close = AddItem<TdxBarButton>(file->ItemLinks(), u"&Close");
    close->OnClick = [this](TObject*) { ++closed; };
    run = AddItem<TdxBarButton>(u"&Run");
    run->OnClick = [this](TObject*) { ++ran; };
  }
  // Looked up afresh on each call, because an item's control goes away when the item is hidden and
  // is made anew when it is shown. The result is null while there is none.
  TdxBarSubItemControl* FileControl() const {
    return static_cast<TdxBarSubItemControl*>(file->Links(0)->Control());
  }
  // A failed ASSERT here leaves only this helper, not the test that called it.
  void OpenFile() {
    ClickAt(Centre(file->Links(0)));
    ASSERT_TRUE(FileControl() && FileControl()->IsOpen());
  }

  TdxBarSubItem* file = nullptr;
  TdxBarButton* open = nullptr;
  TdxBarButton* close = nullptr;
  TdxBarButton* run = nullptr;
  int opened = 0;
  int closed = 0;
  int ran = 0;
};

TEST_F(ItemChangedWhileShown, AMenusOpenerHiddenWhileTheMenuIsOpenClosesItAndTheBarStaysUsable) {
  OpenFile();
  // Hides the item whose control holds the open menu. The control is gone after Pump, and the menu
  // window must not outlive it.
  file->SetVisible(ivNever);
  Pump();
  EXPECT_EQ(file->Links(0)->Control(), nullptr);
  for (TCustomdxBarControl* window : LiveBarControls())
    EXPECT_FALSE(dynamic_cast<TdxBarSubMenuControl*>(window) && IsWindowVisible(window->Handle()))
        << "no menu is left open without its opener";
  EXPECT_TRUE(ActiveBarControl() == nullptr || ActiveBarControl() == Toolbar());
  // With the menu closed these keys must not reach its entries, so neither Open nor Close may
  // count a click.
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(opened + closed, 0);
  ClickAt(Centre(run->Links(0)));
  EXPECT_EQ(ran, 1);
  // Showing the item again gives it a new control, and the menu has to open from that one just as
  // before.
  file->SetVisible(ivAlways);
  Pump();
  OpenFile();
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
}

TEST_F(ItemChangedWhileShown, AnEntryHiddenUnderTheKeyboardSelectionLeavesTheOthersWorking) {
  OpenFile();
  Key(VK_DOWN);  // Open selected
  ASSERT_NE(open->Links(0)->Control(), nullptr);
  // Takes away the entry that holds the keyboard selection. The menu itself has to stay open, with
  // its selection able to move on.
  open->SetVisible(ivNever);
  Pump();
  EXPECT_EQ(open->Links(0)->Control(), nullptr);
  ASSERT_TRUE(FileControl()->IsOpen());
  // Close is the one entry left, so a single Down must land on it: closed becomes 1 and opened
  // stays 0.
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(closed, 1) << "the one entry left runs";
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST_F(ItemChangedWhileShown, AButtonFreedByItsOwnClickLeavesTheBarUsable) {
  int destroyed = 0;
  // Keeps the address for the comparison in OnDestroy, since the click handler sets run to null
  // before the delete starts.
  TdxBarButton* freed = run;
  run->OnDestroy = [&](TObject* Sender) {
    EXPECT_EQ(Sender, freed);
    ++destroyed;
  };
  // The handler goes with the item: nothing of it is touched after the delete.
  run->OnClick = [this](TObject*) { delete std::exchange(run, nullptr); };
  // Reached through the bar's links: File is link 0 and Run is link 1. Freeing the item must take
  // its link along, which leaves a count of 1.
  ClickAt(Centre(bar->ItemLinks()->Items(1)));
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(bar->ItemLinks()->Count(), 1);
  OpenFile();
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(opened, 1);
}

// The entry is clicked with the mouse, or chosen with the keys.
TEST_F(ItemChangedWhileShown, AMenuEntryFreedByItsOwnClickClosesTheMenusCleanly) {
  // Removes the fixture's Close so that each pass below can add one that frees itself. File holds
  // Open alone between the passes.
  delete std::exchange(close, nullptr);
  // The two ways of choosing Close. By keys the first Down selects Open and the second Close, then
  // Return runs it.
  const std::function<void()> choose[] = {[this] { ClickAt(Centre(close->Links(0))); },
                                          [this] {
                                            Key(VK_DOWN);
                                            Key(VK_DOWN);
                                            Key(VK_RETURN);
                                          }};
  // Each pass frees its Close and then opens the menu again to run Open, so two passes leave
  // opened at 2.
  for (const auto& way : choose) {
    close = AddItem<TdxBarButton>(file->ItemLinks(), u"&Close");
    close->OnClick = [this](TObject*) { delete std::exchange(close, nullptr); };
    OpenFile();
    way();
    EXPECT_EQ(close, nullptr);
    EXPECT_EQ(ActiveBarControl(), nullptr);
    // Open must be the sole entry here, because the single Down and Return below count on landing
    // on it.
    ASSERT_EQ(file->ItemLinks()->Count(), 1);
    OpenFile();
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(ActiveBarControl(), nullptr);
  }
  EXPECT_EQ(opened, 2);
}

TEST_F(ItemChangedWhileShown, AnEditsCaptionTurnedOnWhileItIsEditedIsLaidOutOnceTheEditingEnds) {
  auto* edit = AddItem<TdxBarEdit>(u"Find");
  auto* control = static_cast<TdxBarEditControl*>(edit->Links(0)->Control());
  // The width without a caption, taken before the edit is touched, is what the final width is
  // measured against.
  const int before = ScreenRectOf(edit->Links(0)).right - ScreenRectOf(edit->Links(0)).left;
  RECT r = ScreenRectOf(edit->Links(0));
  // Clicks 8 pixels in from the right edge at mid height, and the check on focus confirms that
  // this started the editing.
  ClickAt(POINT{r.right - 8, (r.top + r.bottom) / 2});
  ASSERT_TRUE(control->Focused());
  edit->SetShowCaption(true);
  Pump();
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  // Fetched again after the editing ends, as the layout may have given the link another control.
  control = static_cast<TdxBarEditControl*>(edit->Links(0)->Control());
  ASSERT_NE(control, nullptr);
  ASSERT_GT(control->CaptionWidth(), 0);
  RECT after = ScreenRectOf(edit->Links(0));
  // The edit grows by exactly its caption. Were it 100 wide with a caption of 30, it would have to
  // end at 130.
  EXPECT_EQ(after.right - after.left, before + control->CaptionWidth());
}

TEST_F(ItemChangedWhileShown, ADisabledListItemsEntriesRunNothing) {
  // A list item stands in the menu as its strings, not as one entry. Visible are Open, Close, one
  // and two, which makes 4, and shown[2] is the entry for one.
  auto* list = AddItem<TdxBarListItem>(file->ItemLinks(), u"Recent");
  list->Items()->Add(u"one");
  list->Items()->Add(u"two");
  int listClicks = 0;
  list->OnClick = [&](TObject*) { ++listClicks; };
  list->SetEnabled(false);
  OpenFile();
  std::vector<TdxBarItemLink*> shown = file->ItemLinks()->VisibleItems();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_FALSE(shown[2]->Item()->Enabled());
  ClickAt(Centre(shown[2]));
  EXPECT_EQ(listClicks, 0);
  // -1 says that no entry was taken as the chosen one, so the click on the disabled entry left the
  // list untouched.
  EXPECT_EQ(list->ItemIndex(), -1);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
}

}  // namespace item_changed_while_shown
