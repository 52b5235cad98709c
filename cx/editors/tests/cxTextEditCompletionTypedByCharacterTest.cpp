// Completion from the lookup texts of a text edit, typed, Backspaced and Deleted a character at a time:
// a character of two code units (an emoji) or with a combining mark is one character, the caret never
// stands inside it and the completed tail never takes in what was typed.
#include <gtest/gtest.h>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/ShownEditForm.h"
#include "cx/editors/tests/SplitCharacters.h"

namespace {

class TextEditCompletion : public ShownEditForm {
 protected:
  TcxTextEdit* EditWithItems(std::initializer_list<const char16_t*> AItems) {
    auto* edit = Place<TcxTextEdit>(10, 10, 200);
    for (const char16_t* item : AItems) edit->ActiveProperties()->LookupItems()->Add(item);
    edit->SetFocus();
    Settle();
    return edit;
  }
  static void ExpectShown(TcxTextEdit* AEdit, const String& AText, int ASelStart, int ASelLength) {
    EXPECT_EQ(AEdit->Text(), AText);
    EXPECT_EQ(AEdit->SelStart(), ASelStart);
    EXPECT_EQ(AEdit->SelLength(), ASelLength);
  }
};

TEST_F(TextEditCompletion, TypingCompletesAndBackspaceSearchesTheShorterPrefix) {
  TcxTextEdit* edit = EditWithItems({u"Apple", u"apricot"});
  Type(u"ap");
  ExpectShown(edit, u"Apple", 2, 3);
  EXPECT_TRUE(edit->CompletionShown());
  Type(u"r");
  ExpectShown(edit, u"apricot", 3, 4);
  Press(VK_BACK);
  ExpectShown(edit, u"Apple", 2, 3);
  EXPECT_TRUE(edit->CompletionShown());
}

struct ComposedCase {
  const char* name;
  std::vector<String> items;
  String typed;
  String completed;  // the text after typing
  int typedLength;   // code units typed (where the selected tail starts)
  String afterBackspace;
};

class TextEditComposedCompletion : public TextEditCompletion,
                                   public testing::WithParamInterface<ComposedCase> {};

TEST_P(TextEditComposedCompletion, OneCharacterGoesAtEachBackspace) {
  const ComposedCase& c = GetParam();
  auto* edit = Place<TcxTextEdit>(10, 10, 200);
  for (const String& item : c.items) edit->ActiveProperties()->LookupItems()->Add(item);
  edit->SetFocus();
  Settle();

  Type(c.typed);
  ExpectShown(edit, c.completed, c.typedLength, static_cast<int>(c.completed.size()) - c.typedLength);
  Press(VK_BACK);
  EXPECT_EQ(edit->Text(), c.afterBackspace);
  // Neither the text nor the caret splits a character of two code units.
  EXPECT_FALSE(SplitsSurrogatePair(edit->Text(), edit->SelStart()));
}

INSTANTIATE_TEST_SUITE_P(
    Characters, TextEditComposedCompletion,
    testing::Values(
        ComposedCase{"EmojiAfterLetters", {u"abc", u"ab\U0001F600 x"}, u"ab\U0001F600", u"ab\U0001F600 x", 4,
                     u"abc"},
        ComposedCase{"EmojiFirst", {u"\U0001F600 grin", u"\U0001F601 beam"}, u"\U0001F600", u"\U0001F600 grin", 2,
                     u""},
        ComposedCase{"CombiningMark", {u"eagle", u"e\u0301clair"}, u"e\u0301", u"e\u0301clair", 2, u""},
        ComposedCase{"CyrillicInTheItemsCase", {u"Ёлка", u"ёж"}, u"ёл", u"Ёлка", 2, u"Ёлка"}),
    [](const testing::TestParamInfo<ComposedCase>& info) { return std::string(info.param.name); });

TEST_F(TextEditCompletion, BackspacedEmojiIsSearchedWithoutEitherHalf) {
  TcxTextEdit* edit = EditWithItems({u"x\U0001F600y", u"x\U0001F600z", u"xa"});
  Type(u"x\U0001F600");
  ExpectShown(edit, u"x\U0001F600y", 3, 1);
  Press(VK_BACK);
  // "x" is searched again: the first item that starts with it.
  ExpectShown(edit, u"x\U0001F600y", 1, 3);
}

TEST_F(TextEditCompletion, DeleteDropsTheCompletedTailAndKeepsWhatWasTyped) {
  TcxTextEdit* edit = EditWithItems({u"Ёлка"});
  Type(u"ё");
  ExpectShown(edit, u"Ёлка", 1, 3);
  Press(VK_DELETE);
  EXPECT_EQ(edit->Text(), u"Ё");
  EXPECT_FALSE(edit->CompletionShown());
  // With the completion off, Backspace is the window control's: one character, no search.
  Press(VK_BACK);
  EXPECT_EQ(edit->Text(), u"");
}

TEST_F(TextEditCompletion, TypingInTheMiddleDoesNotComplete) {
  TcxTextEdit* edit = EditWithItems({u"abc"});
  Type(u"ac");
  ExpectShown(edit, u"ac", 2, 0);
  Press(VK_LEFT);
  Type(u"b");
  // The caret is not at the end and nothing is selected: no search, the text is as typed.
  ExpectShown(edit, u"abc", 2, 0);
  EXPECT_FALSE(edit->CompletionShown());
}

}  // namespace
