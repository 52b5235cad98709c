// Category operations keep every item with the category it had (or free it with its category),
// and each category's own values travel with its name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarCategories.h"
#include "dx/bars/dxBarManager.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Forms.h"

namespace {

// Runs category operations against a manager with four categories, C0 to C3, each holding one
// button, and compares where the buttons and the names end up. The fixture gives C0 visibility
// values of its own, a table entry supplies one operation with its expected result, and the
// parameterised test applies it to a fresh fixture and checks both lists. C0 is then looked up by
// name, not by index, so that its values are seen to move with it.
struct FourCategories {
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  TdxBarManager* manager = new TdxBarManager(form.get());
  // A weak reference turns empty when its button is freed, which is how ItemCategories can report
  // a deleted category's item as -1 instead of reading a dead pointer.
  std::vector<TWeakComponent<TdxBarButton>> item;

  FourCategories() {
    // Starting from an empty list makes the indexes the loop passes to SetCategory match the
    // names: button i goes to Ci.
    manager->Categories()->Clear();
    for (int i = 0; i < 4; ++i) {
      manager->Categories()->Add(S("C") + String(1, Char(u'0' + i)));
      auto* button = new TdxBarButton(form.get());
      button->SetCategory(i);
      item.emplace_back(button);
    }
    // Category 0's own values, to follow its name.
    manager->SetCategoryVisible(0, false);
    // Both values differ from those the other three categories keep, visible and ivAlways, so a
    // value left behind at the old index shows up on the wrong name.
    manager->SetCategoryItemsVisible(0, ivInCustomizing);
  }
  std::vector<int> ItemCategories() const {
    std::vector<int> result;
    for (const auto& i : item) result.push_back(i ? i->Category() : -1);
    return result;
  }
  std::vector<String> Names() const {
    std::vector<String> result;
    for (int i = 0; i < manager->Categories()->Count(); ++i)
      result.push_back(manager->Categories()->Strings(i));
    return result;
  }
  int IndexOf(const char* name) const { return manager->Categories()->IndexOf(S(name)); }
};

struct CategoryOperation {
  const char* name;
  std::function<void(TdxBarManager*)> run;
  // The position is the button's first category and the value its category afterwards. Moving 0 to
  // 2 gives {2, 0, 1, 3}: C0's button is now in 2, C1's and C2's slid down by one, and C3's
  // stayed.
  std::vector<int> itemCategories;  // -1: the item was freed
  std::vector<const char*> names;
};

class CategoryRenumbering : public testing::TestWithParam<CategoryOperation> {};

TEST_P(CategoryRenumbering, KeepsItemsWithTheirCategory) {
  const CategoryOperation& op = GetParam();
  FourCategories t;
  op.run(t.manager);

  EXPECT_EQ(t.ItemCategories(), op.itemCategories);
  std::vector<String> names;
  for (const char* n : op.names) names.push_back(S(n));
  EXPECT_EQ(t.Names(), names);

  const int c0 = t.IndexOf("C0");
  // When C0 itself was deleted the lookup gives a negative index and its values went with it, so
  // there is nothing left to compare.
  if (c0 >= 0) {
    EXPECT_FALSE(t.manager->GetCategoryVisible(c0));
    EXPECT_EQ(t.manager->GetCategoryItemsVisible(c0), ivInCustomizing);
    for (int i = 0; i < t.manager->Categories()->Count(); ++i) {
      if (i == c0) continue;
      EXPECT_TRUE(t.manager->GetCategoryVisible(i)) << i;
      EXPECT_EQ(t.manager->GetCategoryItemsVisible(i), ivAlways) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, CategoryRenumbering,
    testing::Values(CategoryOperation{"MoveFirstToThird",
                                      [](TdxBarManager* m) { m->MoveCategory(0, 2); },
                                      {2, 0, 1, 3},
                                      {"C1", "C2", "C0", "C3"}},
                    CategoryOperation{"MoveLastToSecond",
                                      [](TdxBarManager* m) { m->MoveCategory(3, 1); },
                                      {0, 2, 3, 1},
                                      {"C0", "C3", "C1", "C2"}},
                    CategoryOperation{"MoveThroughTheList",
                                      [](TdxBarManager* m) { m->Categories()->Move(0, 3); },
                                      {3, 0, 1, 2},
                                      {"C1", "C2", "C3", "C0"}},
                    CategoryOperation{"Exchange",
                                      [](TdxBarManager* m) { m->ExchangeCategories(0, 3); },
                                      {3, 1, 2, 0},
                                      {"C3", "C1", "C2", "C0"}},
                    CategoryOperation{"InsertInside",
                                      [](TdxBarManager* m) { m->InsertCategory(1, S("New")); },
                                      {0, 2, 3, 4},
                                      {"C0", "New", "C1", "C2", "C3"}},
                    CategoryOperation{"InsertAtTheEnd",
                                      [](TdxBarManager* m) { m->InsertCategory(4, S("New")); },
                                      {0, 1, 2, 3},
                                      {"C0", "C1", "C2", "C3", "New"}},
                    CategoryOperation{"DeleteInside",
                                      [](TdxBarManager* m) { m->DeleteCategory(1); },
                                      {0, -1, 1, 2},
                                      {"C0", "C2", "C3"}},
                    CategoryOperation{"DeleteFirst",
                                      [](TdxBarManager* m) { m->DeleteCategory(0); },
                                      {-1, 0, 1, 2},
                                      {"C1", "C2", "C3"}},
                    CategoryOperation{"InvalidIndexesIgnored",
                                      [](TdxBarManager* m) {
                                        // With four categories the valid indexes are 0 to 3, so 4
                                        // is just past the end. InsertCategory accepts 4 as the
                                        // place to append, but moving to it or deleting it changes
                                        // nothing, as with negative indexes.
                                        m->MoveCategory(0, 4);
                                        m->MoveCategory(-1, 2);
                                        m->ExchangeCategories(1, 7);
                                        m->DeleteCategory(4);
                                        m->DeleteCategory(-1);
                                      },
                                      {0, 1, 2, 3},
                                      {"C0", "C1", "C2", "C3"}}),
    [](const testing::TestParamInfo<CategoryOperation>& info) { return info.param.name; });

}  // namespace
