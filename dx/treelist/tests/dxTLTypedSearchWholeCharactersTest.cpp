// Incremental search typed through the keyboard: an emoji, a letter with a combining mark typed as
// two units, and a Cyrillic letter are each found, dropped and Backspaced as one character.
#include "dx/treelist/tests/dxTLUserFixture.h"

namespace {

class DxTLTypedSearchWholeCharactersTest : public DxTLUserTest {
 protected:
  void SetUp() override {
    DxTLUserTest::SetUp();
    AddColumns(1);
    list_->SetOptionFlags(list_->OptionFlags() & ~dxtlo::Editing);
    list_->SetOptionFlagsEx(list_->OptionFlagsEx() | dxtlox::AutoSearch);
  }
  static String Name(TdxTreeListNode* Node) { return Node ? Node->GetString(0) : String(u"(none)"); }
};

TEST_F(DxTLTypedSearchWholeCharactersTest, TypedCharactersAreFoundOrDroppedWhole) {
  struct Case {
    const char* Rows[2];
    const char* Typed;
    const char* Left;  // the search text after the typing
    int Focused;       // the row focused after it
  };
  // U+1F600 and U+1F610 share their first UTF-16 unit; "e" + U+0301 is typed as two units.
  const Case cases[] = {
      {{"zzz", "\xF0\x9F\x98\x80 smile"}, "\xF0\x9F\x98\x90", "", 0},
      {{"zzz", "\xF0\x9F\x98\x80 smile"}, "\xF0\x9F\x98\x80\xF0\x9F\x98\x90", "\xF0\x9F\x98\x80", 1},
      {{"zzz", "e\xCC\x81t\xC3\xA9"}, "e\xCC\x81t", "e\xCC\x81t", 1},
      {{"zzz", "e\xCC\x81t\xC3\xA9"}, "e\xCC\x80", "", 0},
      {{"ex", "e\xCC\x81t\xC3\xA9"}, "e\xCC\x81", "e\xCC\x81", 1},
      {{"zzz", "\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0"}, "\xD1\x91\xD0\xBB\xD1\x8F", "\xD1\x91\xD0\xBB", 1},
      // A thumb with a skin tone, and a man and a woman joined: each one character of two pairs.
      {{"zzz", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD ok"}, "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
       "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 1},
      {{"zzz", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9 two"},
       "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9 ", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9 ", 1},
      {{"zzz", "\xF0\x9F\x91\x8D ok"}, "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "", 0},
  };
  for (const Case& c : cases) {
    list_->ClearNodes();
    TdxTreeListNode* rows[2] = {AddRow({c.Rows[0]}), AddRow({c.Rows[1]})};
    ShowFocused();
    rows[0]->SetFocused(true);
    Type(c.Typed);
    EXPECT_EQ(list_->SearchText(), Utf8ToString(c.Left)) << c.Typed;
    EXPECT_EQ(Name(list_->FocusedNode()), Name(rows[c.Focused])) << c.Typed;
    Key(VK_ESCAPE);
  }
}

TEST_F(DxTLTypedSearchWholeCharactersTest, BackspaceRemovesTheLastWholeCharacter) {
  const char* typed[] = {"a\xF0\x9F\x98\x80", "ae\xCC\x81", "a\xD0\x81"};
  for (const char* t : typed) {
    list_->ClearNodes();
    AddRow({"zzz"});
    AddRow({"a\xF0\x9F\x98\x80 ae\xCC\x81 a\xD0\x81"});
    AddRow({"ae\xCC\x81"});
    AddRow({"a\xD0\x81"});
    ShowFocused();
    Type(t);
    ASSERT_EQ(list_->SearchText(), Utf8ToString(t));
    Key(VK_BACK);
    EXPECT_EQ(list_->SearchText(), u"a") << t;
    Key(VK_ESCAPE);
  }
}

}  // namespace
