// How a link comes and goes, nested sub-menus that would contain themselves, and the length of a
// personalised (short) menu computed from the links' use counts.
#include <vector>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarTestSupport.h"

// Checks links through their containers: adding and emptying them, refusing items that would close
// a loop of menus, and working out how many links a short menu keeps. Place is the shared way to
// fill a container with an item that must be accepted. The refusal tests add the link and set its
// item in separate steps, because they inspect the link after the exception. The short-menu
// fixture derives from the first one to reuse Place and adds use counts and a recency order.
class DxBarLinkLifeTest : public DxBarTest {
 protected:
  TdxBarSubItem* MakeSubItem(const String& Caption) {
    auto* sub = new TdxBarSubItem(form.get());
    sub->SetCaption(Caption);
    sub->SetCategory(0);
    return sub;
  }
  static TdxBarItemLink* Place(TdxBarItemLinks* Links, TdxBarItem* Item) {
    TdxBarItemLink* link = Links->Add();
    link->SetItem(Item);
    return link;
  }
};

TEST_F(DxBarLinkLifeTest, TheManagerHearsALinkComeAndGoAndAnEmptiedLinkFreesItself) {
  std::vector<TdxBarItemLink*> added, deleted;
  manager->OnItemLinkAdd = [&](TObject* Sender, TdxBarItemLink* Link) {
    EXPECT_EQ(Sender, manager);
    added.push_back(Link);
  };
  manager->OnItemLinkDelete = [&](TObject*, TdxBarItemLink* Link) { deleted.push_back(Link); };

  TdxBar* bar = manager->Bars()->Add();
  TdxBarItemLink* link = Place(bar->ItemLinks(), MakeItem(u"Open"));
  // Comparing the whole list also proves that adding the link and then giving it an item reports
  // it once, not twice.
  ASSERT_EQ(added, std::vector<TdxBarItemLink*>{link});
  EXPECT_EQ(bar->ItemLinks()->AvailableItems().size(), 1u);

  // Taking the item away frees the link, so from here on the pointer may be compared but not
  // dereferenced.
  link->SetItem(nullptr);
  EXPECT_EQ(bar->ItemLinks()->Count(), 0);
  EXPECT_TRUE(bar->ItemLinks()->AvailableItems().empty());
  EXPECT_EQ(deleted, std::vector<TdxBarItemLink*>{link});
}

TEST_F(DxBarLinkLifeTest, ASubMenuReachingItselfThroughAnotherIsRefusedAndTheLinkKeepsNoItem) {
  TdxBarSubItem* outer = MakeSubItem(u"Outer");
  TdxBarSubItem* inner = MakeSubItem(u"Inner");
  Place(outer->ItemLinks(), inner);

  TdxBarItemLink* loop = inner->ItemLinks()->Add();
  // Caught by hand so that the message can be checked; FAIL returns from the test if nothing is
  // thrown.
  try {
    loop->SetItem(outer);
    FAIL() << "a sub-menu holding its own opener was accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"You cannot create recursive subitems");
  }
  // Unlike a link emptied with a null item, a refused one stays alive in its container and can
  // still be asked for its item.
  EXPECT_EQ(loop->Item(), nullptr);
  EXPECT_FALSE(inner->ItemLinks()->ContainsItem(outer));
}

TEST_F(DxBarLinkLifeTest, ADropDownButtonWhoseMenuReachesTheSubMenuIsRefused) {
  TdxBarSubItem* target = MakeSubItem(u"Target");
  TdxBarSubItem* middle = MakeSubItem(u"Middle");
  Place(middle->ItemLinks(), target);
  // A null entry gives an empty menu, needed for the button that goes into its own menu: the menu
  // must exist before the button does.
  auto menuOf = [&](TdxBarItem* Entry) {
    auto* menu = new TdxBarPopupMenu(form.get());
    if (Entry) Place(menu->ItemLinks(), Entry);
    return menu;
  };
  auto dropDown = [&](const String& Caption, TdxBarPopupMenu* Menu) {
    auto* button = new TdxBarButton(form.get());
    button->SetCaption(Caption);
    button->SetCategory(0);
    button->SetButtonStyle(bsDropDown);
    button->SetDropDownMenu(Menu);
    return button;
  };
  TdxBarSubItem* wrapper = MakeSubItem(u"Wrapper");
  // The longest way back to the target: wrapper, the button Inside, that button's menu, then the
  // target.
  Place(wrapper->ItemLinks(), dropDown(u"Inside", menuOf(target)));
  // A menu holding its own button: walked once, not for ever.
  TdxBarButton* self = dropDown(u"Self", menuOf(nullptr));
  Place(self->DropDownMenu()->ItemLinks(), self);

  struct Case {
    const char* what;
    TdxBarItem* item;
    bool refused;
  };
  const Case cases[] = {
      {"its menu holds the sub item", dropDown(u"Direct", menuOf(target)), true},
      {"its menu holds a sub item holding it", dropDown(u"Nested", menuOf(middle)), true},
      {"a sub item holding such a button", wrapper, true},
      {"its menu holds other things", dropDown(u"Elsewhere", menuOf(MakeItem(u"Plain"))), false},
      {"its menu holds the button itself", self, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Accepted links stay in the target for the later cases. That does no harm to them, since
    // neither accepted item leads back to the target.
    TdxBarItemLink* link = target->ItemLinks()->Add();
    bool refused = false;
    try {
      link->SetItem(c.item);
    } catch (const Exception& e) {
      refused = true;
      EXPECT_EQ(e.Message(), u"You cannot create recursive subitems");
    }
    EXPECT_EQ(refused, c.refused);
    // A refusal leaves the new link empty, and an accepted item is really set.
    EXPECT_EQ(link->Item(), c.refused ? nullptr : c.item);
  }
}

// Each link keeps its bar position in links, while its place in the recency list is set
// separately.
class DxBarShortMenuLengthTest : public DxBarLinkLifeTest {
 protected:
  // Four links with the given use counts, ordered in the recency list as given.
  void MakeLinks(std::vector<int> UseCounts, std::vector<int> RecencyOrder) {
    bar = manager->Bars()->Add();
    for (size_t i = 0; i < UseCounts.size(); ++i) {
      TdxBarItemLink* link = Place(bar->ItemLinks(), MakeItem(u"Command"));
      link->SetUseCount(UseCounts[i]);
      links.push_back(link);
    }
    // RecencyOrder holds link indexes by position: {2, 3, 0, 1} puts link 2 first and link 3
    // second.
    for (size_t position = 0; position < RecencyOrder.size(); ++position)
      links[RecencyOrder[position]]->SetRecentIndex(static_cast<int>(position));
  }
  TdxBar* bar = nullptr;
  std::vector<TdxBarItemLink*> links;
};

TEST_F(DxBarShortMenuLengthTest, TheMenuEndsAtTheLastRecentLinkUsedAtLeastTheThreshold) {
  // Threshold 0 + 40 * 5 / 100 = 2: the recency list 20, 40, 0, 0 keeps its first two links.
  MakeLinks({0, 0, 20, 40}, {2, 3, 0, 1});
  TdxBarItemLinks* itemLinks = bar->ItemLinks();
  EXPECT_EQ(itemLinks->CalcRecentItemCount(), 2);

  // Calculating the length hides nothing by itself; the count has to be set before the two unused
  // links disappear, and restoring it brings all four back.
  itemLinks->SetRecentItemCount(2);
  EXPECT_EQ(itemLinks->VisibleItems(), (std::vector<TdxBarItemLink*>{links[2], links[3]}));
  itemLinks->RestoreRecentItemCount();
  EXPECT_EQ(itemLinks->VisibleItems().size(), 4u);
}

TEST_F(DxBarShortMenuLengthTest, AMenuThatWouldHideNothingOrTheStandardStyleIsNeverShortened) {
  // The recency list reads 0, 0, 20, 40, so the last link reaching the threshold of 2 is the
  // fourth. A length of four covers the whole menu, which is reported as -1.
  MakeLinks({0, 0, 20, 40}, {0, 1, 2, 3});  // the last recent link qualifies: nothing to hide
  EXPECT_EQ(bar->ItemLinks()->CalcRecentItemCount(), -1);

  // Moving the two used links to the front makes the list 20, 40, 0, 0, which can be shortened to
  // 2. The -1 that follows is therefore due to the style alone.
  links[2]->SetRecentIndex(0);
  links[3]->SetRecentIndex(1);
  ASSERT_EQ(bar->ItemLinks()->CalcRecentItemCount(), 2);
  manager->SetStyle(bmsStandard);
  EXPECT_EQ(bar->ItemLinks()->CalcRecentItemCount(), -1);
  // Under the standard style even an explicit count of 2 is ignored and all four links stay
  // visible.
  bar->ItemLinks()->SetRecentItemCount(2);
  EXPECT_EQ(bar->ItemLinks()->VisibleItems().size(), 4u);
}
