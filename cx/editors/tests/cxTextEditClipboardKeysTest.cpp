// The editing and clipboard keys of a focused text edit, pressed as the user presses them (they reach
// the inner window control first): on a selection and without one, read-only, and against MaxLength.
#include <gtest/gtest.h>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/ShownEditForm.h"
#include "cx/editors/tests/SplitCharacters.h"
#include "platform/forms/Clipboard.h"

namespace {

constexpr UINT kShift = 1, kCtrl = 2;

class TextEditClipboardKeys : public ShownEditForm {
 protected:
  void SetUp() override {
    ShownEditForm::SetUp();
    edit_ = Place<TcxTextEdit>(10, 10, 200);
    edit_->ActiveProperties()->OnChange = [this](TObject*) { ++changes_; };
    edit_->SetFocus();
    Settle();
    Type(u"abc");
    changes_ = 0;
  }
  void Select(int AStart, int ALength) {
    edit_->SetSelStart(AStart);
    edit_->SetSelLength(ALength);
  }
  TcxTextEdit* edit_ = nullptr;
  int changes_ = 0;
};

struct KeyCase {
  const char* name;
  UINT key;
  UINT modifiers;
  String clipboardBefore;
  String text;       // after the key, "b" of "abc" selected before
  String clipboard;  // after the key
  int caret;
};

class TextEditKeyOnSelection : public TextEditClipboardKeys, public testing::WithParamInterface<KeyCase> {};

TEST_P(TextEditKeyOnSelection, ChangesTextClipboardAndCaret) {
  const KeyCase& c = GetParam();
  Clipboard()->SetAsText(c.clipboardBefore);
  Select(1, 1);
  Press(c.key, c.modifiers);
  EXPECT_EQ(edit_->Text(), c.text);
  EXPECT_EQ(Clipboard()->AsText(), c.clipboard);
  EXPECT_EQ(edit_->SelStart(), c.caret);
  EXPECT_EQ(changes_, c.text == u"abc" ? 0 : 1);
  EXPECT_EQ(edit_->ModifiedAfterEnter(), true);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TextEditKeyOnSelection,
    testing::Values(KeyCase{"CtrlX", 'X', kCtrl, u"old", u"ac", u"b", 1},
                    KeyCase{"ShiftDelete", VK_DELETE, kShift, u"old", u"ac", u"b", 1},
                    KeyCase{"CtrlC", 'C', kCtrl, u"old", u"abc", u"b", 1},
                    KeyCase{"CtrlInsert", VK_INSERT, kCtrl, u"old", u"abc", u"b", 1},
                    KeyCase{"CtrlV", 'V', kCtrl, u"XY", u"aXYc", u"XY", 3},
                    KeyCase{"ShiftInsert", VK_INSERT, kShift, u"XY", u"aXYc", u"XY", 3},
                    KeyCase{"Delete", VK_DELETE, 0, u"old", u"ac", u"old", 1},
                    KeyCase{"Backspace", VK_BACK, 0, u"old", u"ac", u"old", 1}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(TextEditClipboardKeys, CtrlZTakesBackTheLastCut) {
  Select(1, 1);
  Press('X', kCtrl);
  ASSERT_EQ(edit_->Text(), u"ac");
  Press('Z', kCtrl);
  EXPECT_EQ(edit_->Text(), u"abc");
  EXPECT_EQ(changes_, 2);
}

TEST_F(TextEditClipboardKeys, ReadOnlySetWhileFocusedCopiesButChangesNothing) {
  edit_->ActiveProperties()->SetReadOnly(true);
  Settle();
  Clipboard()->SetAsText(u"XY");
  for (auto [key, modifiers] : {std::pair<UINT, UINT>{'V', kCtrl}, {VK_INSERT, kShift}, {VK_DELETE, 0},
                                {VK_BACK, 0}, {'Z', kCtrl}}) {
    Select(1, 1);
    Press(key, modifiers);
    EXPECT_EQ(edit_->Text(), u"abc") << "key " << key;
  }
  Select(1, 1);
  Press('X', kCtrl);
  EXPECT_EQ(edit_->Text(), u"abc");
  EXPECT_EQ(Clipboard()->AsText(), u"b");
  Type(u"q");
  EXPECT_EQ(edit_->Text(), u"abc");
  EXPECT_EQ(changes_, 0);
}

TEST_F(TextEditClipboardKeys, PasteIsCutToMaxLengthWithTheCaretAtTheEnd) {
  edit_->ActiveProperties()->SetMaxLength(5);
  Clipboard()->SetAsText(u"12345");
  Select(1, 1);
  Press('V', kCtrl);
  EXPECT_EQ(edit_->Text(), u"a1234");
  EXPECT_EQ(edit_->SelStart(), 5);
}

TEST_F(TextEditClipboardKeys, PasteCutToMaxLengthKeepsAnEmojiWholeOrLeavesItOut) {
  edit_->ActiveProperties()->SetMaxLength(4);
  Clipboard()->SetAsText(u"12\U0001F600");
  Select(1, 1);
  Press('V', kCtrl);
  EXPECT_EQ(edit_->Text(), u"a12");
  EXPECT_EQ(edit_->SelStart(), 3);
}

TEST_F(TextEditClipboardKeys, TypedEmojiAtMaxLengthIsNotHalved) {
  edit_->ActiveProperties()->SetMaxLength(4);
  Type(u"\U0001F600");
  EXPECT_FALSE(SplitsSurrogatePair(edit_->Text())) << "text has half an emoji";
  EXPECT_EQ(edit_->Text(), u"abc");
}

}  // namespace
