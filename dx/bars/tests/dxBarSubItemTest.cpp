/*
 * Checks the values a sub-item keeps, then how its menus open, move and close by mouse, hover
 * delay and keyboard. The window tests share a main menu with File and Edit, where File holds a
 * command, the cascading Recent and another command. Popups, close-ups and clicks write to one
 * list of events, which lets a test check their order as well as the result. Clicks are aimed at
 * screen rectangles taken from links, so a menu has to be open before its entries can be reached.
 */
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarSubItemPropertyTest : public DxBarTest {};

TEST_F(DxBarSubItemPropertyTest, DetachingBarAndBarSizeAreKeptInRange) {
  auto* sub = new TdxBarSubItem(form.get());
  manager->Bars()->Add();
  manager->Bars()->Add();
  struct TCase {
    int set, stored;
  };
  // Two bars make 0 and 1 valid. 2 is one past the end and becomes -1, and so does -2.
  for (TCase c : {TCase{1, 1}, TCase{2, -1}, TCase{-2, -1}, TCase{0, 0}}) {
    sub->SetDetachingBar(c.set);
    EXPECT_EQ(sub->DetachingBar(), c.stored) << c.set;
  }
  // A negative size is raised to 0 rather than refused.
  sub->SetBarSize(-5);
  EXPECT_EQ(sub->BarSize(), 0);
  EXPECT_FALSE(sub->CanClick());
}

TEST_F(DxBarSubItemPropertyTest, TheDetachingBarIsFollowedThroughDeletions) {
  auto* sub = new TdxBarSubItem(form.get());
  for (int i = 0; i < 3; ++i) manager->Bars()->Add();
  TdxBar* target = manager->Bars()->Items(2);
  // The item follows the bar, not the number: with bar 0 deleted the target moves from 2 to 1 and
  // the index with it. Deleting the target itself leaves -1.
  sub->SetDetachingBar(2);
  delete manager->Bars()->Items(0);
  EXPECT_EQ(sub->DetachingBar(), 1);
  EXPECT_EQ(manager->Bars()->Items(1), target);
  delete target;
  EXPECT_EQ(sub->DetachingBar(), -1);
}

TEST_F(DxBarSubItemPropertyTest, ASubItemCannotContainItself) {
  auto* outer = new TdxBarSubItem(form.get());
  auto* inner = new TdxBarSubItem(form.get());
  inner->ItemLinks()->Add()->SetItem(outer);
  // Inner already holds outer, so putting inner into outer would close a ring through two menus.
  // The line after it tries the shortest ring.
  EXPECT_THROW(outer->ItemLinks()->Add()->SetItem(inner), Exception);
  EXPECT_THROW(outer->ItemLinks()->Add()->SetItem(outer), Exception);
}

class DxBarSubItemTest : public DxBarUiTest {
 protected:
  // The order sets the indexes used below: File 0 and Edit 1 on the bar, and Open 0, Recent 1 and
  // Exit 2 in File. The form is brought to the front because tests type keys as well as click.
  void SetUp() override {
    DxBarUiTest::SetUp();
    menu = MakeTopBar(u"Main Menu", 0, true);
    file = AddSubItem(menu->ItemLinks(), u"&File");
    open = AddCommand(file, u"&Open");
    recent = AddSubItem(file->ItemLinks(), u"&Recent");
    AddCommand(recent, u"first.txt");
    AddCommand(file, u"E&xit");
    edit = AddSubItem(menu->ItemLinks(), u"&Edit");
    AddCommand(edit, u"Cu&t");
    menu->SetVisible(true);
    SetForegroundWindow(form->Handle());
    Pump();
  }
  TdxBarSubItem* AddSubItem(TdxBarItemLinks* Links, const String& Caption) {
    auto* sub = new TdxBarSubItem(form);
    sub->SetCaption(Caption);
    sub->SetCategory(0);
    // The handlers are set before the item is linked. They read the caption when they run and
    // write it with its ampersand, as in "popup &File".
    sub->OnPopup = [this, sub](TObject*) { events.push_back(u"popup " + sub->Caption()); };
    sub->OnCloseUp = [this, sub](TObject*) { events.push_back(u"closeup " + sub->Caption()); };
    Links->Add()->SetItem(sub);
    return sub;
  }
  TdxBarButton* AddCommand(TdxBarSubItem* Sub, const String& Caption) {
    auto* button = new TdxBarButton(form);
    button->SetCaption(Caption);
    button->SetCategory(0);
    button->OnClick = [this, button](TObject*) { events.push_back(u"click " + button->Caption()); };
    Sub->ItemLinks()->Add()->SetItem(button);
    return button;
  }
  // Asked anew from the link each time, because a link's control need not be the same one after a
  // menu has closed. The cast holds only for links to sub-items.
  TdxBarSubItemControl* ControlOf(TdxBarItemLinks* Links, int Index) const {
    return static_cast<TdxBarSubItemControl*>(Links->Items(Index)->Control());
  }
  TdxBarSubItemControl* FileControl() const { return ControlOf(menu->ItemLinks(), 0); }
  TdxBarSubItemControl* EditControl() const { return ControlOf(menu->ItemLinks(), 1); }
  // Works only while the bar or menu that owns the link has a control, since the link's rectangle
  // is shifted by that window's origin on the screen.
  static RECT ScreenRectIn(TdxBarItemLink* Link) {
    RECT r = Link->ItemRect();
    POINT origin = Link->Owner()->BarControl()->ClientToScreen(POINT{0, 0});
    OffsetRect(&r, origin.x, origin.y);
    return r;
  }
  void Wait(int Milliseconds) {
    clock->Advance(Milliseconds);
    Pump();
  }

  TdxBar* menu = nullptr;
  TdxBarSubItem *file = nullptr, *recent = nullptr, *edit = nullptr;
  TdxBarButton* open = nullptr;
  std::vector<String> events;
};

TEST_F(DxBarSubItemTest, AClickOnAMainMenuEntryOpensItsMenuBelowIt) {
  RECT entry = ScreenRectIn(menu->ItemLinks()->Items(0));
  ClickAt(CentreOf(entry));
  ASSERT_TRUE(FileControl()->IsOpen());
  TdxBarSubMenuControl* sub = FileControl()->SubMenu();
  RECT window;
  GetWindowRect(sub->Handle(), &window);
  // The menu window starts at the entry's left edge, and its top is the entry's bottom, with no
  // gap and no overlap.
  EXPECT_EQ(window.left, entry.left);
  EXPECT_EQ(window.top, entry.bottom);
  EXPECT_EQ(ActiveBarControl(), sub);
  EXPECT_EQ(sub->ItemLinks(), file->ItemLinks());
  EXPECT_EQ(events, (std::vector<String>{u"popup &File"}));
  KeepCheckedScreen();
  // A command of the menu runs and closes everything.
  ClickAt(CentreOf(ScreenRectIn(file->ItemLinks()->Items(0))));
  EXPECT_EQ(events.back(), u"click &Open");
  EXPECT_FALSE(FileControl()->IsOpen());
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST_F(DxBarSubItemTest, ClickingAnOpenEntryClosesItOnlyInTheStandardStyle) {
  for (TdxBarManagerStyle style : {bmsStandard, bmsEnhanced, bmsFlat}) {
    SCOPED_TRACE(static_cast<int>(style));
    manager->SetStyle(style);
    Pump();
    // Measured after the style has changed, since the entry may have another size or place in the
    // new style.
    POINT at = CentreOf(ScreenRectIn(menu->ItemLinks()->Items(0)));
    ClickAt(at);
    ASSERT_TRUE(FileControl()->IsOpen());
    ClickAt(at);
    EXPECT_EQ(FileControl()->IsOpen(), style != bmsStandard);
    // Closes the menu where one stayed open, so the next style starts with its first click.
    menu->Control()->Close();
    Pump();
  }
}

TEST_F(DxBarSubItemTest, WhileAMenuIsDroppedHoveringAnotherEntryOpensItsMenu) {
  ClickAt(CentreOf(ScreenRectIn(menu->ItemLinks()->Items(0))));
  ASSERT_TRUE(FileControl()->IsOpen());
  MoveTo(CentreOf(ScreenRectIn(menu->ItemLinks()->Items(1))));
  EXPECT_FALSE(FileControl()->IsOpen());
  EXPECT_TRUE(EditControl()->IsOpen());
  // File's menu closes before Edit's popup event runs, so the two are never reported open
  // together.
  EXPECT_EQ(events, (std::vector<String>{u"popup &File", u"closeup &File", u"popup &Edit"}));
  // Clicking the other entry directly (standard style) leaves it open.
  ClickAt(CentreOf(ScreenRectIn(menu->ItemLinks()->Items(0))));
  EXPECT_TRUE(FileControl()->IsOpen());
  EXPECT_FALSE(EditControl()->IsOpen());
}

TEST_F(DxBarSubItemTest, ACascadingMenuOpensAfterTheHoverDelay) {
  ClickAt(CentreOf(ScreenRectIn(menu->ItemLinks()->Items(0))));
  TdxBarSubItemControl* recentControl = ControlOf(file->ItemLinks(), 1);
  RECT recentRect = ScreenRectIn(file->ItemLinks()->Items(1));
  MoveTo(CentreOf(recentRect));
  // 399 and then 1 pin the delay to exactly 400 milliseconds.
  Wait(399);
  EXPECT_FALSE(recentControl->IsOpen());
  Wait(1);
  ASSERT_TRUE(recentControl->IsOpen());
  RECT window;
  GetWindowRect(recentControl->SubMenu()->Handle(), &window);
  EXPECT_EQ(window.left, recentRect.right);
  // The cascade touches the entry's right edge and starts 3 pixels above it.
  EXPECT_EQ(window.top, recentRect.top - 3);
  KeepCheckedScreen("cascade");
  // Leaving it closes it 400 ms later; coming back before then keeps it.
  MoveTo(CentreOf(ScreenRectIn(file->ItemLinks()->Items(0))));
  Wait(200);
  EXPECT_TRUE(recentControl->IsOpen());
  // Back on Recent after 200 of 400 milliseconds. The wait of 600 would outlast what was left of
  // the delay if returning had not cancelled the close.
  MoveTo(CentreOf(recentRect));
  Wait(600);
  EXPECT_TRUE(recentControl->IsOpen());
  MoveTo(CentreOf(ScreenRectIn(file->ItemLinks()->Items(2))));
  Wait(400);
  EXPECT_FALSE(recentControl->IsOpen());
  // No timer may be left once the menu has closed, as it would fire with nothing to act on.
  EXPECT_FALSE(TdxBarSubItemControl::HasPendingTimer());
}

TEST_F(DxBarSubItemTest, MovingOnBeforeTheDelayOpensNothing) {
  ClickAt(CentreOf(ScreenRectIn(menu->ItemLinks()->Items(0))));
  TdxBarSubItemControl* recentControl = ControlOf(file->ItemLinks(), 1);
  MoveTo(CentreOf(ScreenRectIn(file->ItemLinks()->Items(1))));
  Wait(200);
  MoveTo(CentreOf(ScreenRectIn(file->ItemLinks()->Items(0))));
  Wait(1000);
  EXPECT_FALSE(recentControl->IsOpen());
}

TEST_F(DxBarSubItemTest, TheKeyboardOpensMenusWithTheirFirstEntrySelected) {
  // Opens File by the letter marked in its caption. Unlike a click, this selects the first entry
  // at once.
  Key('F', 4);
  ASSERT_TRUE(FileControl()->IsOpen());
  TdxBarSubMenuControl* sub = FileControl()->SubMenu();
  EXPECT_EQ(sub->SelectedControl(), file->ItemLinks()->Items(0)->Control());
  // Down goes from Open to Recent, and Right opens Recent's menu with its own first entry
  // selected, so Return can run it directly.
  Key(VK_DOWN);
  Key(VK_RIGHT);
  TdxBarSubItemControl* recentControl = ControlOf(file->ItemLinks(), 1);
  ASSERT_TRUE(recentControl->IsOpen());
  EXPECT_EQ(recentControl->SubMenu()->SelectedControl(), recent->ItemLinks()->Items(0)->Control());
  Key(VK_RETURN);
  EXPECT_EQ(events.back(), u"click first.txt");
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

// Right on an entry without a menu goes to the menu bar's next menu, Left in a cascaded menu goes
// back to its parent menu, and Left in a menu of the bar to the bar's previous menu.
TEST_F(DxBarSubItemTest, LeftAndRightMoveThroughCascadedMenusAndAlongTheMenuBar) {
  Key('F', 4);
  // Open is selected and has no menu of its own, so Right closes File and opens Edit, the next one
  // on the bar.
  Key(VK_RIGHT);
  ASSERT_TRUE(EditControl()->IsOpen());
  EXPECT_FALSE(FileControl()->IsOpen());
  EXPECT_EQ(menu->Control()->SelectedControl(), EditControl());
  Key(VK_LEFT);
  ASSERT_TRUE(FileControl()->IsOpen());
  EXPECT_FALSE(EditControl()->IsOpen());
  Key(VK_DOWN);
  Key(VK_RIGHT);
  TdxBarSubItemControl* recentControl = ControlOf(file->ItemLinks(), 1);
  ASSERT_TRUE(recentControl->IsOpen());
  Key(VK_LEFT);
  ASSERT_TRUE(FileControl()->IsOpen());
  // Fetched again, because the control kept from before the key may not be the one the menu shows
  // now.
  recentControl = ControlOf(file->ItemLinks(), 1);
  EXPECT_FALSE(recentControl->IsOpen());
  EXPECT_EQ(FileControl()->SubMenu()->SelectedControl(), recentControl);
  Key(VK_LEFT);  // the first menu of the bar: on to the last
  EXPECT_TRUE(EditControl()->IsOpen());
  EXPECT_FALSE(FileControl()->IsOpen());
  // The bar keeps the keyboard through all these moves, though the open menu has changed each
  // time.
  EXPECT_EQ(manager->KeyboardBarControl(), menu->Control());
}

TEST_F(DxBarSubItemTest, EscapeClosesOneLevelAtATime) {
  Key('F', 4);
  Key(VK_DOWN);
  Key(VK_RIGHT);
  TdxBarSubItemControl* recentControl = ControlOf(file->ItemLinks(), 1);
  ASSERT_TRUE(recentControl->IsOpen());
  // Closes only Recent's menu: File's menu becomes the active one again, with Recent still
  // selected in it.
  Key(VK_ESCAPE);
  ASSERT_TRUE(FileControl()->IsOpen());
  recentControl = ControlOf(file->ItemLinks(), 1);
  EXPECT_FALSE(recentControl->IsOpen());
  EXPECT_EQ(ActiveBarControl(), FileControl()->SubMenu());
  EXPECT_EQ(FileControl()->SubMenu()->SelectedControl(), recentControl);
  Key(VK_ESCAPE);
  EXPECT_FALSE(FileControl()->IsOpen());
  EXPECT_EQ(manager->KeyboardBarControl(), menu->Control());
  EXPECT_EQ(menu->Control()->SelectedControl(), FileControl());
  // The keys go on at the bar: Down opens the entry's menu again.
  Key(VK_DOWN);
  EXPECT_TRUE(FileControl()->IsOpen());
  // From here one Escape closes the menu and the next one gives up the bar, after which no bar
  // holds the keyboard.
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(manager->KeyboardBarControl(), nullptr);
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

// The flat look frames the selected row of a menu in the highlight colour, the fill inside it.
TEST_F(DxBarSubItemTest, TheFlatLookFramesTheSelectedMenuRow) {
  manager->SetStyle(bmsFlat);
  Key('F', 4);
  ASSERT_TRUE(FileControl()->IsOpen());
  RECT r = ScreenRectOf(file->ItemLinks()->Items(0));
  const int middle = (r.top + r.bottom) / 2;
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  // The middle of each side of the row. The right and bottom edges of a rectangle lie just outside
  // it, so its last pixels are at minus 1.
  for (POINT edge : {POINT{r.left, middle}, POINT{r.right - 1, middle}, POINT{(r.left + r.right) / 2, r.top},
                     POINT{(r.left + r.right) / 2, r.bottom - 1}})
    EXPECT_EQ(ScreenPixel(edge.x, edge.y), highlight) << edge.x << "," << edge.y;
  // One pixel further in the colour already differs, so the frame on this side is a single pixel
  // wide.
  EXPECT_NE(ScreenPixel(r.right - 2, middle), highlight);
  KeepCheckedScreen("selected");
  // The selection moves to the next row, and the frame has to disappear from this one.
  Key(VK_DOWN);
  EXPECT_NE(ScreenPixel(r.right - 1, middle), highlight);
  EXPECT_NE(ScreenPixel(r.left, middle), highlight);
}

TEST_F(DxBarSubItemTest, AMainMenuEntryIsItsCaptionWithTheTextIndentEachSide) {
  // 4 characters of 8 pixels and half the 16-pixel font on each side; no arrow in a main menu.
  RECT r = menu->ItemLinks()->Items(0)->ItemRect();
  // The ampersand only marks the letter and takes no room, so "&File" counts as four characters:
  // 32 pixels of text and 8 on each side make 48.
  EXPECT_EQ(r.right - r.left, 32 + 16);
  EXPECT_EQ(r.bottom - r.top, menu->Control()->TextSize());
}

}  // namespace
