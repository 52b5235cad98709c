/*
 * Shows a masked editor on a test host, types, pastes and deletes through simulated keys, and
 * compares the raw text, in which unfilled positions appear as the blank character, with the value
 * the editor gives out. Validation is called directly or set off by a paste, and it either accepts
 * the text, raises an error or resets the text. The fixture fixes the locale to Russian, on which
 * the dots in the expected dates depend, and restores the earlier format settings afterwards.
 */
#include <gtest/gtest.h>

#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/FormatSettings.h"

namespace {

class DxMaskEditTest : public DxEditorsTest {
 protected:
  // The settings are saved before the locale is changed; the other way round, TearDown would put
  // the Russian ones back.
  void SetUp() override {
    DxEditorsTest::SetUp();
    saved_ = FormatSettings();
    SetLocale("ru-RU");
  }
  void TearDown() override {
    DxEditorsTest::TearDown();
    SetFormatSettings(saved_);
  }
  // Without a value the editor gets Null rather than an empty string. The modified flag is cleared
  // last, so showing and filling the editor do not count as a change.
  TdxInplaceMaskEdit* ShowMasked(const char* mask, const char* value = nullptr) {
    host_ = MakeHost();
    auto* edit = new TdxInplaceMaskEdit(host_);
    edit->SetParent(host_);
    edit->SetEditMask(Utf8ToString(mask));
    edit->SetEditValue(value ? Variant(Utf8ToString(value)) : Null());
    edit->ShowAt(RECT{20, 20, 180, 40});
    edit->SetActive(true);
    edit->SetModified(false);
    Pump();
    return edit;
  }
  static String Raw(TdxInplaceMaskEdit* e) { return e->GetEditText(); }
  TTestContainer* host_ = nullptr;
  TFormatSettings saved_;
};

TEST_F(DxMaskEditTest, AnEmptyDateShowsBlankFieldsAndASeparatorJumpsToTheNextField) {
  auto* edit = ShowMasked("!99/99/00;1;_");
  EXPECT_EQ(Raw(edit), u"__.__.__");
  edit->SelectAll();
  Key(VK_HOME);
  // "1" fills index 0, and the dot typed at index 1 jumps to index 3, where the next field starts,
  // leaving index 1 blank.
  Type("1.");
  EXPECT_EQ(Raw(edit), u"1_.__.__");
  Type("0724");  // the caret skips the separator by itself
  EXPECT_EQ(Raw(edit), u"1_.07.24");
  EXPECT_EQ(Beeps(), 0);
  Type("x");  // past the end: nothing to type over
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(DxMaskEditTest, ACompleteEntryGivesItsDigitsAndAPartialOneIsRefused) {
  auto* edit = ShowMasked("000;0;_");
  Key(VK_HOME);
  Type("123");
  EXPECT_EQ(edit->Text(), u"123");
  EXPECT_NO_THROW(edit->ValidateEdit());

  Key(VK_HOME);
  Key(VK_DELETE);
  EXPECT_EQ(Raw(edit), u"_23");
  // The exception is caught by hand because its message is compared too; ADD_FAILURE reports the
  // case where nothing is thrown.
  try {
    edit->ValidateEdit();
    ADD_FAILURE() << "an incomplete text passed";
  } catch (const EDBEditError& e) {
    EXPECT_EQ(e.Message(), u"Invalid input value.  Use escape key to abandon changes");
  }
  int start = 0, end = 0;
  edit->GetSelectionRange(start, end);
  EXPECT_EQ(std::min(start, end), 0);  // the caret is put on the missing position

  // The text is still "_23"; only the setting lets it pass now.
  edit->SetIgnoreMaskBlank(true);
  EXPECT_NO_THROW(edit->ValidateEdit());
}

// A host closing the editor gets the previous text back instead of an error.
TEST_F(DxMaskEditTest, AnIncompleteTextWhileHidingIsReset) {
  auto* edit = ShowMasked("000;0;_", "987");
  Key(VK_HOME);
  Key(VK_DELETE);
  // The same gap that raises an error elsewhere makes ValidateEdit restore "987" while the editor
  // is hiding.
  edit->SetHiding(true);
  EXPECT_NO_THROW(edit->ValidateEdit());
  EXPECT_EQ(edit->Text(), u"987");
}

// The literals alone do not count as input, so the untouched editor reads as empty. After one
// digit the whole text is returned, with spaces in place of the blank characters.
TEST_F(DxMaskEditTest, NothingTypedIsAnEmptyValue) {
  auto* edit = ShowMasked("(999) 000-0000;1;_");
  String text;
  edit->GetEditingText(text);
  EXPECT_EQ(text, u"");
  Key(VK_HOME);
  Type("4");
  edit->GetEditingText(text);
  EXPECT_EQ(text, u"(4  )    -    ");
}

TEST_F(DxMaskEditTest, BackspaceAndDeleteBlankButNeverMoveLiterals) {
  auto* edit = ShowMasked("00-00;1;_", "12-34");
  Key(VK_HOME);
  Key(VK_BACK);  // at the first input position: nothing
  EXPECT_EQ(Raw(edit), u"12-34");
  Key(VK_END);
  Key(VK_BACK);
  EXPECT_EQ(Raw(edit), u"12-3_");
  // The caret goes from index 4 to 3, then over the literal at 2 to index 1, where Delete blanks
  // the "2".
  Key(VK_LEFT);
  Key(VK_LEFT);  // over the literal
  Key(VK_DELETE);
  EXPECT_EQ(Raw(edit), u"1_-3_");
  edit->SelectAll();
  Key(VK_DELETE);
  EXPECT_EQ(Raw(edit), u"__-__");
}

TEST_F(DxMaskEditTest, CtrlASelectsAllWithoutTypingAnything) {
  auto* edit = ShowMasked("000;1;_", "123");
  Key(VK_HOME);
  Key('A', 2);
  EXPECT_EQ(Raw(edit), u"123");
  int start = 0, end = 0;
  edit->GetSelectionRange(start, end);
  EXPECT_EQ(end - start, 3);
}

// The "x" does not fit and leaves a blank in its own position, so "3" keeps the third place.
// Typing differs: there a refused character does not use up a position.
TEST_F(DxMaskEditTest, PasteFitsEachCharacterAndValidatesAtOnce) {
  auto* edit = ShowMasked("000;0;_");
  Clipboard()->SetAsText(u"1x3");
  Key(VK_HOME);
  Key('V', 2);
  EXPECT_EQ(Raw(edit), u"1_3");
  ASSERT_EQ(exceptions_.size(), 1u);  // incomplete: the error comes at once
  EXPECT_TRUE(edit->GetModified());
}

// Escape brings back the text shown on entry and clears the modified flag with it.
TEST_F(DxMaskEditTest, EscapeRestoresTheMaskedText) {
  auto* edit = ShowMasked("(999) 000-0000;1;_", "(495) 123-4567");
  Key(VK_HOME);
  Type("812");
  EXPECT_EQ(Raw(edit), u"(812) 123-4567");
  Key(VK_ESCAPE);
  EXPECT_EQ(Raw(edit), u"(495) 123-4567");
  EXPECT_FALSE(edit->GetModified());
}

TEST_F(DxMaskEditTest, CaseDirectivesApplyToTypedLetters) {
  auto* edit = ShowMasked(">LL<ll;0;_");
  Key(VK_HOME);
  Type("абВГ");
  EXPECT_EQ(Raw(edit), u"АБвг");
}

// Each case directive holds to the next one all along a mask of 10,000 characters.
TEST_F(DxMaskEditTest, ALongMaskKeepsItsLiteralsAndCaseDirectives) {
  std::string mask, blank;
  // Each group has an upper-case letter, a lower-case letter, a letter kept as typed and a
  // literal. It takes 8 characters in the mask but 4 in the text, so 1250 groups make 10,000 and
  // 5,000 characters. The comma keeps both appends inside the loop.
  for (int i = 0; i < 1250; ++i) mask += ">L<l<>L-", blank += "___-";
  auto* edit = ShowMasked((mask + ";1;_").c_str());
  EXPECT_EQ(StringToUtf8(Raw(edit)), blank);
  Key(VK_HOME);
  Type("aBcDEf");
  // Six letters fill the first two groups, and the caret passes the literals by itself, so 8
  // characters of the text change.
  EXPECT_EQ(StringToUtf8(Raw(edit)), "Abc-Def-" + blank.substr(8));
  // From behind the final literal the first Left reaches the last letter position and the second
  // the one before it, the lower-case place of the group.
  Key(VK_END);
  Key(VK_LEFT);
  Key(VK_LEFT);
  Type("x");
  EXPECT_EQ(StringToUtf8(Raw(edit)).substr(blank.size() - 8), "___-_x_-") << "lower case near the end";
}

// Here Backspace removes the character instead of leaving a blank, and validation finds nothing to
// refuse.
TEST_F(DxMaskEditTest, WithoutAMaskItIsTheTextEditor) {
  auto* edit = ShowMasked("", "abc");
  Key(VK_END);
  Type("d");
  EXPECT_EQ(edit->Text(), u"abcd");
  Key(VK_BACK);
  EXPECT_EQ(edit->Text(), u"abc");
  String text;
  edit->GetEditingText(text);
  EXPECT_EQ(text, u"abc");
  EXPECT_NO_THROW(edit->ValidateEdit());
}

}  // namespace
