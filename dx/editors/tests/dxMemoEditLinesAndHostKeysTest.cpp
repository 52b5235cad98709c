// The memo editor's line list over its window, and the keys it keeps from its host or hands to it:
// Enter breaks a line, Ctrl+Enter leaves; Up and Down leave only with the whole text selected.
#include <gtest/gtest.h>

#include <algorithm>

#include "dx/editors/dxMemoEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/win/Focus.h"

namespace memo_edit_lines {

class DxMemoEditLinesTest : public DxEditorsTest {
 protected:
  // The text is set after the memo is shown, so it goes through the live window. Each call makes a
  // new host, and a test that loops over cases gets a fresh one for each.
  TdxInplaceMemoEdit* ShowMemo(const char16_t* Text) {
    auto* memo = ShowOnNewHost<TdxInplaceMemoEdit>(nullptr, RECT{10, 10, 160, 110});
    memo->SetWholeText(Text);
    Pump();
    return memo;
  }
  // Looks for membership only, so the other keys a test presses on its way do not disturb the
  // result.
  static bool Has(const std::vector<WORD>& Keys, WORD Key) {
    return std::find(Keys.begin(), Keys.end(), Key) != Keys.end();
  }
  // Pixels below the memo's first line (22 pixels down) that differ from its top-left background pixel.
  static int InkBelowFirstLine(TControl* Memo) {
    const std::vector<COLORREF> px = ClientPixels(Memo);
    const int w = Memo->Width(), h = Memo->Height();
    // The sample lies two pixels in from the left and the top. The index takes the memo's width as
    // the row length, so the pixels must come row by row at that width.
    const COLORREF bg = px[static_cast<size_t>(2 * w + 2)];
    int ink = 0;
    // Three pixels at the sides and the bottom are left out so that an edge drawn there does not
    // count as text.
    for (int y = 22; y < h - 3; ++y)
      for (int x = 3; x < w - 3; ++x) ink += px[static_cast<size_t>(y * w + x)] != bg;
    return ink;
  }
};

TEST_F(DxMemoEditLinesTest, ATrailingLineBreakIsNoLineOfItsOwn) {
  struct Case {
    const char16_t* text;
    int count;
    const char16_t* last;
  };
  // One final break ends the last line, and a second one leaves an empty line: "a", "b" and ""
  // make three. The empty text has no lines, so its null marks that there is no last line to
  // compare.
  for (const Case& c : {Case{u"a\nb", 2, u"b"}, Case{u"a\nb\n", 2, u"b"}, Case{u"a\r\nb\r\n\r\n", 3, u""},
                        Case{u"", 0, nullptr}}) {
    SCOPED_TRACE(StringToUtf8(c.text));
    auto* memo = ShowMemo(c.text);
    // Fatal on a mismatch, because the count is used as an index below.
    ASSERT_EQ(memo->Lines()->Count(), c.count);
    if (c.last) {
      EXPECT_EQ(memo->Lines()->Strings(c.count - 1), c.last);
    }
  }
}

TEST_F(DxMemoEditLinesTest, LinesAreInsertedPutAndDeletedThroughTheWindow) {
  auto* memo = ShowMemo(u"one\ntwo");
  memo->Lines()->Insert(2, u"three");
  EXPECT_EQ(memo->Text(), u"one\r\ntwo\r\nthree") << "one past the last line appends";
  memo->Lines()->Insert(0, u"zero");
  EXPECT_EQ(memo->Text(), u"zero\r\none\r\ntwo\r\nthree");
  memo->Lines()->SetStrings(1, u"ONE");
  // The lines are now "zero", "ONE", "two" and "three", so index 2 removes "two"; the same index
  // below then removes "three", the last line.
  memo->Lines()->Delete(2);
  EXPECT_EQ(memo->Text(), u"zero\r\nONE\r\nthree");
  memo->Lines()->Delete(2);
  EXPECT_EQ(memo->Lines()->Count(), 2);
  memo->Lines()->Delete(7);
  memo->Lines()->Insert(-1, u"x");
  memo->Lines()->Insert(9, u"x");
  EXPECT_EQ(memo->Lines()->Count(), 2) << "an index out of range does nothing";
}

// Read whole: a line cut to a fixed buffer would lose what a host writes back from the lines.
TEST_F(DxMemoEditLinesTest, ALongLineReadsBackWhole) {
  auto* memo = ShowMemo(u"");
  // Without wrapping the 5000 characters stay one line of the window, so index 0 is all of them
  // and "end" is index 1.
  memo->SetWordWrap(false);
  memo->SetWholeText(String(5000, u'x') + u"\nend");
  EXPECT_EQ(memo->Lines()->Strings(0), String(5000, u'x'));
  EXPECT_EQ(memo->Lines()->Strings(1), u"end");
}

TEST_F(DxMemoEditLinesTest, TheSameWholeTextAgainChangesNothing) {
  auto* memo = ShowMemo(u"a\nb");
  int changes = 0;
  memo->OnChange = [&](TObject*) { ++changes; };
  // Cleared so that the check below sees only what the next two calls do. Both texts equal the one
  // held once their breaks are made CR LF, so neither may count as a change.
  memo->SetModified(false);
  memo->SetWholeText(u"a\r\nb");
  memo->SetWholeText(u"a\nb");
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(memo->GetModified());
  memo->SetWholeText(u"a\nc");
  EXPECT_EQ(memo->Text(), u"a\r\nc");
}

TEST_F(DxMemoEditLinesTest, EnterBreaksTheLineInsideTheCellAndCtrlEnterGoesToTheHost) {
  auto* memo = ShowMemo(u"ab");
  // Ctrl+Home and Right put the caret between "a" and "b", so a break typed there shows in the
  // middle of the text. A second argument of 2 holds Ctrl down.
  Key(VK_HOME, 2);
  Key(VK_RIGHT);
  Key(VK_RETURN);
  EXPECT_EQ(memo->Text(), u"a\r\nb");
  EXPECT_FALSE(Has(shownHost_->KeysHandedOver, VK_RETURN));
  EXPECT_EQ(GetFocus(), memo->Handle());
  Key(VK_RETURN, 2);
  EXPECT_TRUE(Has(shownHost_->KeysHandedOver, VK_RETURN));
  EXPECT_EQ(memo->Text(), u"a\r\nb") << "Ctrl+Enter inserts nothing";
}

TEST_F(DxMemoEditLinesTest, UpAndDownLeaveOnlyWithTheWholeTextSelected) {
  struct Case {
    const char* name;
    UINT vk;
  };
  for (const Case& c : {Case{"Down", VK_DOWN}, Case{"Up", VK_UP}, Case{"Page Down", VK_NEXT}}) {
    SCOPED_TRACE(c.name);
    auto* memo = ShowMemo(u"one\ntwo\nthree");
    Key('A', 2);
    shownHost_->KeysHandedOver.clear();
    Key(c.vk);
    EXPECT_TRUE(Has(shownHost_->KeysHandedOver, c.vk)) << "whole text selected: the host moves";

    memo->SetFocus();
    // Drops the selection and puts the caret on the middle line, which leaves a line above for Up
    // and one below for Down and Page Down. From the first line Up could not move the caret and
    // the last check would fail.
    Key(VK_HOME, 2);
    Key(VK_DOWN);
    shownHost_->KeysHandedOver.clear();
    // The reported keys are cleared too, since the Down just pressed would otherwise satisfy the
    // check for the Down case.
    shownHost_->KeysReported.clear();
    const int caret = memo->GetSelectionStart();
    Key(c.vk);
    EXPECT_FALSE(Has(shownHost_->KeysHandedOver, c.vk)) << "a caret inside the text keeps the key";
    EXPECT_TRUE(Has(shownHost_->KeysReported, c.vk));
    EXPECT_NE(memo->GetSelectionStart(), caret) << "the caret moved inside the text";
  }
}

TEST_F(DxMemoEditLinesTest, WordWrapSwitchedOnTheShownEditorRedrawsTheText) {
  auto* memo = ShowMemo(u"");
  // The two words are too wide for one line of this memo but can break at the space, so wrapping
  // shows as ink in a lower line.
  memo->SetWholeText(String(20, u'w') + u" " + String(20, u'w'));
  const int wrapped = InkBelowFirstLine(memo);
  memo->SetWordWrap(false);
  Pump();
  const int unwrapped = InkBelowFirstLine(memo);
  EXPECT_GT(wrapped, 0) << "the second word wrapped into a lower line";
  EXPECT_LT(unwrapped, wrapped);
  EXPECT_EQ(memo->Text(), String(20, u'w') + u" " + String(20, u'w')) << "the text survives the new window";
  // The exact pixel count must return, which shows that the wrapped layout is back and not just
  // the setting.
  memo->SetWordWrap(true);
  EXPECT_EQ(InkBelowFirstLine(memo), wrapped);
}

}  // namespace memo_edit_lines
