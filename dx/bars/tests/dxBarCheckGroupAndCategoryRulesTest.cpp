// Check buttons of one group keep at most one down (exactly one without AllowAllUp); categories
// moved, deleted and inserted keep every item with the category it had; ItemsVisible given back
// restores exactly the items that followed the category.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarGroup.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "platform/rtl/Exceptions.h"

namespace check_group_rules {
// The down state of the buttons as a string: "#" down, "." up.
std::string DownOf(const std::vector<TdxBarButton*>& Buttons) {
  std::string s;
  for (TdxBarButton* b : Buttons) s += b->Down() ? '#' : '.';
  return s;
}
}  // namespace check_group_rules

using check_group_rules::DownOf;

class DxBarCheckGroupRulesTest : public DxBarTest {
 protected:
  std::vector<TdxBarButton*> Group(int Count, int GroupIndex, bool AllowAllUp) {
    std::vector<TdxBarButton*> buttons;
    for (int i = 0; i < Count; ++i) {
      auto* b = new TdxBarButton(form.get());
      b->SetButtonStyle(bsChecked);
      b->SetGroupIndex(GroupIndex);
      buttons.push_back(b);
    }
    buttons[0]->SetAllowAllUp(AllowAllUp);
    return buttons;
  }
};

TEST_F(DxBarCheckGroupRulesTest, DownMovesWithinTheGroupAndTheLastStaysDownWithoutAllowAllUp) {
  struct TStep {
    int button;
    bool down;
    const char* strict;   // AllowAllUp false
    const char* relaxed;  // AllowAllUp true
  };
  const TStep steps[] = {
      {0, true, "#..", "#.."}, {1, true, ".#.", ".#."}, {1, false, ".#.", "..."},
      {2, true, "..#", "..#"}, {2, true, "..#", "..#"}, {0, false, "..#", "..#"},
  };
  for (bool allowAllUp : {false, true}) {
    SCOPED_TRACE(allowAllUp ? "AllowAllUp" : "not AllowAllUp");
    auto buttons = Group(3, allowAllUp ? 2 : 1, allowAllUp);
    // The setting reached every button of the group.
    for (TdxBarButton* b : buttons) EXPECT_EQ(b->AllowAllUp(), allowAllUp);
    for (const TStep& step : steps) {
      buttons[step.button]->SetDown(step.down);
      EXPECT_EQ(DownOf(buttons), allowAllUp ? step.relaxed : step.strict)
          << "button " << step.button << (step.down ? " down" : " up");
    }
  }
}

TEST_F(DxBarCheckGroupRulesTest, StyleAndGroupIndexChangesRelease) {
  auto buttons = Group(2, 1, false);
  buttons[1]->SetDown(true);
  // A group index on a button that is not a check button stays 0; a plain button never goes down.
  auto* plain = new TdxBarButton(form.get());
  plain->SetGroupIndex(1);
  EXPECT_EQ(plain->GroupIndex(), 0);
  plain->SetDown(true);
  EXPECT_FALSE(plain->Down());
  // The only down button of a strict group keeps down when moved to another group...
  buttons[1]->SetGroupIndex(3);
  EXPECT_EQ(buttons[1]->GroupIndex(), 3);
  EXPECT_TRUE(buttons[1]->Down());
  // ...and is released by a change of style.
  buttons[1]->SetButtonStyle(bsDefault);
  EXPECT_FALSE(buttons[1]->Down());
  // A click toggles a check button of no group.
  auto* single = new TdxBarButton(form.get());
  single->SetButtonStyle(bsChecked);
  single->Click();
  EXPECT_TRUE(single->Down());
  single->Click();
  EXPECT_FALSE(single->Down());
}

TEST_F(DxBarCheckGroupRulesTest, CategoriesMovedDeletedAndInsertedKeepTheirItems) {
  manager->Categories()->Clear();
  for (const char16_t* name : {u"A", u"B", u"C", u"D"}) manager->Categories()->Add(name);
  std::vector<TdxBarItem*> items;
  for (int c = 0; c < 4; ++c) items.push_back(MakeItem(u"item" + IntToStr(c), c));
  auto categories = [&] {
    std::string s;
    for (TdxBarItem* item : items) s += item ? char('0' + item->Category()) : '-';
    return s;
  };
  auto names = [&] {
    std::string s;
    for (int i = 0; i < manager->Categories()->Count(); ++i) s += StringToUtf8(manager->Categories()->Strings(i));
    return s;
  };
  manager->MoveCategory(0, 2);
  EXPECT_EQ(names(), "BCAD");
  EXPECT_EQ(categories(), "2013");
  manager->MoveCategory(3, 0);
  EXPECT_EQ(names(), "DBCA");
  EXPECT_EQ(categories(), "3120");
  manager->ExchangeCategories(0, 3);
  EXPECT_EQ(names(), "ABCD");
  EXPECT_EQ(categories(), "0123");
  manager->InsertCategory(1, u"X");
  EXPECT_EQ(names(), "AXBCD");
  EXPECT_EQ(categories(), "0234");
  // Invalid indexes change nothing.
  manager->MoveCategory(0, 9);
  manager->ExchangeCategories(-1, 2);
  manager->DeleteCategory(7);
  EXPECT_EQ(names(), "AXBCD");
  // Deleting a category frees its items and moves the later ones down.
  items[1]->OnDestroy = [&](TObject*) { items[1] = nullptr; };
  manager->DeleteCategory(2);
  EXPECT_EQ(names(), "AXCD");
  EXPECT_EQ(categories(), "0-23");
  // Deleting every category leaves "Default" with nothing in it.
  for (TdxBarItem*& item : items)
    if (item) item->OnDestroy = [&item](TObject*) { item = nullptr; };
  while (manager->Categories()->Count() > 1) manager->DeleteCategory(0);
  manager->DeleteCategory(0);
  EXPECT_EQ(names(), "Default");
  EXPECT_EQ(categories(), "----");
}

TEST_F(DxBarCheckGroupRulesTest, ItemsVisibleGivenBackRestoresOnlyTheFollowers) {
  TdxBarItem* follower = MakeItem(u"follower");
  TdxBarItem* ownMind = MakeItem(u"own");
  ownMind->SetVisible(ivInCustomizing);
  manager->SetCategoryItemsVisible(0, ivNever);
  EXPECT_EQ(follower->Visible(), ivNever);
  EXPECT_EQ(ownMind->Visible(), ivInCustomizing);
  // Changed by the program meanwhile: it keeps its own value when the category comes back.
  TdxBarItem* changed = MakeItem(u"changed");
  changed->SetVisible(ivInCustomizing);
  follower->SetVisible(ivNever);
  manager->SetCategoryItemsVisible(0, ivAlways);
  EXPECT_EQ(follower->Visible(), ivAlways);
  EXPECT_EQ(ownMind->Visible(), ivInCustomizing);
  EXPECT_EQ(changed->Visible(), ivInCustomizing);
  EXPECT_EQ(manager->GetCategoryItemsVisible(0), ivAlways);
  EXPECT_EQ(manager->GetCategoryItemsVisible(5), ivAlways);
  EXPECT_FALSE(manager->GetCategoryVisible(5));
}

TEST_F(DxBarCheckGroupRulesTest, GroupsRefuseToHoldThemselvesAtAnyDepth) {
  auto* outer = new TdxBarGroup(form.get());
  auto* middle = new TdxBarGroup(form.get());
  auto* inner = new TdxBarGroup(form.get());
  outer->SetParentComponent(manager);
  middle->SetParentComponent(manager);
  inner->SetParentComponent(manager);
  outer->Add(middle);
  middle->Add(inner);
  TdxBarItem* item = MakeItem(u"member");
  inner->Add(item);
  for (TdxBarGroup* cycle : {outer, middle, inner}) {
    EXPECT_THROW(inner->Add(cycle), Exception);
    EXPECT_EQ(inner->Count(), 1);
  }
  // What the nested groups pass on still reaches the item, and a freed member leaves.
  outer->SetEnabled(false);
  EXPECT_FALSE(item->Enabled());
  outer->SetVisible(ivNever);
  EXPECT_EQ(item->Visible(), ivNever);
  delete middle;
  EXPECT_EQ(outer->Count(), 0);
  outer->SetEnabled(true);
  EXPECT_FALSE(item->Enabled());
}
