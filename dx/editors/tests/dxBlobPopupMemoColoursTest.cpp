// The BLOB memo pop-up shows its text in its editor's colours: the cell's background and font colour
// reach the memo when it opens, and a colour changed while it is open is shown at once.

#include <cstdlib>

#include "dx/editors/tests/dxBlobEditTestSupport.h"
#include "dx/editors/tests/dxPictureTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/win/WindowTree.h"

namespace {

int MemoPixels(TCustomdxBlobPopup* Popup, TColor Color) {
  RECT client{};
  GetClientRect(Popup->Handle(), &client);
  return CountClientPixels(Popup->Handle(), client, Color);
}

// The text's pixels: smoothed glyph edges blend into the background, their cores keep the colour.
int MemoInkPixels(TCustomdxBlobPopup* Popup, TColor Color) {
  const COLORREF ink = ColorToColorRef(Color);
  int count = 0;
  for (COLORREF pixel : ReadClientPixels(Popup->Handle()))
    count += std::abs(GetRValue(pixel) - GetRValue(ink)) < 64 &&
             std::abs(GetGValue(pixel) - GetGValue(ink)) < 64 &&
             std::abs(GetBValue(pixel) - GetBValue(ink)) < 64;
  return count;
}

int MemoArea(TCustomdxBlobPopup* Popup) {
  RECT client{};
  GetClientRect(Popup->Handle(), &client);
  return client.right * client.bottom;
}

}  // namespace

TEST_F(DxBlobEditTest, MemoPopupShowsTheEditorsBackgroundAndFontColours) {
  TdxInplaceBlobEdit* edit = MakeEditor(bekMemo, Variant(String(u"WWWW WWWW")));
  edit->SetColor(clYellow);
  edit->Font()->SetColor(clRed);
  TCustomdxBlobPopup* popup = Open(edit);
  Pump();
  EXPECT_GT(MemoPixels(popup, clYellow), MemoArea(popup) / 2);
  EXPECT_GT(MemoInkPixels(popup, clRed), 10) << "the text in the font's colour";
  EXPECT_EQ(MemoInkPixels(popup, clWindowText), 0);

  // Changed while the memo is open: shown at once.
  popup->SetColor(clLime);
  popup->Font()->SetColor(clBlue);
  Pump();
  EXPECT_GT(MemoPixels(popup, clLime), MemoArea(popup) / 2);
  EXPECT_GT(MemoInkPixels(popup, clBlue), 10);
  EXPECT_EQ(MemoInkPixels(popup, clRed), 0);

  // The window-text colour is the memo's automatic colour.
  popup->Font()->SetColor(clWindowText);
  Pump();
  EXPECT_GT(MemoInkPixels(popup, clWindowText), 10);
  Key(VK_ESCAPE);
}

TEST_F(DxBlobEditTest, MemoPopupKeepsItsColoursWhenASettingRemakesIt) {
  TdxInplaceBlobEdit* edit = MakeEditor(bekMemo, Variant(String(u"WWWW WWWW")));
  edit->SetColor(clYellow);
  edit->Font()->SetColor(clRed);
  TCustomdxBlobPopup* popup = Open(edit);
  popup->SetWordWrap(false);  // makes the window again
  Pump();
  EXPECT_GT(MemoPixels(popup, clYellow), MemoArea(popup) / 2);
  EXPECT_GT(MemoInkPixels(popup, clRed), 10);
  Key(VK_ESCAPE);
}

TEST_F(DxBlobEditTest, MemoAndPictureWindowsAreOfTwoClasses) {
  TdxInplaceBlobEdit* edit = MakeEditor(bekMemo);
  TCustomdxBlobPopup* popup = Open(edit);
  EXPECT_EQ(StringToUtf8(GetClassNameString(popup->Handle())), "TCustomdxBlobPopupMemo");
  Key(VK_ESCAPE);
  edit->SetBlobKind(bekPict);
  popup = Open(edit);
  EXPECT_EQ(StringToUtf8(GetClassNameString(popup->Handle())), "TCustomdxBlobPopupPict");
  Key(VK_ESCAPE);
}
