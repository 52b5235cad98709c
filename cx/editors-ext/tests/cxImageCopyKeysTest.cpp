// Copying an image editor's picture with the keyboard: every copy key, read-only or not, puts
// the bitmap where another image's paste takes it, and leaves the picture as it was.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxImage.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Graphic.h"
#include "platform/forms/Picture.h"
#include "platform/gdi/Objects.h"

namespace cx_image_copy_keys_test {

// Checks the keyboard copy from two ends: by the picture a second image editor shows after Ctrl+V,
// and by the bare CF_BITMAP handle that a plain Win32 reader asks for. Both tests paint a 16 x 8
// bitmap, give it to an editor, focus that editor on a shown form and press the copy key. What the
// clipboard then holds is compared with the painted size and colours.
constexpr UINT kShift = 1, kCtrl = 2;

class ImageCopyKeys : public CxControlsTest {};

TEST_F(ImageCopyKeys, EveryCopyKeyHandsTheBitmapToAnotherImagesPaste) {
  struct Case {
    UINT vk, mods;
    bool readOnly;
  };
  for (const Case& c : {Case{'C', kCtrl, false}, Case{VK_INSERT, kCtrl, false}, Case{'C', kCtrl, true},
                        Case{VK_INSERT, kCtrl, true}}) {
    SCOPED_TRACE(testing::Message() << c.vk << "/" << c.mods << " read-only " << c.readOnly);
    auto* form = MakeForm();
    auto* source = Add<TcxImage>(form, 10, 10, 120, 120);
    auto* target = Add<TcxImage>(form, 140, 10, 120, 120);
    TBitmap bitmap;
    bitmap.SetSize(16, 8);
    bitmap.Canvas()->Brush()->SetColor(clRed);
    bitmap.Canvas()->FillRect(RECT{0, 0, 16, 8});
    source->Picture()->Assign(&bitmap);
    source->ActiveProperties()->SetReadOnly(c.readOnly);
    ShowFocused(form, source);
    ASSERT_TRUE(source->Focused());
    // The marker text replaces whatever an earlier round copied, so a key that does nothing cannot
    // pass on an old bitmap.
    Clipboard()->SetAsText(u"before");

    Key(c.vk, c.mods);

    EXPECT_NE(Clipboard()->AsText(), u"before");
    ASSERT_NE(source->Picture()->Graphic(), nullptr);
    EXPECT_EQ(source->Picture()->Graphic()->Width(), 16);
    target->SetFocus();
    Pump();
    Key('V', kCtrl);
    auto* pasted = target->Picture()->Graphic();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Width(), 16);
    EXPECT_EQ(pasted->Height(), 8);
    // Size alone would also match a blank 16 x 8 bitmap, so a pixel well inside the fill is read
    // as well.
    EXPECT_EQ(target->Picture()->Bitmap()->Canvas()->Pixels(3, 3), clRed);
    delete form;
    Forget(form);
    Pump();
  }
}

// A program that reads only bitmap handles (no picture or DIB reader) still finds the copy.
TEST_F(ImageCopyKeys, CtrlCIsFoundByAReaderAskingForABitmapHandle) {
  auto* form = MakeForm();
  auto* image = Add<TcxImage>(form, 10, 10, 120, 120);
  TBitmap bitmap;
  bitmap.SetSize(16, 8);
  bitmap.Canvas()->Brush()->SetColor(clRed);
  bitmap.Canvas()->FillRect(RECT{0, 0, 16, 8});
  // A single lime pixel in the last column and row fixes the orientation: in a copy turned upside
  // down it would be at (15, 0), and (15, 7) would be red.
  bitmap.Canvas()->SetPixels(15, 7, clLime);
  image->Picture()->Assign(&bitmap);
  ShowFocused(form, image);
  ASSERT_TRUE(image->Focused());
  Clipboard()->SetAsText(u"before");

  Key('C', kCtrl);

  ASSERT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The handle belongs to the clipboard: it is read before CloseClipboard and is not deleted here.
  const TSurface* copied = BitmapSurface(static_cast<HBITMAP>(GetClipboardData(CF_BITMAP)));
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Width(), 16);
  EXPECT_EQ(copied->Height(), 8);
  EXPECT_EQ(static_cast<TColor>(PixelToColor(copied->At(0, 0))), clRed);
  EXPECT_EQ(static_cast<TColor>(PixelToColor(copied->At(15, 7))), clLime);
  CloseClipboard();
  delete form;
  Forget(form);
  Pump();
}

}  // namespace cx_image_copy_keys_test
