// The image properties' graphic class chosen by name: found in any letter case, unknown names kept
// as written (and read so by a designer), and stored only when not the bitmap default.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxImage.h"
#include "platform/forms/Jpeg.h"

TEST(CxImageGraphicClassName, ANameInAnyCaseFindsItsClass) {
  struct Case {
    const char16_t* Written;
    TGraphicClass Class;
    const char* Read;
    bool Stored;
  };
  const Case cases[] = {
      {u"tjpegimage", TJPEGImage::StaticClass(), "TJPEGImage", true},
      {u"TBitmap", TBitmap::StaticClass(), "TBitmap", false},
      {u"tbitmap", TBitmap::StaticClass(), "TBitmap", false},
      {u"TNoSuchPicture", nullptr, "TNoSuchPicture", true},
  };
  for (const Case& c : cases) {
    TcxImageProperties properties(nullptr);
    EXPECT_EQ(StringToUtf8(properties.GraphicClassName()), "TBitmap") << "the default";
    properties.SetGraphicClassName(c.Written);
    EXPECT_EQ(properties.GraphicClass(), c.Class) << StringToUtf8(c.Written);
    EXPECT_EQ(StringToUtf8(properties.GraphicClassName()), c.Read) << StringToUtf8(c.Written);
    EXPECT_EQ(properties.IsGraphicClassNameStored(), c.Stored) << StringToUtf8(c.Written);
  }
}

TEST(CxImageGraphicClassName, ADesignerReadsTheNameAsWritten) {
  TcxImage image(nullptr);
  image.SetDesigning(true);
  image.Properties()->SetGraphicClassName(u"tjpegimage");
  EXPECT_EQ(image.Properties()->GraphicClass(), TJPEGImage::StaticClass());
  EXPECT_EQ(StringToUtf8(image.Properties()->GraphicClassName()), "tjpegimage");
  image.SetDesigning(false);
  EXPECT_EQ(StringToUtf8(image.Properties()->GraphicClassName()), "TJPEGImage");
}
