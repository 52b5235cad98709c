// The keyboard's cut in a masked edit, through the message loop as a user presses it: the mask's own
// cut copies the selection and blanks its positions (the literals stay), and Shift+Del without a
// selection stands for Backspace.
#include <functional>

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/win/Input.h"

namespace {

class CxMaskEditCutKeysTest : public CxControlsTest {
 protected:
  TcxMaskEdit* MakePhoneEdit() {
    TForm* form = MakeForm(100, 100, 300, 200);
    auto* edit = Add<TcxMaskEdit>(form, 20, 20, 160, 21);
    edit->ActiveProperties()->SetMaskKind(emkStandard);
    edit->ActiveProperties()->SetEditMask(u"!(999)999;1;_");
    form->Show();
    edit->SetFocus();
    Pump();
    edit->SetEditValue(u"(123)456");
    Pump();
    return edit;
  }
};

TEST_F(CxMaskEditCutKeysTest, CutBlanksThePositionsAndKeepsTheLiterals) {
  const struct {
    const char* name;
    UINT key;
    UINT modifiers;
    int selStart, selLength;  // a standard mask shows the caret on a position as that position selected
    const char16_t* text;
    const char16_t* clipboard;
  } cases[] = {
      {"Ctrl+X on the 3", 'X', 2, 3, 1, u"(12_)456", u"3"},
      {"Shift+Del on the 3", VK_DELETE, 1, 3, 1, u"(12_)456", u"3"},
      {"Ctrl+X on 23", 'X', 2, 2, 2, u"(1__)456", u"23"},
      {"Shift+Del without a selection (at the end) is Backspace", VK_DELETE, 1, 8, 0, u"(123)45_", u"untouched"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TcxMaskEdit* edit = MakePhoneEdit();
    ASSERT_TRUE(PutClipboardText(edit->Handle(), u"untouched"));
    edit->SetSelStart(c.selStart);
    edit->SetSelLength(c.selLength);
    Key(c.key, c.modifiers);
    EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(c.text));
    String clip;
    ASSERT_TRUE(GetClipboardText(edit->Handle(), &clip));
    EXPECT_EQ(StringToUtf8(clip), StringToUtf8(c.clipboard));
    // The field is left as it is: what typing puts next goes to a digit position, never over ')'.
    edit->SetSelStart(3);
    edit->SetSelLength(0);
    SimulateText(u"7");
    Pump();
    EXPECT_EQ(edit->Text()[4], u')');
  }
}

// An edit the editor refuses (here its OnEditing; a read-only field in a grid the same way) leaves the
// masked text as it is: the cut only copies (Shift+Del, refused as a key, not even that).
TEST_F(CxMaskEditCutKeysTest, ARefusedCutLeavesTheText) {
  const struct {
    const char* name;
    std::function<void(TcxMaskEdit*)> cut;
    const char* clipboard;
  } cuts[] = {{"Ctrl+X", [](TcxMaskEdit*) { Key('X', 2); }, "23"},
              {"Shift+Del", [](TcxMaskEdit*) { Key(VK_DELETE, 1); }, "untouched"},
              {"CutToClipboard",
               [](TcxMaskEdit* AEdit) {
                 AEdit->CutToClipboard();
                 Pump();
               },
               "23"}};
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.name);
    TcxMaskEdit* edit = MakePhoneEdit();
    edit->OnEditing = [](TObject*, bool& Allow) { Allow = false; };
    ASSERT_TRUE(PutClipboardText(edit->Handle(), u"untouched"));
    edit->SetSelStart(2);
    edit->SetSelLength(2);
    c.cut(edit);
    EXPECT_EQ(StringToUtf8(edit->Text()), "(123)456");
    EXPECT_TRUE(VarToStr(edit->EditValue()) == u"(123)456");
    String clip;
    ASSERT_TRUE(GetClipboardText(edit->Handle(), &clip));
    EXPECT_EQ(StringToUtf8(clip), c.clipboard);
  }
}

}  // namespace
