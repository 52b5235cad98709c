// Items keep their category through moves and deletions of categories, and a category's visibility
// reaches exactly the items that followed it.
#include <functional>
#include <string>
#include <vector>

#include "dx/bars/dxBarCategories.h"
#include "dx/bars/dxBarGroup.h"
#include "dx/bars/tests/dxBarTestSupport.h"

// Items refer to their category by number, so each change to the order of categories has to
// renumber them. The tests keep four items in a fixed order and compare the numbers they carry
// afterwards.
class DxBarCategoryNumbersTest : public DxBarTest {
 protected:
  // Categories A, B, C, D with one item each, named after its category.
  void MakeFourCategories() {
    // Removes any category the manager started with, so that A to D get the numbers 0 to 3.
    Categories()->Clear();
    for (const char16_t* name : {u"A", u"B", u"C", u"D"}) Categories()->Add(name);
    for (int i = 0; i < 4; ++i) items.push_back(MakeItem(Categories()->Strings(i), i));
  }
  TStrings* Categories() const { return manager->Categories(); }
  // Reads through the stored pointers, so it may be used only while none of the items has been
  // freed.
  std::vector<int> CategoriesOfItems() const {
    std::vector<int> result;
    for (TdxBarItem* item : items) result.push_back(item->Category());
    return result;
  }
  std::vector<TdxBarItem*> items;
};

TEST_F(DxBarCategoryNumbersTest, MovingACategoryRenumbersTheItemsBetween) {
  MakeFourCategories();
  // Taking A out and putting it at 2 gives B, C, A, D. Item A goes to 2, B and C move down by one,
  // and D keeps 3.
  manager->MoveCategory(0, 2);
  EXPECT_EQ(CategoriesOfItems(), (std::vector<int>{2, 0, 1, 3}));
  EXPECT_EQ(Categories()->Strings(2), u"A");
  // D moves to the front, giving D, B, C, A: the items before it each go up by one.
  manager->MoveCategory(3, 0);
  EXPECT_EQ(CategoriesOfItems(), (std::vector<int>{3, 1, 2, 0}));
  EXPECT_EQ(Categories()->Strings(0), u"D");
}

TEST_F(DxBarCategoryNumbersTest, DeletingACategoryFreesItsItemsAndTheLastOneLeavesDefault) {
  MakeFourCategories();
  // Frees item B, so items[1] is dangling from here on and is not read again.
  manager->DeleteCategory(1);
  EXPECT_EQ(manager->ItemCount(), 3);
  EXPECT_EQ(items[0]->Category(), 0);
  EXPECT_EQ(items[2]->Category(), 1);
  EXPECT_EQ(items[3]->Category(), 2);

  // Runs from the highest number down, so the remaining numbers stay valid. Removing the last one
  // leaves a single new category without items.
  for (int i = 2; i >= 0; --i) manager->DeleteCategory(i);
  EXPECT_EQ(manager->ItemCount(), 0);
  ASSERT_EQ(Categories()->Count(), 1);
  EXPECT_EQ(Categories()->Strings(0), u"Default");
}

// The list's own operations keep the items with their categories as the manager's do.
TEST_F(DxBarCategoryNumbersTest, TheListsOperationsRenumberAndFreeItemsAsTheManagersDo) {
  // The same operation twice, once through the string list and once through the manager, with one
  // expected result for both.
  struct Case {
    const char* name;
    std::function<void(TStrings*)> throughList;
    std::function<void(TdxBarManager*)> throughManager;
    std::vector<String> names;
    std::vector<int> itemCategories;  // -1: the item was freed
  };
  const std::vector<Case> cases = {
      {"move down",
       [](TStrings* l) { l->Move(0, 2); },
       [](TdxBarManager* m) { m->MoveCategory(0, 2); },
       {u"B", u"C", u"A", u"D"},
       {2, 0, 1, 3}},
      {"move up",
       [](TStrings* l) { l->Move(3, 1); },
       [](TdxBarManager* m) { m->MoveCategory(3, 1); },
       {u"A", u"D", u"B", u"C"},
       {0, 2, 3, 1}},
      {"exchange",
       [](TStrings* l) { l->Exchange(0, 3); },
       [](TdxBarManager* m) { m->ExchangeCategories(0, 3); },
       {u"D", u"B", u"C", u"A"},
       {3, 1, 2, 0}},
      {"insert",
       [](TStrings* l) { l->Insert(1, u"N"); },
       [](TdxBarManager* m) { m->InsertCategory(1, u"N"); },
       {u"A", u"N", u"B", u"C", u"D"},
       {0, 2, 3, 4}},
      {"insert at the end",
       [](TStrings* l) { l->Insert(4, u"N"); },
       [](TdxBarManager* m) { m->InsertCategory(4, u"N"); },
       {u"A", u"B", u"C", u"D", u"N"},
       {0, 1, 2, 3}},
      {"delete",
       [](TStrings* l) { l->Delete(1); },
       [](TdxBarManager* m) { m->DeleteCategory(1); },
       {u"A", u"C", u"D"},
       {0, -1, 1, 2}},
      {"invalid indexes",
       [](TStrings* l) {
         // Four categories exist, so 99, -1 and 4 name none of them and 9 lies beyond the end.
         // Inserting at 4 is valid, as the case above shows, but exchanging with 4 or moving to it
         // is not. Each call must change nothing.
         l->Delete(99);
         l->Delete(-1);
         l->Insert(9, u"N");
         l->Exchange(0, 4);
         l->Move(-1, 2);
         l->Move(1, 4);
       },
       [](TdxBarManager* m) {
         m->DeleteCategory(99);
         m->DeleteCategory(-1);
         m->InsertCategory(9, u"N");
         m->ExchangeCategories(0, 4);
         m->MoveCategory(-1, 2);
         m->MoveCategory(1, 4);
       },
       {u"A", u"B", u"C", u"D"},
       {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    for (bool byList : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (byList ? " through the list" : " through the manager"));
      SetUp();  // a fresh form and manager
      // The pointers belong to the previous round's form, and MakeFourCategories appends to the
      // list, so it has to be emptied first.
      items.clear();
      MakeFourCategories();
      // Captions are collected before the operation, while every item still exists.
      std::vector<String> captions;
      for (TdxBarItem* item : items) captions.push_back(item->Caption());
      if (byList)
        c.throughList(Categories());
      else
        c.throughManager(manager);

      std::vector<String> names;
      for (int i = 0; i < Categories()->Count(); ++i) names.push_back(Categories()->Strings(i));
      EXPECT_EQ(names, c.names);
      // Items are looked up by caption: a freed item's room may be reused.
      std::vector<int> categories;
      for (const String& caption : captions) {
        // Stays -1 when no item with this caption is left, which is how a case describes a freed
        // item.
        int category = -1;
        for (int i = 0; i < manager->ItemCount(); ++i)
          if (manager->Items(i)->Caption() == caption) category = manager->Items(i)->Category();
        categories.push_back(category);
      }
      EXPECT_EQ(categories, c.itemCategories);
    }
  }
}

TEST_F(DxBarCategoryNumbersTest, DeletingTheLastCategoryThroughTheListLeavesDefault) {
  Categories()->Clear();
  Categories()->Add(u"Only");
  MakeItem(u"Item", 0);
  // Deleting through the list must free the item too, and must not leave the manager without a
  // category.
  Categories()->Delete(0);
  EXPECT_EQ(manager->ItemCount(), 0);
  ASSERT_EQ(Categories()->Count(), 1);
  EXPECT_EQ(Categories()->Strings(0), u"Default");
}

TEST_F(DxBarCategoryNumbersTest, HidingAndShowingACategoryRestoresOnlyTheItemsThatFollowedIt) {
  MakeFourCategories();
  TdxBarItem* second = MakeItem(u"Second", 0);
  TdxBarItem* own = MakeItem(u"Own", 0);
  // Given a visibility of its own before the category is hidden, so this item does not follow the
  // category in either direction.
  own->SetVisible(ivInCustomizing);

  manager->SetCategoryItemsVisible(0, ivNever);
  EXPECT_EQ(items[0]->Visible(), ivNever);
  EXPECT_EQ(second->Visible(), ivNever);
  EXPECT_EQ(own->Visible(), ivInCustomizing);
  EXPECT_EQ(items[1]->Visible(), ivAlways);

  // This ends the item's tie to the category: showing the category again must not overwrite the
  // value.
  second->SetVisible(ivInCustomizing);  // set by the program while the category is hidden
  manager->SetCategoryItemsVisible(0, ivAlways);
  EXPECT_EQ(items[0]->Visible(), ivAlways);
  EXPECT_EQ(second->Visible(), ivInCustomizing);
  EXPECT_EQ(own->Visible(), ivInCustomizing);
  EXPECT_EQ(manager->GetCategoryItemsVisible(0), ivAlways);
  // There is no category 9; asking for it answers ivAlways instead of failing.
  EXPECT_EQ(manager->GetCategoryItemsVisible(9), ivAlways);
}

TEST_F(DxBarCategoryNumbersTest, AGroupReachingItselfThroughANestedGroupIsRefusedAndNothingIsAdded) {
  auto* outer = new TdxBarGroup(form.get());
  auto* inner = new TdxBarGroup(form.get());
  for (TdxBarGroup* group : {outer, inner}) group->SetParentComponent(manager);
  // With inner inside outer, adding outer to inner would close a loop. The check has to look
  // through nested groups, since outer is not inner itself.
  outer->Add(inner);
  TdxBarItem* item = MakeItem(u"Member");
  inner->Add(item);
  try {
    inner->Add(outer);
    FAIL() << "a group holding its own container was accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"You cannot create recursive groups");
  }
  // The refusal comes before anything is stored, so inner holds just the one item.
  EXPECT_EQ(inner->Count(), 1);

  // Also shows that the groups still work after the refusal.
  outer->SetEnabled(false);  // reaches the item through the nested group
  EXPECT_FALSE(item->Enabled());
}
