// The BLOB editor's memo pop-up on a host: text with characters outside the basic plane and with
// combining marks typed, Backspaced and stored, a length limit that never cuts one in two, and the
// pop-up ended by its host hiding the editor or freeing the form.
#include "dx/editors/dxBlobEdit.h"
#include "dx/editors/dxBlobPopup.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"

namespace {

class DxBlobEditUserInputTest : public DxEditorsTest {
 protected:
  TdxInplaceBlobEdit* MakeShownMemoBlob() {
    return ShowOnNewHost<TdxInplaceBlobEdit>([&](TdxInplaceBlobEdit* edit) {
      edit->SetBlobKind(bekMemo);
      edit->SetEditValue(Variant(Utf8ToString("note")));
    });
  }
  static bool PopupShown(TdxInplaceBlobEdit* Edit) {
    return Edit->Popup() && Edit->Popup()->HandleAllocated() && IsWindowVisible(Edit->Popup()->Handle());
  }
  static String Stored(TdxInplaceBlobEdit* Edit) {
    Variant v;
    Edit->GetEditingValue(v);
    return VarToStr(v);
  }
};

TEST_F(DxBlobEditUserInputTest, MemoTextKeepsWholeCharacters) {
  auto* edit = MakeShownMemoBlob();
  Key(VK_F4);
  ASSERT_TRUE(PopupShown(edit));
  Key(VK_END, 2);
  Type(kUserEmoji);
  Type(kUserEmoji);
  Key(VK_BACK);
  Type(kUserCombined);
  Key(VK_RETURN, 2);
  EXPECT_FALSE(PopupShown(edit));
  EXPECT_EQ(Stored(edit), Utf8ToString(std::string("note") + kUserEmoji + kUserCombined));

  edit->MemoMaxLength = 6;
  Key(VK_F4);
  ASSERT_TRUE(PopupShown(edit));
  Key('A', 2);
  Type("abcde");
  Type(kUserEmoji);  // one unit of room left: the character does not fit whole
  Key(VK_RETURN, 2);
  EXPECT_FALSE(HasLoneSurrogate(Stored(edit))) << StringToUtf8(Stored(edit));
  EXPECT_EQ(Stored(edit).substr(0, 5), u"abcde");
}

// The host hides its editor, or the form goes, while the pop-up holds typed text: the pop-up goes
// with it; a hidden editor keeps the text as losing the focus does (the text is kept by default).
TEST_F(DxBlobEditUserInputTest, PopupEndsWithItsEditor) {
  for (bool freeForm : {false, true}) {
    SCOPED_TRACE(freeForm);
    auto* edit = MakeShownMemoBlob();
    Key(VK_F4);
    ASSERT_TRUE(PopupShown(edit));
    Key(VK_END, 2);
    Type("!");
    HWND popup = edit->Popup()->Handle();
    if (freeForm) {
      FreeForm(GetParentForm(shownHost_));
      Pump();
      EXPECT_FALSE(IsWindow(popup) && IsWindowVisible(popup));
      continue;
    }
    edit->HideEdit();
    Pump();
    EXPECT_FALSE(IsWindow(popup) && IsWindowVisible(popup));
    EXPECT_FALSE(edit->DropDownShown);
    EXPECT_EQ(Stored(edit), u"note!");
    FreeForm(GetParentForm(shownHost_));
  }
}

}  // namespace
