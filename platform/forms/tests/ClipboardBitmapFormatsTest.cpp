// A bitmap on the clipboard reaches a reader in either of the window system's bitmap formats,
// whichever form it was put there in.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/forms/Clipboard.h"
#include "platform/forms/Graphic.h"
#include "platform/forms/Picture.h"
#include "platform/gdi/BmpFormat.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/PixelBitmap.h"

namespace {

constexpr Pixel kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

// A 3 x 2 bitmap: red, with a blue top-left pixel (shows that rows keep their order).
std::vector<Pixel> Sample() {
  std::vector<Pixel> pixels(6, kRed);
  pixels[0] = kBlue;
  return pixels;
}

TColor PixelOfHandle(HANDLE bitmap, int x, int y) {
  const TSurface* surface = BitmapSurface(static_cast<HBITMAP>(bitmap));
  return surface ? static_cast<TColor>(PixelToColor(surface->At(x, y))) : clNone;
}

std::vector<UINT> ListedFormats() {
  std::vector<UINT> formats;
  for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) formats.push_back(f);
  return formats;
}

class ClipboardBitmapFormats : public ::testing::Test {
 protected:
  void SetUp() override { Clipboard()->Clear(); }
  void TearDown() override { Clipboard()->Clear(); }
};

TEST_F(ClipboardBitmapFormats, ABitmapCopiedByTheFrameworkIsReadAsABitmapHandle) {
  TBitmap bitmap;
  bitmap.SetSize(3, 2);
  bitmap.Canvas()->Brush()->SetColor(clRed);
  bitmap.Canvas()->FillRect(RECT{0, 0, 3, 2});
  bitmap.Canvas()->SetPixels(0, 0, clBlue);
  Clipboard()->Assign(&bitmap);

  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
  ASSERT_TRUE(OpenClipboard(nullptr));
  const std::vector<UINT> formats = ListedFormats();
  EXPECT_NE(std::find(formats.begin(), formats.end(), CF_BITMAP), formats.end());
  EXPECT_EQ(CountClipboardFormats(), static_cast<int>(formats.size()));
  HANDLE handle = GetClipboardData(CF_BITMAP);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(GetClipboardData(CF_BITMAP), handle);  // made once, not per request
  BITMAP info{};
  ASSERT_NE(GetObject(handle, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 3);
  EXPECT_EQ(info.bmHeight, 2);
  EXPECT_EQ(PixelOfHandle(handle, 0, 0), clBlue);
  EXPECT_EQ(PixelOfHandle(handle, 2, 1), clRed);
  CloseClipboard();

  // The handle belongs to the clipboard: emptying it frees the bitmap.
  Clipboard()->Clear();
  EXPECT_EQ(BitmapSurface(static_cast<HBITMAP>(handle)), nullptr);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
}

// Another program's copy: a bitmap handle alone, read as a DIB and pasted into a picture or bitmap.
TEST_F(ClipboardBitmapFormats, ABitmapHandleIsReadAsADibAndPastedIntoPicturesAndBitmaps) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_BITMAP, CreateBitmapOverPixels(3, 2, false, Sample()));
  CloseClipboard();

  EXPECT_TRUE(Clipboard()->HasFormat(CF_DIB));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE dib = GetClipboardData(CF_DIB);
  ASSERT_NE(dib, nullptr);
  const auto* bytes = static_cast<const Byte*>(GlobalLock(dib));
  TDibImage image = DecodeDib(bytes, GlobalSize(dib));
  GlobalUnlock(dib);
  CloseClipboard();
  EXPECT_EQ(image.Width, 3);
  EXPECT_EQ(image.Height, 2);
  EXPECT_EQ(image.Pixels, Sample());

  TPicture picture;
  Clipboard()->AssignTo(&picture);
  ASSERT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Bitmap()->Canvas()->Pixels(0, 0), clBlue);
  EXPECT_EQ(picture.Bitmap()->Canvas()->Pixels(1, 1), clRed);

  TBitmap bitmap;
  bitmap.Assign(Clipboard());
  EXPECT_EQ(bitmap.Width(), 3);
  EXPECT_EQ(bitmap.Height(), 2);
  EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clBlue);
}

// A reader that asked once and then sees the data replaced gets the new bitmap, not the old copy.
TEST_F(ClipboardBitmapFormats, ReplacedDataIsReadAnewAndAMalformedDibGivesNoBitmap) {
  auto putDib = [](const std::vector<Byte>& dib) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    std::copy(dib.begin(), dib.end(), static_cast<Byte*>(GlobalLock(mem)));
    GlobalUnlock(mem);
    SetClipboardData(CF_DIB, mem);
  };
  const std::vector<Pixel> red(4, kRed), blue(4, kBlue);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  putDib(EncodeDib(red.data(), 2, 2, 24));
  EXPECT_EQ(PixelOfHandle(GetClipboardData(CF_BITMAP), 1, 1), clRed);
  putDib(EncodeDib(blue.data(), 2, 2, 24));
  EXPECT_EQ(PixelOfHandle(GetClipboardData(CF_BITMAP), 1, 1), clBlue);
  putDib({1, 2, 3});
  EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
  CloseClipboard();
}

}  // namespace
