// Sub-items and list items as a user meets them: a menu opened from the toolbar, a list item's
// numbered entries and their click, the hover delay of a cascading menu, the press on an open entry
// in each style, and the values the items keep in range.
#include <gtest/gtest.h>

#include <stdexcept>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarContainerItem.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/ShownToolbarFixture.h"

namespace sub_item_menu {

// Plays a user at a shown toolbar: a File sub-item stands on it, and each test fills that
// sub-item's menu, shows the form and then clicks, hovers or types. A menu is reached through the
// control of the File link, which also tells whether it is open, so the state under test lives in
// links and controls rather than in the fixture. The tests that open menus close them again with
// Escape. The tests at the end need no form and check the values of items that have no owner.
class MenuFromToolbar : public ShownToolbarTest {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    file_ = AddItem<TdxBarSubItem>(u"&File");
  }
  // The form owns the new item, so no test frees it. The typed pointer comes back because tests go
  // on to set members of the concrete class, such as a list's Items or a container's OnGetData.
  template <class T>
  T* AddToMenu(TCustomdxBarSubItem* Menu, const String& Caption) {
    auto* item = new T(form_.get());
    item->SetCaption(Caption);
    Menu->ItemLinks()->Add()->SetItem(item);
    return item;
  }
  // Looks only at File's first link, the one on the toolbar. A null control stays null through the
  // cast, which FileMenu relies on.
  TdxBarSubItemControl* FileControl() const {
    return static_cast<TdxBarSubItemControl*>(file_->Links(0)->Control());
  }
  // The links the open File menu shows.
  std::vector<TdxBarItemLink*> Shown() const { return file_->ItemLinks()->VisibleItems(); }
  // Null both when the link has no control and when no menu is open, so tests compare the result
  // with nullptr to ask whether File is open.
  TdxBarSubMenuControl* FileMenu() const { return FileControl() ? FileControl()->SubMenu() : nullptr; }
  void OpenFile() { ClickAt(Centre(file_->Links(0))); }
  // The screen centre of a link shown in a menu window.
  static POINT InMenu(TdxBarSubMenuControl* Menu, const TdxBarItemLink* Link) {
    // ItemRect counts from the menu window's own corner, so Menu has to be the window that shows
    // Link. A rectangle from 0 to 100 across and 20 to 40 down gives (50, 30), which is then moved
    // to the screen.
    RECT r = Link->ItemRect();
    return Menu->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }

  TdxBarSubItem* file_ = nullptr;
};

TEST_F(MenuFromToolbar, ListItemShowsNumberedEntriesAndTheClickSetsItsIndex) {
  auto* list = AddToMenu<TdxBarListItem>(file_, u"Recent");
  // Four strings but three entries: the separator keeps its string index, so "two" is index 2 and
  // "three" is index 3, the one set below.
  for (const char16_t* s : {u"one", u"-", u"two", u"three"}) list->Items()->Add(s);
  list->SetShowCheck(true);
  list->SetItemIndex(3);
  int clicks = 0;
  // The index starts at 3, so reading 0 inside the handler proves the click stored it before the
  // event ran.
  list->OnClick = [&](TObject*) {
    ++clicks;
    EXPECT_EQ(list->ItemIndex(), 0) << "the index is set before the list item's click";
  };
  ShowForm();
  OpenFile();
  TdxBarSubMenuControl* menu = FileMenu();
  ASSERT_NE(menu, nullptr);
  std::vector<TdxBarItemLink*> shown = Shown();
  ASSERT_EQ(shown.size(), 3u) << "the list's link stands aside for its three entries";
  std::vector<String> captions;
  for (TdxBarItemLink* link : shown) captions.push_back(link->Item()->Caption());
  // Numbers run over the entries, not the strings: "two" is string 2 and also the second entry,
  // because the separator takes no number.
  EXPECT_EQ(captions, (std::vector<String>{u"&1 one", u"&2 two", u"&3 three"}));
  EXPECT_TRUE(shown[1]->BeginGroup()) << "the separator string begins a group";
  auto* third = dynamic_cast<TdxBarButton*>(shown[2]->Item());
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(third->Down()) << "the check stands on ItemIndex's entry";
  EXPECT_FALSE(dynamic_cast<TdxBarButton*>(shown[0]->Item())->Down());

  ClickAt(InMenu(menu, shown[0]));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(FileMenu(), nullptr) << "the click closed the menu";
  ASSERT_EQ(file_->ItemLinks()->Count(), 1) << "the list's own link is back once the menu closed";
  EXPECT_EQ(file_->ItemLinks()->Items(0)->Item(), list);

  OpenFile();  // a second opening shows the entries again, with the check moved
  ASSERT_EQ(Shown().size(), 3u);
  EXPECT_TRUE(dynamic_cast<TdxBarButton*>(Shown()[0]->Item())->Down());
  EXPECT_FALSE(dynamic_cast<TdxBarButton*>(Shown()[2]->Item())->Down());
  // The first Escape closes the menu, the second releases the toolbar, which is still active after
  // it.
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
}

TEST_F(MenuFromToolbar, HoveringACascadingEntryOpensItsMenuAfter400Ms) {
  auto* more = AddToMenu<TdxBarSubItem>(file_, u"More");
  AddToMenu<TdxBarButton>(more, u"Deep");
  auto* plain = AddToMenu<TdxBarButton>(file_, u"Plain");
  ShowForm();
  OpenFile();
  TdxBarSubMenuControl* menu = FileMenu();
  ASSERT_NE(menu, nullptr);
  auto* moreControl = static_cast<TdxBarSubItemControl*>(more->Links(0)->Control());
  SimulateMouseMove(InMenu(menu, more->Links(0)));
  Pump();
  // One millisecond short of the delay. Had the move to Plain not dropped the hover, the 1000 that
  // follow would run past 400 and open the menu.
  Wait(399);
  EXPECT_FALSE(moreControl->IsOpen());
  SimulateMouseMove(InMenu(menu, plain->Links(0)));
  Pump();
  Wait(1000);
  EXPECT_FALSE(moreControl->IsOpen()) << "moving on before the delay cancels the opening";
  SimulateMouseMove(InMenu(menu, more->Links(0)));
  Pump();
  // The delay counts afresh from this hover: the time spent on the entry before does not shorten
  // it.
  Wait(400);
  EXPECT_TRUE(moreControl->IsOpen());
  // One Escape for each open menu, More's and then File's, and one for the toolbar.
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
}

TEST_F(MenuFromToolbar, PressOnAnOpenEntryClosesItOnlyInTheStandardStyle) {
  AddToMenu<TdxBarButton>(file_, u"New");
  struct Case {
    TdxBarManagerStyle style;
    bool staysOpen;
  } cases[] = {{bmsStandard, false}, {bmsEnhanced, true}, {bmsFlat, true}};
  ShowForm();
  for (const Case& c : cases) {
    manager_->SetStyle(c.style);
    Pump();
    OpenFile();
    ASSERT_NE(FileMenu(), nullptr) << static_cast<int>(c.style);
    // The same click again now lands on an entry whose menu is already open.
    OpenFile();
    EXPECT_EQ(FileMenu() != nullptr, c.staysOpen) << static_cast<int>(c.style);
    // Enhanced and flat still have a menu to close here, standard does not. Either way the last
    // Escape must leave no active bar, or the next style would start with leftovers.
    if (FileMenu()) Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    ASSERT_EQ(ActiveBarControl(), nullptr);
  }
}

TEST_F(MenuFromToolbar, ContainerPlacedTwiceAsksForItsDataOncePerOpening) {
  auto* container = AddToMenu<TdxBarContainerItem>(file_, u"Spliced");
  AddToMenu<TdxBarButton>(container, u"A");
  AddToMenu<TdxBarButton>(container, u"B");
  // A second link to the same container, beside the one AddToMenu made.
  file_->ItemLinks()->Add()->SetItem(container);
  int asked = 0;
  container->OnGetData = [&](TObject* Sender) {
    EXPECT_EQ(Sender, container);
    ++asked;
  };
  ShowForm();
  OpenFile();
  // Two placements, yet one request: the data is asked for by container and opening, not by link.
  EXPECT_EQ(asked, 1);
  std::vector<String> captions;
  for (TdxBarItemLink* link : Shown()) captions.push_back(link->Item()->Caption());
  EXPECT_EQ(captions, (std::vector<String>{u"A", u"B", u"A", u"B"})) << "each placement shows both links";
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  // The four spliced links are gone and the two links to the container stand in the menu again.
  EXPECT_EQ(file_->ItemLinks()->Count(), 2);
  OpenFile();
  EXPECT_EQ(asked, 2);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
}

TEST_F(MenuFromToolbar, RecursiveSubItemsAreRefused) {
  auto* inner = AddToMenu<TdxBarSubItem>(file_, u"Inner");
  auto* menu = new TdxBarPopupMenu(form_.get());
  auto* dropper = new TdxBarButton(form_.get());
  dropper->SetButtonStyle(bsDropDown);
  dropper->SetDropDownMenu(menu);
  // Closes a longer ring for the dropper: File holds Inner, Inner would hold the dropper, the
  // dropper drops this popup menu, and the popup menu holds File.
  menu->ItemLinks()->Add()->SetItem(file_);
  // The casts give both pointers one type, which the braced list needs.
  for (TdxBarItem* refused : {static_cast<TdxBarItem*>(file_), static_cast<TdxBarItem*>(dropper)}) {
    TdxBarItemLink* link = inner->ItemLinks()->Add();
    EXPECT_ANY_THROW(link->SetItem(refused)) << StringToUtf8(refused->Caption());
    EXPECT_EQ(link->Item(), nullptr);
    // A refused link stays in the list without an item, so the test removes it itself. The last
    // count depends on the same being done for the link added to File.
    delete link;
  }
  TdxBarItemLink* self = file_->ItemLinks()->Add();
  EXPECT_ANY_THROW(self->SetItem(file_));
  delete self;
  EXPECT_EQ(file_->ItemLinks()->Count(), 1);
}

TEST_F(MenuFromToolbar, DetachingBarOutsideTheBarsIsNone) {
  manager_->Bars()->Add();
  // With a second bar added the valid indexes are 0 and 1: 2 is the first one past the end, and -2
  // shows that other negative values also turn into -1.
  for (int v : {2, 5, -2}) {
    file_->SetDetachingBar(v);
    EXPECT_EQ(file_->DetachingBar(), -1) << v;
  }
  file_->SetDetachingBar(1);
  EXPECT_EQ(file_->DetachingBar(), 1);
  delete manager_->Bars()->Items(1);
  EXPECT_EQ(file_->DetachingBar(), -1) << "a removed detaching bar is forgotten";
}

TEST(ListItemValues, DataIndexCountsOnlyStringsThatAreNotSeparators) {
  TdxBarListItem list(nullptr);
  EXPECT_EQ(list.DataIndex(), -1);
  list.SetDataIndex(0);
  EXPECT_EQ(list.ItemIndex(), -1) << "no strings";
  for (const char16_t* s : {u"a", u"-", u"b", u"-", u"-", u"c"}) list.Items()->Add(s);
  struct Case {
    int itemIndex, dataIndex;
  } get[] = {{0, 0}, {2, 1}, {5, 2}, {6, -1}, {-1, -1}};
  // Strings 0, 2 and 5 carry data and get data indexes 0, 1 and 2. Index 6 is one past the last
  // string and, like -1, has no data index.
  for (const Case& c : get) {
    list.SetItemIndex(c.itemIndex);
    EXPECT_EQ(list.DataIndex(), c.dataIndex) << c.itemIndex;
  }
  struct Set {
    int dataIndex, itemIndex;
  } set[] = {{0, 0}, {1, 2}, {2, 5}, {3, 6}};
  // The way back skips separators: data index 2 passes "a" and "b" and stops at "c", string 5.
  // Data index 3 matches nothing and ends at 6, the number of strings.
  for (const Set& c : set) {
    list.SetDataIndex(c.dataIndex);
    EXPECT_EQ(list.ItemIndex(), c.itemIndex) << c.dataIndex;
  }
}

TEST(ListItemValues, EntriesAreNumberedOneToNineThenByLetters) {
  // Entries count from 0. Entry 8 is the last with a digit, entry 9 starts the letters, and entry
  // 34 is 25 further on, the twenty-sixth letter.
  struct Case {
    int entry;
    const char16_t* number;
  } cases[] = {{0, u"&1 "}, {8, u"&9 "}, {9, u"&A "}, {10, u"&B "}, {34, u"&Z "}};
  for (const Case& c : cases) EXPECT_EQ(TdxBarListItem::EntryNumber(c.entry), c.number) << c.entry;
}

TEST(SubItemValues, BarSizeAndDefaults) {
  TdxBarSubItem sub(nullptr);
  EXPECT_TRUE(sub.ShowCaption());
  EXPECT_FALSE(sub.Detachable());
  EXPECT_EQ(sub.DetachingBar(), -1);
  EXPECT_TRUE(sub.AllowCustomizing());
  EXPECT_FALSE(sub.CanClick());
}

}  // namespace sub_item_menu
