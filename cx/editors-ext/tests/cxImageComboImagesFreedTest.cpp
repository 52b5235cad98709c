// The image lists of an image combo box freed while its list is dropped down: the edit and the list
// draw on without images, and the list still chooses.
#include <algorithm>

#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/tests/cxSolidImages.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"

namespace cx_image_combo_images_freed_test {

// Opens the list of a focused combo box, frees the images it is drawing, and then chooses an item
// with the keys. The same steps run once with the ordinary images and once with the large ones,
// each time on a new form. Counting red pixels before and after shows whether the images are still
// drawn.
class CxImageComboImagesFreedTest : public CxControlsTest {
 protected:
  static int RedPixels(TWinControl* AControl) {
    const std::vector<COLORREF> pixels = cxWindowPixels(AControl);
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), ColorToColorRef(clRed)));
  }
};

TEST_F(CxImageComboImagesFreedTest, ListDrawsAndChoosesWithoutTheImages) {
  for (bool large : {false, true}) {
    SCOPED_TRACE(large ? "large images" : "images");
    // Both images are red, so one count covers the rows of both items and the edit.
    auto images = SolidImages({clRed, clRed});
    TForm* form = MakeForm();
    auto* combo = PlacedEdit<TcxImageComboBox>(form);
    if (large)
      combo->Properties()->SetLargeImages(images.get());
    else
      combo->Properties()->SetImages(images.get());
    combo->Properties()->Items()->Add(u"Alpha", 1, 0);
    combo->Properties()->Items()->Add(u"Beta", 2, 1);
    combo->SetEditValue(1);
    ShowFocused(form, combo);
    Key(VK_DOWN, 4);
    ASSERT_TRUE(combo->DroppedDown());
    TcxComboBoxListBox* list = combo->ComboListBox();
    ASSERT_GT(RedPixels(list), 100) << "the list shows the images";

    images.reset();
    // Messages are handled before counting, so that the windows can repaint without the images.
    Pump();

    EXPECT_EQ(0, RedPixels(list));
    EXPECT_EQ(0, RedPixels(combo));
    // The list still stands on Alpha, the item of value 1, so one Down reaches Beta and Return
    // gives its value 2.
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(Variant(2), combo->EditValue());
    delete form;
    Forget(form);
    Pump();
  }
}

}  // namespace cx_image_combo_images_freed_test
