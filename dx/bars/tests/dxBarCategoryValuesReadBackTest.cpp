// A category's items visibility and its own visibility written to the form file and read back,
// with an item the program set apart from its category's value.
#include <gtest/gtest.h>

#include <memory>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/tests/dxBarFormText.h"
#include "dx/bars/tests/dxBarTestSupport.h"

namespace category_values_read_back {

// Saves a form with the visibility settings of three categories to text, reads it into a second
// form and compares the two. Items are created through one helper that names them, since the names
// are what the test finds them by after reading.
class DxBarCategoryValuesReadBackTest : public DxBarTest {
 protected:
  TdxBarButton* NamedButton(const char16_t* Name, int Category) {
    auto* button = new TdxBarButton(form.get());
    button->SetName(Name);
    button->SetCategory(Category);
    return button;
  }
};

TEST_F(DxBarCategoryValuesReadBackTest, EveryItemKeepsItsVisibility) {
  form->SetName(u"CardForm");
  manager->SetName(u"Bars");
  // Index 0 already exists, so Edit and View become 1 and 2.
  manager->Categories()->Add(u"Edit");
  manager->Categories()->Add(u"View");
  NamedButton(u"Follows", 0);
  TdxBarButton* apart = NamedButton(u"Apart", 0);
  NamedButton(u"InCustomizing", 1);
  NamedButton(u"Plain", 2);
  manager->SetCategoryItemsVisible(0, ivNever);
  // This has to follow the category's change: ivAlways sets the item apart only once the
  // category's value is ivNever.
  apart->SetVisible(ivAlways);  // the program shows this one despite its category
  manager->SetCategoryItemsVisible(1, ivInCustomizing);
  manager->SetCategoryVisible(2, false);

  const String text = FormText(form.get());
  std::unique_ptr<TForm> read(ReadBarsForm(text));
  TdxBarManager* readManager = BarManagerByForm(read.get());
  ASSERT_NE(readManager, nullptr);
  auto visibleOf = [&](const char16_t* name) { return readManager->ItemByName(name)->Visible(); };
  EXPECT_EQ(visibleOf(u"Follows"), ivNever);
  EXPECT_EQ(visibleOf(u"Apart"), ivAlways) << StringToUtf8(text);
  EXPECT_EQ(visibleOf(u"InCustomizing"), ivInCustomizing);
  // Hiding category 2 itself leaves its item's own visibility at ivAlways; the two settings are
  // separate.
  EXPECT_EQ(visibleOf(u"Plain"), ivAlways);
  EXPECT_EQ(readManager->GetCategoryItemsVisible(0), ivNever);
  EXPECT_EQ(readManager->GetCategoryItemsVisible(1), ivInCustomizing);
  EXPECT_EQ(readManager->GetCategoryItemsVisible(2), ivAlways);
  EXPECT_TRUE(readManager->GetCategoryVisible(0));
  EXPECT_FALSE(readManager->GetCategoryVisible(2));
  // A second write gives the same text, so reading neither lost nor added anything that is
  // written.
  EXPECT_EQ(FormText(read.get()), text) << "written again the same";
}

}  // namespace category_values_read_back
