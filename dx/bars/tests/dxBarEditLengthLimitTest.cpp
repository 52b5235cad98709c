// The length limit of an edit item on a shown toolbar: set while the bar is shown, and met by
// characters of two units typed or pasted at its end.
#include <gtest/gtest.h>

#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarEditControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/Clipboard.h"

namespace dx_bar_edit_length_limit_test {

constexpr UINT kCtrl = 2;

// Shows one edit on a top toolbar before a limit is set, so the tests cover a limit that changes
// while the bar is already on the screen.
class DxBarEditLengthLimitTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    tools = MakeTopBar(u"Tools", 0);
    edit = new TdxBarEdit(form);
    edit->SetCaption(u"Find");
    edit->SetCategory(0);
    tools->ItemLinks()->Add()->SetItem(edit);
    tools->SetVisible(true);
    SetForegroundWindow(form->Handle());
    Pump();
  }
  void ClickIntoEdit() {
    RECT r = ScreenRectOf(tools->ItemLinks()->Items(0));
    ClickAt(POINT{r.right - 10, (r.top + r.bottom) / 2});
    auto* control = static_cast<TdxBarEditControl*>(tools->ItemLinks()->Items(0)->Control());
    ASSERT_TRUE(control && control->Focused());
  }
  // Tells whether a UTF-16 string contains a surrogate without its partner. U+1F600 is the pair
  // D83D DE00: "abcd" followed by D83D alone gives true, followed by both units it gives false.
  static bool HasHalf(const String& S) {
    for (size_t i = 0; i < S.size(); ++i) {
      const bool first = S[i] >= 0xD800 && S[i] <= 0xDBFF, second = S[i] >= 0xDC00 && S[i] <= 0xDFFF;
      // The end test comes first so that S[i + 1] is not read past the last unit.
      if (first && (i + 1 == S.size() || !(S[i + 1] >= 0xDC00 && S[i + 1] <= 0xDFFF))) return true;
      if (second && (i == 0 || !(S[i - 1] >= 0xD800 && S[i - 1] <= 0xDBFF))) return true;
    }
    return false;
  }
  TdxBar* tools = nullptr;
  TdxBarEdit* edit = nullptr;
};

TEST_F(DxBarEditLengthLimitTest, ALimitSetOnTheShownBarHoldsForTheNextTyping) {
  edit->SetMaxLength(3);
  ClickIntoEdit();
  Type(u"abcdef");
  Key(VK_RETURN);
  EXPECT_EQ(edit->Text(), u"abc");
  edit->SetMaxLength(0);
  ClickIntoEdit();
  // The click selects the whole text, and typing would replace it. End drops the selection and
  // puts the caret after "abc".
  Key(VK_END);
  Type(u"def");
  Key(VK_RETURN);
  EXPECT_EQ(edit->Text(), u"abcdef") << "0: no limit";
}

TEST_F(DxBarEditLengthLimitTest, AnEmojiThatDoesNotFitWholeIsNotKeptInHalf) {
  // Four of five units are used, so one unit is free while the emoji needs two: a limit that
  // counts units blindly would let the first half in.
  edit->SetMaxLength(5);
  edit->SetText(u"abcd");
  for (bool paste : {false, true}) {
    SCOPED_TRACE(paste ? "pasted" : "typed");
    ClickIntoEdit();
    Key(VK_END);
    if (paste) {
      Clipboard()->SetAsText(u"\U0001F600");
      Key('V', kCtrl);
    } else {
      Type(u"\U0001F600");
    }
    Key(VK_RETURN);
    EXPECT_FALSE(HasHalf(edit->Text())) << edit->Text().size();
    // The text before the caret must survive whatever becomes of the emoji.
    EXPECT_EQ(edit->Text().substr(0, 4), u"abcd");
    edit->SetText(u"abcd");
  }
}

}  // namespace dx_bar_edit_length_limit_test
