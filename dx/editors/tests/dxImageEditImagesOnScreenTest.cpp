// The image editor's pictures as the screen shows them: an image list changed or freed while the
// editor is shown, and the opened list sized and drawn from its images.
#include <memory>
#include <vector>

#include "dx/editors/dxImageEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxPictureTestSupport.h"
#include "platform/forms/Graphic.h"

namespace image_images_screen {

// Adds an image of one colour to the list.
void AddImage(TCustomImageList* List, TColor Colour) {
  TBitmap b;
  b.SetSize(List->Width(), List->Height());
  b.Canvas()->Brush()->SetColor(Colour);
  b.Canvas()->FillRect(RECT{0, 0, List->Width(), List->Height()});
  List->AddMasked(&b, clNone);
}

class ImagesOnScreen : public DxEditorsTest {
 protected:
  // An image editor showing value "1" of three, its pictures from Images (16 x 16, none yet).
  TdxInplaceImageEdit* Open(bool ShowDescription) {
    images_ = new TImageList(nullptr, 16, 16);
    return ShowOnNewHost<TdxInplaceImageEdit>(
        [&](TdxInplaceImageEdit* e) {
          for (const char16_t* v : {u"1", u"2", u"3"}) e->Values()->Add(v);
          for (const char16_t* d : {u"One", u"Two", u"Three and more"}) e->Descriptions()->Add(d);
          e->ShowDescription = ShowDescription;
          e->SetImages(images_);
          e->SetText(u"1");
        },
        RECT{10, 10, 160, 34});
  }
  void TearDown() override {
    DxEditorsTest::TearDown();
    delete images_;
  }
  static int Shown(TdxInplaceImageEdit* e, TColor Colour) {
    Pump();
    return CountClientPixels(e->Handle(), RECT{0, 0, e->ClientWidth(), e->ClientHeight()}, Colour);
  }
  TImageList* images_ = nullptr;
};

TEST_F(ImagesOnScreen, AnImageAddedToTheListOfTheShownEditorIsDrawnAtOnce) {
  for (bool description : {true, false}) {
    SCOPED_TRACE(description ? "with its description" : "picture alone");
    TdxInplaceImageEdit* e = Open(description);
    EXPECT_EQ(Shown(e, clRed), 0);
    AddImage(images_, clRed);
    EXPECT_EQ(Shown(e, clRed), 16 * 16);
    AddImage(images_, clBlue);
    e->SetText(u"2");
    EXPECT_EQ(Shown(e, clBlue), 16 * 16);
    EXPECT_EQ(Shown(e, clRed), 0);
    FreeForm(GetParentForm(e));
    delete images_;
    images_ = nullptr;
  }
}

TEST_F(ImagesOnScreen, AListFreedUnderTheShownEditorLeavesItDrawingWithoutPictures) {
  TdxInplaceImageEdit* e = Open(true);
  AddImage(images_, clRed);
  ASSERT_EQ(Shown(e, clRed), 16 * 16);
  delete images_;
  images_ = nullptr;
  EXPECT_EQ(e->Images(), nullptr);
  e->Invalidate();
  EXPECT_EQ(Shown(e, clRed), 0);
  Key(VK_F4);  // the list opens without pictures
  EXPECT_TRUE(IsWindowVisible(e->PopupList()->Handle()));
  EXPECT_EQ(CountClientPixels(e->PopupList()->Handle(), e->PopupList()->ClientRect(), clRed), 0);
  Key(VK_ESCAPE);
}

TEST_F(ImagesOnScreen, TheListIsSizedByItsRowsItsWidestTextAndItsLargeImages) {
  TdxInplaceImageEdit* e = Open(true);
  AddImage(images_, clRed);
  AddImage(images_, clBlue);
  TImageList large(nullptr, 32, 32);
  AddImage(&large, clLime);
  AddImage(&large, clYellow);
  AddImage(&large, clAqua);
  e->SetLargeImages(&large);
  e->DropDownRows = 2;
  Key(VK_F4);
  TdxPopupImageListBox* list = e->PopupList();
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  const int item = list->ItemHeight();
  EXPECT_GE(item, 32 + 2) << "at least the large image and 2";
  const RECT client = list->ClientRect();
  EXPECT_EQ(client.bottom, 2 * item) << "DropDownRows rows";
  // The large pictures are drawn, the cell's own are not.
  EXPECT_EQ(CountClientPixels(list->Handle(), client, clLime), 32 * 32);
  EXPECT_EQ(CountClientPixels(list->Handle(), client, clRed), 0);
  Key(VK_ESCAPE);

  e->DropDownWidth = 300;
  Key(VK_F4);
  EXPECT_EQ(list->ClientRect().right, 300);
  Key(VK_ESCAPE);
  e->SetLargeImages(nullptr);
  Key(VK_F4);
  EXPECT_EQ(CountClientPixels(list->Handle(), list->ClientRect(), clRed), 16 * 16) << "Images stand in";
  Key(VK_ESCAPE);
}

}  // namespace image_images_screen
