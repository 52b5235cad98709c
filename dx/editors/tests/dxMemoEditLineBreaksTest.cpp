// The line breaks a memo's line list writes into the text: the same CR LF that typing Enter and
// setting the whole text give, so that the text a host stores has one kind of break; and the whole
// text selected as a host selects it, from the first line.
#include <gtest/gtest.h>

#include "dx/editors/dxMemoEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace memo_edit_line_breaks {

class DxMemoEditLineBreaksTest : public DxEditorsTest {};

TEST_F(DxMemoEditLineBreaksTest, LinesInsertedPutAndDeletedLeaveCrLfBreaks) {
  auto* memo = ShowOnNewHost<TdxInplaceMemoEdit>(nullptr, RECT{10, 10, 160, 110});
  memo->SetWholeText(u"one\ntwo");
  memo->Lines()->Insert(2, u"three");
  EXPECT_EQ(memo->Text(), u"one\r\ntwo\r\nthree") << "one past the last line appends";
  memo->Lines()->Insert(0, u"zero");
  EXPECT_EQ(memo->Text(), u"zero\r\none\r\ntwo\r\nthree");
  memo->Lines()->SetStrings(1, u"ONE");
  memo->Lines()->Delete(2);
  EXPECT_EQ(memo->Text(), u"zero\r\nONE\r\nthree");
  Key(VK_END, 2);
  Key(VK_RETURN);
  Type("four");
  EXPECT_EQ(memo->Text(), u"zero\r\nONE\r\nthree\r\nfour");
  EXPECT_EQ(memo->Lines()->Count(), 4);
}

// Selecting the whole text of a cell's memo shows its first line, wherever the caret was.
TEST_F(DxMemoEditLineBreaksTest, SelectingAllShowsTheFirstLine) {
  auto* memo = ShowOnNewHost<TdxInplaceMemoEdit>(nullptr, RECT{10, 10, 160, 60});
  String text;
  for (int i = 0; i < 30; ++i) text += u"line " + IntToStr(i) + u"\r\n";
  memo->SetWholeText(text);
  Key(VK_END, 2);
  ASSERT_GT(SendMessage(memo->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "scrolled to the caret";
  memo->SelectAll();
  Pump();
  EXPECT_EQ(SendMessage(memo->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  EXPECT_EQ(memo->GetSelectionLength(), memo->GetEditTextLength());
}

}  // namespace memo_edit_line_breaks
