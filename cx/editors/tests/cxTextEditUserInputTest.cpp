// A text edit driven as a user drives it: characters outside the basic plane and combining marks
// typed and erased, completion over such texts, the editing and clipboard keys through the inner
// edit, and read-only given at each moment a program gives it.
#include <gtest/gtest.h>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/TypedCharsCheck.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/TextChars.h"

namespace cx_text_edit_user_input_test {

constexpr UINT kShift = 1, kCtrl = 2;

class TextEditUserInput : public CxControlsTest {
 protected:
  TcxTextEdit* ShownEdit() {
    form_ = MakeForm();
    auto* edit = Add<TcxTextEdit>(form_, 10, 10, 200, 24);
    ShowFocused(form_, edit);
    return edit;
  }
  TForm* form_ = nullptr;
};

TEST_F(TextEditUserInput, EmojiAndCombiningMarkTypedAndErasedWithoutHalves) {
  auto* edit = ShownEdit();
  SimulateText(u"a\U0001F600\u0435\u0308");
  Pump();
  EXPECT_EQ(edit->Text(), u"a\U0001F600\u0435\u0308");
  EXPECT_EQ(VarToStr(edit->EditValue()), u"a\U0001F600\u0435\u0308");

  // The combining mark goes with its letter or alone, never leaving half of the emoji.
  Key(VK_BACK);
  const String afterOne = edit->Text();
  EXPECT_TRUE(afterOne == u"a\U0001F600\u0435" || afterOne == u"a\U0001F600") << afterOne.size();
  if (afterOne == u"a\U0001F600\u0435") Key(VK_BACK);
  EXPECT_EQ(edit->Text(), u"a\U0001F600");
  Key(VK_BACK);
  EXPECT_EQ(edit->Text(), u"a");

  // Delete in front of the emoji takes both halves.
  SimulateText(u"\U0001F600b");
  Pump();
  Key(VK_HOME);
  Key(VK_RIGHT);
  Key(VK_DELETE);
  EXPECT_EQ(edit->Text(), u"ab");
  // Left and Right step over the emoji as one character.
  edit->SetText(u"\U0001F600");
  Key(VK_END);
  Key(VK_LEFT);
  EXPECT_EQ(edit->SelStart(), 0);
  Key(VK_RIGHT, kShift);
  EXPECT_EQ(edit->SelLength(), 2);
}

TEST_F(TextEditUserInput, CompletionOverEmojiAndCombiningMarkNeverSplitsACharacter) {
  auto* edit = ShownEdit();
  edit->ActiveProperties()->LookupItems()->Add(u"x\U0001F600y");
  edit->ActiveProperties()->LookupItems()->Add(u"xz");
  edit->ActiveProperties()->LookupItems()->Add(u"\u0435\u0308\u0436");

  SimulateText(u"x");
  Pump();
  EXPECT_EQ(edit->Text(), u"x\U0001F600y");
  EXPECT_EQ(edit->SelStart(), 1);
  EXPECT_EQ(edit->SelLength(), 3);

  SimulateText(u"\U0001F600");
  Pump();
  EXPECT_EQ(edit->Text(), u"x\U0001F600y");
  EXPECT_EQ(edit->SelStart(), 3);
  EXPECT_EQ(edit->SelLength(), 1);

  // Backspace with the completion shown searches what was typed less its last character: the
  // whole emoji goes.
  Key(VK_BACK);
  EXPECT_FALSE(HasStrayHalf(edit->Text()));
  EXPECT_EQ(edit->Text(), u"x\U0001F600y");
  EXPECT_EQ(edit->SelStart(), 1);

  edit->SetText(String());
  SimulateText(u"\u0435\u0308");
  Pump();
  EXPECT_EQ(edit->Text(), u"\u0435\u0308\u0436");
  EXPECT_EQ(edit->SelStart(), 2);
  EXPECT_EQ(edit->SelLength(), 1);
}

struct EditingKeyCase {
  const char* name;
  UINT vk;
  UINT modifiers;
  const char16_t* text;      // after the key on "abcdef" with "cd" selected
  const char16_t* clipboard; // after the key, the clipboard held "ZZ" before
};

TEST_F(TextEditUserInput, EditingAndClipboardKeysOnASelection) {
  const EditingKeyCase cases[] = {
      {"Ctrl+X", 'X', kCtrl, u"abef", u"cd"},
      {"Shift+Del", VK_DELETE, kShift, u"abef", u"cd"},
      {"Ctrl+C", 'C', kCtrl, u"abcdef", u"cd"},
      {"Ctrl+Ins", VK_INSERT, kCtrl, u"abcdef", u"cd"},
      {"Ctrl+V", 'V', kCtrl, u"abZZef", u"ZZ"},
      {"Shift+Ins", VK_INSERT, kShift, u"abZZef", u"ZZ"},
      {"Backspace", VK_BACK, 0, u"abef", u"ZZ"},
      {"Delete", VK_DELETE, 0, u"abef", u"ZZ"},
  };
  auto* edit = ShownEdit();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetText(u"abcdef");
    edit->SetSelStart(2);
    edit->SetSelLength(2);
    Clipboard()->SetAsText(u"ZZ");
    int changes = 0;
    edit->ActiveProperties()->OnChange = [&](TObject*) { ++changes; };
    Key(c.vk, c.modifiers);
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(VarToStr(edit->EditValue()), c.text);
    EXPECT_EQ(Clipboard()->AsText(), c.clipboard);
    EXPECT_EQ(changes > 0, String(c.text) != u"abcdef");
    edit->ActiveProperties()->OnChange = nullptr;
  }
  // Ctrl+Z takes the last change back.
  edit->SetText(u"abcdef");
  Key(VK_END);
  SimulateText(u"g");
  Pump();
  EXPECT_EQ(edit->Text(), u"abcdefg");
  Key('Z', kCtrl);
  EXPECT_EQ(edit->Text(), u"abcdef");
}

enum class ReadOnlyMoment { BeforeShow, AfterShow, WhileEditing };

TEST_F(TextEditUserInput, ReadOnlyPropertiesRefuseEveryModifyingKeyWhenGivenAtAnyMoment) {
  for (auto moment : {ReadOnlyMoment::BeforeShow, ReadOnlyMoment::AfterShow, ReadOnlyMoment::WhileEditing}) {
    SCOPED_TRACE(static_cast<int>(moment));
    auto* form = MakeForm();
    auto* edit = Add<TcxTextEdit>(form, 10, 10, 200, 24);
    edit->SetText(u"abcdef");
    if (moment == ReadOnlyMoment::BeforeShow) edit->ActiveProperties()->SetReadOnly(true);
    form->Show();
    Pump();
    if (moment == ReadOnlyMoment::AfterShow) edit->ActiveProperties()->SetReadOnly(true);
    edit->SetFocus();
    Pump();
    if (moment == ReadOnlyMoment::WhileEditing) {
      Key(VK_END);
      SimulateText(u"g");
      Pump();
      ASSERT_EQ(edit->Text(), u"abcdefg");
      edit->ActiveProperties()->SetReadOnly(true);
    }
    const String before = edit->Text();
    Clipboard()->SetAsText(u"ZZ");
    const std::pair<UINT, UINT> keys[] = {{'X', kCtrl},    {VK_DELETE, kShift}, {'V', kCtrl},
                                          {VK_INSERT, kShift}, {VK_BACK, 0},    {VK_DELETE, 0},
                                          {'Z', kCtrl}};
    for (auto [vk, mods] : keys) {
      edit->SetSelStart(1);
      edit->SetSelLength(2);
      Key(vk, mods);
      EXPECT_EQ(edit->Text(), before) << vk << "/" << mods;
    }
    SimulateText(u"\U0001F600q");
    Pump();
    EXPECT_EQ(edit->Text(), before);
    // Copying still works.
    edit->SetSelStart(0);
    edit->SetSelLength(2);
    Key('C', kCtrl);
    EXPECT_EQ(Clipboard()->AsText(), before.substr(0, 2));
    delete form;
    Forget(form);
    Pump();
  }
}

TEST_F(TextEditUserInput, ColourAndAlignmentSetAfterShowChangeThePixels) {
  auto* form = MakeForm();
  auto* before = Add<TcxTextEdit>(form, 10, 10, 200, 24);
  auto* after = Add<TcxTextEdit>(form, 10, 50, 200, 24);
  auto* focusHolder = Add<TcxTextEdit>(form, 10, 90, 200, 24);
  for (auto* e : {before, after}) e->SetText(u"WWW");
  before->Style()->SetColor(clYellow);
  before->ActiveProperties()->SetHorzAlignment(taRightJustify);
  ShowFocused(form, focusHolder);
  const RECT r{0, 0, 200, 24};
  ASSERT_NE(ScreenPixels(before, r), ScreenPixels(after, r));
  after->Style()->SetColor(clYellow);
  after->ActiveProperties()->SetHorzAlignment(taRightJustify);
  Pump();
  EXPECT_EQ(ScreenPixels(before, r), ScreenPixels(after, r));
  EXPECT_EQ(ScreenPixel(after, 5, 12), clYellow);
}

}  // namespace cx_text_edit_user_input_test

namespace cx_text_edit_user_input_test {

TEST_F(TextEditUserInput, MaxLengthNeverKeepsHalfAnEmojiTypedOrPasted) {
  auto* edit = ShownEdit();
  edit->ActiveProperties()->SetMaxLength(5);
  // The limit cut through the pasted text: what is kept ends on a whole character.
  Clipboard()->SetAsText(u"a\U0001F600\U0001F601b");
  Key('V', kCtrl);
  EXPECT_FALSE(HasStrayHalf(edit->Text()));
  EXPECT_LE(edit->Text().size(), 5u);
  EXPECT_EQ(edit->Text().substr(0, 3), u"a\U0001F600");
  // Pasted in the middle, with text after the caret: the cut falls inside the pasted emoji.
  edit->SetText(u"ac");
  Key(VK_END);
  Key(VK_LEFT);
  Clipboard()->SetAsText(u"123\U0001F600");
  Key('V', kCtrl);
  EXPECT_FALSE(HasStrayHalf(edit->Text()));
  EXPECT_EQ(edit->Text(), u"a123");
  EXPECT_EQ(edit->SelStart(), 4);
  // Typed at the limit, neither half of an emoji gets in.
  edit->SetText(u"abcd");
  Key(VK_END);
  SimulateText(u"\U0001F602");
  Pump();
  EXPECT_FALSE(HasStrayHalf(edit->Text()));
  EXPECT_EQ(edit->Text(), u"abcd");
  EXPECT_FALSE(HasStrayHalf(VarToStr(edit->EditValue())));
}

}  // namespace cx_text_edit_user_input_test
