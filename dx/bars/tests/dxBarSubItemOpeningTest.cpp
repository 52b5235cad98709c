// Opening the menu of a sub-item: its events, disabled sub-items, a hover that is overtaken by the
// menu closing, and a container item's own links shown from a toolbar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dx/bars/dxBarContainerItem.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

// Opens menus from a menu bar and from floating bars and checks which events run, in what order,
// and what is left once the menus close. File holds Open, Recent and Locked at indexes 0, 1 and 2,
// and tests address entries by these positions. An item counts as open while its links have a bar
// control. Time moves only when a test advances its clock, so hover delays can be checked on
// either side of their end. Tests also check that the list of exceptions stayed empty, since a
// failure inside an event or a timer would not reach them directly.
class DxBarSubItemOpeningTest : public DxBarUiTest {
 protected:
  // The bar is filled first, then shown and pumped, so its links have their rectangles before a
  // test clicks on them. The order of the calls fixes the indexes the tests use, and Locked is
  // disabled only after it has an entry it could show.
  void SetUp() override {
    DxBarUiTest::SetUp();
    menuBar = MakeTopBar(u"Menu", 0, true);
    file = AddSubItem(menuBar->ItemLinks(), u"File");
    AddEntry(file->ItemLinks(), u"Open");
    recent = AddSubItem(file->ItemLinks(), u"Recent");
    AddEntry(recent->ItemLinks(), u"One");
    locked = AddSubItem(file->ItemLinks(), u"Locked");
    AddEntry(locked->ItemLinks(), u"Secret");
    locked->SetEnabled(false);
    menuBar->SetVisible(true);
    Pump();
  }
  // Links is passed in so that the same helper serves the bar and the menus below it. The form
  // owns the item, and a test that deletes one early also tests that its links go with it.
  TdxBarSubItem* AddSubItem(TdxBarItemLinks* Links, const String& Caption) {
    auto* item = new TdxBarSubItem(form);
    item->SetCaption(Caption);
    item->SetCategory(0);
    Links->Add()->SetItem(item);
    return item;
  }
  TdxBarButton* AddEntry(TdxBarItemLinks* Links, const String& Caption) {
    auto* entry = new TdxBarButton(form);
    entry->SetCaption(Caption);
    entry->SetCategory(0);
    Links->Add()->SetItem(entry);
    return entry;
  }
  // Takes the common base class, so lists and containers can be asked as well as sub-items.
  static bool IsOpen(TCustomdxBarSubItem* Item) { return Item->ItemLinks()->BarControl() != nullptr; }
  // Pumping after the clock has moved lets a timer that came due run before the test looks at the
  // result.
  void Wait(UINT Milliseconds) {
    clock->Advance(Milliseconds);
    Pump();
  }
  // The File menu opened by a click, and Recent's cascaded menu by resting on its entry.
  void OpenRecentByHover() {
    ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
    MoveTo(CentreOf(ScreenRectOf(file->ItemLinks()->Items(1))));
    // 500 is past the hover delay of 400, so Recent's menu is open on return.
    Wait(500);
  }
  TdxBar* menuBar = nullptr;
  TdxBarSubItem* file = nullptr;
  TdxBarSubItem* recent = nullptr;
  TdxBarSubItem* locked = nullptr;
};

TEST_F(DxBarSubItemOpeningTest, OnPopupFillsTheMenuBeforeItShowsAndOnCloseUpFollowsItsClosing) {
  std::vector<std::string> events;
  // The event records whether the menu already stood when it ran, so a wrong order shows up as a
  // different string in the list.
  file->OnPopup = [&](TObject*) {
    events.push_back(IsOpen(file) ? "popup after opening" : "popup");
    // Three is the count SetUp leaves. The check keeps a further popup from adding the entry
    // again.
    if (file->ItemLinks()->Count() == 3) AddEntry(file->ItemLinks(), u"Added");
  };
  file->OnClick = [&](TObject*) { events.push_back("click"); };
  file->OnCloseUp = [&](TObject*) { events.push_back(IsOpen(file) ? "closeup while open" : "closeup"); };

  ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  ASSERT_TRUE(IsOpen(file));
  EXPECT_EQ((std::vector<std::string>{"popup", "click"}), events);
  // Index 3 is the entry added during the event. A rectangle that is not empty means the menu laid
  // it out, so the links are read after OnPopup returns.
  RECT added = file->ItemLinks()->Items(3)->ItemRect();
  EXPECT_FALSE(IsRectEmpty(&added)) << "the entry added by OnPopup is in the menu";
  KeepCheckedScreen();

  Key(VK_ESCAPE);
  EXPECT_FALSE(IsOpen(file));
  EXPECT_EQ((std::vector<std::string>{"popup", "click", "closeup"}), events);
  Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}

// A sub-item freed by its own OnPopup or OnClick opens nothing, and the bar it sat on goes on
// without it.
TEST_F(DxBarSubItemOpeningTest, ASubItemFreedByItsOwnEventOpensNothing) {
  for (bool byPopup : {true, false}) {
    SCOPED_TRACE(byPopup ? "OnPopup" : "OnClick");
    // A new Edit is made for each round, because the round before freed its own.
    TdxBarSubItem* edit = AddSubItem(menuBar->ItemLinks(), u"Edit");
    AddEntry(edit->ItemLinks(), u"Undo");
    Pump();
    (byPopup ? edit->OnPopup : edit->OnClick) = [edit](TObject*) { delete edit; };
    // The click runs the handler that deletes the item, so the code that raised the event goes on
    // with its item and its link gone.
    ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(1))));
    // Freeing the item took its link off the bar, which leaves File alone.
    EXPECT_EQ(menuBar->ItemLinks()->Count(), 1);
    // File is opened to show that the bar still takes clicks. Closing it again leaves a clean
    // start for the second round.
    ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
    EXPECT_TRUE(IsOpen(file));
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
  }
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarSubItemOpeningTest, ADisabledSubItemOpensNothingByHoverKeyOrClick) {
  int popups = 0;
  locked->OnPopup = [&](TObject*) { ++popups; };
  ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  ASSERT_TRUE(IsOpen(file));

  MoveTo(CentreOf(ScreenRectOf(file->ItemLinks()->Items(2))));
  // More than twice the hover delay, so a hover that had been started would have fired by now.
  Wait(1000);
  EXPECT_FALSE(IsOpen(locked));
  ClickAt(CentreOf(ScreenRectOf(file->ItemLinks()->Items(2))));
  EXPECT_FALSE(IsOpen(locked));
  EXPECT_TRUE(IsOpen(file)) << "a click on the disabled entry leaves its menu open";
  // Right opens the menu of a selected entry that has one; on the disabled entry it must not.
  Key(VK_RIGHT);
  EXPECT_FALSE(IsOpen(locked));
  // Counting popups catches an attempt that ran the event and then opened nothing.
  EXPECT_EQ(0, popups);

  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  // The same rule for an entry of the bar itself, where a click would otherwise open the menu at
  // once.
  file->SetEnabled(false);
  Pump();
  ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  EXPECT_FALSE(IsOpen(file));
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarSubItemOpeningTest, AMenuClosedWhileAHoverIsPendingOpensNothingLater) {
  int popups = 0;
  recent->OnPopup = [&](TObject*) { ++popups; };
  ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  ASSERT_TRUE(IsOpen(file));
  MoveTo(CentreOf(ScreenRectOf(file->ItemLinks()->Items(1))));
  // 100 of the 400 milliseconds have passed: the hover is running but not due. The check below
  // makes sure the test has something to cancel.
  Wait(100);
  ASSERT_TRUE(TdxBarSubItemControl::HasPendingTimer());

  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  ASSERT_FALSE(IsOpen(file));
  // The timer had 300 milliseconds left, so 1000 would have let it fire at an entry whose menu is
  // closed.
  Wait(1000);
  EXPECT_FALSE(TdxBarSubItemControl::HasPendingTimer());
  EXPECT_FALSE(IsOpen(recent));
  EXPECT_EQ(0, popups);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarSubItemOpeningTest, AContainerOnAToolbarShowsItsOwnLinksOnEveryOpening) {
  TdxBar* tools = MakeFloatingBar(200, 200, {});
  auto* container = new TdxBarContainerItem(form);
  container->SetCaption(u"View");
  container->SetCategory(0);
  AddEntry(container->ItemLinks(), u"Ruler");
  AddEntry(container->ItemLinks(), u"Grid");
  tools->ItemLinks()->Add()->SetItem(container);
  Pump();
  int data = 0;
  // Raised once per opening, so the count has to equal the number of the round, 1 and then 2.
  container->OnGetData = [&](TObject*) { ++data; };

  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    ClickAt(CentreOf(ScreenRectOf(tools->ItemLinks()->Items(0))));
    ASSERT_TRUE(IsOpen(container));
    // On a toolbar the container opens a menu of its own links. They must still be these two in
    // the second round, neither doubled nor used up by the first.
    ASSERT_EQ(2, container->ItemLinks()->Count());
    for (int i = 0; i < 2; ++i) {
      RECT r = container->ItemLinks()->Items(i)->ItemRect();
      EXPECT_FALSE(IsRectEmpty(&r));
    }
    EXPECT_EQ(opening, data);
    Key(VK_ESCAPE);
    EXPECT_FALSE(IsOpen(container));
    Key(VK_ESCAPE);
  }
  EXPECT_EQ(String(u"Ruler"), container->ItemLinks()->Items(0)->Caption());
  EXPECT_TRUE(exceptions.empty());
}

// A list's menu shows its entries through the list: the list freed while its menu is open closes
// the menu while the list is still whole.
TEST_F(DxBarSubItemOpeningTest, AListFreedWhileItsMenuIsOpenClosesTheMenuFirst) {
  TdxBar* tools = MakeFloatingBar(200, 200, {});
  auto* list = new TdxBarListItem(form);
  list->SetCaption(u"Windows");
  list->SetCategory(0);
  list->Items()->Add(u"First");
  list->Items()->Add(u"Second");
  tools->ItemLinks()->Add()->SetItem(list);
  Pump();
  ClickAt(CentreOf(ScreenRectOf(tools->ItemLinks()->Items(0))));
  ASSERT_TRUE(IsOpen(list));
  // The menu is open and shows entries made for the list's strings, so the list has to close it
  // before its own members go.
  delete list;
  Pump();
  EXPECT_EQ(tools->ItemLinks()->Count(), 0);
  // With list and menu gone, the key must find nothing that still points at them.
  Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarSubItemOpeningTest, AfterEscapeClosedAMainMenuHoveringTheNextEntryOpensNothing) {
  TdxBarSubItem* edit = AddSubItem(menuBar->ItemLinks(), u"Edit");
  AddEntry(edit->ItemLinks(), u"Undo");
  Pump();
  ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  ASSERT_TRUE(IsOpen(file));
  MoveTo(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(1))));
  // No wait comes before this check: along the bar the next menu opens with the mouse move, while
  // a cascading entry waits for its delay.
  ASSERT_TRUE(IsOpen(edit)) << "while a menu is dropped, hovering the next entry opens its menu";

  // A single Escape closes the menu but leaves the bar active, which is the state the next hover
  // is tried in.
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsOpen(edit));
  MoveTo(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  Wait(1000);
  EXPECT_FALSE(IsOpen(file)) << "Escape left the menu bar without a dropped menu";
  Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarSubItemOpeningTest, ACascadedMenuStaysOpenWhileTheMouseIsInItAndClosesWhenAnotherEntryIsHovered) {
  OpenRecentByHover();
  ASSERT_TRUE(IsOpen(recent));

  // The mouse leaves File's menu for Recent's. That must not count as leaving the entry, however
  // long it stays there.
  MoveTo(CentreOf(ScreenRectOf(recent->ItemLinks()->Items(0))));
  Wait(1000);
  EXPECT_TRUE(IsOpen(recent));
  TCustomdxBarControl* fileMenu = file->ItemLinks()->BarControl();
  // Checked before use, since a menu without a selection gives null here and the next line would
  // read through it.
  ASSERT_NE(nullptr, fileMenu->SelectedControl());
  EXPECT_EQ(file->ItemLinks()->Items(1), fileMenu->SelectedControl()->ItemLink())
      << "the entry that opened the menu stays selected";

  MoveTo(CentreOf(ScreenRectOf(file->ItemLinks()->Items(0))));
  // 100 is inside the delay and the menu stays; the 500 after it bring the total to 600, past 400,
  // and it closes.
  Wait(100);
  EXPECT_TRUE(IsOpen(recent)) << "closing waits for the hover delay";
  Wait(500);
  EXPECT_FALSE(IsOpen(recent));
  EXPECT_TRUE(IsOpen(file));
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}

// The way from an entry into its cascaded menu may cross another entry: once the mouse is in the
// cascaded menu within the hover delay, its entry is selected again and the menu stays open.
TEST_F(DxBarSubItemOpeningTest, ACascadedMenuReachedAcrossAnotherEntryStaysOpen) {
  OpenRecentByHover();
  ASSERT_TRUE(IsOpen(recent));

  // Resting on Open starts the delay that would close Recent's menu.
  MoveTo(CentreOf(ScreenRectOf(file->ItemLinks()->Items(0))));
  Wait(100);
  MoveTo(CentreOf(ScreenRectOf(recent->ItemLinks()->Items(0))));
  // Had the pending close survived, it would have come due 300 milliseconds into this wait.
  Wait(1000);
  EXPECT_TRUE(IsOpen(recent));
  TCustomdxBarControl* fileMenu = file->ItemLinks()->BarControl();
  ASSERT_NE(nullptr, fileMenu);
  ASSERT_NE(nullptr, fileMenu->SelectedControl());
  // The mouse last touched Open in this menu, so finding Recent selected shows the selection was
  // put back.
  EXPECT_EQ(file->ItemLinks()->Items(1), fileMenu->SelectedControl()->ItemLink());
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarSubItemOpeningTest, AListItemsLinkIsBackInItsPlaceAndRecencyAfterTheMenuCloses) {
  auto* list = new TdxBarListItem(form);
  list->SetCaption(u"Windows");
  list->SetCategory(0);
  list->Items()->Add(u"first");
  list->Items()->Add(u"second");
  // The list goes between Open and Recent. A place in the middle shows whether its link returns
  // there or merely to the end.
  static_cast<TdxBarItemLink*>(file->ItemLinks()->Insert(1))->SetItem(list);
  Pump();
  // Compares items by position, so a link put back at another index would show.
  auto order = [this] {
    std::vector<TdxBarItem*> items;
    for (int i = 0; i < file->ItemLinks()->Count(); ++i) items.push_back(file->ItemLinks()->Items(i)->Item());
    return items;
  };
  // Compares the link pointers themselves in a copied list: the same link has to return to its old
  // rank, and a new link for the same item would not pass.
  auto recency = [this] {
    std::vector<TdxBarItemLink*> links(file->ItemLinks()->RecencyList());
    return links;
  };
  const std::vector<TdxBarItem*> before = order();
  const std::vector<TdxBarItemLink*> recentBefore = recency();

  ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  ASSERT_TRUE(IsOpen(file));
  // While the menu is open the strings are found by caption anywhere in File's links, numbered
  // from 1.
  for (const char16_t* caption : {u"&1 first", u"&2 second"}) {
    TdxBarItemLink* entry = nullptr;
    for (int i = 0; i < file->ItemLinks()->Count(); ++i)
      if (file->ItemLinks()->Items(i)->Caption() == caption) entry = file->ItemLinks()->Items(i);
    ASSERT_NE(nullptr, entry) << "the list's strings stand in its place";
    EXPECT_FALSE(IsRectEmpty(&entry->ItemRect()));
  }
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  ASSERT_FALSE(IsOpen(file));
  EXPECT_EQ(before, order());
  EXPECT_EQ(recentBefore, recency());
  EXPECT_TRUE(exceptions.empty());
}

TEST(DxBarListItemDataIndexTest, SettingTheDataIndexFindsTheStringAmongTheSeparators) {
  TForm owner(nullptr);
  new TdxBarManager(&owner);
  // Declared after the form, so it is destroyed first and leaves its owner's list. The other way
  // round the form would delete an object that lives on the stack.
  TdxBarListItem list(&owner);
  struct Case {
    std::vector<const char16_t*> strings;
    int dataIndex;
    int itemIndex;
  };
  // In a, -, b, c the data strings are 0, 2 and 3. Data index 3 is past them and gives 4, the
  // number of strings. A leading separator moves data index 0 to string 1, and an empty list gives
  // -1.
  const Case cases[] = {
      {{u"a", u"-", u"b", u"c"}, 0, 0}, {{u"a", u"-", u"b", u"c"}, 1, 2}, {{u"a", u"-", u"b", u"c"}, 2, 3},
      {{u"a", u"-", u"b", u"c"}, 3, 4}, {{u"-", u"a"}, 0, 1},             {{}, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "strings " << c.strings.size() << " data index " << c.dataIndex);
    list.Items()->Clear();
    for (const char16_t* s : c.strings) list.Items()->Add(s);
    list.SetDataIndex(c.dataIndex);
    EXPECT_EQ(c.itemIndex, list.ItemIndex());
    // Reading back is checked only when a string was found. The results 4 and -1 name no string
    // and have no data index to compare.
    if (c.itemIndex >= 0 && c.itemIndex < static_cast<int>(c.strings.size())) {
      EXPECT_EQ(c.dataIndex, list.DataIndex());
    }
  }
}

TEST_F(DxBarSubItemOpeningTest, ACascadedMenuFlippedLeftOfItsEntryUnfoldsLeftwards) {
  manager->SetMenuAnimations(maUnfold);
  // A wide entry makes the cascade wide, and the form reaching from 560 to 1024 leaves it too
  // little room on the right of Recent.
  recent->ItemLinks()->Items(0)->Item()->SetCaption(u"An entry whose caption runs very far to the right");
  form->SetBounds(560, 100, 464, 360);
  Pump();
  ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  ASSERT_TRUE(IsOpen(file));
  // The rectangle of Recent is read after File's own animation has ended, so it is measured on a
  // menu at its final size.
  static_cast<TdxBarSubMenuControl*>(file->ItemLinks()->BarControl())->WaitForAnimation();
  RECT entry = ScreenRectOf(file->ItemLinks()->Items(1));
  MoveTo(CentreOf(entry));
  // Exactly the hover delay and not more, so the cascade has opened but is caught while it still
  // unfolds.
  clock->Advance(400);
  Pump();
  ASSERT_TRUE(IsOpen(recent));
  auto* cascade = static_cast<TdxBarSubMenuControl*>(recent->ItemLinks()->BarControl());
  ASSERT_TRUE(cascade->Animating());
  RECT step{};
  // The window in the middle of unfolding, compared below with its final place.
  GetWindowRect(cascade->Handle(), &step);
  cascade->WaitForAnimation();
  RECT final{};
  GetWindowRect(cascade->Handle(), &final);
  // Up to 3 pixels of overlap with the entry are allowed.
  EXPECT_LE(final.right, entry.left + 3) << "the menu opened left of its entry";
  // The right edge already stands where it will end while the left edge still has to move further
  // left, so the growth runs leftwards.
  EXPECT_EQ(final.right, step.right) << "it grows away from its right edge";
  EXPECT_GT(step.left, final.left);
  KeepCheckedScreen();
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarSubItemOpeningTest, WhileCustomizingAnOpenMenuRebuiltKeepsItsPickedEntry) {
  manager->SetCustomizing(true);
  Pump();
  ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  ASSERT_TRUE(IsOpen(file));
  // The link is kept rather than its control: the rebuild below gives the entry a new control,
  // while the link stays the same.
  TdxBarItemLink* open = file->ItemLinks()->Items(0);
  ClickAt(CentreOf(ScreenRectOf(open)));
  ASSERT_NE(nullptr, manager->SelectedItem());
  ASSERT_EQ(open, manager->SelectedItem()->ItemLink());

  // A new entry and a longer caption both change the layout, and the single Pump after them has to
  // bring the open menu up to date.
  AddEntry(file->ItemLinks(), u"Close");
  recent->SetCaption(u"Recently used files");
  Pump();
  ASSERT_TRUE(IsOpen(file));
  RECT close = file->ItemLinks()->Items(3)->ItemRect();
  EXPECT_FALSE(IsRectEmpty(&close)) << "the menu shows the new entry";
  ASSERT_NE(nullptr, manager->SelectedItem());
  EXPECT_EQ(open, manager->SelectedItem()->ItemLink());
  // The control is asked from the link again, since a pointer taken before the rebuild would
  // belong to the old one.
  EXPECT_EQ(open->Control(), manager->SelectedItem()) << "the entry's new control is the picked one";
  EXPECT_EQ(open->Control(), file->ItemLinks()->BarControl()->SelectedControl());
  KeepCheckedScreen();
  manager->SetCustomizing(false);
  Pump();
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarSubItemOpeningTest, AFailingOnPopupBehindTheHoverDelayIsSwallowedAndLeavesNoTimer) {
  bool fail = true;
  // Both handler and test use the same flag by reference, so the event can fail on the first hover
  // and succeed on the later one.
  recent->OnPopup = [&](TObject*) {
    if (fail) throw Exception(u"no recent files");
  };
  ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  MoveTo(CentreOf(ScreenRectOf(file->ItemLinks()->Items(1))));
  // The event runs from the hover timer here, not from a call the test makes, so the exception
  // could not be caught around a statement of the test.
  Wait(500);
  EXPECT_FALSE(TdxBarSubItemControl::HasPendingTimer());
  EXPECT_FALSE(IsOpen(recent));
  EXPECT_TRUE(exceptions.empty()) << "the failure is swallowed";
  ASSERT_TRUE(IsOpen(file));

  fail = false;
  // The mouse has to leave Recent and return, because only a new hover starts another delay.
  MoveTo(CentreOf(ScreenRectOf(file->ItemLinks()->Items(0))));
  Wait(500);
  MoveTo(CentreOf(ScreenRectOf(file->ItemLinks()->Items(1))));
  Wait(500);
  EXPECT_TRUE(IsOpen(recent)) << "the next hover opens the menu";
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
}
