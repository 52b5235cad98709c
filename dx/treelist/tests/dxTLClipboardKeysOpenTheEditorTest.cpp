// With Enter-show-editor on, the editing keys typed on a closed cell open its editor and act in it
// as if they had been typed there: Ctrl+V pastes, Ctrl+X cuts, Backspace deletes.
#include "dx/treelist/tests/dxTLUserFixture.h"
#include "platform/forms/Clipboard.h"

namespace {

class DxTLClipboardKeysOpenTheEditorTest : public DxTLUserTest {
 protected:
  void SetUp() override {
    DxTLUserTest::SetUp();
    AddColumns(2);
    row_ = AddRow({"Anna", "Omsk"});
    AddRow({"Boris", "Perm"});
    list_->SetOptionFlags((list_->OptionFlags() | dxtlo::Editing) & ~dxtlo::RowSelect);
    list_->SetOptionFlagsEx(list_->OptionFlagsEx() | dxtlox::EnterShowEditor);
    ShowFocused();
  }
  String EditorText() const {
    String s;
    if (list_->InplaceEditor()) list_->InplaceEditor()->GetEditingText(s);
    return s;
  }
  TdxTreeListNode* row_ = nullptr;
};

TEST_F(DxTLClipboardKeysOpenTheEditorTest, EachKeyActsInTheEditorItOpened) {
  const struct {
    const char* Name;
    UINT Key, Modifiers;
    const char16_t* Editor;    // the editor's text after the key
    const char16_t* Clipboard;  // the clipboard's text after the key
  } cases[] = {
      {"Ctrl+V", 'V', 2, u"\u0401\u0436\U0001F994", u"\u0401\u0436\U0001F994"},
      {"Ctrl+X", 'X', 2, u"", u"Anna"},
      {"Backspace", VK_BACK, 0, u"", u"\u0401\u0436\U0001F994"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Clipboard()->SetAsText(u"\u0401\u0436\U0001F994");
    Key(c.Key, c.Modifiers);
    ASSERT_EQ(list_->State(), tsEditing);
    EXPECT_EQ(EditorText(), String(c.Editor));
    EXPECT_EQ(Clipboard()->AsText(), String(c.Clipboard));
    Key(VK_ESCAPE);
    EXPECT_EQ(row_->GetString(0), u"Anna");
  }
}

TEST_F(DxTLClipboardKeysOpenTheEditorTest, AReadOnlyColumnKeepsItsTextUnderEachKey) {
  list_->GetColumn(0)->SetReadOnly(true);
  for (UINT key : {UINT('V'), UINT('X')}) {
    SCOPED_TRACE(key);
    Clipboard()->SetAsText(u"pasted");
    Key(key, 2);
    EXPECT_EQ(EditorText(), u"Anna");
    Key(VK_BACK);
    EXPECT_EQ(EditorText(), u"Anna");
    Key(VK_RETURN);
    EXPECT_EQ(row_->GetString(0), u"Anna");
  }
}

}  // namespace
