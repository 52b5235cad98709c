// Items keep their category through moves and deletions of categories, and a category's visibility
// reaches exactly the items that followed it.
#include <vector>

#include "dx/bars/dxBarCategories.h"
#include "dx/bars/dxBarGroup.h"
#include "dx/bars/tests/dxBarTestSupport.h"

class DxBarCategoryNumbersTest : public DxBarTest {
 protected:
  // Categories A, B, C, D with one item each, named after its category.
  void MakeFourCategories() {
    Categories()->Clear();
    for (const char16_t* name : {u"A", u"B", u"C", u"D"}) Categories()->Add(name);
    for (int i = 0; i < 4; ++i) items.push_back(MakeItem(Categories()->Strings(i), i));
  }
  TStrings* Categories() const { return manager->Categories(); }
  std::vector<int> CategoriesOfItems() const {
    std::vector<int> result;
    for (TdxBarItem* item : items) result.push_back(item->Category());
    return result;
  }
  std::vector<TdxBarItem*> items;
};

TEST_F(DxBarCategoryNumbersTest, MovingACategoryRenumbersTheItemsBetween) {
  MakeFourCategories();
  manager->MoveCategory(0, 2);
  EXPECT_EQ(CategoriesOfItems(), (std::vector<int>{2, 0, 1, 3}));
  EXPECT_EQ(Categories()->Strings(2), u"A");
  manager->MoveCategory(3, 0);
  EXPECT_EQ(CategoriesOfItems(), (std::vector<int>{3, 1, 2, 0}));
  EXPECT_EQ(Categories()->Strings(0), u"D");
}

TEST_F(DxBarCategoryNumbersTest, DeletingACategoryFreesItsItemsAndTheLastOneLeavesDefault) {
  MakeFourCategories();
  manager->DeleteCategory(1);
  EXPECT_EQ(manager->ItemCount(), 3);
  EXPECT_EQ(items[0]->Category(), 0);
  EXPECT_EQ(items[2]->Category(), 1);
  EXPECT_EQ(items[3]->Category(), 2);

  for (int i = 2; i >= 0; --i) manager->DeleteCategory(i);
  EXPECT_EQ(manager->ItemCount(), 0);
  ASSERT_EQ(Categories()->Count(), 1);
  EXPECT_EQ(Categories()->Strings(0), u"Default");
}

TEST_F(DxBarCategoryNumbersTest, HidingAndShowingACategoryRestoresOnlyTheItemsThatFollowedIt) {
  MakeFourCategories();
  TdxBarItem* second = MakeItem(u"Second", 0);
  TdxBarItem* own = MakeItem(u"Own", 0);
  own->SetVisible(ivInCustomizing);

  manager->SetCategoryItemsVisible(0, ivNever);
  EXPECT_EQ(items[0]->Visible(), ivNever);
  EXPECT_EQ(second->Visible(), ivNever);
  EXPECT_EQ(own->Visible(), ivInCustomizing);
  EXPECT_EQ(items[1]->Visible(), ivAlways);

  second->SetVisible(ivInCustomizing);  // set by the program while the category is hidden
  manager->SetCategoryItemsVisible(0, ivAlways);
  EXPECT_EQ(items[0]->Visible(), ivAlways);
  EXPECT_EQ(second->Visible(), ivInCustomizing);
  EXPECT_EQ(own->Visible(), ivInCustomizing);
  EXPECT_EQ(manager->GetCategoryItemsVisible(0), ivAlways);
  EXPECT_EQ(manager->GetCategoryItemsVisible(9), ivAlways);
}

TEST_F(DxBarCategoryNumbersTest, AGroupReachingItselfThroughANestedGroupIsRefusedAndNothingIsAdded) {
  auto* outer = new TdxBarGroup(form.get());
  auto* inner = new TdxBarGroup(form.get());
  for (TdxBarGroup* group : {outer, inner}) group->SetParentComponent(manager);
  outer->Add(inner);
  TdxBarItem* item = MakeItem(u"Member");
  inner->Add(item);
  try {
    inner->Add(outer);
    FAIL() << "a group holding its own container was accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"You cannot create recursive groups");
  }
  EXPECT_EQ(inner->Count(), 1);

  outer->SetEnabled(false);  // reaches the item through the nested group
  EXPECT_FALSE(item->Enabled());
}
