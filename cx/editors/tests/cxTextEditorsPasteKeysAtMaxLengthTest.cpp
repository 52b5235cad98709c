// A paste by the clipboard keys in a shown text edit and memo: the length limit cuts it.
#include <gtest/gtest.h>

#include <string>

#include "cx/editors/tests/cxTextEditorKinds.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"

namespace text_editors_paste_keys_at_max_length {

using cx_text_editor_kinds::kTextEditorKinds;

// One way of pasting from the keyboard. The table gives Ctrl as modifier 2 and Shift as 1, the
// values Key() takes.
struct PasteKey {
  const char* name;
  UINT vk;
  UINT modifiers;
};

const PasteKey kPasteKeys[] = {{"Ctrl+V", 'V', 2}, {"Shift+Ins", VK_INSERT, 1}};

class TextEditorsPasteKeysAtMaxLengthTest : public CxControlsTest {};

// The text holds "abc" with "b" selected and a limit of 5. Putting "12345" in place of "b" would
// give "a12345c", which is cut from its end to "a1234", so the "c" after the selection goes too.
// The caret ends at 5 with nothing selected.
TEST_F(TextEditorsPasteKeysAtMaxLengthTest, PasteIsCutToTheLengthLimitAndTheCaretStopsThere) {
  for (const auto& editor : kTextEditorKinds)
    for (const auto& key : kPasteKeys) {
      SCOPED_TRACE(std::string(editor.name) + " " + key.name);
      TForm* form = MakeForm();
      TcxCustomTextEdit* e = editor.place(form);
      e->ActiveProperties()->SetMaxLength(5);
      e->SetEditValue(u"abc");
      ShowFocused(form, e);
      e->SetSelStart(1);
      e->SetSelLength(1);
      Clipboard()->SetAsText(u"12345");

      Key(key.vk, key.modifiers);

      EXPECT_EQ(e->Text(), u"a1234");
      EXPECT_EQ(e->SelStart(), 5);
      EXPECT_EQ(e->SelLength(), 0);
      // Each pair of editor and key gets its own form, so no text, limit or selection carries
      // over.
      delete form;
      Forget(form);
    }
}

}  // namespace text_editors_paste_keys_at_max_length
