/*
 * Exercises a list of item links directly, without showing a toolbar or a menu. Tests add links by
 * caption, each with an item of its own, and then read back what the list works out from them:
 * which links show, where groups begin, which link a key reaches and how they rank by recent use.
 * A list keeps two orders, the position of its links and their recency, and most of the usage
 * rules turn on the difference. The manager given to the list supplies the style and the usage
 * threshold, so the list is built only after the base SetUp has run.
 */
#include "dx/bars/tests/dxBarTestSupport.h"
#include "platform/win/Input.h"

namespace {

class DxBarItemLinksTest : public DxBarTest {
 protected:
  void SetUp() override {
    DxBarTest::SetUp();
    links = std::make_unique<TdxBarItemLinks>(manager, nullptr);
  }
  void TearDown() override { links.reset(); }

  // The item belongs to the link alone, so deleting it also removes the link from the list.
  TdxBarItemLink* AddLink(const String& Caption) {
    TdxBarItemLink* link = links->Add();
    link->SetItem(MakeItem(Caption));
    return link;
  }

  std::unique_ptr<TdxBarItemLinks> links;
};

TEST_F(DxBarItemLinksTest, TheShortMenuKeepsTheLinksUsedAboveTheThreshold) {
  TdxBarItemLink* l[4];
  const int counts[] = {0, 0, 20, 40};
  for (int i = 0; i < 4; ++i) {
    l[i] = AddLink(u"L" + String(1, u'0' + i));
    l[i]->SetUseCount(counts[i]);
  }
  // Recency: L3, L0, L2, L1. With 95 percent, T = 0 + 40 * 5 / 100 = 2: the last link at or above
  // it is L2 at position 2, so three links show.
  l[1]->SetRecentIndex(3);
  // Filled from the back: a link placed at 3 stays there while the rest move among 0 to 2. The
  // result is therefore the same whatever order the list starts in.
  l[2]->SetRecentIndex(2);
  l[0]->SetRecentIndex(1);
  l[3]->SetRecentIndex(0);
  ASSERT_EQ(links->RecencyList(), (std::vector<TdxBarItemLink*>{l[3], l[0], l[2], l[1]}));
  EXPECT_EQ(links->CalcRecentItemCount(), 3);
  // The three most recent are L3, L0 and L2, yet they show as L0, L2, L3: recency picks the links
  // and position orders them.
  links->SetRecentItemCount(3);
  EXPECT_EQ(links->VisibleItems(), (std::vector<TdxBarItemLink*>{l[0], l[2], l[3]}));
  links->RestoreRecentItemCount();
  EXPECT_EQ(links->VisibleItems().size(), 4u);

  // With the rarely used link last in use as well, nothing would be hidden: a full menu.
  l[1]->SetUseCount(5);
  // The threshold is still 2, and L1, last in recency, now has 5. All four links would show, and
  // -1 stands for a menu that is not shortened.
  EXPECT_EQ(links->CalcRecentItemCount(), -1);

  // The standard style never shortens a menu.
  l[1]->SetUseCount(0);
  manager->SetStyle(bmsStandard);
  EXPECT_EQ(links->CalcRecentItemCount(), -1);
  // A count set under the standard style does not take hold either, so RecentItemCount reads -1.
  links->SetRecentItemCount(2);
  EXPECT_EQ(links->RecentItemCount(), -1);
  EXPECT_EQ(links->VisibleItems().size(), 4u);
}

TEST_F(DxBarItemLinksTest, AHiddenLinksSeparatorMovesToTheNextShownLink) {
  TdxBarItemLink* a = AddLink(u"A");
  TdxBarItemLink* b = AddLink(u"B");
  TdxBarItemLink* c = AddLink(u"C");
  a->SetBeginGroup(true);
  b->SetBeginGroup(true);
  EXPECT_FALSE(a->BeginGroup());  // the first shown link never begins a group
  EXPECT_TRUE(b->BeginGroup());
  EXPECT_FALSE(c->BeginGroup());
  // Hides the link while its item stays visible. The group start then passes to C, the next link
  // shown.
  b->SetVisible(false);
  EXPECT_EQ(b->VisibleIndex(), -1);
  EXPECT_TRUE(b->BeginGroup());  // a hidden link reports its own flag
  EXPECT_TRUE(c->BeginGroup());
  b->Item()->SetVisible(ivNever);  // an item that is never shown takes its separator along
  // The link's own flag is on again, so it is the item alone that keeps B out of the visible list.
  b->SetVisible(true);
  EXPECT_FALSE(c->BeginGroup());
  EXPECT_EQ(links->VisibleItems(), (std::vector<TdxBarItemLink*>{a, c}));
}

TEST_F(DxBarItemLinksTest, LinksFollowTheirItemsAndDieWithoutOne) {
  std::vector<String> events;
  manager->OnItemLinkAdd = [&](TObject*, TdxBarItemLink*) { events.push_back(u"add"); };
  manager->OnItemLinkDelete = [&](TObject*, TdxBarItemLink*) { events.push_back(u"delete"); };
  TdxBarItemLink* a = AddLink(u"A");
  TdxBarItem* item = a->Item();
  EXPECT_EQ(item->LinkCount(), 1);
  // A new link starts at the manager's threshold and not at 0, so it does not begin as a rarely
  // used one.
  EXPECT_EQ(a->UseCount(), manager->RecentUseThreshold());
  // A link without an item leaves the list, so a is not used after this and the item is asked
  // instead.
  a->SetItem(nullptr);
  EXPECT_EQ(links->Count(), 0);
  EXPECT_EQ(item->LinkCount(), 0);
  TdxBarItemLink* b = AddLink(u"B");
  delete b->Item();  // the item takes its links along
  EXPECT_EQ(links->Count(), 0);
  EXPECT_TRUE(links->RecencyList().empty());
  // Both ways of losing a link, clearing its item and deleting the item, report one delete each.
  EXPECT_EQ(events, (std::vector<String>{u"add", u"delete", u"add", u"delete"}));
}

// A small item with a list of its own, which names the item as its owner. That owner is what lets
// the list notice that an item is being put inside itself.
TEST_F(DxBarItemLinksTest, AnItemCannotBePutIntoItsOwnSubMenu) {
  struct TSubItem : TdxBarItem {
    explicit TSubItem(TComponent* owner, TdxBarManager* m) : TdxBarItem(owner), links(m, this) {}
    TdxBarItemLinks* ItemLinks() const override { return const_cast<TdxBarItemLinks*>(&links); }
    TdxBarItemLinks links;
  };
  TSubItem outer(form.get(), manager);
  TSubItem inner(form.get(), manager);
  // outer now holds inner, so putting outer into inner would close a loop. The refused link stays
  // without an item, and outer gains no link from the attempt.
  outer.links.Add()->SetItem(&inner);
  TdxBarItemLink* recursive = inner.links.Add();
  try {
    recursive->SetItem(&outer);
    FAIL() << "a recursive sub item was made";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"You cannot create recursive subitems");
  }
  EXPECT_EQ(recursive->Item(), nullptr);
  EXPECT_EQ(outer.LinkCount(), 0);
  // The shortest loop, an item placed directly in its own list, is refused in the same way.
  EXPECT_THROW(outer.links.Add()->SetItem(&outer), Exception);
}

// A capital after the ampersand matches with or without Shift, while a small letter or a digit
// matches only without it. A doubled ampersand marks no key, and neither does one at the very end
// of the caption.
TEST_F(DxBarItemLinksTest, AcceleratorsMatchKeyAndShiftAsTheCaptionAsks) {
  struct TCase {
    const char16_t* caption;
    WORD key;
    TShiftState shift;
    bool matches;
  };
  const TShiftState none, shift{ssShift}, ctrl{ssCtrl};
  const TCase cases[] = {
      {u"&Apple", 'A', none, true},   {u"&Apple", 'A', shift, true},   {u"&apple", 'A', none, true},
      {u"&apple", 'A', shift, false}, {u"&1st", '1', none, true},      {u"&1st", '1', shift, false},
      {u"&1st", '1', ctrl, false},    {u"Tom && Jerry", 'J', none, false}, {u"Ends&", 'S', none, false},
      {u"&Apple", 'B', none, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.caption));
    TdxBarItemLink* link = AddLink(c.caption);
    EXPECT_EQ(TdxBarItemLinks::MatchesAccelerator(link, c.key, c.shift), c.matches);
    // Takes the link along, so each case runs against an empty list.
    delete link->Item();
  }
}

TEST_F(DxBarItemLinksTest, TheAcceleratorSearchCyclesFromTheStartLink) {
  TdxBarItemLink* first = AddLink(u"&Save");
  TdxBarItemLink* second = AddLink(u"Save &As");
  TdxBarItemLink* third = AddLink(u"&Search");
  TdxBarItemLink* disabled = AddLink(u"&Sort");
  disabled->Item()->SetEnabled(false);
  TShiftState alt{ssAlt};
  // S fits Save, Search and the disabled Sort. With no start link the search begins behind the
  // first, so it gives Search. From Search it passes over Sort and wraps round to Save.
  EXPECT_EQ(links->FindAccelerated('S', alt, nullptr), third);  // starts after the first link
  EXPECT_EQ(links->FindAccelerated('S', alt, third), first);    // the disabled one is passed over
  EXPECT_EQ(links->FindAccelerated('S', alt, first), third);
  EXPECT_EQ(links->FindAccelerated('A', alt, third), second);
  EXPECT_EQ(links->FindAccelerated('Q', alt, nullptr), nullptr);
}

TEST_F(DxBarItemLinksTest, AShortcutClicksTheFirstEnabledItem) {
  TdxBarItemLink* off = AddLink(u"Off");
  TdxBarItemLink* on = AddLink(u"On");
  TShortCut ctrlS = ShortCut('S', TShiftState{ssCtrl});
  off->Item()->SetShortCut(ctrlS);
  off->Item()->SetEnabled(false);
  on->Item()->SetShortCut(ctrlS);
  int clicks = 0;
  // Adds 100 so that a click on the wrong item shows in the sum: the right result is 1, and a
  // click on both would give 101.
  off->Item()->OnClick = [&](TObject*) { clicks += 100; };
  on->Item()->OnClick = [&](TObject*) { ++clicks; };
  EXPECT_TRUE(links->FindShortCut(ctrlS));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(links->FindShortCut(0));
  EXPECT_FALSE(links->FindShortCut(ShortCut('Q', TShiftState{ssCtrl})));
  EXPECT_EQ(clicks, 1);
}

TEST_F(DxBarItemLinksTest, UserValuesComeAndGoWithTheirFlags) {
  TdxBarItemLink* link = AddLink(u"Item");
  link->SetUserCaption(u"Mine");
  EXPECT_EQ(link->Caption(), u"Mine");
  EXPECT_TRUE(link->UserDefine().Contains(udCaption));
  // A width of 5 is raised to 20, the least that is kept. After the flags are cleared the width
  // reads 0, meaning none was set.
  link->SetUserWidth(5);
  EXPECT_EQ(link->UserWidth(), 20);
  link->SetUserDefine({});
  EXPECT_EQ(link->Caption(), u"Item");
  EXPECT_EQ(link->UserCaption(), u"");
  EXPECT_EQ(link->UserWidth(), 0);
}

TEST_F(DxBarItemLinksTest, LoadedUsageSettlesIntoTheRecencyOrder) {
  TdxBarItemLink* a = AddLink(u"A");
  TdxBarItemLink* b = AddLink(u"B");
  TdxBarItemLink* c = AddLink(u"C");
  c->SetLoadedUseCount(7);
  c->SetLoadedRecentIndex(0);
  a->SetLoadedUseCount(3);
  a->SetLoadedRecentIndex(1);
  // Loaded values are held until this call puts them in force. C asked for place 0 and A for 1. B
  // was given nothing, so it goes behind them and keeps the threshold as its count.
  links->SettleLoadedUsage(false);
  EXPECT_EQ(links->RecencyList(), (std::vector<TdxBarItemLink*>{c, a, b}));
  EXPECT_EQ(c->UseCount(), 7);
  EXPECT_EQ(a->UseCount(), 3);
  EXPECT_EQ(b->UseCount(), manager->RecentUseThreshold());
}

// A layout being read sends every link to the front or the back while the lists update; the moves
// are put together at the end, and must give the order the same moves give one at a time.
TEST_F(DxBarItemLinksTest, MovesWhileTheListsUpdateEndInTheOrderOfMovesMadeOneByOne) {
  // Runs the same moves on a list given to it, either one by one or between BeginListsUpdate and
  // EndListsUpdate, and returns the captions in recency order.
  auto order = [this](TdxBarItemLinks* Links, bool Updating) {
    std::vector<TdxBarItemLink*> l;
    auto add = [&] {
      l.push_back(Links->Add());
      l.back()->SetItem(MakeItem(u"L" + IntToStr(static_cast<int>(l.size()) - 1)));
    };
    for (int i = 0; i < 5; ++i) add();
    if (Updating) Links->BeginListsUpdate();
    // Written as digits, the order starts as 01234. The first four moves give 41230, and the added
    // link makes it 412305.
    l[3]->SendToBack();
    l[1]->MoveToFront(false);
    l[4]->MoveToFront(false);
    l[0]->SendToBack();
    add();  // joins behind the links sent back
    l[1]->SendToBack();
    l[5]->MoveToFront(false);
    l[2]->SendToBack();
    // The three moves before this give 543012. Taking 4 out and putting it in at index 2 gives
    // 534012, and the last two moves give 345... no longer apply to 4, ending in 354120.
    l[4]->SetRecentIndex(2);  // a move to the middle
    l[3]->MoveToFront(false);
    l[0]->SendToBack();
    if (Updating) Links->EndListsUpdate(false);
    std::vector<String> captions;
    for (TdxBarItemLink* link : Links->RecencyList()) captions.push_back(link->Caption());
    return captions;
  };
  const std::vector<String> expected{u"L3", u"L5", u"L4", u"L1", u"L2", u"L0"};
  EXPECT_EQ(order(links.get(), false), expected);
  TdxBarItemLinks updating(manager, nullptr);
  EXPECT_EQ(order(&updating, true), expected);
}

}  // namespace
