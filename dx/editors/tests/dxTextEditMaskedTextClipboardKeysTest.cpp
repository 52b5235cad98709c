// A password character set on a shown text editor keeps the text off the clipboard whichever
// clipboard key the user presses in the inner window.
#include "dx/editors/dxTextEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Clipboard.h"

namespace textmaskedclip {

class TextEditMaskedClipboardTest : public DxEditorsTest {};

TEST_F(TextEditMaskedClipboardTest, MaskedTextCannotBeCopiedOrCutWithTheKeys) {
  Clipboard()->SetAsText(Utf8ToString("before"));
  auto* edit = ShowOnNewHost<TdxInplaceTextEdit>(
      [](TdxInplaceTextEdit* e) { e->SetEditValue(Variant(Utf8ToString("secret"))); });
  edit->SetPasswordChar(u'*');
  Pump();
  edit->SelectAll();
  Key('C', 2);
  Key(VK_INSERT, 2);
  Key('X', 2);
  Key(VK_DELETE, 1);
  EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), "before");
  EXPECT_EQ(StringToUtf8(edit->Text()), "secret");
}

}  // namespace textmaskedclip
