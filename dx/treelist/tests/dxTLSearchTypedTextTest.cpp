// Incremental search fed through the input queue with characters outside the basic plane and with
// combining marks: each is one character, found, dropped and Backspaced whole.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class DxTLSearchTypedTextTest : public DxTreeListTest {
 protected:
  // A one-column list with automatic search on and the rows given, the last one focused.
  TTestTreeList* MakeSearchList(std::initializer_list<const char*> Texts) {
    auto* tl = MakeTreeList();
    tl->CreateColumn(TdxTreeListColumn::StaticClass());
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoSearch);
    for (const char* t : Texts) AddText(tl, nullptr, t);
    tl->SetFocusedAbsoluteIndex(tl->GetAbsoluteCount() - 1);
    tl->SetFocus();
    Pump();
    return tl;
  }
  static std::string Focused(TCustomdxTreeList* tl) { return Text(tl->FocusedNode()); }
  static std::string Searched(TCustomdxTreeList* tl) { return StringToUtf8(tl->SearchText()); }
};

TEST_F(DxTLSearchTypedTextTest, EmojiFindsItsRowAndBackspaceRemovesItWhole) {
  auto* tl = MakeSearchList({"\xF0\x9F\x98\x80" "a", "\xF0\x9F\x98\x83" "b", "zz"});
  Type(u"\U0001F603");  // shares its high surrogate with the first row's emoji
  EXPECT_EQ(Focused(tl), "\xF0\x9F\x98\x83" "b");
  EXPECT_EQ(Searched(tl), "\xF0\x9F\x98\x83");
  Type(u"b");
  EXPECT_EQ(Searched(tl), "\xF0\x9F\x98\x83" "b");
  Key(VK_BACK);
  Key(VK_BACK);
  EXPECT_EQ(tl->SearchText().size(), 0u);
  EXPECT_EQ(Focused(tl), "\xF0\x9F\x98\x83" "b");
}

TEST_F(DxTLSearchTypedTextTest, EmojiThatNoRowStartsWithIsDroppedWholeAndLeavesTheFocus) {
  auto* tl = MakeSearchList({"\xF0\x9F\x98\x80" "a", "zz"});
  Type(u"\U0001F603");
  EXPECT_EQ(Focused(tl), "zz");
  EXPECT_EQ(tl->SearchText().size(), 0u);
  Type(u"z");
  EXPECT_EQ(Searched(tl), "z");
  Type(u"\U0001F600");  // after a match, an unmatched emoji leaves the text as it was
  EXPECT_EQ(Searched(tl), "z");
  EXPECT_EQ(Focused(tl), "zz");
}

TEST_F(DxTLSearchTypedTextTest, CombiningMarkIsPartOfTheCharacterItFollows) {
  // "е" then "ё" spelled е + U+0308: typing the letter with its mark must find the second row only.
  auto* tl = MakeSearchList({"\xD0\xB5" "x", "\xD0\xB5\xCC\x88" "y", "zz"});
  Type(u"\u0435\u0308");
  EXPECT_EQ(Focused(tl), "\xD0\xB5\xCC\x88" "y");
  Key(VK_BACK);
  EXPECT_EQ(tl->SearchText().size(), 0u) << Searched(tl);
  // Upper case compares through the locale: Ё (Е + mark) finds the same row.
  Key(VK_ESCAPE);
  tl->SetFocusedAbsoluteIndex(2);
  Type(u"\u0415\u0308");
  EXPECT_EQ(Focused(tl), "\xD0\xB5\xCC\x88" "y");
}

TEST_F(DxTLSearchTypedTextTest, ALetterAloneDoesNotFindTheLetterWithAMark) {
  auto* tl = MakeSearchList({"\xD0\xB5\xCC\x88" "y", "\xD0\xB5" "x", "zz"});
  Type(u"\u0435");
  EXPECT_EQ(Focused(tl), "\xD0\xB5" "x");
  Key(VK_RETURN, 2);  // no other row starts with the bare letter
  EXPECT_EQ(Focused(tl), "\xD0\xB5" "x");
}

TEST_F(DxTLSearchTypedTextTest, DeletingTheFoundRowLeavesTheFocusOnANeighbourAndTheKeysWorking) {
  auto* tl = MakeSearchList({"Abc", "Abd", "Bcd"});
  Type(u"ab");
  ASSERT_EQ(Focused(tl), "Abc");
  delete tl->FocusedNode();
  Pump();
  EXPECT_EQ(Focused(tl), "Abd");
  // Typing goes on from the row that took the focus; Ctrl+Enter finds no other match.
  Type(u"d");
  EXPECT_EQ(Focused(tl), "Abd");
  Key(VK_RETURN, 2);
  EXPECT_EQ(Focused(tl), "Abd");
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

}  // namespace
