// A memo holding a text of ten thousand characters with an emoji typed at its end: Backspace takes
// the emoji whole, Ctrl+Z through the inner memo gives it back, and the value left after the focus
// leaves is the shown text.
#include <gtest/gtest.h>

#include "cx/editors/cxMemo.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

class CxMemoLongTextEnds : public CxControlsTest {};

TEST_F(CxMemoLongTextEnds, BackspaceTakesAnEmojiWholeAtTheEndOfALongTextAndUndoGivesItBack) {
  TForm* form = MakeForm(100, 100, 400, 300);
  auto* memo = Add<TcxMemo>(form, 10, 10, 300, 200);
  auto* other = Add<TEdit>(form, 10, 240, 100, 24);
  const String body(10000, u'ж');
  memo->SetEditValue(Variant(body));
  form->Show();
  memo->SetFocus();
  Pump();
  Key(VK_END, 2);  // Ctrl+End: the end of the text
  SimulateText(u"🙂");
  Pump();
  ASSERT_TRUE(memo->Text() == body + u"🙂")
      << memo->Text().size() << " characters, the first " << int(memo->Text()[0]) << ", the last "
      << int(memo->Text().back());
  Key(VK_BACK);
  EXPECT_TRUE(memo->Text() == body) << memo->Text().size() << " left, the last " << int(memo->Text().back());
  Key('Z', 2);
  EXPECT_TRUE(memo->Text() == body + u"🙂") << "Ctrl+Z gives the emoji back; " << memo->Text().size() << " left";
  other->SetFocus();
  Pump();
  EXPECT_TRUE(memo->EditValue() == Variant(memo->Text()));
}

}  // namespace
