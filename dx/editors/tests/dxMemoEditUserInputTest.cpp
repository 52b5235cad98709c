// The memo editor in a host cell: long and wide lines read back whole, typed lines undone by Escape,
// and the wrapping changed while the editor is shown.
#include "dx/editors/dxMemoEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"

namespace {

// Puts a memo on a fresh host window and drives it through its line list, through key presses and
// through the look of its screen pixels. The text tests compare whole strings, so a cut line or a
// split surrogate pair fails them. The drawing test photographs two memos that reach the same
// state in a different order. The host keeps the shown editor, so a test that wants a second memo
// alone on the screen must free the first form before it makes the next.
class DxMemoEditUserInputTest : public DxEditorsTest {
 protected:
  TdxInplaceMemoEdit* MakeShownMemo() {
    return ShowOnNewHost<TdxInplaceMemoEdit>(nullptr, RECT{10, 10, 160, 90});
  }
};

TEST_F(DxMemoEditUserInputTest, LinesReadBackWhole) {
  auto* memo = MakeShownMemo();
  // The cell is only 150 pixels wide; with wrapping off, the count and the comparisons below
  // concern only lines ended by CR LF.
  memo->SetWordWrap(false);
  const String longLine(5000, u'x');
  const String wide = Utf8ToString(std::string("a") + kUserEmoji + kUserCombined + "b");
  // The text ends with CR LF, yet two lines are expected: the closing break adds no empty third
  // line.
  memo->SetWholeText(longLine + u"\r\n" + wide + u"\r\n");
  ASSERT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(0), longLine);  // a long line is not cut short
  EXPECT_EQ(memo->Lines()->Strings(1), wide);
  memo->Lines()->SetStrings(1, wide + wide);
  EXPECT_EQ(memo->Lines()->Strings(1), wide + wide);
  EXPECT_FALSE(HasLoneSurrogate(memo->Text()));
}

TEST_F(DxMemoEditUserInputTest, EscapePutsBackTheLinesOfEntry) {
  auto* memo = MakeShownMemo();
  memo->SetEditValue(Variant(Utf8ToString("one\r\ntwo")));
  memo->SetActive(true);
  // Modifier 2 is Ctrl: the caret goes behind "two", so Enter opens a third line there.
  Key(VK_END, 2);
  Key(VK_RETURN);
  Type(kUserCombined);
  // Whatever Backspace removes, the line break typed before it still separates the text from the
  // entry value, so Escape has something to undo.
  Key(VK_BACK);
  Key(VK_ESCAPE);
  EXPECT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(1), u"two");
  EXPECT_FALSE(memo->GetModified());
}

TEST_F(DxMemoEditUserInputTest, WrappingChangedWhileShownDrawsAsSetBefore) {
  const String text = Utf8ToString("a rather long line that wraps inside the cell");
  auto pixelsOf = [&](TdxInplaceMemoEdit* Memo) {
    Pump();
    HideCaret(Memo->Handle());  // where the caret blinks is not what is compared
    Pump();
    RECT r{0, 0, Memo->Width(), Memo->Height()};
    POINT tl = Memo->ClientToScreen(POINT{0, 0});
    OffsetRect(&r, tl.x, tl.y);
    return ReadScreenPixels(r);
  };
  auto* before = MakeShownMemo();
  before->SetWordWrap(false);
  before->SetEditValue(Variant(text));
  before->SetSelectionRange(0, 0);
  const auto expected = pixelsOf(before);
  // The first form goes before the second memo is shown, as the pixels are read from the screen
  // and not from the window. The pointer "before" is dead from here on.
  FreeForm(GetParentForm(shownHost_));

  auto* after = MakeShownMemo();
  after->SetEditValue(Variant(text));
  after->SetSelectionRange(0, 0);
  // This picture proves the test can fail: if the text fitted on one line, wrapped and unwrapped
  // would look alike and the last comparison would say nothing.
  const auto wrapped = pixelsOf(after);
  after->SetWordWrap(false);
  // Focus and selection are given again so that wrapping is the only thing that could still differ
  // from the first memo.
  after->SetFocus();
  after->SetSelectionRange(0, 0);
  const auto now = pixelsOf(after);
  EXPECT_TRUE(IsWindowVisible(after->Handle()));
  EXPECT_NE(now, wrapped);
  EXPECT_EQ(now, expected);
  EXPECT_EQ(after->Text(), text);
}

}  // namespace
