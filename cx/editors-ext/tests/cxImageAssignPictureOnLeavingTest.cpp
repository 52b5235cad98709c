// Leaving an image editor whose picture the user changed validates it: OnAssignPicture is told of
// the properties and the edit's own picture; leaving without a change tells nobody.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxImage.h"
#include "cx/editors-ext/tests/cxEditorsOnAFormFixture.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Graphic.h"

namespace cx_image_assign_picture_on_leaving_test {

class ImageAssignPictureOnLeaving : public CxEditorsOnAFormTest {};

TEST_F(ImageAssignPictureOnLeaving, APastedPictureIsAnnouncedWhenTheUserLeaves) {
  auto* image = Add<TcxImage>(10, 10, 150, 100);
  int calls = 0;
  TObject* sender = nullptr;
  TPicture* announced = nullptr;
  image->Properties()->OnAssignPicture = [&](TObject* ASender, TPicture* APicture) {
    ++calls;
    sender = ASender;
    announced = APicture;
  };
  ShowFocused(image);
  Leave();
  EXPECT_EQ(calls, 0) << "nothing changed";

  TBitmap bitmap;
  bitmap.SetSize(12, 9);
  Clipboard()->Assign(&bitmap);
  image->SetFocus();
  Pump();
  SimulateKeyPress('V', 2);
  Pump();
  ASSERT_EQ(image->Picture()->Width(), 12);
  Leave();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sender, image->Properties());
  EXPECT_EQ(announced, image->Picture());
}

}  // namespace cx_image_assign_picture_on_leaving_test
