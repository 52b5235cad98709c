// The image combo box: which item a value stands for, what values without an item show, the items'
// images, and the edit on a form choosing an item from its list, checked on the value and pixels.
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/tests/cxSolidImages.h"

#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Colors.h"
#include "platform/gdi/Font.h"
#include "platform/win/Metrics.h"
#include "platform/win/Input.h"

namespace {

// Checks the value lookup on bare properties objects first, then the edit and its drop-down list
// on real forms. The form fixtures show and focus an edit, and the tests then send keys, pump
// messages and read single screen pixels. The list fixture builds on the edit's fixture and its
// red and green images, but its edits start without items or images, which the tests add after
// Show. List pixel positions are worked out from the image sizes, the margins and the 5 x 10
// glyphs.
class RequiredField : public TcxCustomEditDefaultValuesProvider {
 public:
  RequiredField() : TcxCustomEditDefaultValuesProvider(nullptr) {}
  bool DefaultRequired() override { return true; }
};

TEST(CxImageComboBoxItems, AValueShowsItsFirstItemOrTheDefaults) {
  TcxImageComboBoxProperties properties(nullptr);
  properties.SetDefaultDescription(u"не указан");
  // No image list is set here, and index 9 still comes back from GetItemInfo as it was given.
  properties.SetDefaultImageIndex(9);
  TcxImageComboBoxItems* items = properties.Items();
  items->Add(u"мужской", 1, 0);
  items->Add(u"женский", 2, 1);
  items->Add(u"тоже два", 2, 2);
  EXPECT_EQ(properties.LookupItems()->Count(), 3) << "the list works on the descriptions";
  struct Case {
    Variant value;
    int image;
    const char* text;
  };
  const Case cases[] = {
      {Variant(1), 0, "мужской"},
      {Variant(2), 1, "женский"},  // two items of one value: the first wins
      {Variant(7), 9, "не указан"},
      {Null(), 9, "не указан"},
  };
  for (const Case& c : cases) {
    const TcxImageComboBoxItemInfo info = properties.GetItemInfo(c.value);
    EXPECT_EQ(info.ImageIndex, c.image) << c.text;
    EXPECT_EQ(StringToUtf8(info.Text), c.text);
    EXPECT_EQ(StringToUtf8(properties.GetDisplayText(c.value)), c.text);
  }
  EXPECT_TRUE(properties.GetSupportedOperations().Contains(esoIncSearch));
  properties.SetShowDescriptions(false);
  EXPECT_EQ(StringToUtf8(properties.GetItemInfo(Variant(1)).Text), "") << "only the image shows";
  EXPECT_EQ(properties.GetItemInfo(Variant(1)).ImageIndex, 0);
  EXPECT_FALSE(properties.GetSupportedOperations().Contains(esoIncSearch)) << "no search without texts";

  Variant null = Null(), one = 1;
  EXPECT_TRUE(properties.IsEditValueValid(null, false));
  // The same Null is checked before and after this call, so the provider alone makes the
  // difference.
  properties.SetDefaultValuesProvider(std::make_shared<RequiredField>());
  EXPECT_FALSE(properties.IsEditValueValid(null, false)) << "Null on a required field";
  EXPECT_TRUE(properties.IsEditValueValid(one, false));
}

TEST(CxImageComboBoxItems, NewItemsTakeTheirOwnImageWhileTheImagesLast) {
  auto images = SolidImages({clRed, clGreen, clBlue, clYellow, clAqua});
  TcxImageComboBoxProperties properties(nullptr);
  properties.SetImages(images.get());
  // The images are set before the items are added. With five images and seven items, items 0 to 4
  // get indexes 0 to 4, and items 5 and 6 get -1.
  for (int i = 0; i < 7; ++i) properties.Items()->Add();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(properties.Items()->Item(i)->ImageIndex(), i < 5 ? i : -1) << i;
  // The properties do not own the list, so they have to drop their pointer when its owner frees
  // it.
  images.reset();
  EXPECT_EQ(properties.Images(), nullptr) << "a freed list is dropped";
}

class CxImageComboBoxTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    images_ = SolidImages({clRed, clGreen});
  }
  TcxImageComboBox* MakeEdit() {
    TForm* form = MakeForm(100, 100, 400, 300);
    auto* edit = Add<TcxImageComboBox>(form, 10, 10, 150, 21);
    edit->Properties()->SetImages(images_.get());
    edit->Properties()->Items()->Add(u"мужской", 1, 0);
    edit->Properties()->Items()->Add(u"женский", 2, 1);
    form->Show();
    Pump();
    // Key presses go to the focused control, so the edit is left focused for the tests that send
    // them.
    edit->SetFocus();
    Pump();
    return edit;
  }
  // The colour in the middle of the image's column.
  static COLORREF ImagePixel(TcxImageComboBox* AEdit) { return ColorToRGB(ScreenPixel(AEdit, 2 + 10, 10)); }

  std::unique_ptr<TCustomImageList> images_;
};

TEST_F(CxImageComboBoxTest, AValueSetWhileAnotherControlHasTheFocusShowsItsItem) {
  TcxImageComboBox* edit = MakeEdit();
  auto* other = Add<TcxImageComboBox>(static_cast<TWinControl*>(edit->Parent()), 10, 50, 150, 21);
  // Moving the focus away first makes the value change reach an edit that is shown but not being
  // edited.
  other->SetFocus();
  Pump();
  edit->SetEditValue(2);
  Pump();
  EXPECT_EQ(StringToUtf8(edit->Text()), "женский");
  EXPECT_EQ(edit->ItemIndex(), 1);
  EXPECT_EQ(ImagePixel(edit), ColorToRGB(clGreen));
}

TEST_F(CxImageComboBoxTest, TheListChoosesAnItemAndTheEditShowsItsImageAndText) {
  TcxImageComboBox* edit = MakeEdit();
  edit->SetEditValue(2);
  Pump();
  EXPECT_EQ(StringToUtf8(edit->Text()), "женский");
  EXPECT_EQ(edit->ItemIndex(), 1);
  EXPECT_EQ(ImagePixel(edit), ColorToRGB(clGreen));
  Key(VK_F4);
  ASSERT_TRUE(edit->DroppedDown());
  // The list opens on item 1, the item of value 2. Up moves to item 0 and Return accepts it, which
  // gives value 1.
  Key(VK_UP);
  Key(VK_RETURN);
  Pump();
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(VarToStr(edit->EditValue()), u"1") << "the chosen item's value";
  EXPECT_EQ(StringToUtf8(edit->Text()), "мужской");
  EXPECT_EQ(ImagePixel(edit), ColorToRGB(clRed));
  KeepCheckedScreen("image-combo");

  // A value no item has: the default image (none) and the default text.
  edit->Properties()->SetDefaultDescription(u"?");
  edit->SetEditValue(5);
  Pump();
  EXPECT_EQ(StringToUtf8(edit->Text()), "?");
  EXPECT_EQ(edit->ItemIndex(), -1);
  // No default image index was set, so the image column shows only the edit's own background.
  EXPECT_EQ(ImagePixel(edit), ColorToRGB(edit->Style()->Color()));
}

// The drop-down list in the fixed-metrics font (glyphs 5 x 10, inked as boxes): rows of images
// and descriptions, checked on the list's own pixels.
class CxImageComboBoxListTest : public CxImageComboBoxTest {
 protected:
  TcxImageComboBox* MakeListEdit(int AWidth) {
    TForm* form = MakeForm(100, 100, 500, 400);
    auto* edit = Add<TcxImageComboBox>(form, 10, 10, AWidth, 21);
    edit->Font()->SetName(kFixedTestFontName);
    edit->Font()->SetHeight(-10);
    form->Show();
    Pump();
    edit->SetFocus();
    Pump();
    return edit;
  }
  // F4 goes to whichever control has the focus, so AEdit must have it. A failed check does not
  // stop the test here, because ASSERT cannot be used in a function that returns a value. Callers
  // ask for the list again at each opening.
  static TcxComboBoxListBox* DropDown(TcxImageComboBox* AEdit) {
    Key(VK_F4);
    EXPECT_TRUE(AEdit->DroppedDown());
    return AEdit->ComboListBox();
  }
  static void CloseUp() { Key(VK_ESCAPE); }
  static int RowHeight(TcxComboBoxListBox* AList, int ARow) {
    const RECT r = AList->ItemRect(ARow);
    return r.bottom - r.top;
  }
  static COLORREF ListPixel(TcxComboBoxListBox* AList, int X, int Y) { return ColorToRGB(ScreenPixel(AList, X, Y)); }
};

TEST_F(CxImageComboBoxListTest, RowsShowTheLargeImagesBesideTheDescriptionsOnEitherSide) {
  TcxImageComboBox* edit = MakeListEdit(150);
  auto large = SolidImages({clBlue, clYellow}, 24);
  edit->Properties()->SetImages(images_.get());
  // With both lists set, the large one wins in the drop-down: rows are 26 pixels high instead of
  // 18, and the first image is blue instead of red.
  edit->Properties()->SetLargeImages(large.get());
  TcxImageComboBoxItems* items = edit->Properties()->Items();
  items->Add(u"aa", 1, 0);
  items->Add(u"bb", 2, 1);
  items->Add(u"cc", 3, 7);  // beyond the images: no image
  TcxComboBoxListBox* list = DropDown(edit);
  ASSERT_NE(list, nullptr);
  const COLORREF ink = ColorToRGB(clWindowText), paper = ColorToRGB(clWindow);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(RowHeight(list, row), 26) << "the large image and 2 pixels";
  // Row middles 13, 39, 65; the image 1 pixel in, the text from the image column's end (28).
  EXPECT_EQ(ListPixel(list, 1 + 12, 13), ColorToRGB(clBlue));
  EXPECT_EQ(ListPixel(list, 1 + 12, 39), ColorToRGB(clYellow));
  EXPECT_EQ(ListPixel(list, 1 + 12, 65), paper) << "an image index beyond the list draws nothing";
  EXPECT_EQ(ListPixel(list, 28 + 2, 13), ink);
  // A 10 pixel line centred in a 26 pixel row starts at (26 - 10) / 2 = 8, so y 7 is just above
  // the letters.
  EXPECT_EQ(ListPixel(list, 28 + 2, 8 - 1), paper) << "one line, vertically centred";
  KeepCheckedScreen("left");
  CloseUp();

  // The list follows the properties as they are at each drop-down.
  edit->Properties()->SetImageAlign(iaRight);
  edit->Properties()->SetLargeImages(nullptr);
  list = DropDown(edit);
  const int width = list->ClientWidth();
  for (int row = 0; row < 3; ++row) EXPECT_EQ(RowHeight(list, row), 18) << "the small image and 2 pixels";
  // The image column is the image and 4 pixels, here 16 + 4 = 20, at the right edge. The image
  // starts 1 pixel into it, and 8 more reach its middle. The first row's middle is 18 / 2 = 9.
  EXPECT_EQ(ListPixel(list, width - 20 + 1 + 8, 9), ColorToRGB(clRed));
  EXPECT_EQ(ListPixel(list, width - 20 + 1 + 8, 18 + 9), ColorToRGB(clGreen));
  EXPECT_EQ(ListPixel(list, 2 + 2, 9), ink) << "the text 2 pixels in from the left";
  KeepCheckedScreen("right");
  CloseUp();
}

TEST_F(CxImageComboBoxListTest, SingleLinesWidenTheListToTheWidestRow) {
  TcxImageComboBox* edit = MakeListEdit(80);
  edit->Properties()->SetImages(images_.get());
  edit->Properties()->Items()->Add(String(30, u'w'), 1, 0);
  edit->Properties()->Items()->Add(u"x", 2, 1);
  TcxComboBoxListBox* list = DropDown(edit);
  // That is 16 + 8 + 150 = 174 pixels, well over the edit's 80, so the description sets the width
  // and not the edit.
  EXPECT_EQ(list->Width(), 16 + 8 + 30 * 5) << "image, 8 pixels and the description";
  // The text starts at 20 and its 30 letters end at 170, so x 168 falls inside the last one.
  EXPECT_EQ(ListPixel(list, 20 + 30 * 5 - 2, 9), ColorToRGB(clWindowText)) << "the last letter shows";
  CloseUp();
  // Two items with one visible row need a scroll bar. The list grows by the bar's width, so the
  // long description keeps its room.
  edit->Properties()->SetDropDownRows(1);
  list = DropDown(edit);
  EXPECT_EQ(list->Width(), 16 + 8 + 30 * 5 + GetSystemMetrics(SM_CXVSCROLL)) << "and the scroll bar";
  CloseUp();
}

// A description that just fits the edit's width takes one line, and two once a scroll bar
// narrows the list; a long one takes several lines whatever the width.
TEST_F(CxImageComboBoxListTest, WrappedDescriptionsAreMeasuredInTheWidthTheListWillHave) {
  TcxImageComboBox* edit = MakeListEdit(150);
  edit->Properties()->SetMultiLineText(true);
  TcxImageComboBoxItems* items = edit->Properties()->Items();
  items->Add(u"a", 0, -1);
  TcxComboBoxListBox* list = DropDown(edit);
  // This first opening, with a single short item, only measures the room for text: the client
  // width less 2 pixels. The real descriptions are then built to fit that room.
  int textWidth = list->ClientWidth() - 2;
  const RECT owner = edit->PopupWindow()->OwnerBounds();
  EXPECT_EQ(edit->PopupWindow()->Width(), owner.right - owner.left) << "the popup takes the edit's width";
  CloseUp();
  // 4 pixels to spare after the last letter that fits: a row measured any wider than it is drawn
  // would take one more letter on its line.
  edit->SetWidth(edit->Width() + (4 - textWidth % 5));
  textWidth += 4 - textWidth % 5;
  const int letters = textWidth / 5;
  // Keeps the repeat counts below positive and leaves room for a whole eight-letter word on a
  // line.
  ASSERT_GT(letters, 8);
  // The letters, the space and the last word make exactly the number that fits: with 29 letters,
  // 23 + 1 + 5.
  items->Item(0)->SetDescription(String(letters - 6, u'f') + u" fffff");
  String words = String(8, u'l');
  for (int i = 1; i < 9; ++i) words += u" " + String(8, u'l');
  items->Add(words, 1, -1);
  items->Add(u"s", 2, -1);
  // One letter more than fits, 24 + 1 + 5 = 30 against 29, so this row wraps with or without a
  // scroll bar.
  items->Add(String(letters - 5, u'o') + u" ooooo", 3, -1);
  const COLORREF ink = ColorToRGB(clWindowText), paper = ColorToRGB(clWindow);
  struct Case {
    int dropDownRows;
    int fittingLines;
  };
  // Eight rows hold all four items without a scroll bar, so item 0 keeps to one line. Two rows
  // need the bar, and the narrower list wraps it into two.
  for (const Case c : {Case{8, 1}, Case{2, 2}}) {
    edit->Properties()->SetDropDownRows(c.dropDownRows);
    list = DropDown(edit);
    // Each line takes 10 pixels and the row adds 2, which gives 12 for one line and 22 for two.
    EXPECT_EQ(RowHeight(list, 0), c.fittingLines * 10 + 2) << c.dropDownRows;
    EXPECT_GE(RowHeight(list, 1), 3 * 10 + 2) << "nine words of 40 pixels";
    EXPECT_EQ(RowHeight(list, 2), 12);
    EXPECT_EQ(RowHeight(list, 3), 22) << "one letter too many for the list's width";
    const int rowsShown = std::min(4, c.dropDownRows);
    int sum = 0;
    for (int row = 0; row < rowsShown; ++row) sum += RowHeight(list, row);
    EXPECT_EQ(list->Height(), sum) << "the list is as high as its shown rows";
    // The last word ends the first line, or starts the second.
    const int lastWordX = 2 + (letters - 5) * 5 + 2;
    EXPECT_EQ(ListPixel(list, lastWordX, 5), c.fittingLines == 1 ? ink : paper);
    if (c.fittingLines == 2) {
      // The wrapped word starts at the left edge of the second line, whose middle is 10 pixels
      // below that of the first.
      EXPECT_EQ(ListPixel(list, 2 + 2, 10 + 5), ink);
    }
    KeepCheckedScreen("rows-" + std::to_string(c.dropDownRows));
    CloseUp();
  }
}

}  // namespace
