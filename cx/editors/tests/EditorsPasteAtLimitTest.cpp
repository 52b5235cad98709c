// A paste cut at the length limit where the limit falls inside a character of two units: the text
// never keeps half of it.
#include <gtest/gtest.h>

#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/TextChars.h"

namespace editors_outside_paste_at_limit_test {

class EditorsPasteAtLimit : public CxControlsTest {};

TEST_F(EditorsPasteAtLimit, LimitInsideAnEmojiLeavesItOut) {
  TForm* form = MakeForm();
  auto* edit = Add<TcxTextEdit>(form, 10, 10, 200, 24);
  edit->ActiveProperties()->SetMaxLength(5);
  edit->SetEditValue(u"abc");
  form->Show();
  edit->SetFocus();
  Pump();
  edit->SetSelStart(1);
  edit->SetSelLength(1);
  Clipboard()->SetAsText(u"123\U0001F600");
  Key('V', 2);
  const String text = edit->Text();
  ASSERT_FALSE(text.empty());
  EXPECT_FALSE(IsPairFirstHalf(text.back())) << "half of the emoji kept";
  EXPECT_EQ(text, String(u"a123"));
  EXPECT_EQ(edit->SelStart(), 4);
  EXPECT_EQ(VarToStr(edit->EditValue()), text);
}

}  // namespace editors_outside_paste_at_limit_test
