// Stretch and Center given to a shown image editor, one after the other in each order, place a
// wide picture where the same settings given before Show place it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/editors-ext/cxImage.h"
#include "cx/editors-ext/tests/cxShownSettingFixture.h"

namespace cx_image_fit_settings_shown {

// A 200 x 100 picture: red on the left half, blue on the right.
void PaintHalves(TcxImage* AImage) {
  TBitmap bitmap;
  bitmap.SetSize(200, 100);
  bitmap.Canvas()->Brush()->SetColor(clRed);
  bitmap.Canvas()->FillRect(RECT{0, 0, 100, 100});
  bitmap.Canvas()->Brush()->SetColor(clBlue);
  bitmap.Canvas()->FillRect(RECT{100, 0, 200, 100});
  AImage->Picture()->Assign(&bitmap);
}

struct TFitCase {
  const char* Name;
  std::function<void(TcxImage*)> Set;
  bool PictureAtTop;   // the strip just under the top border shows the picture
  bool BlankAtBottom;  // the strip just above the bottom border is left blank
};

class CxImageFitSettingsShownTest : public CxShownSettingTest {};

TEST_F(CxImageFitSettingsShownTest, FitSettingsAfterShowPaintAsBefore) {
  const auto stretch = [](TcxImage* i) { i->Properties()->SetStretch(true); };
  const auto noCenter = [](TcxImage* i) { i->Properties()->SetCenter(false); };
  const std::vector<TFitCase> cases = {
      {"stretchCentred", stretch, false, true},
      {"stretchThenTopLeft", [&](TcxImage* i) { stretch(i); noCenter(i); }, true, true},
      {"topLeftThenStretch", [&](TcxImage* i) { noCenter(i); stretch(i); }, true, true},
      {"topLeftUnstretched", noCenter, true, false},
  };
  const std::function<TcxImage*(TForm*)> make = [](TForm* AForm) {
    auto* image = Add<TcxImage>(AForm, 10, 10, 100, 100);
    PaintHalves(image);
    return image;
  };
  const RECT area{10, 10, 110, 110};  // the image, in the form's client coordinates
  for (const TFitCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<TColor> before = ShownWith<TcxImage>(make, c.Set, false, area);
    const std::vector<TColor> after = ShownWith<TcxImage>(make, c.Set, true, area);
    EXPECT_EQ(after, before);
    // Rows 6 and 78 lie inside the border and above a horizontal scroll bar; column 20 is on the
    // picture's red half in every case.
    const TColor top = after[6 * 100 + 20];
    const TColor bottom = after[78 * 100 + 20];
    EXPECT_EQ(top == clRed, c.PictureAtTop);
    EXPECT_EQ(bottom != clRed, c.BlankAtBottom);
  }
}

}  // namespace cx_image_fit_settings_shown
