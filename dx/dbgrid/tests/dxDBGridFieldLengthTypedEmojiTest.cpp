// A text cell limited by its field's size keeps whole characters when the user types one outside
// the basic plane at the limit: nothing half of it reaches the editor or the record.

#include "DbColumnKindsTestSupport.h"
#include "platform/win/Input.h"

namespace gridfieldemoji {

bool HasHalfPair(const String& Text) {
  for (size_t i = 0; i < Text.size(); ++i) {
    const Char c = Text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < Text.size() && Text[i + 1] >= 0xDC00 && Text[i + 1] <= 0xDFFF) {
      ++i;
      continue;
    }
    if (c >= 0xD800 && c <= 0xDFFF) return true;
  }
  return false;
}

}  // namespace gridfieldemoji

class DxDBGridFieldLengthTypedEmojiTest : public DxDBColumnKindsTest {};

TEST_F(DxDBGridFieldLengthTypedEmojiTest, EmojiAtTheFieldsLimitIsRefusedWhole) {
  MakeGrid<TdxDBGridColumn>(u"CODE");
  auto* editor = EditCell<TdxInplaceTextEdit>(0);
  ASSERT_NE(editor, nullptr);
  Pump();
  editor->SelectAll();
  SimulateText(Utf8ToString("a\xF0\x9F\x98\x80"));
  Pump();
  EXPECT_FALSE(gridfieldemoji::HasHalfPair(editor->Text())) << StringToUtf8(editor->Text());
  SimulateKeyPress(VK_RETURN);
  Pump();
  if (kinds->State() != dsBrowse) kinds->Post();
  const String stored = FieldOf(u"CODE", 1)->AsString();
  EXPECT_FALSE(gridfieldemoji::HasHalfPair(stored)) << StringToUtf8(stored);
  EXPECT_EQ(StringToUtf8(stored), "a");
}
