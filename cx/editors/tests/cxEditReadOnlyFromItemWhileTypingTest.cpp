// Read-only given by the repository item an edit borrows its properties from, while the user is
// typing in it: the editing and clipboard keys through the inner edit change nothing any more, copying
// still works, and taking read-only back lets the user type on.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxRepositoryItemOf.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"

namespace {

class CxEditReadOnlyFromItem : public CxControlsTest {
 protected:
  template <class TEditor>
  TEditor* ShowTyping() {
    form_ = MakeForm(100, 100, 400, 300);
    auto* edit = Add<TEditor>(form_, 10, 10, 200, 60);
    // The item is created for the editor's own properties class, which lets one helper serve text
    // edit, memo and combo box. The form owns it.
    item_ = new TcxRepositoryItemOf(form_, edit->Properties()->ClassType());
    edit->SetRepositoryItem(item_);
    form_->Show();
    edit->SetFocus();
    Pump();
    SimulateText(u"ab🙂é");
    Pump();
    return edit;
  }
  TForm* form_ = nullptr;
  TcxRepositoryItemOf* item_ = nullptr;
};

template <class TEditor>
void CheckKeysRefusedAndTakenBack(CxEditReadOnlyFromItem* AFixture, TEditor* AEdit, TcxRepositoryItemOf* AItem,
                                  const std::function<void(UINT, UINT)>& AKey) {
  const String typed = u"ab🙂é";
  ASSERT_EQ(AEdit->Text(), typed);
  // Set on the item, not on the edit, after the text has been typed: the change has to reach an
  // inner edit that is already focused.
  AItem->Properties()->SetReadOnly(true);
  Application->ProcessMessages();
  // Differs from the typed text on purpose. A paste that got through would show in the edit, and a
  // later copy shows as this text being replaced.
  Clipboard()->SetAsText(u"pasted");
  struct Step {
    const char* name;
    UINT vk, modifiers;
  };
  // The order matters. Home puts the caret in front of the text so that Delete has something to
  // remove, and Shift+End then gives the cutting keys and the last Backspace a selection. In the
  // modifiers 1 is Shift and 2 is Ctrl.
  const Step steps[] = {
      {"Backspace", VK_BACK, 0},       {"Delete at the start", VK_HOME, 0}, {"Delete", VK_DELETE, 0},
      {"Ctrl+V", 'V', 2},              {"Shift+Insert", VK_INSERT, 1},      {"Ctrl+Z", 'Z', 2},
      {"select all", VK_END, 1},  // Shift+End from the start selects everything
      {"Ctrl+X", 'X', 2},              {"Shift+Delete", VK_DELETE, 1},      {"Backspace on a selection", VK_BACK, 0},
  };
  for (const Step& s : steps) {
    AKey(s.vk, s.modifiers);
    EXPECT_EQ(AEdit->Text(), typed) << s.name;
  }
  // The text is still selected here, so a letter that got through would replace all of it.
  SimulateText(u"q");
  Application->ProcessMessages();
  EXPECT_EQ(AEdit->Text(), typed) << "typing";
  EXPECT_EQ(Clipboard()->AsText(), typed) << "cutting a read-only text copies it";

  AItem->Properties()->SetReadOnly(false);
  Application->ProcessMessages();
  // End drops the selection left by the steps above; otherwise the first Backspace would delete
  // the whole text.
  AKey(VK_END, 0);
  AKey(VK_BACK, 0);
  EXPECT_EQ(AEdit->Text(), u"ab🙂") << "Backspace takes the accented letter";
  // The emoji takes two UTF-16 units. Removing just one would leave half a character behind "ab".
  AKey(VK_BACK, 0);
  EXPECT_EQ(AEdit->Text(), u"ab") << "and the emoji whole";
  (void)AFixture;
}

TEST_F(CxEditReadOnlyFromItem, TextEditKeysStopWhenTheItemTurnsReadOnly) {
  auto* edit = ShowTyping<TcxTextEdit>();
  CheckKeysRefusedAndTakenBack(this, edit, item_, [](UINT vk, UINT m) { Key(vk, m); });
}

TEST_F(CxEditReadOnlyFromItem, MemoKeysStopWhenTheItemTurnsReadOnly) {
  auto* edit = ShowTyping<TcxMemo>();
  CheckKeysRefusedAndTakenBack(this, edit, item_, [](UINT vk, UINT m) { Key(vk, m); });
}

TEST_F(CxEditReadOnlyFromItem, ComboBoxKeysStopWhenTheItemTurnsReadOnly) {
  auto* edit = ShowTyping<TcxComboBox>();
  CheckKeysRefusedAndTakenBack(this, edit, item_, [](UINT vk, UINT m) { Key(vk, m); });
}

}  // namespace
