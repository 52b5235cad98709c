// The image editor's context menu opened by the keyboard and the mouse, its commands chosen by
// their accelerators (only the enabled ones act), and the cut keys feeding either paste key.
#include <functional>
#include <vector>

#include "cx/editors-ext/cxImage.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/MenuLoop.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Picture.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Input.h"

namespace {

constexpr int kShift = 1, kCtrl = 2;

class CxImageMenuAndClipboardKeysTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    Clipboard()->Clear();
    form_ = MakeForm();
    image_ = Add<TcxImage>(form_, 10, 10, 140, 100);
    form_->Show();
    Pump();
    image_->SetFocus();
    Pump();
  }
  void GivePicture(TcxImage* AImage, TColor AColor) {
    TBitmap bitmap;
    bitmap.SetSize(24, 16);
    bitmap.Canvas()->Brush()->SetColor(AColor);
    bitmap.Canvas()->FillRect(RECT{0, 0, 24, 16});
    AImage->Picture()->SetGraphic(&bitmap);
    Pump();
  }
  // The colour of the picture's top-left pixel; clNone without a picture.
  static TColor PictureColor(TcxImage* AImage) {
    if (AImage->PictureEmpty()) return clNone;
    return AImage->Picture()->Bitmap()->Canvas()->Pixels(0, 0);
  }
  static bool ClipboardHasBitmap() { return Clipboard()->HasFormat(CF_BITMAP); }

  struct TMenuSeen {
    std::vector<String> captions;  // the visible items
    std::vector<bool> enabled;
  };
  // The menu the editor pops up now. (Asking for it builds a new one: never while one is open.)
  TMenuSeen MenuNow() {
    TMenuSeen seen;
    auto* menu = dynamic_cast<TPopupMenu*>(image_->GetDefaultPopupMenu());
    if (!menu) return seen;
    for (TMenuItem* item : VisibleItems(menu->Items())) {
      if (item->Caption() == u"-") continue;
      seen.captions.push_back(item->Caption());
      seen.enabled.push_back(item->Enabled());
    }
    return seen;
  }
  // Opens the context menu by AOpen and, once it is shown, types AKeys into it; true when it was
  // shown.
  bool OpenMenu(const std::function<void()>& AOpen, std::vector<std::pair<UINT, UINT>> AKeys) {
    bool shown = false;
    ScriptModalLoop({{100, [&] { shown = MenuLoopActive(); }},
                     {150, [AKeys] {
                        for (auto [vk, mods] : AKeys) SimulateKeyPress(vk, mods);
                      }}});
    AOpen();
    Pump();
    EndScript();
    EXPECT_FALSE(MenuLoopActive());
    return shown;
  }

  TForm* form_ = nullptr;
  TcxImage* image_ = nullptr;
};

TEST_F(CxImageMenuAndClipboardKeysTest, TheMenuOpensFromTheKeyboardAndTheMouseAndItsAcceleratorsRunTheCommands) {
  GivePicture(image_, clRed);
  const std::function<void()> opens[] = {
      [] { Key(VK_F10, kShift); },
      [] { Key(VK_APPS); },
      [this] { Click(image_, 40, 40, TSimButton::Right); },
  };
  for (const auto& open : opens) {
    // Copy (C) takes the picture to the clipboard and leaves it in place.
    Clipboard()->Clear();
    const TMenuSeen seen = MenuNow();
    EXPECT_EQ(seen.captions,
              (std::vector<String>{u"Cu&t", u"&Copy", u"&Paste", u"&Delete", u"&Load...", u"Save &As..."}));
    EXPECT_EQ(seen.enabled, (std::vector<bool>{true, true, false, true, true, true}));
    EXPECT_TRUE(OpenMenu(open, {{'C', 0}}));
    EXPECT_TRUE(ClipboardHasBitmap());
    EXPECT_EQ(PictureColor(image_), clRed);
    EXPECT_TRUE(image_->Focused());
  }
  // Esc leaves the menu and changes nothing.
  OpenMenu([] { Key(VK_APPS); }, {{VK_ESCAPE, 0}});
  EXPECT_EQ(PictureColor(image_), clRed);
  // Delete (D) clears, Paste (P) brings the copy back, Cut (T) takes it away onto the clipboard.
  OpenMenu([] { Key(VK_APPS); }, {{'D', 0}});
  EXPECT_TRUE(image_->PictureEmpty());
  OpenMenu([] { Key(VK_APPS); }, {{'P', 0}});
  EXPECT_EQ(PictureColor(image_), clRed);
  Clipboard()->Clear();
  OpenMenu([] { Key(VK_APPS); }, {{'T', 0}});
  EXPECT_TRUE(image_->PictureEmpty());
  EXPECT_TRUE(ClipboardHasBitmap());
}

TEST_F(CxImageMenuAndClipboardKeysTest, TheMenuEnablesOnlyWhatTheEditorCanDo) {
  const struct {
    const char* name;
    bool picture, readOnly, clipboard;
    std::vector<bool> enabled;  // Cut, Copy, Paste, Delete, Load, Save
  } cases[] = {
      {"empty, nothing to paste", false, false, false, {false, false, false, false, true, false}},
      {"empty, a bitmap to paste", false, false, true, {false, false, true, false, true, false}},
      {"read-only with a picture", true, true, true, {false, true, false, false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    image_->Properties()->SetReadOnly(false);
    image_->Clear();
    if (c.picture) GivePicture(image_, clBlue);
    Clipboard()->Clear();
    if (c.clipboard) {
      TcxImage source(nullptr);
      GivePicture(&source, clGreen);
      source.CopyToClipboard();
    }
    image_->Properties()->SetReadOnly(c.readOnly);
    Pump();
    EXPECT_EQ(MenuNow().enabled, c.enabled);
    // The accelerator of a disabled command does nothing.
    const bool hadPicture = !image_->PictureEmpty();
    EXPECT_TRUE(OpenMenu([] { Key(VK_APPS); }, {{c.enabled[2] ? 'D' : 'P', 0}, {VK_ESCAPE, 0}}));
    EXPECT_EQ(!image_->PictureEmpty(), hadPicture);
  }
}

TEST_F(CxImageMenuAndClipboardKeysTest, CutKeysHandThePictureToEitherPasteKey) {
  auto* second = Add<TcxImage>(form_, 160, 10, 140, 100);
  Pump();
  struct TKeyCase {
    const char* name;
    UINT vk, mods;
  } cuts[] = {{"Ctrl+X", 'X', kCtrl}, {"Shift+Delete", VK_DELETE, kShift}};
  struct TPasteCase {
    const char* name;
    UINT vk, mods;
  } pastes[] = {{"Ctrl+V", 'V', kCtrl}, {"Shift+Insert", VK_INSERT, kShift}};
  for (const TKeyCase& cut : cuts) {
    for (const TPasteCase& paste : pastes) {
      SCOPED_TRACE(std::string(cut.name) + " then " + paste.name);
      Clipboard()->Clear();
      GivePicture(image_, clRed);
      second->Clear();
      image_->SetFocus();
      Pump();
      Key(cut.vk, cut.mods);
      EXPECT_TRUE(ClipboardHasBitmap());
      EXPECT_TRUE(image_->PictureEmpty());
      second->SetFocus();
      Pump();
      Key(paste.vk, paste.mods);
      EXPECT_EQ(PictureColor(second), clRed);
    }
  }
}

}  // namespace
