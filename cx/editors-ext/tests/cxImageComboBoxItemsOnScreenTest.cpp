// The image combo box's items as a user sees and picks them: the first of two items of one value
// is the one shown, a value no item has shows the defaults, each row of the drop-down shows its
// image, a click on a row picks it, and a click elsewhere closes the list without taking it.
#include <algorithm>
#include <memory>
#include <vector>

#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/tests/cxSolidImages.h"
#include "cx/editors/cxEditPopupWindow.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/Input.h"

namespace cx_image_combo_box_items_on_screen_test {

// Images of one solid colour each let the tests tell by counting screen pixels which image the
// combo or its drop-down shows. SetUp fills combo_ with three items, two of them sharing the value
// 1, and gives it defaults for unmatched values; other_ stays empty for the test of new items. The
// tests set a value or open the list, then check the pixels, the text and the edit value. The
// constants put red in the lowest byte, as TColor does.
constexpr TColor kRed = static_cast<TColor>(0x0000E0);
constexpr TColor kGreen = static_cast<TColor>(0x00C000);
constexpr TColor kBlue = static_cast<TColor>(0xE00000);

class CxImageComboBoxItemsOnScreenTest : public CxShownFormTest {
 protected:
  void SetUp() override {
    CxShownFormTest::SetUp();
    images_ = SolidImages({kRed, kGreen, kBlue}, 12);
    combo_ = Add<TcxImageComboBox>(form_, 10, 10, 180, 22);
    other_ = Add<TcxImageComboBox>(form_, 10, 200, 180, 22);
    TcxCustomImageComboBoxProperties* p = combo_->ActiveProperties();
    // The fixture owns the image list; the properties are handed a plain pointer to it.
    p->SetImages(images_.get());
    p->Items()->Add(u"One", 1, 0);
    // Shares the value 1 with the item before it, so its green image must never appear in the
    // closed edit for that value.
    p->Items()->Add(u"Uno", 1, 1);
    p->Items()->Add(u"Two", 2, 2);
    // The default image is the same blue one that "Two" uses, so only the text tells an unmatched
    // value from the value 2.
    p->SetDefaultImageIndex(2);
    p->SetDefaultDescription(u"unknown");
    Pump();
  }
  static int Count(const std::vector<TColor>& APixels, TColor AColor) {
    return static_cast<int>(std::count(APixels.begin(), APixels.end(), ColorToRGB(AColor)));
  }
  std::vector<TColor> EditPixels() { return ScreenPixels(combo_, RECT{0, 0, combo_->Width(), combo_->Height()}); }
  TWinControl* Popup() { return combo_->PopupWindow(); }
  std::vector<TColor> PopupPixels() { return ScreenPixels(Popup(), RECT{0, 0, Popup()->Width(), Popup()->Height()}); }
  // The client point of the popup's first pixel of AColor (-1, -1 when none).
  POINT FindInPopup(TColor AColor) {
    const std::vector<TColor> pixels = PopupPixels();
    const int w = Popup()->Width();
    // Pixels come row by row, so index i is column i % w of row i / w: with a width of 100, index
    // 305 is column 5, row 3. The added 2 moves the point a little into the image, away from its
    // corner.
    for (size_t i = 0; i < pixels.size(); ++i)
      if (pixels[i] == ColorToRGB(AColor)) return POINT{static_cast<int>(i % w) + 2, static_cast<int>(i / w) + 2};
    return POINT{-1, -1};
  }

  std::unique_ptr<TCustomImageList> images_;
  TcxImageComboBox* combo_ = nullptr;
  TcxImageComboBox* other_ = nullptr;
};

TEST_F(CxImageComboBoxItemsOnScreenTest, TheFirstItemOfAValueOrTheDefaultsAreShown) {
  struct Shown {
    Variant value;
    const char* text;
    TColor image;
  };
  // No item has the value 9 or Null, so both fall back to the default text and image.
  for (const Shown& s : {Shown{1, "One", kRed}, Shown{2, "Two", kBlue}, Shown{9, "unknown", kBlue},
                         Shown{Null(), "unknown", kBlue}}) {
    SCOPED_TRACE(s.text);
    combo_->SetEditValue(s.value);
    Pump();
    EXPECT_EQ(StringToUtf8(combo_->Text()), s.text);
    const std::vector<TColor> pixels = EditPixels();
    EXPECT_GE(Count(pixels, s.image), 100) << "the image is drawn whole";
    // Absence of the other colours matters as much as presence of the right one: for the value 1,
    // any green would mean the second item was chosen.
    for (TColor other : {kRed, kGreen, kBlue}) {
      if (other != s.image) {
        EXPECT_EQ(Count(pixels, other), 0);
      }
    }
  }
  // An image index beyond the list draws nothing.
  combo_->ActiveProperties()->Items()->Item(2)->SetImageIndex(7);
  combo_->SetEditValue(2);
  Pump();
  const std::vector<TColor> pixels = EditPixels();
  // No blue either, so a missing image is not replaced by the default one; that serves only values
  // without an item.
  for (TColor color : {kRed, kGreen, kBlue}) EXPECT_EQ(Count(pixels, color), 0);
}

TEST_F(CxImageComboBoxItemsOnScreenTest, TheListShowsEachRowsImageAndAClickOnARowPicksIt) {
  combo_->SetEditValue(1);
  combo_->SetFocus();
  Pump();
  Key(VK_DOWN, 4);  // Alt+Down
  ASSERT_TRUE(combo_->DroppedDown());
  const std::vector<TColor> pixels = PopupPixels();
  for (TColor color : {kRed, kGreen, kBlue}) EXPECT_GE(Count(pixels, color), 100);
  // Only the row of "Two" is blue in the list, so its colour locates it without assuming a row
  // height.
  const POINT two = FindInPopup(kBlue);
  ASSERT_GE(two.x, 0);
  // Thirty pixels to the right lies beside the image, so the row must react outside its picture
  // too.
  MoveTo(Popup(), two.x + 30, two.y);
  Click(Popup(), two.x + 30, two.y);
  EXPECT_FALSE(combo_->DroppedDown());
  EXPECT_EQ(StringToUtf8(combo_->Text()), "Two");
  // Tab leaves the editor, after which the edit value must be the picked item's 2.
  Key(VK_TAB);
  EXPECT_EQ(combo_->EditValue(), Variant(2));
}

TEST_F(CxImageComboBoxItemsOnScreenTest, AClickElsewhereClosesTheListWithoutTakingTheHighlightedRow) {
  combo_->SetEditValue(1);
  combo_->SetFocus();
  Pump();
  Key(VK_DOWN, 4);
  ASSERT_TRUE(combo_->DroppedDown());
  const POINT two = FindInPopup(kBlue);
  ASSERT_GE(two.x, 0);
  // Moving onto the row without pressing only highlights it; the click that follows lands on the
  // bare form.
  MoveTo(Popup(), two.x + 30, two.y);
  Click(form_, 300, 150);
  EXPECT_FALSE(combo_->DroppedDown());
  EXPECT_EQ(StringToUtf8(combo_->Text()), "One");
  EXPECT_EQ(combo_->EditValue(), Variant(1));
}

TEST_F(CxImageComboBoxItemsOnScreenTest, NewItemsTakeTheirOwnIndexAsImageWhileTheListHasEnoughImages) {
  TcxCustomImageComboBoxProperties* p = other_->ActiveProperties();
  p->SetImages(images_.get());
  std::vector<int> indexes;
  // The list has three images, so items 0 to 2 take their own index and the fourth and fifth get
  // -1.
  for (int i = 0; i < 5; ++i) indexes.push_back(p->Items()->Add()->ImageIndex());
  EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, -1, -1}));
}

TEST_F(CxImageComboBoxItemsOnScreenTest, DescriptionsTurnedOffWhileFocusedKeepTheFocusAndTheChosenItem) {
  combo_->SetEditValue(1);
  int exits = 0;
  combo_->OnExit = [&](TObject*) { ++exits; };
  combo_->SetFocus();
  Pump();
  // Two steps down from "One" pass "Uno" and reach "Two", which is chosen in the editor but not
  // yet confirmed by leaving it.
  Key(VK_DOWN);
  Key(VK_DOWN);
  ASSERT_EQ(StringToUtf8(combo_->Text()), "Two");
  combo_->ActiveProperties()->SetShowDescriptions(false);
  Pump();
  EXPECT_TRUE(combo_->Focused());
  EXPECT_EQ(exits, 0) << "the focus never left the editor";
  std::vector<TColor> pixels = EditPixels();
  EXPECT_GE(Count(pixels, kBlue), 100) << "the chosen item's image";
  Key(VK_TAB);
  // The counter stood at 0 through the switch, so this one exit is the Tab's, and the choice made
  // before the switch is still taken.
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(combo_->EditValue(), Variant(2));
}

}  // namespace cx_image_combo_box_items_on_screen_test
