// An image of an image list drawn by the editors' routine (image, blob and tree list cells): the
// list's mask, background colour, drawing style and image type decide what shows, as the list's own
// drawing does.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "dx/editors/dxDrawUtils.h"
#include "dx/editors/dxImageEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Graphic.h"
#include "platform/forms/ImgList.h"
#include "platform/gdi/Gdi.h"

namespace image_list_drawing {

// The colours are full-strength and far apart, so GetPixel's exact value tells which layer a pixel
// came from. kFuchsia is the same colour as clFuchsia, which AddPicture names as the mask.
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kFuchsia = RGB(255, 0, 255);

void FillWith(HDC DC, const RECT& Rect, COLORREF Colour) {
  HBRUSH brush = CreateSolidBrush(Colour);
  FillRect(DC, &Rect, brush);
  DeleteObject(brush);
}

// A 4 x 4 blue picture whose bottom-left pixel has the mask colour.
void AddPicture(TImageList& List) {
  TBitmap picture;
  picture.SetSize(4, 4);
  FillWith(picture.Canvas()->Handle(), RECT{0, 0, 4, 4}, kBlue);
  // Pixel (0, 3) is the one masked pixel; the other 15 stay blue. Both drawing checks below count
  // on that corner.
  SetPixel(picture.Canvas()->Handle(), 0, 3, kFuchsia);
  List.AddMasked(&picture, clFuchsia);
}

// One setup of the list together with the two pixels expected from it. The colours are those read
// from the target after drawing, so a masked pixel that lets the target through is listed as
// kGreen.
struct ListLook {
  const char* name;
  TColor bkColor;
  TDrawingStyle style;
  TImageType type;
  COLORREF maskedPixel;  // where the picture had the mask colour
  COLORREF imagePixel;   // where it had its own colour
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const ListLook& Look, std::ostream* Out) { *Out << Look.name; }

class ImageListImage : public ::testing::TestWithParam<ListLook> {};

TEST_P(ImageListImage, ShowsThePictureAsTheListDescribesIt) {
  const ListLook& look = GetParam();
  TImageList list(nullptr, 4, 4);
  AddPicture(list);
  list.SetBkColor(look.bkColor);
  list.SetDrawingStyle(look.style);
  list.SetImageType(look.type);
  TBitmap target;
  target.SetSize(20, 20);
  HDC dc = target.Canvas()->Handle();
  // The green ground stands for whatever was on the target before. A masked pixel still green was
  // left undrawn, while red or white there was painted by the list.
  FillWith(dc, RECT{0, 0, 20, 20}, kGreen);

  DrawImageListImage(dc, 5, 6, &list, 0);

  // The picture is drawn at (5, 6), so its masked pixel (0, 3) lands at (5, 9) and its blue pixel
  // (1, 1) at (6, 7). It covers x 5 to 8, which makes x 4 and x 9 the nearest columns outside it.
  EXPECT_EQ(GetPixel(dc, 5, 9), look.maskedPixel);
  EXPECT_EQ(GetPixel(dc, 6, 7), look.imagePixel);
  EXPECT_EQ(GetPixel(dc, 4, 6), kGreen) << "nothing beside the picture";
  EXPECT_EQ(GetPixel(dc, 9, 6), kGreen) << "nothing beside the picture";
}

// The first three cases differ in background colour and style: red fills the masked pixel with
// dsNormal, but not with dsTransparent. With itMask the mask itself is painted, white where the
// picture was masked and black where it had its own colour.
INSTANTIATE_TEST_SUITE_P(
    Each, ImageListImage,
    ::testing::Values(ListLook{"DefaultListIsTransparent", clNone, dsNormal, itImage, kGreen, kBlue},
                      ListLook{"TransparentStyleOverABackgroundColour", clRed, dsTransparent, itImage, kGreen, kBlue},
                      ListLook{"BackgroundColourFillsTheMaskedPixels", clRed, dsNormal, itImage, RGB(255, 0, 0), kBlue},
                      ListLook{"MaskImageTypeDrawsTheMask", clNone, dsNormal, itMask, RGB(255, 255, 255),
                               RGB(0, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// No picture was added, so index 0 names nothing. The routine has to leave the target as it was.
TEST(ImageListImageWithoutHandle, DrawsNothing) {
  TImageList list(nullptr, 4, 4);
  TBitmap target;
  target.SetSize(10, 10);
  HDC dc = target.Canvas()->Handle();
  FillWith(dc, RECT{0, 0, 10, 10}, kGreen);
  DrawImageListImage(dc, 1, 1, &list, 0);
  EXPECT_EQ(GetPixel(dc, 2, 2), kGreen);
}

class ImageEditCellOnScreen : public DxEditorsTest {};

TEST_F(ImageEditCellOnScreen, ShowsTheCellBackgroundThroughThePicturesMask) {
  TImageList list(nullptr, 4, 4);
  AddPicture(list);
  auto* edit = ShowOnNewHost<TdxInplaceImageEdit>([&](TdxInplaceImageEdit* e) {
    e->SetImages(&list);
    e->ShowDescription = false;
    e->Values()->Add(u"1");
    e->ImageIndexes()->Add(u"0");
    e->SetColor(clLime);
    e->SetEditValue(Variant(String(u"1")));
  });
  const std::vector<COLORREF> pixels = ClientPixels(edit);
  const int width = edit->Width();
  // The box starts inside out, so the first blue pixel sets all four edges. With no blue pixel
  // right - left stays negative, and the assertions below stop the test before the edges are used
  // as indexes.
  int left = width, right = -1, top = edit->Height(), bottom = -1;
  for (int i = 0; i < static_cast<int>(pixels.size()); ++i) {
    if (pixels[i] != kBlue) continue;
    left = std::min(left, i % width);
    right = std::max(right, i % width);
    top = std::min(top, i / width);
    bottom = std::max(bottom, i / width);
  }
  // The edges are inclusive, so a picture 4 pixels wide gives a difference of 3. The masked corner
  // is not blue, but its row and its column hold other blue pixels, so the box still has the full
  // size and (left, bottom) is that corner.
  ASSERT_EQ(right - left, 3) << "the picture is shown";
  ASSERT_EQ(bottom - top, 3) << "the picture is shown";
  // The pixel just left of the picture's top row serves as the cell's colour, so the test does not
  // depend on which shade the editor paints there.
  const COLORREF cell = pixels[top * width + left - 1];
  EXPECT_NE(cell, RGB(0, 0, 0));
  EXPECT_EQ(pixels[bottom * width + left], cell) << "its masked pixel shows the cell, not black";
  // The list is a local of this test, while the editor stays on its host after the test body ends.
  // Taking the list away first keeps the editor from holding a pointer to a destroyed object.
  edit->SetImages(nullptr);
}

}  // namespace image_list_drawing
