// The customizing form of a running program lists only the categories that are visible and, under
// each, the commands that may show while customizing; a category picked below a hidden one lists
// its own commands.
#include <gtest/gtest.h>

#include <vector>

#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/tests/dxBarCustomizingTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

// Fixture with one hidden category between visible ones and items of each visibility. This makes a
// position in the category list differ from the category's own index, so that mixing up the two
// shows in the commands listed.
class DxBarCustomizingHiddenCategoriesTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    // The default category already has index 0, so these become 1, 2 and 3, the numbers used for
    // the items below.
    for (const char16_t* name : {u"Edit", u"Secret", u"Tools"}) manager->Categories()->Add(name);
    NewItem(u"New", 0, ivAlways);
    NewItem(u"Gone", 1, ivNever);
    NewItem(u"Cut", 1, ivInCustomizing);
    NewItem(u"Paste", 1, ivAlways);
    NewItem(u"Key", 2, ivAlways);
    NewItem(u"Sort", 3, ivAlways);
    manager->SetCategoryVisible(2, false);
  }
  void TearDown() override {
    manager->SetCustomizing(false);
    Pump();
    DxBarUiTest::TearDown();
  }
  void NewItem(const String& Caption, int Category, TdxBarItemVisible Visible) {
    auto* button = new TdxBarButton(form);
    button->SetCaption(Caption);
    button->SetCategory(Category);
    button->SetVisible(Visible);
  }
  // Reads the open form, so customizing must be set before this or SelectCategory is called.
  std::vector<String> ListedCategories() const {
    std::vector<String> names;
    for (int i = 0; i < customizing->LCategories->Count(); ++i) names.push_back(customizing->LCategories->Items()->Strings(i));
    return names;
  }
  // Index is the position in the visible list, not the category's index: position 2 is "Tools",
  // which is category 3.
  void SelectCategory(int Index) { ClickAt(CategoryOnScreen(customizing, Index)); }

  TdxBarCustomizingForm* customizing = nullptr;
};

TEST_F(DxBarCustomizingHiddenCategoriesTest, OnlyVisibleCategoriesAndTheirCustomizableCommandsAreListed) {
  EXPECT_FALSE(manager->GetCategoryVisible(2));
  EXPECT_TRUE(manager->GetCategoryVisible(3)) << "a category never set is visible";
  EXPECT_FALSE(manager->GetCategoryVisible(4)) << "out of range";
  EXPECT_FALSE(manager->GetCategoryVisible(-1));

  manager->SetCustomizing(true);
  Pump();
  customizing = GetCustomizingForm();
  ASSERT_NE(customizing, nullptr);
  customizing->PageControl->SetActivePage(customizing->TabSheet2);
  Pump();
  EXPECT_EQ(ListedCategories(), (std::vector<String>{u"Default", u"Edit", u"Tools"}));
  EXPECT_EQ(customizing->LCategories->ItemIndex(), 0);
  EXPECT_EQ(ListedCommands(customizing), std::vector<String>{u"New"});
  SelectCategory(1);
  EXPECT_EQ(ListedCommands(customizing), (std::vector<String>{u"Cut", u"Paste"})) << "the never visible item is left out";
  // Taking position 2 for a category index would list "Key" from the hidden "Secret"; the right
  // answer is "Sort" from category 3.
  SelectCategory(2);
  EXPECT_EQ(ListedCommands(customizing), std::vector<String>{u"Sort"}) << "the category after the hidden one";
}

}  // namespace
