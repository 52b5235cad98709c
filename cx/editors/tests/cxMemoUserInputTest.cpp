// A memo driven through its inner memo: lines with characters of several units typed and erased,
// Tab and Enter by their settings, and read-only given while the user edits.
#include <gtest/gtest.h>

#include "cx/editors/cxMemo.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"

namespace cx_memo_user_input_test {

constexpr UINT kShift = 1, kCtrl = 2;

class MemoUserInput : public CxControlsTest {
 protected:
  TcxMemo* ShownMemo() {
    form_ = MakeForm();
    auto* memo = Add<TcxMemo>(form_, 10, 10, 200, 100);
    next_ = Add<TcxMemo>(form_, 10, 150, 200, 100);
    ShowFocused(form_, memo);
    return memo;
  }
  TForm* form_ = nullptr;
  TcxMemo* next_ = nullptr;
};

TEST_F(MemoUserInput, LinesWithEmojiAndCombiningMarkTypedAndErased) {
  auto* memo = ShownMemo();
  SimulateText(u"a\U0001F600");
  Pump();
  Key(VK_RETURN);
  SimulateText(u"\u0435\u0308b");
  Pump();
  ASSERT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(0), u"a\U0001F600");
  EXPECT_EQ(memo->Lines()->Strings(1), u"\u0435\u0308b");
  EXPECT_EQ(VarToStr(memo->EditValue()), u"a\U0001F600\r\n\u0435\u0308b");
  Key(VK_BACK);
  Key(VK_HOME);
  Key(VK_BACK);  // joins the lines
  Key(VK_BACK);  // the emoji, whole
  EXPECT_EQ(VarToStr(memo->EditValue()), u"a\u0435\u0308");
}

TEST_F(MemoUserInput, TabMovesTheFocusUnlessTabsAreWanted) {
  auto* memo = ShownMemo();
  Key(VK_TAB);
  EXPECT_TRUE(next_->Focused());
  EXPECT_EQ(memo->Text(), u"");
  memo->SetFocus();
  Pump();
  memo->ActiveProperties()->SetWantTabs(true);
  Key(VK_TAB);
  EXPECT_TRUE(memo->Focused());
  EXPECT_EQ(memo->Text(), u"\t");
}

TEST_F(MemoUserInput, ReadOnlyGivenWhileEditingRefusesEnterTypingAndClipboard) {
  auto* memo = ShownMemo();
  SimulateText(u"abc");
  Pump();
  memo->ActiveProperties()->SetReadOnly(true);
  Clipboard()->SetAsText(u"ZZ");
  Key(VK_RETURN);
  SimulateText(u"d");
  Pump();
  Key('A', kCtrl);
  Key('X', kCtrl);
  Key(VK_DELETE, kShift);
  Key('V', kCtrl);
  Key(VK_INSERT, kShift);
  Key(VK_BACK);
  Key(VK_DELETE);
  EXPECT_EQ(memo->Text(), u"abc");
  EXPECT_EQ(VarToStr(memo->EditValue()), u"abc");
  // Ctrl+A then Ctrl+C still copies.
  Key('A', kCtrl);
  Key('C', kCtrl);
  EXPECT_EQ(Clipboard()->AsText(), u"abc");
}

}  // namespace cx_memo_user_input_test
