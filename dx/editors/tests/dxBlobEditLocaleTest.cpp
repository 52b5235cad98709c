// The BLOB editor given a date: its open memo shows the date in the regional settings in force, as
// one opened under them does, until the user types into it.
#include "dx/editors/dxBlobEdit.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/rtl/DateTime.h"

namespace {

class DxBlobEditLocaleTest : public DxEditorsLocaleTest {
 protected:
  // The value goes in as a date variant, not a string, so the editor itself has to turn it into
  // text. Day 9 and month 12 differ, so a change of their order shows in the result.
  TdxInplaceBlobEdit* MakeWithDate() {
    return MakeShown<TdxInplaceBlobEdit>(
        [](TdxInplaceBlobEdit& AEdit) { AEdit.SetEditValue(VarFromDateTime(EncodeDate(2026, 12, 9))); });
  }
  // Gives an empty vector when the pop-up isn't on screen. Two empty results would compare equal,
  // so the caller asserts DropDownShown before each reading.
  static std::vector<COLORREF> PopupPixels(TdxInplaceBlobEdit* AEdit) {
    TCustomdxBlobPopup* popup = AEdit->Popup();
    if (!popup || !popup->HandleAllocated() || !IsWindowVisible(popup->Handle())) return {};
    RECT shown;
    GetWindowRect(popup->Handle(), &shown);
    return ReadScreenPixels(shown);
  }
};

TEST_F(DxBlobEditLocaleTest, AnOpenMemoShowsAGivenDateInTheNewSettings) {
  SetLocale("en-US");
  auto* edit = MakeWithDate();
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  const String english = edit->Popup()->EditText();
  SwitchLocale("ru-RU");
  ASSERT_TRUE(edit->DropDownShown);
  const std::vector<COLORREF> switched = PopupPixels(edit);
  const String shown = edit->Popup()->EditText();
  // Escape drops nothing but the window, and F4 then opens the memo from the date under ru-RU.
  // That second opening is the reference for the text and pixels taken above.
  Key(VK_ESCAPE);
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  EXPECT_NE(shown, english);
  EXPECT_EQ(shown, edit->Popup()->EditText());
  EXPECT_EQ(shown, edit->BlobValue().AsString());
  EXPECT_TRUE(switched == PopupPixels(edit)) << "drawn as one opened in the new settings";
  Key(VK_ESCAPE);
}

TEST_F(DxBlobEditLocaleTest, AMemoTypedIntoKeepsItsTextThroughTheChange) {
  SetLocale("en-US");
  auto* edit = MakeWithDate();
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  SimulateText(u"x");
  Pump();
  const String typed = edit->Popup()->EditText();
  SwitchLocale("ru-RU");
  EXPECT_EQ(edit->Popup()->EditText(), typed);
  Key(VK_RETURN, 2);  // Ctrl+Enter keeps it
  EXPECT_EQ(edit->BlobValue().AsString(), typed);
  // A date would be formatted anew here. The accepted memo left a string behind, so going back to
  // en-US must not touch it.
  SwitchLocale("en-US");
  EXPECT_EQ(edit->BlobValue().AsString(), typed) << "a stored text is no given date";
}

}  // namespace
