// The maximized MDI child's icon menu read from whatever the child's system menu holds, and the
// child's place kept while its menu bar is merged away and back.
#include <vector>

#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarDemoMDIUiTest.h"
#include "dx/bars/tests/dxBarMDITestSupport.h"
#include "platform/win/Menus.h"

namespace {

// Opens one demo child, the card, and checks what the parent's bar makes of it when it is
// maximized, restored, closed or stripped of its system menu. The icon entry's sub menu is built
// from the child's live system menu, so the tests alter that menu or the window's icons first and
// then read the resulting links. Other tests compare window rectangles from before and after the
// merge. The card is freed before the base fixture is torn down, so a test that lets it be
// destroyed earlier must clear the pointer.
class DxBarMDISystemMenuEntriesTest : public DxBarDemoMDIUiTest {
 protected:
  void SetUp() override {
    DxBarDemoMDIUiTest::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it has to be checked
    // before a child is made on top of it.
    if (HasFatalFailure()) return;
    card = NewBarsDemoChildForm(u"Cards");
    card->SetBounds(30, 20, 300, 200);
    card->Show();
    Pump();
  }
  void TearDown() override {
    delete card;
    DxBarUiTest::TearDown();
  }
  static RECT WindowRectOf(TForm* Form) {
    RECT r;
    GetWindowRect(Form->Handle(), &r);
    return r;
  }
  static std::vector<TdxBarItemLink*> Entries(TCustomdxBarSubItem* Item) {
    return Item->ItemLinks()->CanVisibleItems();
  }

  TdxBarsDemoChildForm* card = nullptr;
};

// Appends one entry of each kind to the child's system menu and looks for its counterpart among
// the links. The standard entries come first, so the added ones are found at standard + 0 to
// standard + 3: Pinned, Archive, More and Shrink. The added separator makes no entry and only sets
// BeginGroup on Pinned.
TEST_F(DxBarMDISystemMenuEntriesTest, TheIconsMenuTakesTextsShortcutsStatesGroupsAndSubMenusOfTheSystemMenu) {
  HMENU system = GetSystemMenu(card->Handle(), FALSE);
  ASSERT_NE(system, nullptr);
  // The entries the standard menu gives (its separators give none).
  int standard = 0;
  for (int i = 0; i < GetMenuItemCount(system); ++i)
    if (!(GetMenuState(system, i, MF_BYPOSITION) & MF_SEPARATOR)) ++standard;
  AppendMenu(system, MF_SEPARATOR, 0, nullptr);
  // The tab divides the text from its shortcut: the item gets the caption "&Pinned" and Ctrl+T as
  // its ShortCut. The command number 0x0200 is kept in the item's Tag.
  AppendMenu(system, MF_STRING | MF_CHECKED, 0x0200, u"&Pinned\tCtrl+T");
  AppendMenu(system, MF_STRING | MF_GRAYED, 0x0210, u"Archive");
  HMENU more = CreatePopupMenu();
  AppendMenu(more, MF_STRING, 0x0220, u"Print card\tCtrl+P");
  // Once attached, the popup belongs to the system menu and is destroyed with it, so it needs no
  // clean-up here.
  AppendMenu(system, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(more), u"More");
  MENUITEMINFO glyphed;
  glyphed.fMask = MIIM_BITMAP;
  glyphed.hbmpItem = HBMMENU_POPUP_MINIMIZE();
  AppendMenu(system, MF_STRING, 0x0230, u"Shrink");
  // The TRUE makes the index a position, so the bitmap goes to the entry appended last, "Shrink".
  SetMenuItemInfo(system, GetMenuItemCount(system) - 1, TRUE, &glyphed);

  card->SetWindowState(wsMaximized);
  Pump();
  ASSERT_NE(IconItem(manager), nullptr);
  TSystemMenuSubItem* icon = IconItem(manager);
  icon->Rebuild();
  const std::vector<TdxBarItemLink*> entries = Entries(icon);
  ASSERT_EQ(static_cast<int>(entries.size()), standard + 4);

  TdxBarItemLink* pinned = entries[standard];
  EXPECT_EQ(pinned->Item()->Caption(), u"&Pinned");
  EXPECT_TRUE(pinned->BeginGroup());  // the separator before it
  EXPECT_EQ(pinned->Item()->ShortCut(), TextToShortCut(u"Ctrl+T"));
  auto* pinnedButton = dynamic_cast<TdxBarButton*>(pinned->Item());
  ASSERT_NE(pinnedButton, nullptr);
  EXPECT_EQ(pinnedButton->ButtonStyle(), bsChecked);
  EXPECT_TRUE(pinnedButton->Down());
  EXPECT_EQ(pinnedButton->Tag(), 0x0200);
  EXPECT_TRUE(pinnedButton->Enabled());

  TdxBarItemLink* archive = entries[standard + 1];
  EXPECT_EQ(archive->Item()->Caption(), u"Archive");
  EXPECT_FALSE(archive->BeginGroup());
  EXPECT_FALSE(archive->Item()->Enabled());
  EXPECT_EQ(archive->Item()->ShortCut(), 0);

  auto* moreItem = dynamic_cast<TdxBarSubItem*>(entries[standard + 2]->Item());
  ASSERT_NE(moreItem, nullptr);
  EXPECT_EQ(moreItem->Caption(), u"More");
  const std::vector<TdxBarItemLink*> inner = Entries(moreItem);
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_EQ(inner[0]->Item()->Caption(), u"Print card");
  EXPECT_EQ(inner[0]->Item()->ShortCut(), TextToShortCut(u"Ctrl+P"));
  EXPECT_EQ(inner[0]->Item()->Tag(), 0x0220);

  auto* shrink = dynamic_cast<TdxBarButton*>(entries[standard + 3]->Item());
  ASSERT_NE(shrink, nullptr);
  EXPECT_FALSE(shrink->Glyph()->Empty());
  EXPECT_TRUE(pinnedButton->Glyph()->Empty());

  // Each opening reads the menu again: an entry taken away is gone.
  DeleteMenu(system, GetMenuItemCount(system) - 1, MF_BYPOSITION);
  icon->Rebuild();
  EXPECT_EQ(static_cast<int>(Entries(icon).size()), standard + 3);
}

// The card's bar is hidden for the merge and shown again afterwards, each of which changes the
// card's layout. All four edges are compared, so neither a shift nor a change of size goes
// unnoticed.
TEST_F(DxBarMDISystemMenuEntriesTest, MaximizingAndRestoringLeavesTheChildWhereItWas) {
  const RECT before = WindowRectOf(card);
  ASSERT_TRUE(card->BarManager->MainMenuBar()->Visible());
  card->SetWindowState(wsMaximized);
  Pump();
  ASSERT_FALSE(card->BarManager->MainMenuBar()->Visible());
  card->SetWindowState(wsNormal);
  Pump();
  EXPECT_TRUE(card->BarManager->MainMenuBar()->Visible());
  const RECT after = WindowRectOf(card);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
}

// The card from SetUp was shown without AlwaysMerge, so it is replaced by one made after the
// switch. This covers the case where the bar is hidden while the child is first being shown, and
// the 300 x 200 it was given must survive that.
TEST_F(DxBarMDISystemMenuEntriesTest, AlwaysMergeTakesTheMenuOfARestoredChildWithoutMovingIt) {
  delete card;
  card = nullptr;
  Pump();
  manager->SetAlwaysMerge(true);
  card = NewBarsDemoChildForm(u"Cards");
  card->SetBounds(30, 20, 300, 200);
  card->Show();
  Pump();
  EXPECT_FALSE(card->BarManager->MainMenuBar()->Visible());
  const RECT merged = WindowRectOf(card);
  EXPECT_EQ(merged.right - merged.left, 300);
  EXPECT_EQ(merged.bottom - merged.top, 200);
  EXPECT_EQ(IconItem(manager), nullptr);  // no icon entry for a restored child
}

TEST_F(DxBarMDISystemMenuEntriesTest, ClosingTheMaximizedChildGivesTheParentItsOwnMenuBack) {
  const std::vector<String> designed = ShownMainMenu(manager);
  card->SetWindowState(wsMaximized);
  Pump();
  ASSERT_NE(ShownMainMenu(manager), designed);
  // Closing is expected to destroy the card. Clearing the pointer here gives the assertion below
  // something to test and keeps TearDown from freeing the form twice.
  card->OnDestroy = [this](TObject*) { card = nullptr; };
  card->Close();
  Pump();
  ASSERT_EQ(card, nullptr);
  EXPECT_EQ(ShownMainMenu(manager), designed);
  EXPECT_FALSE(manager->MDIChildMaximized());
}

// Without border icons the child has no system menu to offer, so no icon entry is made. The
// child's commands are merged regardless: the menu grows and the child's own bar is hidden.
TEST_F(DxBarMDISystemMenuEntriesTest, AChildWithoutASystemMenuMergesWithoutAnIconEntry) {
  const size_t designed = ShownMainMenu(manager).size();
  card->SetBorderIcons(TBorderIcons{});
  Pump();
  card->SetWindowState(wsMaximized);
  Pump();
  EXPECT_FALSE(card->BarManager->MainMenuBar()->Visible());
  EXPECT_GT(ShownMainMenu(manager).size(), designed);
  EXPECT_EQ(IconItem(manager), nullptr);
}

TEST_F(DxBarMDISystemMenuEntriesTest, TheIconEntryShowsTheBigIconWithoutASmallOneAndIsNotSelectedWhileCustomizing) {
  HICON big = SolidIcon(RGB(0, 160, 0));
  SendMessage(card->Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  // Removing the small icon leaves only the green big one, which is then expected at small-icon
  // size in the entry.
  SendMessage(card->Handle(), WM_SETICON, ICON_SMALL, 0);
  card->SetWindowState(wsMaximized);
  Pump();
  ASSERT_NE(IconItem(manager), nullptr);
  const RECT entry = ScreenRectOf(IconLink(manager));
  EXPECT_EQ(entry.right - entry.left, GetSystemMetrics(SM_CXSMICON));
  EXPECT_EQ(entry.bottom - entry.top, GetSystemMetrics(SM_CYSMICON));
  const POINT centre = CentreOf(entry);
  EXPECT_EQ(ScreenPixel(centre.x, centre.y), RGB(0, 160, 0));
  EXPECT_TRUE(KeepCheckedScreen());

  EXPECT_TRUE(IconLink(manager)->Control()->CanSelect());
  // While customizing, the icon entry must refuse selection, because it belongs to the merge and
  // not to the menu being edited.
  manager->SetCustomizing(true);
  Pump();
  EXPECT_FALSE(IconLink(manager)->Control()->CanSelect());
  manager->SetCustomizing(false);
  Pump();
  // Restoring the child takes the icon entry off the parent's bar before the icon it draws is
  // destroyed.
  card->SetWindowState(wsNormal);
  Pump();
  DestroyIcon(big);
}

}  // namespace
