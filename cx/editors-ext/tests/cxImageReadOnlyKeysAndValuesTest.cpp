// A read-only image editor against every path that would change its picture (the clipboard keys,
// Delete and Backspace, the menu's accelerators), read-only given before and after Show; and picture
// values with and without the 8-byte header.
#include <functional>
#include <string>
#include <vector>

#include "cx/editors-ext/cxImage.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/MenuLoop.h"
#include "platform/forms/Picture.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Input.h"

namespace cx_image_read_only_keys_test {

constexpr int kRoShift = 1, kRoCtrl = 2;

class CxImageReadOnlyKeysTest : public CxControlsTest {
 protected:
  void TearDown() override {
    Clipboard()->Clear();
    CxControlsTest::TearDown();
  }
  static void Solid(TBitmap& ABitmap, TColor AColor, int AWidth = 24, int AHeight = 16) {
    ABitmap.SetSize(AWidth, AHeight);
    ABitmap.Canvas()->Brush()->SetColor(AColor);
    ABitmap.Canvas()->FillRect(RECT{0, 0, AWidth, AHeight});
  }
  static TColor PictureColor(TcxImage* AImage) {
    if (AImage->PictureEmpty()) return clNone;
    return AImage->Picture()->Bitmap()->Canvas()->Pixels(0, 0);
  }
  // What the clipboard holds: the top-left colour of its bitmap, clNone without one.
  static TColor ClipboardColor() {
    if (!Clipboard()->HasFormat(CF_BITMAP)) return clNone;
    TPicture picture;
    picture.Assign(Clipboard());
    if (!picture.Graphic() || picture.Graphic()->Empty()) return clNone;
    return picture.Bitmap()->Canvas()->Pixels(0, 0);
  }
  static void PutOnClipboard(TColor AColor) {
    TBitmap bitmap;
    Solid(bitmap, AColor);
    Clipboard()->Assign(&bitmap);
  }
  // A red picture in a focused image on a shown form; read-only set before or after Show.
  TcxImage* MakeImage(bool AReadOnlyBeforeShow) {
    TForm* form = MakeForm();
    auto* image = Add<TcxImage>(form, 10, 10, 140, 100);
    TBitmap bitmap;
    Solid(bitmap, clRed);
    image->Picture()->SetGraphic(&bitmap);
    if (AReadOnlyBeforeShow) image->Properties()->SetReadOnly(true);
    form->Show();
    Pump();
    image->SetFocus();
    Pump();
    if (!AReadOnlyBeforeShow) {
      image->Properties()->SetReadOnly(true);
      Pump();
    }
    return image;
  }

 public:
  // Opens the context menu with Shift+F10 and types AKey into it.
  void ThroughMenu(UINT AKey) {
    ScriptModalLoop({{150, [AKey] { SimulateKeyPress(AKey, 0); }}, {400, [] {
                       if (MenuLoopActive()) SimulateKeyPress(VK_ESCAPE, 0);
                     }}});
    Key(VK_F10, kRoShift);
    Pump();
    EndScript();
  }
};

// Keys and menu commands that would change the picture leave a read-only one as it is and the
// clipboard as it was; the copy paths still copy. (The cut keys copy before the clear is refused, so
// what they leave on the clipboard is not checked here.)
TEST_F(CxImageReadOnlyKeysTest, ReadOnlyGivenBeforeOrAfterShowRefusesEveryChangingPathButCopies) {
  struct Path {
    const char* name;
    std::function<void(CxImageReadOnlyKeysTest*)> run;
    int copies;  // 1 copies, 0 leaves the clipboard, -1 not checked
  };
  const Path paths[] = {
      {"Ctrl+X", [](auto*) { Key('X', kRoCtrl); }, -1},
      {"Shift+Delete", [](auto*) { Key(VK_DELETE, kRoShift); }, -1},
      {"Ctrl+V", [](auto*) { Key('V', kRoCtrl); }, 0},
      {"Shift+Insert", [](auto*) { Key(VK_INSERT, kRoShift); }, 0},
      {"Delete", [](auto*) { Key(VK_DELETE); }, 0},
      {"Backspace", [](auto*) { Key(VK_BACK); }, 0},
      {"menu Cut", [](auto* t) { t->ThroughMenu('T'); }, 0},
      {"menu Paste", [](auto* t) { t->ThroughMenu('P'); }, 0},
      {"menu Delete", [](auto* t) { t->ThroughMenu('D'); }, 0},
      {"Ctrl+C", [](auto*) { Key('C', kRoCtrl); }, 1},
      {"Ctrl+Insert", [](auto*) { Key(VK_INSERT, kRoCtrl); }, 1},
      {"menu Copy", [](auto* t) { t->ThroughMenu('C'); }, 1},
  };
  for (bool before : {true, false}) {
    for (const Path& path : paths) {
      SCOPED_TRACE(std::string(path.name) + (before ? ", read-only before Show" : ", read-only after Show"));
      TcxImage* image = MakeImage(before);
      PutOnClipboard(clLime);
      path.run(this);
      EXPECT_FALSE(MenuLoopActive());
      EXPECT_EQ(PictureColor(image), clRed);
      EXPECT_FALSE(image->ModifiedAfterEnter());
      if (path.copies >= 0) {
        EXPECT_EQ(ClipboardColor(), path.copies ? clRed : clLime);
      }
    }
  }
}

// Switching read-only off on the shown editor gives the changing paths back.
TEST_F(CxImageReadOnlyKeysTest, ReadOnlyClearedAfterShowLetsPasteAndCutWorkAgain) {
  TcxImage* image = MakeImage(false);
  image->Properties()->SetReadOnly(false);
  Pump();
  PutOnClipboard(clLime);
  Key(VK_INSERT, kRoShift);
  EXPECT_EQ(PictureColor(image), clLime);
  Key(VK_DELETE, kRoShift);
  EXPECT_TRUE(image->PictureEmpty());
  EXPECT_EQ(ClipboardColor(), clLime);
}

// A value with the header (1, 0x0100, length of the rest) reads as the value without it; a header
// whose length disagrees is not a header, so the value is read from byte 0 and gives no picture.
TEST_F(CxImageReadOnlyKeysTest, PictureValueHeaderIsSkippedOnlyWhenItsLengthAgrees) {
  TPicture source;
  TBitmap bitmap;
  Solid(bitmap, clBlue, 5, 3);
  source.SetGraphic(&bitmap);
  const AnsiString bare = cxPictureToValue(&source);
  ASSERT_FALSE(bare.empty());
  auto header = [&](uint32_t ALength) {
    AnsiString h;
    const unsigned char bytes[8] = {1,
                                    0,
                                    0,
                                    1,
                                    static_cast<unsigned char>(ALength),
                                    static_cast<unsigned char>(ALength >> 8),
                                    static_cast<unsigned char>(ALength >> 16),
                                    static_cast<unsigned char>(ALength >> 24)};
    for (unsigned char b : bytes) h.push_back(static_cast<char>(b));
    return h;
  };
  struct Case {
    const char* name;
    AnsiString value;
    bool picture;
  };
  const uint32_t n = static_cast<uint32_t>(bare.size());
  const Case cases[] = {
      {"bare", bare, 1},
      {"with header", header(n) + bare, 1},
      {"length one short", header(n - 1) + bare, 0},
      {"length one long", header(n + 1) + bare, 0},
      {"header alone", header(0), 0},
      {"seven bytes", bare.substr(0, 7), 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TPicture picture;
    cxPictureFromValue(&picture, TBitmap::StaticClass(), VarFromAnsiString(k.value));
    const bool has = picture.Graphic() && !picture.Graphic()->Empty();
    EXPECT_EQ(has, k.picture);
    if (has && k.picture) {
      EXPECT_EQ(picture.Width(), 5);
      EXPECT_EQ(picture.Height(), 3);
      EXPECT_EQ(cxPictureToValue(&picture), bare);
    }
  }
}

}  // namespace cx_image_read_only_keys_test
