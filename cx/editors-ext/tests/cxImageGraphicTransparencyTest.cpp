// The image's graphic transparency: the edit's graphic follows the setting whether it is given
// while shown, before a value is loaded or before a picture is assigned; a transparent bitmap lets
// the edit's background through its transparent colour; a grid cell's picture follows it too.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxImage.h"
#include "cx/editors-ext/tests/cxEditorsOnAFormFixture.h"
#include "platform/forms/Graphic.h"
#include "platform/forms/Picture.h"

namespace cx_image_graphic_transparency_test {

// Left half red (the bottom-left pixel, so the bitmap's transparent colour), right half lime.
AnsiString RedAndLimeValue(int AWidth, int AHeight) {
  TBitmap bitmap;
  bitmap.SetSize(AWidth, AHeight);
  bitmap.Canvas()->Brush()->SetColor(clRed);
  bitmap.Canvas()->FillRect(RECT{0, 0, AWidth / 2, AHeight});
  bitmap.Canvas()->Brush()->SetColor(clLime);
  bitmap.Canvas()->FillRect(RECT{AWidth / 2, 0, AWidth, AHeight});
  TPicture picture;
  picture.SetGraphic(&bitmap);
  return cxPictureToValue(&picture);
}

AnsiString SolidValue(int AWidth, int AHeight, TColor AColor) {
  TBitmap bitmap;
  bitmap.SetSize(AWidth, AHeight);
  bitmap.Canvas()->Brush()->SetColor(AColor);
  bitmap.Canvas()->FillRect(RECT{0, 0, AWidth, AHeight});
  TPicture picture;
  picture.SetGraphic(&bitmap);
  return cxPictureToValue(&picture);
}

class ImageGraphicTransparency : public CxEditorsOnAFormTest {
 protected:
  TcxImage* ShownImage() {
    auto* image = Add<TcxImage>(10, 10, 104, 104);
    image->Style()->SetColor(clYellow);
    form_->Show();
    Pump();
    return image;
  }
  static bool Transparent(TcxImage* AImage) { return AImage->Picture()->Graphic()->Transparent(); }
};

TEST_F(ImageGraphicTransparency, TheGraphicFollowsTheSettingGivenWhileShown) {
  TcxImage* image = ShownImage();
  image->SetEditValue(VarFromAnsiString(RedAndLimeValue(100, 100)));
  image->Properties()->SetGraphicTransparency(gtTransparent);
  EXPECT_TRUE(Transparent(image));
  image->Properties()->SetGraphicTransparency(gtOpaque);
  EXPECT_FALSE(Transparent(image));

  image->Properties()->SetGraphicTransparency(gtTransparent);
  image->SetEditValue(VarFromAnsiString(RedAndLimeValue(60, 60)));
  EXPECT_TRUE(Transparent(image)) << "a loaded value";
  TBitmap assigned;
  assigned.SetSize(8, 8);
  image->Picture()->SetGraphic(&assigned);
  EXPECT_TRUE(Transparent(image)) << "an assigned picture";
}

TEST_F(ImageGraphicTransparency, TheBackgroundShowsThroughTheTransparentColour) {
  TcxImage* image = ShownImage();
  image->SetEditValue(VarFromAnsiString(RedAndLimeValue(100, 100)));
  Pump();
  HWND handle = image->Handle();
  RECT client;
  GetClientRect(handle, &client);
  const int width = client.right;
  auto pixelsAt = [&](int x, int y) { return ReadClientPixels(handle)[y * width + x]; };
  EXPECT_EQ(pixelsAt(30, 50), ColorToColorRef(clRed)) << "opaque by default";

  image->Properties()->SetGraphicTransparency(gtTransparent);
  Pump();
  EXPECT_EQ(pixelsAt(30, 50), ColorToColorRef(clYellow));
  EXPECT_EQ(pixelsAt(80, 50), ColorToColorRef(clLime));

  // Nothing of the picture before it may show through the next one.
  image->SetEditValue(VarFromAnsiString(SolidValue(100, 100, clBlue)));
  Pump();
  EXPECT_EQ(pixelsAt(80, 50), ColorToColorRef(clYellow));
}

TEST_F(ImageGraphicTransparency, ACellsPictureFollowsTheSetting) {
  TcxImage* image = ShownImage();
  TBitmap surface;
  surface.SetSize(10, 10);
  TcxCanvas canvas(surface.Canvas());
  for (TcxImageTransparency setting : {gtTransparent, gtOpaque}) {
    TcxImageProperties properties(nullptr);
    properties.SetGraphicTransparency(setting);
    auto viewData = properties.CreateViewData(image->Style(), true);
    TcxImageViewInfo viewInfo;
    viewData->PrepareViewInfoValue(&canvas, VarFromAnsiString(RedAndLimeValue(30, 20)), &viewInfo);
    ASSERT_NE(viewInfo.Picture, nullptr);
    ASSERT_NE(viewInfo.Picture->Graphic(), nullptr);
    EXPECT_EQ(viewInfo.Picture->Width(), 30);
    EXPECT_EQ(viewInfo.Picture->Graphic()->Transparent(), setting == gtTransparent);
  }
}

}  // namespace cx_image_graphic_transparency_test
