// Check buttons of one exclusive group against a button moved between groups, a style switched
// while down and clicks on the shown toolbar; group separators of links not shown; sub-items nested
// in each other and through drop-down menus, and generated entries whose click frees what made them; a bar
// toggled between its dock and floating by double clicks, and floating bars kept on the screen; use counts of
// a stored layout at the integer edges.
#include <gtest/gtest.h>

#include <climits>

#include "dx/bars/dxBarContainerItem.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/ShownToolbarFixture.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "platform/classes/IniFiles.h"

namespace {

// Check adds its buttons to the shown toolbar in call order, so the first one made on an empty bar
// is link 0.
class GroupsAndNestingTest : public ShownToolbarTest {
 protected:
  // The style is set before the group: a bsDefault button keeps GroupIndex 0 whatever it is given,
  // as the style switch test below shows.
  TdxBarButton* Check(const String& Caption, int Group) {
    auto* button = AddItem<TdxBarButton>(Caption);
    button->SetButtonStyle(bsChecked);
    button->SetGroupIndex(Group);
    return button;
  }
};

// Group 2 starts with b1 down and b2 up. Each step moves a button or presses one, and the checks
// look at both the group left and the group joined, since a stale membership would release the
// wrong button.
TEST_F(GroupsAndNestingTest, ButtonMovedToAnotherGroupKeepsEachGroupWithOneDown) {
  TdxBarButton* a1 = Check(u"A1", 1);
  TdxBarButton* a2 = Check(u"A2", 1);
  TdxBarButton* b1 = Check(u"B1", 2);
  TdxBarButton* b2 = Check(u"B2", 2);
  a1->SetDown(true);
  b1->SetDown(true);

  // Into a group that already has a button down: this one is let go.
  a1->SetGroupIndex(2);
  EXPECT_EQ(a1->GroupIndex(), 2);
  EXPECT_FALSE(a1->Down());
  EXPECT_TRUE(b1->Down());

  // The only one down, moved into a group with none down: it stays down there.
  b2->SetDown(true);
  // Pressing b2 released b1, so group 2 has nothing down once b2 leaves for group 3.
  EXPECT_FALSE(b1->Down());
  b2->SetGroupIndex(3);
  EXPECT_TRUE(b2->Down());

  // Down in the new group now releases the one that was down there, not the old group's.
  b1->SetDown(true);
  // a2 arrives up, so joining changes nothing; only pressing it releases b2. b1, down in group 2,
  // must not notice.
  a2->SetGroupIndex(3);
  a2->SetDown(true);
  EXPECT_FALSE(b2->Down());
  EXPECT_TRUE(b1->Down());
  EXPECT_TRUE(a2->Down());
}

TEST_F(GroupsAndNestingTest, AllUpIsSharedByTheGroupAndStyleSwitchReleasesTheLastDown) {
  TdxBarButton* one = Check(u"One", 4);
  TdxBarButton* two = Check(u"Two", 4);
  TdxBarButton* other = Check(u"Other", 5);
  two->SetDown(true);
  // Group 4 does not allow all buttons up, so releasing its only down button has no effect.
  two->SetDown(false);
  EXPECT_TRUE(two->Down()) << "the last down button of a group without all-up";

  // The flag is set on one and read from two: it belongs to the whole group, while group 5 keeps
  // its own.
  one->SetAllowAllUp(true);
  EXPECT_TRUE(two->AllowAllUp());
  EXPECT_FALSE(other->AllowAllUp());
  two->SetDown(false);
  EXPECT_FALSE(two->Down());

  other->SetDown(true);
  // Leaving bsChecked releases the button even though it was the last one down in a group without
  // all-up. From then on it refuses both a down state and a group number.
  other->SetButtonStyle(bsDefault);
  EXPECT_FALSE(other->Down());
  other->SetDown(true);
  EXPECT_FALSE(other->Down());
  other->SetGroupIndex(7);
  EXPECT_EQ(other->GroupIndex(), 0);
}

TEST_F(GroupsAndNestingTest, ClicksOnTheToolbarMoveTheDownButtonAndNeverReleaseTheLast) {
  TdxBarButton* left = Check(u"Left", 1);
  TdxBarButton* right = Check(u"Right", 1);
  int clicks = 0;
  left->OnClick = [&](TObject*) { ++clicks; };
  TdxBarItemLink* leftLink = bar->ItemLinks()->Items(0);
  TdxBarItemLink* rightLink = bar->ItemLinks()->Items(1);

  ClickAt(Centre(leftLink));
  EXPECT_TRUE(left->Down());
  ClickAt(Centre(leftLink));
  EXPECT_TRUE(left->Down());
  // The second click leaves left down but still runs OnClick, so both clicks are counted.
  EXPECT_EQ(clicks, 2);
  ClickAt(Centre(rightLink));
  EXPECT_TRUE(right->Down());
  EXPECT_FALSE(left->Down());
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(GroupsAndNestingTest, HiddenLinksSeparatorPassesToTheNextShownLink) {
  AddItem<TdxBarButton>(u"First");
  AddItem<TdxBarButton>(u"Second");
  AddItem<TdxBarButton>(u"Third");
  TdxBarItemLinks* links = bar->ItemLinks();
  links->Items(1)->SetBeginGroup(true);
  EXPECT_TRUE(links->Items(1)->BeginGroup());
  EXPECT_FALSE(links->Items(2)->BeginGroup());

  // Second is hidden while its own flag is set, so the boundary before it must show up on Third,
  // which has no flag of its own.
  links->Items(1)->SetVisible(false);
  Pump();
  EXPECT_TRUE(links->Items(2)->BeginGroup());

  // The first shown link never starts a group, even when the hidden first one did.
  links->Items(1)->SetVisible(true);
  links->Items(0)->SetBeginGroup(true);
  links->Items(0)->SetVisible(false);
  Pump();
  // With First hidden, Second leads the bar. It has its own flag and First's boundary, yet reports
  // none because nothing shown stands before it; nor is the boundary handed on to Third.
  EXPECT_EQ(links->Items(1)->VisibleIndex(), 0);
  EXPECT_FALSE(links->Items(1)->BeginGroup());
  EXPECT_FALSE(links->Items(2)->BeginGroup());
  // A link that is not shown reports its own flag.
  EXPECT_TRUE(links->Items(0)->BeginGroup());
}

// The chain is opener, menu, outer, inner, each holding or dropping down the next. Putting opener
// into outer would close the loop outer, opener, menu, outer, so the check has to follow drop-down
// menus as well as sub-items.
TEST_F(GroupsAndNestingTest, NoSubItemEndsUpInsideItselfThroughMenusOrDropDownButtons) {
  auto* outer = AddItem<TdxBarSubItem>(u"Outer");
  auto* inner = new TdxBarSubItem(form);
  outer->ItemLinks()->Add()->SetItem(inner);
  auto* menu = new TdxBarPopupMenu(form);
  menu->ItemLinks()->Add()->SetItem(outer);
  auto* opener = new TdxBarButton(form);
  opener->SetButtonStyle(bsDropDown);
  opener->SetDropDownMenu(menu);
  auto* list = new TdxBarListItem(form);

  struct {
    const char* name;
    TdxBarSubItem* into;
    TdxBarItem* item;
    bool refused;
  } cases[] = {
      {"itself", inner, inner, true},
      {"its own opener", inner, outer, true},
      {"a button whose menu holds it", outer, opener, true},
      {"a button whose menu holds it two levels up", inner, opener, true},
      {"a list item", inner, list, false},
      {"a plain sub-item", inner, new TdxBarSubItem(form), false},
  };
  for (const auto& c : cases) {
    TdxBarItemLinks* links = c.into->ItemLinks();
    // Add makes an empty link before SetItem can refuse the item. The count taken here shows
    // whether that link is still there after a refusal, so that it can be deleted.
    const int before = links->Count();
    TdxBarItemLink* link = links->Add();
    if (c.refused) {
      EXPECT_THROW(link->SetItem(c.item), Exception) << c.name;
    } else {
      EXPECT_NO_THROW(link->SetItem(c.item)) << c.name;
    }
    // The links are searched for the item itself, so a SetItem that throws after storing it is
    // caught too.
    bool holds = false;
    for (int i = 0; i < links->Count(); ++i) holds = holds || links->Items(i)->Item() == c.item;
    EXPECT_EQ(holds, !c.refused) << c.name;
    if (c.refused && links->Count() > before) delete links->Items(links->Count() - 1);
  }
  // The refused links left nothing behind that a shown menu would trip over.
  ClickAt(Centre(bar->ItemLinks()->Items(0)));
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(GroupsAndNestingTest, DoubleClicksFloatABarAndDockItBackOnTheSideItLeft) {
  AddItem<TdxBarButton>(u"One");
  AddItem<TdxBarButton>(u"Two");
  bar->SetDockingStyle(dsLeft);
  Pump();
  ASSERT_EQ(bar->DockingStyle(), dsLeft);
  auto doubleClick = [this](POINT P) {
    // The clock moves on first so that the pair is not joined to an earlier click. It is not
    // advanced between the two clicks, which therefore count as a double click.
    clock->Advance(1000);
    SimulateClick(TSimButton::Left, P);
    SimulateClick(TSimButton::Left, P);
    Pump();
  };
  RECT window;
  GetWindowRect(Toolbar()->Handle(), &window);
  // The grip of a bar docked on the left lies across its top.
  doubleClick(POINT{(window.left + window.right) / 2, window.top + 4});
  EXPECT_EQ(bar->DockingStyle(), dsNone);
  ASSERT_NE(Toolbar(), nullptr);
  EXPECT_TRUE(IsWindowVisible(Toolbar()->Handle()));

  // While the bar floats, the side it left is kept here; the second double click docks it back to
  // that side.
  EXPECT_EQ(bar->DockedDockingStyle(), dsLeft);
  // The caption of the floating bar, above its client area.
  POINT origin = Toolbar()->ClientToScreen(POINT{0, 0});
  // Eight pixels above the client origin lies in the caption, not on a button.
  doubleClick(POINT{origin.x + 10, origin.y - 8});
  EXPECT_EQ(bar->DockingStyle(), dsLeft);
  EXPECT_TRUE(IsWindowVisible(Toolbar()->Handle()));
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(GroupsAndNestingTest, FloatingBarMovedOffTheScreenComesBackToItsEdge) {
  TdxBar* floating = MakeFloatingBar(300, 300, {u"Cut", u"Copy"});
  HWND window = floating->Control()->Handle();
  RECT r;
  GetWindowRect(window, &r);
  // The expected places are worked out from the real window size, so they don't depend on font or
  // button metrics.
  const int width = r.right - r.left, height = r.bottom - r.top;
  // The places assume a 1024 by 768 screen. A bar sent to x 3000 ends at 1024 - width, flush with
  // the right edge, and its y stays 300. At x 1000 it still shows 24 pixels, so it is left where
  // it is.
  struct {
    const char* name;
    POINT to, kept;
  } cases[] = {{"right", {3000, 300}, {1024 - width, 300}},
               {"below", {300, 2000}, {300, 768 - height}},
               {"left", {-2000, 300}, {0, 300}},
               {"above", {300, -900}, {300, 0}},
               {"partly off stays", {1000, 300}, {1000, 300}}};
  for (const auto& c : cases) {
    // SWP_NOSIZE makes the two zeros for the size ignored; the width and height measured above
    // stay valid for each case.
    SetWindowPos(window, nullptr, c.to.x, c.to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, c.kept.x) << c.name;
    EXPECT_EQ(r.top, c.kept.y) << c.name;
  }
}

// Adding a width of INT_MAX to a left edge of INT_MAX overflows an int, so such stored values have
// to be limited before edges are computed. The test asks for a window on the screen, not for an
// exact place.
TEST_F(GroupsAndNestingTest, BarPlacesAndSizesAtTheIntegerEdgesEndOnTheScreen) {
  struct {
    const char* name;
    int left, top, width, height;
  } floats[] = {{"largest", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                {"smallest", INT_MIN, INT_MIN, INT_MIN, INT_MIN},
                {"zero", 0, 0, 0, 0},
                {"minus one", -1, -1, -1, -1}};
  for (const auto& f : floats) {
    TdxBar* floating = manager->Bars()->Add();
    floating->SetCaption(String(u"Edge ") + Utf8ToString(f.name));
    AddButton(floating, u"Cut");
    // The extreme values are set while the bar is still hidden, so they are what its window is
    // first placed with.
    floating->SetFloatLeft(f.left);
    floating->SetFloatTop(f.top);
    floating->SetFloatClientWidth(f.width);
    floating->SetFloatClientHeight(f.height);
    floating->SetVisible(true);
    Pump();
    ASSERT_NE(floating->Control(), nullptr) << f.name;
    RECT r;
    GetWindowRect(floating->Control()->Handle(), &r);
    // Any overlap with the 1024 by 768 screen will do.
    EXPECT_TRUE(r.right > 0 && r.left < 1024 && r.bottom > 0 && r.top < 768) << f.name;
    EXPECT_LT(r.right - r.left, 65536) << f.name;
    floating->SetVisible(false);
    Pump();
  }
  struct {
    const char* name;
    int left, top;
  } docked[] = {{"largest", INT_MAX, INT_MAX}, {"smallest", INT_MIN, INT_MIN}};
  for (const auto& d : docked) {
    AddItem<TdxBarButton>(u"Paste");
    // The bar is hidden while its docked place changes, so showing it lays it out from the new
    // values.
    bar->SetVisible(false);
    bar->SetDockedLeft(d.left);
    bar->SetDockedTop(d.top);
    bar->SetVisible(true);
    Pump();
    ASSERT_NE(Toolbar(), nullptr) << d.name;
    RECT r;
    GetWindowRect(Toolbar()->Handle(), &r);
    RECT client;
    // This is the form's whole window rectangle, frame included; the bar must lie within its left
    // and right edges.
    GetWindowRect(form->Handle(), &client);
    EXPECT_TRUE(r.left >= client.left && r.right <= client.right) << d.name;
  }
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(GroupsAndNestingTest, StoredUseCountsAtTheIntegerEdgesShortenMenusAndCountOnWithoutOverflow) {
  // These names make up the section names in the file: UsageForm, Bars and Menu give
  // UsageForm.Bars.SubItem_Menu.ItemLink0 for the first entry. They must be set before the layout
  // is saved, or the prefix used below would not match.
  form->SetName(u"UsageForm");
  manager->SetName(u"Bars");
  manager->SetStyle(bmsEnhanced);
  auto* menu = AddItem<TdxBarSubItem>(u"Menu");
  menu->SetName(u"Menu");
  std::vector<TdxBarButton*> entries;
  for (int i = 0; i < 4; ++i) {
    auto* entry = new TdxBarButton(form);
    entry->SetName(u"Entry" + IntToStr(i));
    entry->SetCaption(u"Entry " + IntToStr(i));
    menu->ItemLinks()->Add()->SetItem(entry);
    entries.push_back(entry);
  }
  int clicks = 0;
  entries[0]->OnClick = [&](TObject*) { ++clicks; };

  TTempFolder folder;
  const String name = Utf8ToString(folder.Path() + "/usage.ini");
  // A real layout is saved first, then only the two usage values of each link are overwritten, so
  // the rest of the file stays loadable.
  manager->SaveToIniFile(name);
  {
    TMemIniFile ini(name);
    const String prefix = u"UsageForm.Bars.SubItem_Menu.ItemLink";
    // Largest and smallest counts stand side by side, so summing or subtracting them in an int
    // would overflow. The recent places hold just one value, 0, that is a valid index among four
    // entries.
    const int counts[] = {INT_MAX, INT_MIN, 0, INT_MAX - 1};
    const int places[] = {0, INT_MAX, INT_MIN, -2};
    for (int j = 0; j < 4; ++j) {
      ini.WriteInteger(prefix + IntToStr(j), u"UseCount", counts[j]);
      ini.WriteInteger(prefix + IntToStr(j), u"RecentIndex", places[j]);
    }
    // TMemIniFile keeps changes in memory; without this call LoadFromIniFile would read the file
    // as first saved.
    ini.UpdateFile();
  }
  manager->LoadFromIniFile(name);
  Pump();
  TdxBarItemLinks* links = menu->ItemLinks();
  ASSERT_EQ(links->Count(), 4);
  ASSERT_EQ(links->Items(0)->UseCount(), INT_MAX);
  // The exact number is left open; only a result outside -1 to 4 is wrong for a menu of four
  // links.
  const int shortened = links->CalcRecentItemCount();
  EXPECT_GE(shortened, -1);
  EXPECT_LE(shortened, 4);

  // Used again and again from the open menu: the count stays the largest there is.
  TdxBarItemLink* opener = nullptr;
  for (int i = 0; i < bar->ItemLinks()->Count(); ++i)
    if (bar->ItemLinks()->Items(i)->Item() == menu) opener = bar->ItemLinks()->Items(i);
  ASSERT_NE(opener, nullptr);
  // The count is at INT_MAX already, so a plain increment would overflow on the first round. The
  // second round shows that the menu opens and counts again after that.
  for (int round = 0; round < 2; ++round) {
    ClickAt(Centre(opener));
    // The entry needs a control, since a shortened menu might have left it out.
    ASSERT_NE(links->Items(0)->Control(), nullptr) << round;
    ClickAt(Centre(links->Items(0)));
  }
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(links->Items(0)->UseCount(), INT_MAX);
  // The entry just used heads the recency list, even though its count could not grow.
  EXPECT_EQ(links->RecencyList().front(), links->Items(0));
  EXPECT_TRUE(exceptions.empty());
}

// The clicked entry is not a link the test added: the menu generates it from a list's strings or a
// container's links. The handler then frees the list, the container or the whole menu while the
// click is still being handled.
TEST_F(GroupsAndNestingTest, GeneratedEntryWhoseClickFreesWhatMadeItLeavesTheMenusUsable) {
  struct {
    const char* name;
    bool container;  // else a list of strings
    std::function<void(TdxBarSubItem* Menu, TCustomdxBarContainerItem* Maker)> onClick;
  } cases[] = {
      {"list freed", false, [](TdxBarSubItem*, TCustomdxBarContainerItem* M) { delete M; }},
      {"list's menu freed", false, [](TdxBarSubItem* Menu, TCustomdxBarContainerItem*) { delete Menu; }},
      {"list emptied", false,
       [](TdxBarSubItem*, TCustomdxBarContainerItem* M) {
         static_cast<TdxBarListItem*>(M)->Items()->Clear();
       }},
      {"container freed", true, [](TdxBarSubItem*, TCustomdxBarContainerItem* M) { delete M; }},
      {"container's menu freed", true, [](TdxBarSubItem* Menu, TCustomdxBarContainerItem*) { delete Menu; }},
  };
  for (const auto& c : cases) {
    auto* menu = AddItem<TdxBarSubItem>(u"Menu");
    TCustomdxBarContainerItem* maker = nullptr;
    TdxBarButton* inner = nullptr;
    if (c.container) {
      auto* container = new TdxBarContainerItem(form);
      inner = new TdxBarButton(form);
      inner->SetCaption(u"Inner");
      container->ItemLinks()->Add()->SetItem(inner);
      maker = container;
    } else {
      auto* list = new TdxBarListItem(form);
      list->Items()->Add(u"First");
      list->Items()->Add(u"Second");
      maker = list;
    }
    menu->ItemLinks()->Add()->SetItem(maker);
    Pump();
    int clicks = 0;
    // The count comes first because the action may free the object whose OnClick holds this
    // handler; nothing captured is used after it. menu and maker are captured by value, as they
    // change with each case.
    auto run = [&c, &clicks, menu, maker](TObject*) {
      ++clicks;
      c.onClick(menu, maker);
    };
    // A container's entry is the button inside it, so the button gets the handler; a list's
    // entries report through the list itself.
    if (inner)
      inner->OnClick = run;
    else
      maker->OnClick = run;

    // AddItem put the menu's link last on the toolbar.
    TdxBarItemLink* opener = bar->ItemLinks()->Items(bar->ItemLinks()->Count() - 1);
    ClickAt(Centre(opener));
    ASSERT_FALSE(menu->ItemLinks()->VisibleItems().empty()) << c.name;
    ClickAt(Centre(menu->ItemLinks()->VisibleItems().front()));
    EXPECT_EQ(clicks, 1) << c.name;
    EXPECT_TRUE(exceptions.empty()) << c.name;
    // The toolbar still opens what is left.
    for (int i = 0; i < bar->ItemLinks()->Count(); ++i) {
      ClickAt(Centre(bar->ItemLinks()->Items(i)));
      Key(VK_ESCAPE);
      Key(VK_ESCAPE);
    }
    EXPECT_TRUE(exceptions.empty()) << c.name;
    // The toolbar is emptied so that the next case starts without links to freed or emptied items.
    bar->ItemLinks()->FreeAll();
    Pump();
  }
}

TEST_F(GroupsAndNestingTest, LongListOpensWithTheMenuBuiltOnceAndEndShowsItsLastEntry) {
  constexpr int kStrings = 500;
  auto* menu = AddItem<TdxBarSubItem>(u"Recent");
  auto* list = new TdxBarListItem(form);
  for (int i = 0; i < kStrings; ++i) list->Items()->Add(u"File " + IntToStr(i));
  menu->ItemLinks()->Add()->SetItem(list);
  Pump();
  TdxBarItemLinks* links = menu->ItemLinks();
  // The counter runs on over the life of the links, so only the difference from here belongs to
  // this opening.
  const long long before = links->ListEntriesVisited();
  ClickAt(Centre(bar->ItemLinks()->Items(0)));
  ASSERT_EQ(static_cast<int>(links->VisibleItems().size()), kStrings);
  // Built again for each entry added, the lists were visited some hundred thousand times.
  EXPECT_LT(links->ListEntriesVisited() - before, 20LL * kStrings);

  Key(VK_DOWN);
  // End must select the last of 500 entries, far more than the menu can show, so the menu has to
  // scroll to it.
  Key(VK_END);
  TdxBarItemLink* last = links->VisibleItems().back();
  // The character after the ampersand follows the entry's index: for the last one 499 + 56 = 555,
  // then the text File 499.
  EXPECT_EQ(last->Item()->Caption(),
            u"&" + String(1, static_cast<char16_t>(kStrings - 1 + 56)) + u" File " + IntToStr(kStrings - 1));
  EXPECT_FALSE(IsRectEmpty(&last->ItemRect()));
  // An entry scrolled out of view has an empty rectangle, which is also how the shown ones are
  // counted below.
  EXPECT_TRUE(IsRectEmpty(&links->VisibleItems().front()->ItemRect()));
  // The entries above the last fill the menu down to it.
  int shown = 0;
  for (TdxBarItemLink* link : links->VisibleItems()) shown += IsRectEmpty(&link->ItemRect()) ? 0 : 1;
  EXPECT_GT(shown, 10);
  // Entry 498 ends exactly where entry 499 starts, so there is no gap above the last entry.
  EXPECT_EQ(links->VisibleItems()[kStrings - 2]->ItemRect().bottom, last->ItemRect().top);
  Key(VK_RETURN);
  EXPECT_EQ(list->ItemIndex(), kStrings - 1);
  EXPECT_TRUE(exceptions.empty());
}

// Menu holds Deeper, which holds Leaf. With both levels open, either the toolbar link or the entry
// for Deeper loses its item, and in both cases Deeper's window has to go.
TEST_F(GroupsAndNestingTest, LinkEmptiedWhileTheMenuItOpensOrHoldsIsOpenLeavesNoMenuBehind) {
  struct {
    const char* name;
    bool inMenu;  // the emptied link is the entry inside the open menu, else the menu's opener
  } cases[] = {{"opener", false}, {"entry", true}};
  for (const auto& c : cases) {
    auto* sub = AddItem<TdxBarSubItem>(u"Menu");
    auto* inner = new TdxBarSubItem(form);
    inner->SetCaption(u"Deeper");
    sub->ItemLinks()->Add()->SetItem(inner);
    auto* leaf = new TdxBarButton(form);
    leaf->SetCaption(u"Leaf");
    inner->ItemLinks()->Add()->SetItem(leaf);
    TdxBarItemLink* opener = bar->ItemLinks()->Items(bar->ItemLinks()->Count() - 1);
    ClickAt(Centre(opener));
    // Down selects Deeper in the open menu and Right opens it.
    Key(VK_DOWN);
    Key(VK_RIGHT);
    TCustomdxBarControl* deeper = inner->ItemLinks()->BarControl();
    ASSERT_NE(deeper, nullptr) << c.name;
    // The handle is kept because the control itself may be freed once the link is emptied.
    HWND deeperWindow = deeper->Handle();
    ASSERT_TRUE(IsWindowVisible(deeperWindow)) << c.name;
    if (c.inMenu)
      sub->ItemLinks()->Items(0)->SetItem(nullptr);
    else
      opener->SetItem(nullptr);
    Pump();
    // The window may be destroyed or merely hidden; either is accepted.
    EXPECT_FALSE(IsWindow(deeperWindow) && IsWindowVisible(deeperWindow)) << c.name;
    // These keys would reach a menu still held as active after its window went, and show up as an
    // exception.
    Key(VK_DOWN);
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    EXPECT_TRUE(exceptions.empty()) << c.name;
    bar->ItemLinks()->FreeAll();
    Pump();
  }
}

}  // namespace
