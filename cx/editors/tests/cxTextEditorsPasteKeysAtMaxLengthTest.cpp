// A paste by the clipboard keys in a shown text edit and memo: the length limit cuts it.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors/cxMemo.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"

namespace text_editors_paste_keys_at_max_length {

struct EditorKind {
  const char* name;
  std::function<TcxCustomTextEdit*(TForm*)> place;
};

const EditorKind kEditors[] = {
    {"text edit", [](TForm* f) -> TcxCustomTextEdit* { return PlacedEdit<TcxTextEdit>(f); }},
    {"memo", [](TForm* f) -> TcxCustomTextEdit* { return PlacedEdit<TcxMemo>(f, 60); }},
};

struct PasteKey {
  const char* name;
  UINT vk;
  UINT modifiers;
};

const PasteKey kPasteKeys[] = {{"Ctrl+V", 'V', 2}, {"Shift+Ins", VK_INSERT, 1}};

class TextEditorsPasteKeysAtMaxLengthTest : public CxControlsTest {};

TEST_F(TextEditorsPasteKeysAtMaxLengthTest, PasteIsCutToTheLengthLimitAndTheCaretStopsThere) {
  for (const auto& editor : kEditors)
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
      delete form;
      Forget(form);
    }
}

}  // namespace text_editors_paste_keys_at_max_length
