// Typed search with emoji made of several code points (a skin-tone modifier, a joined sequence, a
// flag): each is one character, found, kept and Backspaced whole.
#include "dx/treelist/tests/TreeListOnScreen.h"

namespace {

class TreeListInputSearchEmojiSequences : public TreeListOnScreen {
 protected:
  // One column whose rows read Texts, typed searching on, focus on the last row.
  void MakeSearchList(std::initializer_list<const char16_t*> Texts) {
    MakeList(1, static_cast<int>(Texts.size()), 150, [&](TOnScreenTreeList* tl) {
      int i = 0;
      for (const char16_t* t : Texts) tl->GetItem(i++)->SetString(0, String(t));
      tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoSearch);
    });
    Key(VK_END, 2);
  }
  String FocusedText() { return list_->FocusedNode() ? list_->FocusedNode()->GetString(0) : String(u"nil"); }
};

TEST_F(TreeListInputSearchEmojiSequences, ASequenceIsOneCharacterTypedMatchedAndBackspaced) {
  struct TCase {
    const char16_t* Character;
    const char16_t* Match;  // starts with the whole sequence
    const char16_t* Other;  // starts with its first code point only
  };
  for (TCase c : {TCase{u"\U0001F44D\U0001F3FD", u"\U0001F44D\U0001F3FDa", u"\U0001F44Db"},
                  TCase{u"\U0001F469\u200D\U0001F4BB", u"\U0001F469\u200D\U0001F4BBa", u"\U0001F469b"},
                  TCase{u"\U0001F1F3\U0001F1F4", u"\U0001F1F3\U0001F1F4a", u"\U0001F1F3b"}}) {
    SCOPED_TRACE(StringToUtf8(c.Character));
    MakeSearchList({c.Other, c.Match, u"zzz"});
    Type(c.Character);
    EXPECT_EQ(String(c.Character), list_->SearchText());
    EXPECT_EQ(String(c.Match), FocusedText());
    Type(u"a");
    EXPECT_EQ(String(c.Match), FocusedText());
    Key(VK_BACK);
    EXPECT_EQ(String(c.Character), list_->SearchText());
    Key(VK_BACK);
    EXPECT_EQ(u"", list_->SearchText());
    EXPECT_TRUE(list_->IsSearching());
    EXPECT_EQ(String(c.Match), FocusedText());
    FreeForm();
  }
}

}  // namespace
