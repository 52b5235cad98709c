// A read-only mask edit, made so before Show, after Show or while the user types, refuses every
// editing key, clipboard key and method under each mask kind.
#include "cx/editors/tests/cxShownMaskEdit.h"

#include "platform/forms/Clipboard.h"

namespace shown_mask_edit {

// One test takes three mask kinds through three moments of becoming read-only, with a fresh form
// for each pairing. Text and value are recorded once the edit is read-only; then typing, deleting,
// cutting, pasting and undoing are tried by key, and cutting and pasting by method. The comparison
// comes only at the end, so a failure names the pairing but not the key.
class MaskEditReadOnlyKeys : public ShownMaskEdit {};

enum class ReadOnlyWhen { BeforeShow, AfterShow, WhileTyping };

TEST_F(MaskEditReadOnlyKeys, NoKeyChangesTheText) {
  struct KindCase {
    TcxEditMaskKind kind;
    const char* mask;
    const char* typed;
  };
  const KindCase kinds[] = {
      {emkStandard, "00-00;1;_", "12"},
      {emkRegExpr, "\\d+", "12"},
      {emkRegExprEx, "\\d\\d-\\d\\d", "12"},
  };
  for (const auto& k : kinds) {
    for (auto when : {ReadOnlyWhen::BeforeShow, ReadOnlyWhen::AfterShow, ReadOnlyWhen::WhileTyping}) {
      SCOPED_TRACE(std::string(k.mask) + " when " + std::to_string(static_cast<int>(when)));
      TearDown();
      SetUp();
      Props()->SetMaskKind(k.kind);
      Props()->SetEditMask(U16(k.mask));
      if (when == ReadOnlyWhen::BeforeShow) Props()->SetReadOnly(true);
      ShowAndFocus();
      if (when == ReadOnlyWhen::AfterShow) Props()->SetReadOnly(true);
      // Only here does the edit hold typed digits, which gives Backspace, Delete and Ctrl+Z
      // something to take away.
      if (when == ReadOnlyWhen::WhileTyping) {
        Press(VK_HOME);
        Type(k.typed);
        Props()->SetReadOnly(true);
        Settle();
      }
      const std::string before = Text();
      const Variant value = edit_->EditValue();
      // Two digits would fit each of the three masks, so a paste that got through would not be
      // hidden by the mask refusing it.
      Clipboard()->SetAsText(u"99");
      Press(VK_HOME);
      Type("34");
      Press(VK_BACK);
      Press(VK_DELETE);
      Press(VK_END);
      Press(VK_BACK);
      Press(VK_DELETE, 1);
      Select(0, 2);
      Press(VK_DELETE);
      Press(VK_BACK);
      Press('X', 2);
      Press('V', 2);
      Press(VK_DELETE, 1);
      Press(VK_INSERT, 1);
      Press('Z', 2);
      edit_->CutToClipboard();
      edit_->PasteFromClipboard();
      Settle();
      EXPECT_EQ(Text(), before);
      EXPECT_TRUE(edit_->EditValue() == value);
    }
  }
}

}  // namespace shown_mask_edit
