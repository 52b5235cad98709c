// The masked editor under the keys a user gives: separators that jump fields, Backspace at the
// first input position, Ctrl+A, the clipboard keys, a paste that validates, a pair of UTF-16 units
// in one mask position, and the refusal of an incomplete text when the host's key would leave.
#include <gtest/gtest.h>

#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Focus.h"

namespace mask_edit_edges {

constexpr const char* kIncomplete = "Invalid input value.  Use escape key to abandon changes";

class DxMaskEditTypingEdgesTest : public DxEditorsLocaleTest {
 protected:
  // Home puts the caret on the first input position, so typing in the tests starts there even when
  // the mask opens with a literal.
  TdxInplaceMaskEdit* ShowMasked(const char16_t* Mask) {
    auto* edit = ShowOnNewHost<TdxInplaceMaskEdit>([Mask](TdxInplaceMaskEdit* e) { e->SetEditMask(Mask); });
    Key(VK_HOME);
    return edit;
  }
  static int SelStart(TdxInplaceMaskEdit* E) { return E->GetSelectionStart(); }
  static int SelLength(TdxInplaceMaskEdit* E) { return E->GetSelectionLength(); }
};

TEST_F(DxMaskEditTypingEdgesTest, DateSeparatorTypedInsideAFieldJumpsToTheNextOneInEachLocale) {
  for (const char* locale : {"ru-RU", "en-US"}) {
    SCOPED_TRACE(locale);
    SwitchLocale(locale);
    auto* edit = ShowMasked(u"!99/99/00;1;_");
    EXPECT_EQ(edit->GetEditText(), DateSeparatorsInLocale(u"__/__/__"));
    const int beeps = Beeps();
    Type("1");
    // The separator is read from the current settings, so the same step types a dot under ru-RU
    // and a slash under en-US. It jumps from index 1 to index 3, where the "2" lands.
    SimulateText(String(1, FormatSettings().DateSeparator));
    Pump();
    Type("2");
    EXPECT_EQ(edit->GetEditText(), DateSeparatorsInLocale(u"1_/2_/__"));
    EXPECT_EQ(Beeps(), beeps) << "the separator is no refused character";
    // Abandons the unfinished date, so no incomplete text is left behind when the loop builds the
    // next editor.
    Key(VK_ESCAPE);
  }
}

TEST_F(DxMaskEditTypingEdgesTest, BackspaceAtTheFirstInputPositionChangesNothing) {
  auto* edit = ShowMasked(u"(000)-00;1;_");
  Type("12");
  Key(VK_HOME);
  const String before = edit->GetEditText();
  EXPECT_EQ(before, u"(12_)-__");
  Key(VK_BACK);
  EXPECT_EQ(edit->GetEditText(), before);
  // Index 1 is the first input position and index 0 the bracket; the caret may rest on either but
  // must not move right.
  EXPECT_LE(SelStart(edit), 1);
  EXPECT_FALSE(HasLoneSurrogate(edit->GetEditText()));
}

// The length of 3 counts the unfilled position as well: the selection spans the mask, not just the
// two typed digits.
TEST_F(DxMaskEditTypingEdgesTest, CtrlASelectsTheWholeTextAndTypesNothing) {
  auto* edit = ShowMasked(u"000;0;_");
  Type("12");
  Key('A', 2);
  EXPECT_EQ(edit->GetEditText(), u"12_");
  EXPECT_EQ(SelStart(edit), 0);
  EXPECT_EQ(SelLength(edit), 3);
}

TEST_F(DxMaskEditTypingEdgesTest, ShiftDeleteCutsAndShiftInsertPastesBackThroughTheMask) {
  auto* edit = ShowMasked(u"00-00;1;_");
  Type("1234");
  EXPECT_EQ(edit->GetEditText(), u"12-34");
  Key('A', 2);
  Key(VK_DELETE, 1);
  EXPECT_EQ(Clipboard()->AsText(), u"12-34");
  EXPECT_EQ(edit->GetEditText(), u"__-__") << "a cut blanks the input positions and keeps the literal";
  // The pasted text brings its own hyphen, which falls on the literal at index 2, so the digits on
  // both sides return to their old places.
  Key(VK_HOME);
  Key(VK_INSERT, 1);
  EXPECT_EQ(edit->GetEditText(), u"12-34");
  EXPECT_TRUE(edit->GetModified());
  EXPECT_TRUE(exceptions_.empty());
}

// The "a" uses up the second position as a blank, so "3" stays third. The paste raises the error
// without waiting for a key that leaves, and the focus and the caret, now on index 1, let the user
// fill the gap at once.
TEST_F(DxMaskEditTypingEdgesTest, APastedCharacterThatDoesNotFitBecomesABlankAndTheIncompleteTextIsRefused) {
  auto* edit = ShowMasked(u"000;0;_");
  ImportClipboardText(u"1a3");
  Key('V', 2);
  EXPECT_EQ(edit->GetEditText(), u"1_3");
  ASSERT_EQ(exceptions_.size(), 1u) << "the paste validates at once";
  EXPECT_EQ(exceptions_[0], kIncomplete);
  EXPECT_EQ(GetFocus(), edit->Handle());
  EXPECT_EQ(SelStart(edit), 1) << "the caret goes to the missing position";
}

TEST_F(DxMaskEditTypingEdgesTest, AnIncompleteTextKeepsTheHostsNavigationKeyAndTheFocus) {
  struct Case {
    const char* name;
    UINT vk;
  };
  for (const Case& c : {Case{"Down", VK_DOWN}, Case{"Up", VK_UP}, Case{"Tab", VK_TAB}, Case{"Page Down", VK_NEXT}}) {
    SCOPED_TRACE(c.name);
    auto* edit = ShowMasked(u"000;0;_");
    Type("12");
    // Showing the editor and typing may already have added entries, so both lists are emptied to
    // leave only what the tested key causes.
    exceptions_.clear();
    shownHost_->KeysHandedOver.clear();
    Key(c.vk);
    ASSERT_EQ(exceptions_.size(), 1u);
    EXPECT_EQ(exceptions_[0], kIncomplete);
    EXPECT_TRUE(shownHost_->KeysHandedOver.empty());
    EXPECT_EQ(GetFocus(), edit->Handle());
    EXPECT_EQ(edit->GetEditText(), u"12_") << "the user corrects the text he typed";
    // The refusal left the caret on the gap at index 2, so "3" completes the text without any
    // caret movement, and the same key then raises no error.
    Type("3");
    exceptions_.clear();
    Key(c.vk);
    EXPECT_TRUE(exceptions_.empty());
    EXPECT_EQ(edit->Text(), u"123");
  }
}

TEST_F(DxMaskEditTypingEdgesTest, IgnoreMaskBlankLetsAPartTextGoAndNothingTypedReadsEmpty) {
  auto* edit = ShowMasked(u"000;0;_");
  String text;
  edit->GetEditingText(text);
  EXPECT_EQ(text, u"") << "nothing typed: the host stores no string of blanks";
  edit->SetIgnoreMaskBlank(true);
  Type("12");
  // Enter is accepted although the third position is empty, and the text read afterwards still
  // carries the blank character.
  Key(VK_RETURN);
  EXPECT_TRUE(exceptions_.empty());
  edit->GetEditingText(text);
  EXPECT_EQ(text, u"12_") << "the raw text";
}

// The emoji is two UTF-16 units and takes two of the four positions, so emoji, "x" and one blank
// make a length of 4. The first Backspace blanks the "x", and the second has to blank both units
// together, or half a pair would remain.
TEST_F(DxMaskEditTypingEdgesTest, ACharacterOutsideTheBasicPlaneStaysWholeUnderTypingAndBackspace) {
  auto* edit = ShowMasked(u"CCCC;1;_");
  Type(kUserEmoji);
  Type("x");
  EXPECT_FALSE(HasLoneSurrogate(edit->GetEditText()));
  EXPECT_EQ(edit->GetEditText().size(), 4u) << "the masked text keeps its length";
  EXPECT_EQ(edit->GetEditText(), Utf8ToString(kUserEmoji) + u"x_");
  Key(VK_BACK);
  Key(VK_BACK);
  EXPECT_FALSE(HasLoneSurrogate(edit->GetEditText()));
  EXPECT_EQ(edit->GetEditText(), u"____");
}

// The text typed without a mask is laid into the new one, which adds the hyphen. Removing the mask
// takes the hyphen out again and lifts the length limit, so a fifth digit can be appended.
TEST_F(DxMaskEditTypingEdgesTest, AMaskSetOnTheShownEditorReformatsItsText) {
  auto* edit = ShowMasked(u"");
  Type("1234");
  edit->SetEditMask(u"00-00;1;_");
  EXPECT_TRUE(edit->IsMasked());
  EXPECT_EQ(edit->GetEditText(), u"12-34");
  EXPECT_EQ(edit->Text(), u"12-34");
  edit->SetEditMask(u"");
  EXPECT_FALSE(edit->IsMasked());
  Key(VK_END);
  Type("5");
  EXPECT_EQ(edit->Text(), u"12345") << "no mask: the literals went with it, and no fixed length";
}

}  // namespace mask_edit_edges
