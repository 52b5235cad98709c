// The text editor as a user types into it on a host: characters outside the basic plane and
// combining marks, the limits and case rules combined with them, the editing keys on a host that
// refuses changes, and the drawing properties changed while the editor is shown.
#include "dx/editors/dxTextEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"
#include "platform/forms/Clipboard.h"

namespace {


class DxTextEditUserInputTest : public DxEditorsTest {
 protected:
  TdxInplaceTextEdit* MakeShownEdit() { return ShowOnNewHost<TdxInplaceTextEdit>(); }
};

TEST_F(DxTextEditUserInputTest, EmojiIsTypedAndBackspacedAsOneCharacter) {
  auto* edit = MakeShownEdit();
  Type("x");
  Type(kUserEmoji);
  EXPECT_EQ(edit->Text(), Utf8ToString(std::string("x") + kUserEmoji));
  Key(VK_BACK);
  EXPECT_EQ(edit->Text(), Utf8ToString("x"));
  Type(kUserEmoji);
  Key(VK_LEFT);
  Key(VK_DELETE);
  EXPECT_EQ(edit->Text(), Utf8ToString("x"));
}

TEST_F(DxTextEditUserInputTest, MaxLengthNeverSplitsAnEmoji) {
  auto* edit = MakeShownEdit();
  edit->SetMaxLength(3);
  Type("ab");
  Type(kUserEmoji);
  Type(kUserEmoji);
  EXPECT_FALSE(HasLoneSurrogate(edit->Text())) << StringToUtf8(edit->Text());
  EXPECT_LE(edit->Text().size(), 3u);
  EXPECT_EQ(edit->Text().substr(0, 2), Utf8ToString("ab"));
}

TEST_F(DxTextEditUserInputTest, UpperCaseSetWhileShownKeepsCombiningMarksAndSelection) {
  auto* edit = MakeShownEdit();
  Type("a");
  Type(kUserCombined);
  Type(kUserEmoji);
  Key(VK_LEFT, 1);  // selects the emoji
  int start = 0, end = 0;
  edit->GetSelectionRange(start, end);
  ASSERT_TRUE(edit->GetModified());
  edit->SetCharCase(ecUpperCase);
  Pump();
  EXPECT_EQ(edit->Text(), Utf8ToString(std::string("A\xD0\x95\xCC\x88") + kUserEmoji));
  int start2 = 0, end2 = 0;
  edit->GetSelectionRange(start2, end2);
  EXPECT_EQ(start2, start);
  EXPECT_EQ(end2, end);
  EXPECT_TRUE(edit->GetModified());
  Type("b");  // typed over the selected emoji, converted before the window sees it
  EXPECT_EQ(edit->Text(), Utf8ToString("A\xD0\x95\xCC\x88" "B"));
}

// The keys that change text through the inner window, with and without a selection, on a host that
// refuses changes: none of them may change the text.
TEST_F(DxTextEditUserInputTest, EditingKeysChangeNothingWhenTheHostRefusesChanges) {
  struct Case {
    const char* name;
    UINT vk;
    UINT modifiers;
  };
  const Case cases[] = {{"Ctrl+X", 'X', 2}, {"Ctrl+V", 'V', 2}, {"Shift+Del", VK_DELETE, 1},
                        {"Shift+Ins", VK_INSERT, 1}, {"Backspace", VK_BACK, 0}, {"Delete", VK_DELETE, 0},
                        {"Ctrl+Z", 'Z', 2}};
  auto* edit = MakeShownEdit();
  Clipboard()->SetAsText(Utf8ToString("pasted"));
  for (bool selected : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (selected ? " on a selection" : " without one"));
      shownHost_->AllowModify = true;
      edit->SetEditValue(Variant(Utf8ToString("ab" + std::string(kUserEmoji) + "cd")));
      edit->SetSelectionRange(selected ? 1 : 3, selected ? 5 : 3);
      shownHost_->AllowModify = false;
      Key(c.vk, c.modifiers);
      EXPECT_EQ(edit->Text(), Utf8ToString("ab" + std::string(kUserEmoji) + "cd"));
    }
  }
}

// Drawing properties set on the shown editor draw as the same properties set before it was shown.
TEST_F(DxTextEditUserInputTest, DrawingPropertiesSetWhileShownDrawAsSetBefore) {
  struct Case {
    const char* name;
    void (*apply)(TdxInplaceTextEdit*);
  };
  const Case cases[] = {
      {"right alignment", [](TdxInplaceTextEdit* e) { e->SetAlignment(taRightJustify); }},
      {"centred", [](TdxInplaceTextEdit* e) { e->SetAlignment(taCenter); }},
      {"password", [](TdxInplaceTextEdit* e) { e->SetPasswordChar(u'*'); }},
      {"upper case", [](TdxInplaceTextEdit* e) { e->SetCharCase(ecUpperCase); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestContainer* hostBefore = MakeHost();
    auto* before = new TdxInplaceTextEdit(hostBefore);
    c.apply(before);
    before->SetParent(hostBefore);
    before->SetEditValue(Variant(Utf8ToString("abc")));
    before->ShowAt(RECT{10, 10, 160, 30});
    before->SetSelectionRange(0, 0);
    const auto plainBefore = ClientPixels(before);

    TTestContainer* hostAfter = MakeHost();
    auto* after = new TdxInplaceTextEdit(hostAfter);
    after->SetParent(hostAfter);
    after->SetEditValue(Variant(Utf8ToString("abc")));
    after->ShowAt(RECT{10, 10, 160, 30});
    after->SetSelectionRange(0, 0);
    const auto plain = ClientPixels(after);
    c.apply(after);
    after->SetFocus();  // a window made again for the change has lost the focus
    after->SetSelectionRange(0, 0);
    const auto changed = ClientPixels(after);
    EXPECT_NE(plain, changed) << "the change drew nothing";
    EXPECT_EQ(changed, plainBefore);
    for (auto* f : {GetParentForm(hostBefore), GetParentForm(hostAfter)}) FreeForm(f);
  }
}

}  // namespace
