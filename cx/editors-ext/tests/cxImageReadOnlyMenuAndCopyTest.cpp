// A read-only image editor against its context menu's commands and the copy keys, read-only given
// before and after Show.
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

// The menu's changing commands, chosen by their accelerators, leave a read-only picture as it is
// and the clipboard as it was; the copy key and menu command still copy it.
TEST_F(CxImageReadOnlyKeysTest, ReadOnlyGivenBeforeOrAfterShowRefusesTheMenuCommandsButCopies) {
  struct Path {
    const char* name;
    std::function<void(CxImageReadOnlyKeysTest*)> run;
    bool copies;
  };
  const Path paths[] = {
      {"menu Cut", [](auto* t) { t->ThroughMenu('T'); }, false},
      {"menu Paste", [](auto* t) { t->ThroughMenu('P'); }, false},
      {"menu Delete", [](auto* t) { t->ThroughMenu('D'); }, false},
      {"Ctrl+C", [](auto*) { Key('C', kRoCtrl); }, true},
      {"Ctrl+Insert", [](auto*) { Key(VK_INSERT, kRoCtrl); }, true},
      {"menu Copy", [](auto* t) { t->ThroughMenu('C'); }, true},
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
      EXPECT_EQ(ClipboardColor(), path.copies ? clRed : clLime);
    }
  }
}

// The image freed while its context menu is open: the menu closes without running a command and
// leaves the application's loop free.
TEST_F(CxImageReadOnlyKeysTest, ImageFreedWhileItsMenuIsOpen) {
  TcxImage* image = MakeImage(false);
  image->Properties()->SetReadOnly(false);
  Pump();
  PutOnClipboard(clLime);
  bool shown = false;
  ScriptModalLoop({{100, [&] { shown = MenuLoopActive(); }},
                   {150,
                    [&] {
                      delete image;
                      image = nullptr;
                    }},
                   {300, [] { SimulateKeyPress('D', 0); }},
                   {500, [] {
                      if (MenuLoopActive()) SimulateKeyPress(VK_ESCAPE, 0);
                    }}});
  Key(VK_F10, kRoShift);
  Pump();
  Advance(600);
  EndScript();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(MenuLoopActive());
  EXPECT_EQ(ClipboardColor(), clLime);
}

}  // namespace cx_image_read_only_keys_test
