// The BLOB editor's cell takes no typing of its own, and its memo pop-up shows and keeps the text in
// the memo's character case from the moment it opens.
#include "dx/editors/tests/dxBlobEditTestSupport.h"
#include "platform/forms/Clipboard.h"

class DxBlobEditCellAndCaseTest : public DxBlobEditTest {
 protected:
  static std::string BlobText(TdxInplaceBlobEdit* Edit) { return StringToUtf8(VarToStr(Edit->BlobValue())); }
};

TEST_F(DxBlobEditCellAndCaseTest, CellTakesNoTypingAndDeleteDoesNotClear) {
  TdxInplaceBlobEdit* edit = MakeEditor();
  Type("xy");
  Key(VK_DELETE);
  Key(VK_BACK);
  EXPECT_EQ(BlobText(edit), "note");
  EXPECT_FALSE(edit->GetModified());
  EXPECT_FALSE(edit->Popup() && IsWindowVisible(edit->Popup()->Handle()));
}

TEST_F(DxBlobEditCellAndCaseTest, UpperCaseMemoTurnsTypedAndPastedTextUpper) {
  TdxInplaceBlobEdit* edit = MakeEditor();
  edit->MemoCharCase = ecUpperCase;
  TCustomdxBlobPopup* popup = Open(edit);
  EXPECT_EQ(StringToUtf8(popup->EditText()), "NOTE");
  Key(VK_END, 2);
  Type(" ab");
  Clipboard()->SetAsText(u"cd");
  Key('V', 2);
  EXPECT_EQ(StringToUtf8(popup->EditText()), "NOTE ABCD");
  Key(VK_RETURN, 2);
  EXPECT_EQ(BlobText(edit), "NOTE ABCD");
  // Opened again (its window kept) in lower case: the stored text is shown in that case, and is no
  // edit of the user's until typed into.
  edit->MemoCharCase = ecLowerCase;
  popup = Open(edit);
  EXPECT_EQ(StringToUtf8(popup->EditText()), "note abcd");
  EXPECT_FALSE(popup->OkEnabled());
  Key(VK_ESCAPE);
  EXPECT_EQ(BlobText(edit), "NOTE ABCD");
}

