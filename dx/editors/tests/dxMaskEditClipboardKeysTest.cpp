// The clipboard keys of the old keyboard (Shift+Delete cuts, Shift+Insert pastes) on a masked
// editor: the cut blanks the input positions and keeps the literals, the paste fills them back;
// and Ctrl+Z, which never leaves a text of another shape.
#include <gtest/gtest.h>

#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Clipboard.h"

namespace mask_edit_clipboard_keys {

class DxMaskEditClipboardKeysTest : public DxEditorsTest {};

TEST_F(DxMaskEditClipboardKeysTest, ShiftDeleteCutsAndShiftInsertPastesBackThroughTheMask) {
  auto* edit = ShowOnNewHost<TdxInplaceMaskEdit>([](TdxInplaceMaskEdit* e) { e->SetEditMask(u"00-00;1;_"); });
  Key(VK_HOME);
  Type("1234");
  EXPECT_EQ(edit->GetEditText(), u"12-34");
  Key('A', 2);
  Key(VK_DELETE, 1);
  EXPECT_EQ(Clipboard()->AsText(), u"12-34");
  EXPECT_EQ(edit->GetEditText(), u"__-__");
  Key(VK_HOME);
  Key(VK_INSERT, 1);
  EXPECT_EQ(edit->GetEditText(), u"12-34");
  EXPECT_TRUE(edit->GetModified());
  EXPECT_TRUE(exceptions_.empty());
}

// Whatever the window's undo puts back, the masked text keeps its length and its literals.
TEST_F(DxMaskEditClipboardKeysTest, UndoLeavesAMaskedTextOfTheMasksShape) {
  auto* edit = ShowOnNewHost<TdxInplaceMaskEdit>([](TdxInplaceMaskEdit* e) { e->SetEditMask(u"00-00;1;_"); });
  Key(VK_HOME);
  Type("12");
  Key('A', 2);
  Key(VK_DELETE, 1);
  Key(VK_HOME);
  Type("9");
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Key('Z', 2);
    const String text = edit->GetEditText();
    ASSERT_EQ(text.size(), 5u) << StringToUtf8(text);
    EXPECT_EQ(text[2], u'-');
  }
  EXPECT_TRUE(exceptions_.empty());
}

}  // namespace mask_edit_clipboard_keys
