// The content size a container asks of an image cell: the default height with no picture, the
// caption's extent when there is one, the picture's size, and a stretched picture scaled to the
// width the container allows.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxImage.h"
#include "cx/foundation/cxGraphics.h"
#include "platform/forms/Graphic.h"
#include "platform/forms/Picture.h"

namespace cx_image_cell_content_size_test {

AnsiString BitmapValue(int AWidth, int AHeight) {
  TBitmap bitmap;
  bitmap.SetSize(AWidth, AHeight);
  TPicture picture;
  picture.SetGraphic(&bitmap);
  return cxPictureToValue(&picture);
}

TEST(CxImageCellContentSize, FollowsThePictureTheCaptionAndTheWidthLimit) {
  TBitmap surface;
  surface.SetSize(10, 10);
  TcxCanvas canvas(surface.Canvas());
  const SIZE captionExtent = canvas.TextExtent(u"No photo");
  struct Case {
    const char* Name;
    bool Stretch;
    bool WithCaption;
    Variant Value;
    int WidthLimit;
    SIZE Expected;
  };
  const Case cases[] = {
      {"no picture", false, false, Null(), -1, SIZE{0, 15}},
      {"no picture, a caption", false, true, Null(), -1, captionExtent},
      {"a picture", false, true, VarFromAnsiString(BitmapValue(60, 40)), -1, SIZE{60, 40}},
      {"stretched into a narrower cell", true, false, VarFromAnsiString(BitmapValue(60, 40)), 30, SIZE{30, 20}},
      {"not stretched, the limit ignored", false, false, VarFromAnsiString(BitmapValue(60, 40)), 30,
       SIZE{60, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TcxImage owner(nullptr);
    TcxImageProperties properties(nullptr);
    properties.SetStretch(c.Stretch);
    if (c.WithCaption) properties.SetCaption(u"No photo");
    auto viewData = properties.CreateViewData(owner.Style(), true);
    TcxEditSizeProperties sizeProperties;
    sizeProperties.Width = c.WidthLimit;
    const SIZE size = viewData->GetContentSize(&canvas, c.Value, sizeProperties);
    EXPECT_EQ(size.cx, c.Expected.cx);
    EXPECT_EQ(size.cy, c.Expected.cy);
  }
}

}  // namespace cx_image_cell_content_size_test
