/*
 * Checks items that stand in a menu for other items: while the menu is shown, the links they
 * supply take the place of their own link. The numbering and index arithmetic is checked without
 * showing anything. The rest opens a Window menu holding Close and a list of strings by simulated
 * clicks, reads the links through VisibleItems, then closes the menu and checks what is left. A
 * close is followed by Pump before the links are counted again.
 */
#include "dx/bars/dxBarContainerItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

TEST(DxBarListItemNumbers, DigitsThenLetters) {
  // The entry is zero based, so 8 is the last digit and 9 the first letter. Nine digits and 26
  // letters end at entry 34, which is Z.
  const std::pair<int, const char16_t*> cases[] = {{0, u"&1 "}, {8, u"&9 "}, {9, u"&A "}, {10, u"&B "}, {34, u"&Z "}};
  for (auto [entry, number] : cases) EXPECT_EQ(TdxBarListItem::EntryNumber(entry), number) << entry;
}

class DxBarListItemDataTest : public DxBarTest {};

TEST_F(DxBarListItemDataTest, DataIndexCountsOnlyStringsThatAreNotSeparators) {
  auto* list = new TdxBarListItem(form.get());
  EXPECT_EQ(list->DataIndex(), -1);
  list->SetDataIndex(0);
  EXPECT_EQ(list->ItemIndex(), -1);  // no strings
  for (const char16_t* s : {u"one", u"-", u"two", u"three"}) list->Items()->Add(s);
  struct TCase {
    int itemIndex, dataIndex;
  };
  // String 2 is "two" with one separator before it, so its data index is 1. An index past the end,
  // like -1, gives -1.
  for (TCase c : {TCase{0, 0}, TCase{2, 1}, TCase{3, 2}, TCase{4, -1}, TCase{-1, -1}}) {
    list->SetItemIndex(c.itemIndex);
    EXPECT_EQ(list->DataIndex(), c.dataIndex) << c.itemIndex;
  }
  // The way back skips the separator: data index 1 is "two", which is string 2.
  list->SetDataIndex(1);
  EXPECT_EQ(list->ItemIndex(), 2);
  list->SetDataIndex(7);
  EXPECT_EQ(list->ItemIndex(), 4);  // none: the number of strings
}

// A main menu with one sub item, Window, holding Close as link 0 and the list as link 1. The tests
// count on these positions and on the strings with a separator at index 1.
class DxBarContainerItemTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    menu = MakeTopBar(u"Main Menu", 0, true);
    window = new TdxBarSubItem(form);
    window->SetCaption(u"&Window");
    window->SetCategory(0);
    menu->ItemLinks()->Add()->SetItem(window);
    close = new TdxBarButton(form);
    close->SetCaption(u"&Close");
    close->SetCategory(0);
    window->ItemLinks()->Add()->SetItem(close);
    list = new TdxBarListItem(form);
    list->SetCategory(0);
    for (const char16_t* s : {u"one", u"-", u"two", u"three"}) list->Items()->Add(s);
    // Records the index as it is during the click, so a test can tell whether it was set before
    // the handler ran.
    list->OnClick = [this](TObject*) { clicks.push_back(list->ItemIndex()); };
    window->ItemLinks()->Add()->SetItem(list);
    menu->SetVisible(true);
    SetForegroundWindow(form->Handle());
    Pump();
  }
  TdxBarSubItemControl* WindowControl() const {
    return static_cast<TdxBarSubItemControl*>(menu->ItemLinks()->Items(0)->Control());
  }
  void OpenWindowMenu() {
    // ItemRect is relative to the bar's control, so the control's screen origin is added to get
    // the point to click.
    RECT r = menu->ItemLinks()->Items(0)->ItemRect();
    POINT origin = menu->Control()->ClientToScreen(POINT{0, 0});
    ClickAt(POINT{origin.x + (r.left + r.right) / 2, origin.y + (r.top + r.bottom) / 2});
  }
  // Reads VisibleItems, not the menu's own links, so the result differs between an open and a
  // closed menu.
  std::vector<String> ShownCaptions() const {
    std::vector<String> captions;
    for (TdxBarItemLink* link : window->ItemLinks()->VisibleItems()) captions.push_back(link->Item()->Caption());
    return captions;
  }

  TdxBar* menu = nullptr;
  TdxBarSubItem* window = nullptr;
  TdxBarButton* close = nullptr;
  TdxBarListItem* list = nullptr;
  std::vector<int> clicks;
};

TEST_F(DxBarContainerItemTest, AListItemShowsNumberedEntriesInItsPlace) {
  OpenWindowMenu();
  ASSERT_TRUE(WindowControl()->IsOpen());
  EXPECT_EQ(ShownCaptions(), (std::vector<String>{u"&Close", u"&1 one", u"&2 two", u"&3 three"}));
  const auto& shown = window->ItemLinks()->VisibleItems();
  // Nothing sets BeginGroup on the list's own link; the first entry starts a group all the same.
  EXPECT_TRUE(shown[1]->BeginGroup());
  EXPECT_TRUE(shown[2]->BeginGroup());  // after the separator
  EXPECT_FALSE(shown[3]->BeginGroup());
  // An entry's link leads back to the link of the list that it stands for.
  EXPECT_EQ(shown[2]->ContainerLink(), window->ItemLinks()->Items(1));
  KeepCheckedScreen();
  menu->Control()->Close();
  Pump();
  // Closed: the menu holds its own links again.
  EXPECT_EQ(window->ItemLinks()->Count(), 2);
  // The list was given no caption, so its own link reads as an empty string.
  EXPECT_EQ(ShownCaptions(), (std::vector<String>{u"&Close", u""}));
}

TEST_F(DxBarContainerItemTest, ACheckedEntryIsDownAndAClickSetsTheIndexBeforeTheListItemsClick) {
  list->SetShowCheck(true);
  list->SetItemIndex(2);
  OpenWindowMenu();
  // "two" is string 2 and also visible link 2: Close adds one place and the separator takes none.
  auto* two = static_cast<TdxBarButton*>(window->ItemLinks()->VisibleItems()[2]->Item());
  EXPECT_TRUE(two->Down());
  EXPECT_EQ(two->ButtonStyle(), bsChecked);
  TdxBarItemLink* first = window->ItemLinks()->VisibleItems()[1];
  RECT r = first->ItemRect();
  // The entry lies in the dropped down menu, so the origin comes from its own owner, not from the
  // main menu.
  POINT origin = first->Owner()->BarControl()->ClientToScreen(POINT{0, 0});
  ClickAt(POINT{origin.x + (r.left + r.right) / 2, origin.y + (r.top + r.bottom) / 2});
  // A 2 here would mean that the handler ran before the index changed.
  EXPECT_EQ(clicks, (std::vector<int>{0}));
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST_F(DxBarContainerItemTest, TheEntriesAreMadeOnceAndFreedWhenNoMenuUsesThem) {
  list->SetShowNumbers(false);
  OpenWindowMenu();
  EXPECT_EQ(ShownCaptions(), (std::vector<String>{u"&Close", u"one", u"two", u"three"}));
  // Counted while the menu is open, so the entries made for it are included.
  int components = form->ComponentCount();
  menu->Control()->Close();
  Pump();
  // Reopened: the old entries, no longer linked, are made again; none is left on the form.
  list->Items()->Delete(0);
  // One string replaces another, so the number of entries, and with it the component count, must
  // come out the same.
  list->Items()->Insert(0, u"uno");
  OpenWindowMenu();
  EXPECT_EQ(ShownCaptions(), (std::vector<String>{u"&Close", u"uno", u"two", u"three"}));
  EXPECT_EQ(form->ComponentCount(), components);
}

TEST_F(DxBarContainerItemTest, AContainerPlacedTwiceAsksForItsDataOncePerOpening) {
  auto* container = new TdxBarContainerItem(form);
  container->SetCategory(0);
  auto* cut = new TdxBarButton(form);
  cut->SetCaption(u"Cu&t");
  cut->SetCategory(0);
  container->ItemLinks()->Add()->SetItem(cut);
  int asked = 0;
  container->OnGetData = [&](TObject*) { ++asked; };
  window->ItemLinks()->Add()->SetItem(container);
  window->ItemLinks()->Add()->SetItem(container);
  OpenWindowMenu();
  // Two links lead to the same container, yet one opening asks once.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ShownCaptions(), (std::vector<String>{u"&Close", u"&1 one", u"&2 two", u"&3 three", u"Cu&t", u"Cu&t"}));
  menu->Control()->Close();
  Pump();
  OpenWindowMenu();
  EXPECT_EQ(asked, 2);
  // The link in the container and two in the menu. Links left over from the first opening would
  // make it 5.
  EXPECT_EQ(cut->LinkCount(), 3);  // its own link and one a place
}

TEST_F(DxBarContainerItemTest, AListItemFreedWhileItsMenuIsShownLeavesTheMenuToCloseWithoutIt) {
  OpenWindowMenu();
  ASSERT_TRUE(WindowControl()->IsOpen());
  delete list;
  list = nullptr;
  Pump();
  // Closing the menu undoes what the other containers did; the freed one is passed over.
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  // The list's own link went with it, so only Close remains.
  EXPECT_EQ(window->ItemLinks()->Count(), 1);
  EXPECT_EQ(ShownCaptions(), (std::vector<String>{u"&Close"}));
}

TEST_F(DxBarContainerItemTest, AListItemInAToolbarOpensItsEntriesOnAPress) {
  TdxBar* tools = MakeTopBar(u"Tools", 1);
  list->SetCaption(u"Recent");
  tools->ItemLinks()->Add()->SetItem(list);
  tools->SetVisible(true);
  Pump();
  auto* control = static_cast<TdxBarSubItemControl*>(tools->ItemLinks()->Items(0)->Control());
  ClickAt(CentreOf(ScreenRectOf(tools->ItemLinks()->Items(0))));
  ASSERT_TRUE(control->IsOpen());
  // Here the list is opened itself, so the entries are in its own links; the separator is not one
  // of them.
  EXPECT_EQ(list->ItemLinks()->VisibleItems().size(), 3u);
  KeepCheckedScreen();
  tools->Control()->Close();
  Pump();
  // The entries leave the list's links again once it is closed.
  EXPECT_EQ(list->ItemLinks()->Count(), 0);
}

}  // namespace
