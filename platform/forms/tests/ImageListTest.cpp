/*
 * Draws small known pictures through an image list onto plain bitmaps and reads single pixels
 * back, so that masks, blends and drag images are checked by exact colour. Glyph supplies the
 * usual picture, whose olive border stands for the masked part and whose inner square for the
 * visible part. The drag test puts BitmapScreen in place of the real screen and has to take it
 * away again before that object is destroyed. The remaining tests cover change notification,
 * streaming and controls that outlive their list.
 */
#include "platform/classes/Classes.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/tests/FormsTestUtil.h"
#include "platform/rtl/Exceptions.h"

namespace {

// A 16 x 16 olive image with a red 8 x 8 square in the middle.
std::unique_ptr<TBitmap> Glyph(TColor square = clRed) {
  auto b = FilledBitmap(16, 16, clOlive);
  b->Canvas()->Brush()->SetColor(square);
  // The right and bottom edges are excluded, so the square covers pixels 4 to 11 each way, 64 in
  // all.
  b->Canvas()->FillRect(RECT{4, 4, 12, 12});
  return b;
}

TEST(ImageList, AddMaskedMakesTheColourTransparent) {
  struct Case {
    TColor mask;
    TColor corner;  // what the corner shows on white
  } cases[] = {{clOlive, clWhite}, {clDefault, clWhite}, {clNone, clOlive}, {clBlue, clOlive}};
  // clDefault makes olive transparent without naming it. clNone masks nothing and clBlue matches
  // no pixel of the glyph, so in both cases the corner stays olive.
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(ColorToString(c.mask)));
    TImageList list(nullptr);
    auto glyph = Glyph();
    EXPECT_EQ(list.AddMasked(glyph.get(), c.mask), 0);
    auto dst = FilledBitmap(20, 20);
    // Drawn at (2, 2), the image covers 2 to 17: (2, 2) is its corner, (10, 10) its pixel (8, 8)
    // in the square, and (19, 19) lies outside it.
    list.Draw(dst->Canvas(), 2, 2, 0);
    EXPECT_EQ(PixelAt(*dst, 2, 2), c.corner);
    EXPECT_EQ(PixelAt(*dst, 10, 10), clRed);
    EXPECT_EQ(PixelAt(*dst, 19, 19), clWhite);
  }
}

TEST(ImageList, AddWithAMaskBitmapAndStrips) {
  TImageList list(nullptr);
  // The list keeps its initial image size, so the 48 x 16 strip is cut into three images, red,
  // blue and red. Add returns the index of the first.
  auto strip = FilledBitmap(48, 16, clRed);
  strip->Canvas()->Brush()->SetColor(clBlue);
  strip->Canvas()->FillRect(RECT{16, 0, 32, 16});
  TBitmap mask;
  mask.SetSize(48, 16);
  mask.SetMonochrome(true);
  // In the mask, black marks pixels that are drawn and white those that let the ground through.
  mask.Canvas()->Brush()->SetColor(clBlack);
  mask.Canvas()->FillRect(RECT{0, 0, 48, 16});
  mask.Canvas()->Brush()->SetColor(clWhite);
  mask.Canvas()->FillRect(RECT{0, 0, 48, 8});  // the top halves are transparent
  EXPECT_EQ(list.Add(strip.get(), &mask), 0);
  EXPECT_EQ(list.Count(), 3);

  auto dst = FilledBitmap(16, 16, clLime);
  list.Draw(dst->Canvas(), 0, 0, 1);
  EXPECT_EQ(PixelAt(*dst, 5, 2), clLime);
  EXPECT_EQ(PixelAt(*dst, 5, 12), clBlue);

  list.Delete(0);
  EXPECT_EQ(list.Count(), 2);
  // The bitmap is still blue at (5, 12) from the draw before; the deleted red image, had it stayed
  // at index 0, would paint over it.
  list.Draw(dst->Canvas(), 0, 0, 0);
  EXPECT_EQ(PixelAt(*dst, 5, 12), clBlue) << "the blue image moved to index 0";
  auto green = FilledBitmap(16, 16, clGreen);
  // Without a mask bitmap the new image is opaque throughout, so (5, 2), transparent in the image
  // it replaces, turns green.
  list.Replace(1, green.get(), nullptr);
  list.Draw(dst->Canvas(), 0, 0, 1);
  EXPECT_EQ(PixelAt(*dst, 5, 2), clGreen);
  // Two images are left, so valid indexes are 0 and 1; both 5 and -1 raise.
  EXPECT_THROW(list.Delete(5), EInvalidOperation);
  EXPECT_THROW(list.Replace(-1, green.get(), nullptr), EInvalidOperation);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(ImageList, BackgroundColourFillsMaskedPixels) {
  TImageList list(nullptr);
  auto glyph = Glyph();
  list.AddMasked(glyph.get(), clOlive);
  list.SetBkColor(clBlue);
  auto dst = FilledBitmap(16, 16);
  list.Draw(dst->Canvas(), 0, 0, 0);
  EXPECT_EQ(PixelAt(*dst, 1, 1), clBlue);
  // dsTransparent ignores the background colour.
  list.Draw(dst->Canvas(), 0, 0, 0, dsTransparent, itImage);
  EXPECT_EQ(PixelAt(*dst, 1, 1), clBlue);
  // The first bitmap was already blue at (1, 1), which looks the same whether the pixel is filled
  // or skipped. On a white ground a skipped pixel shows as white.
  auto fresh = FilledBitmap(16, 16);
  list.Draw(fresh->Canvas(), 0, 0, 0, dsTransparent, itImage);
  EXPECT_EQ(PixelAt(*fresh, 1, 1), clWhite);
}

TEST(ImageList, DrawingStylesAndImageTypes) {
  TImageList list(nullptr);
  auto glyph = Glyph();
  list.AddMasked(glyph.get(), clOlive);
  list.SetBlendColor(clBlue);

  auto normal = FilledBitmap(16, 16);
  list.Draw(normal->Canvas(), 0, 0, 0, dsNormal, itImage);
  auto selected = FilledBitmap(16, 16);
  list.Draw(selected->Canvas(), 0, 0, 0, dsSelected, itImage);
  auto focus = FilledBitmap(16, 16);
  list.Draw(focus->Canvas(), 0, 0, 0, dsFocus, itImage);
  int selectedChanged = 0, focusChanged = 0;
  // The loops stay inside the 8 x 8 square, so 64 is the highest possible count. The focus blend
  // has to change some of these pixels but fewer than the selection does.
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) {
      selectedChanged += PixelAt(*selected, x, y) != clRed;
      focusChanged += PixelAt(*focus, x, y) != clRed;
    }
  EXPECT_EQ(PixelAt(*normal, 8, 8), clRed);
  EXPECT_EQ(selectedChanged, 64) << "the selection blends every pixel";
  EXPECT_GT(focusChanged, 0);
  EXPECT_LT(focusChanged, selectedChanged) << "the focus blend is lighter";
  EXPECT_EQ(PixelAt(*selected, 1, 1), clWhite) << "masked pixels stay out of the blend";

  // Lime is neither of the mask's colours, so black at (8, 8) and white at (1, 1) must both have
  // been painted.
  auto mask = FilledBitmap(16, 16, clLime);
  list.Draw(mask->Canvas(), 0, 0, 0, dsNormal, itMask);
  EXPECT_EQ(PixelAt(*mask, 8, 8), clBlack);
  EXPECT_EQ(PixelAt(*mask, 1, 1), clWhite);

  // The list's own style and type are what Draw without them uses.
  list.SetImageType(itMask);
  auto viaList = FilledBitmap(16, 16, clLime);
  list.Draw(viaList->Canvas(), 0, 0, 0);
  EXPECT_EQ(PixelAt(*viaList, 8, 8), clBlack);
}

TEST(ImageList, DisabledImagesAreEmbossed) {
  TImageList list(nullptr);
  auto glyph = Glyph();
  list.AddMasked(glyph.get(), clOlive);
  auto dst = FilledBitmap(20, 20, clWhite);
  // The last argument draws the image disabled. The highlight copy of the square covers 5 to 12,
  // so it is visible at (12, 12), while at (8, 8) the shadow lies over it. Pixel (16, 16) is just
  // outside the image.
  list.Draw(dst->Canvas(), 0, 0, 0, false);
  EXPECT_EQ(PixelAt(*dst, 8, 8), ColorToRGB(clBtnShadow));
  EXPECT_EQ(PixelAt(*dst, 12, 12), ColorToRGB(clBtnHighlight)) << "the highlight one pixel down and right";
  EXPECT_EQ(PixelAt(*dst, 1, 1), clWhite);
  EXPECT_EQ(PixelAt(*dst, 16, 16), clWhite);
}

TEST(ImageList, IconsAndGetBitmap) {
  TImageList list(nullptr);
  // The size is set before the icon is added, because changing it later would empty the list.
  list.SetWidth(32);
  list.SetHeight(32);
  TIcon icon;
  icon.LoadFromFile(TestData("two.ico"));
  EXPECT_EQ(list.AddIcon(&icon), 0);
  TBitmap out;
  // GetBitmap paints the image over the bitmap's brush colour, which is why the transparent pixel
  // (28, 3) comes out yellow.
  out.Canvas()->Brush()->SetColor(clYellow);
  EXPECT_TRUE(list.GetBitmap(0, &out));
  EXPECT_EQ(out.Width(), 32);
  EXPECT_EQ(PixelAt(out, 3, 3), clRed);
  EXPECT_EQ(PixelAt(out, 28, 3), clYellow);
  // A bad index is reported by the result here, not by an exception as in Delete and Replace.
  EXPECT_FALSE(list.GetBitmap(4, &out));

  TImageList copy(nullptr);
  copy.Assign(&list);
  EXPECT_EQ(copy.Count(), 1);
  EXPECT_EQ(copy.Width(), 32);
  // Assign gives the copy a handle of its own instead of sharing the source's.
  EXPECT_NE(copy.Handle(), list.Handle());
}

TEST(ImageList, ResizingEmptiesAndMaskChangeKeepsImages) {
  TImageList list(nullptr);
  auto glyph = Glyph();
  list.AddMasked(glyph.get(), clOlive);
  list.SetMasked(false);
  EXPECT_EQ(list.Count(), 1);
  auto dst = FilledBitmap(16, 16);
  list.Draw(dst->Canvas(), 0, 0, 0);
  EXPECT_EQ(PixelAt(*dst, 8, 8), clRed);
  // Going from 16 to 24 wide drops the stored images, whereas switching the mask off kept them.
  list.SetWidth(24);
  EXPECT_EQ(list.Count(), 0);
}

TEST(ImageList, ChangeLinksHearOfChanges) {
  // The list is on the heap so that it can be destroyed before the link further down.
  auto list = std::make_unique<TImageList>(nullptr);
  int listChanges = 0, linkChanges = 0;
  list->OnChange = [&](TObject*) { ++listChanges; };
  TChangeLink link;
  link.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, list.get());
    ++linkChanges;
  };
  list->RegisterChanges(&link);
  EXPECT_EQ(link.Sender(), list.get());
  auto glyph = Glyph();
  list->AddMasked(glyph.get(), clOlive);
  list->SetBkColor(clBlue);
  // Setting the same colour again is no change: AddMasked and the first SetBkColor make the two
  // notifications expected.
  list->SetBkColor(clBlue);
  EXPECT_EQ(listChanges, 2);
  EXPECT_EQ(linkChanges, 2);
  list->UnRegisterChanges(&link);
  list->Clear();
  EXPECT_EQ(linkChanges, 2);
  EXPECT_EQ(link.Sender(), nullptr);

  // A link freed first leaves the list; a list freed first lets its links go.
  {
    TChangeLink temporary;
    list->RegisterChanges(&temporary);
  }
  // If the temporary link had stayed registered, this change would be sent to a destroyed object.
  list->Clear();
  list->RegisterChanges(&link);
  list.reset();
  EXPECT_EQ(link.Sender(), nullptr);
}

// Drag images reach a screen that is a plain bitmap here.
class BitmapScreen : public DragImageHost {
 public:
  BitmapScreen() : screen_(FilledBitmap(64, 64)) {}
  // With each window's origin at (0, 0), drag positions are also pixel positions in the bitmap.
  POINT WindowOrigin(HWND) override { return POINT{0, 0}; }
  HDC GetScreenDC() override { return screen_->Canvas()->Handle(); }
  // The DC belongs to the bitmap's canvas, so there is nothing to give back.
  void ReleaseScreenDC(HDC) override {}
  TBitmap& screen() { return *screen_; }

 private:
  std::unique_ptr<TBitmap> screen_;
};

TEST(ImageList, DragImageFollowsTheMoves) {
  BitmapScreen screen;
  // The host is set for the whole program by pointer, so it must be reset before screen goes out
  // of scope.
  SetDragImageHost(&screen);
  TImageList list(nullptr);
  auto glyph = Glyph();
  list.AddMasked(glyph.get(), clOlive);
  EXPECT_TRUE(list.SetDragImage(0, 4, 4));
  EXPECT_EQ(list.GetHotSpot(), (POINT{4, 4}));
  EXPECT_FALSE(list.Dragging());
  ASSERT_TRUE(list.BeginDrag(nullptr, 10, 10));
  EXPECT_TRUE(list.Dragging());
  // The hot spot (4, 4) of the image is at the cursor: the red square starts there.
  EXPECT_EQ(PixelAt(screen.screen(), 10, 10), clRed);
  // The image's corner moves to (36, 36) and its square covers 40 to 47, which takes in (41, 41).
  EXPECT_TRUE(list.DragMove(40, 40));
  EXPECT_EQ(PixelAt(screen.screen(), 10, 10), clWhite) << "what lay under comes back";
  EXPECT_EQ(PixelAt(screen.screen(), 41, 41), clRed);
  // Hiding restores the ground but does not end the drag, so ShowDragImage can paint the image
  // again at the same place.
  list.HideDragImage();
  EXPECT_EQ(PixelAt(screen.screen(), 41, 41), clWhite);
  list.ShowDragImage();
  EXPECT_EQ(PixelAt(screen.screen(), 41, 41), clRed);
  EXPECT_TRUE(list.EndDrag());
  EXPECT_FALSE(list.Dragging());
  EXPECT_EQ(PixelAt(screen.screen(), 41, 41), clWhite);
  SetDragImageHost(nullptr);
}

}  // namespace

namespace {

TEST(ImageList, FormResourcesCarryTheImages) {
  TImageList source(nullptr);
  source.SetName(u"Images");
  source.SetBkColor(clBtnFace);
  auto glyph = Glyph();
  source.AddMasked(glyph.get(), clOlive);
  auto blue = Glyph(clBlue);
  source.AddMasked(blue.get(), clOlive);
  TMemoryStream stream;
  TWriter(&stream).WriteRootComponent(&source);
  // Writing leaves the position at the end of the stream. It is rewound here for the text
  // conversion and once more before the component is read.
  stream.SetPosition(0);
  const String text = ObjectBinaryToText(&stream);
  EXPECT_NE(text.find(u"BkColor = clBtnFace"), String::npos) << StringToUtf8(text);
  EXPECT_NE(text.find(u"Bitmap = {"), String::npos);

  stream.SetPosition(0);
  TImageList target(nullptr);
  TReader(&stream).ReadRootComponent(&target);
  ASSERT_EQ(target.Count(), 2);
  EXPECT_EQ(target.BkColor(), clBtnFace);
  // With the streamed background colour still set, masked pixels would be filled with it; clNone
  // lets the white ground show whether the masks survived.
  target.SetBkColor(clNone);
  auto dst = FilledBitmap(32, 16, clWhite);
  target.Draw(dst->Canvas(), 0, 0, 0);
  // The second image starts at x = 16, so (24, 8) is the middle of its blue square.
  target.Draw(dst->Canvas(), 16, 0, 1);
  EXPECT_EQ(PixelAt(*dst, 1, 1), clWhite) << "the masks came along";
  EXPECT_EQ(PixelAt(*dst, 8, 8), clRed);
  EXPECT_EQ(PixelAt(*dst, 24, 8), clBlue);
}

}  // namespace

namespace {

// Each control class whose Images follow a list through its change link and free notification.
template <class TControlWithImages>
void ExpectAFreedListIsLetGo() {
  TForm form(nullptr);
  auto* control = new TControlWithImages(&form);
  control->SetParent(&form);
  auto* list = new TImageList(&form);
  control->SetImages(list);
  // Freed on its own, it tells the control while only its component part is left.
  delete list;
  // A pointer kept here would refer to the freed list at the control's next use of its images.
  EXPECT_EQ(control->Images(), nullptr);
  // And the control's next list is linked as the first was.
  auto* next = new TImageList(&form);
  control->SetImages(next);
  EXPECT_EQ(control->Images(), next);
}

}  // namespace

TEST(ImageList, ControlsLetGoOfAListFreedBeforeThem) {
  ExpectAFreedListIsLetGo<TComboBoxEx>();
  ExpectAFreedListIsLetGo<TPageControl>();
}
