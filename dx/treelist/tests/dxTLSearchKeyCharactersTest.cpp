// The incremental search key holds whole characters: an emoji typed after a Cyrillic letter is one
// pair of code units, never half of one, and Backspace takes it off whole; the next and previous
// matches follow the row order a sort gave.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class SearchKeyCharacters : public DxTreeListTest {
 public:
  // One wide column, the search on, no editing; the rows in the order given, the last one focused.
  TTestTreeList* MakeSearchList(std::initializer_list<const char*> Texts) {
    auto* tl = MakeTreeList(400, 300);
    tl->SetDefaultLayout(false);
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(300);
    tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::Editing);
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoSearch);
    TdxTreeListNode* last = nullptr;
    for (const char* t : Texts) last = AddText(tl, nullptr, t);
    tl->SetFocusedNode(last, 0, true);
    tl->SetFocus();
    Pump();
    return tl;
  }
  static std::string Key8(TCustomdxTreeList* tl) { return StringToUtf8(tl->SearchText()); }
  // No code unit of the key is half of a surrogate pair.
  static bool WholePairs(const String& S) {
    for (size_t i = 0; i < S.size(); ++i) {
      const char16_t c = S[i];
      if (c >= 0xD800 && c < 0xDC00) {
        if (i + 1 >= S.size() || S[i + 1] < 0xDC00 || S[i + 1] >= 0xE000) return false;
        ++i;
      } else if (c >= 0xDC00 && c < 0xE000) {
        return false;
      }
    }
    return true;
  }
};

TEST_F(SearchKeyCharacters, TypedAndBackspacedCharactersStayWhole) {
  auto* tl = MakeSearchList({"Жук", "Ж😀 улыбка", "😀 smile", "eagle", "e\u0301clair", "zed"});
  struct Step {
    const char16_t* Typed;  // nullptr: Backspace
    const char* Key;
    const char* Focused;
  };
  const Step steps[] = {
      {u"ж", "ж", "Жук"},  // Cyrillic, found case-insensitively
      {u"😀", "ж😀", "Ж😀 улыбка"},
      {nullptr, "ж", "Ж😀 улыбка"},  // the whole emoji goes, the row still starts with the key
      {nullptr, "", "Ж😀 улыбка"},
  };
  for (const Step& s : steps) {
    if (s.Typed)
      Type(s.Typed);
    else
      Key(VK_BACK);
    SCOPED_TRACE(s.Typed ? StringToUtf8(String(s.Typed)) : "Backspace");
    EXPECT_TRUE(WholePairs(tl->SearchText()));
    EXPECT_EQ(Key8(tl), s.Key);
    EXPECT_EQ(Text(tl->FocusedNode()), s.Focused);
  }
}

TEST_F(SearchKeyCharacters, NextAndPreviousMatchFollowTheSortedRowOrder) {
  auto* tl = MakeSearchList({"Abc", "Bcd", "Abd", "Abe"});
  tl->SortValue = [](TdxTreeListNode* n, int, Variant& v) { v = n->GetString(0); };
  tl->SortNodes(-1, 0, true);  // Bcd Abe Abd Abc
  Pump();
  ASSERT_EQ(Rows(tl), "Bcd Abe Abd Abc");
  tl->SetFocusedNode(tl->GetAbsoluteNode(0), 0, true);
  Type(u"a");
  EXPECT_EQ(Text(tl->FocusedNode()), "Abe");
  Key(VK_RETURN, 2);  // Ctrl+Enter: the next match below
  EXPECT_EQ(Text(tl->FocusedNode()), "Abd");
  Key(VK_RETURN, 1);  // Shift+Enter: back up
  EXPECT_EQ(Text(tl->FocusedNode()), "Abe");
  Key(VK_RETURN, 1);  // wraps past the top to the last match
  EXPECT_EQ(Text(tl->FocusedNode()), "Abc");
  EXPECT_TRUE(tl->IsSearching());
}

TEST_F(SearchKeyCharacters, SearchColoursSetDuringASearchRepaintItsHighlight) {
  for (bool text : {false, true}) {
    SCOPED_TRACE(text ? "AutoSearchTextColor" : "AutoSearchColor");
    auto* tl = MakeSearchList({"Жук", "zed"});
    Type(u"жу");
    ASSERT_EQ(Key8(tl), "жу");
    const auto before = ScreenSnapshot();
    if (text)
      tl->SetAutoSearchTextColor(clRed);
    else
      tl->SetAutoSearchColor(clRed);
    Pump();
    EXPECT_NE(ScreenSnapshot(), before);
    EXPECT_TRUE(ScreenIsRepainted(tl));
    delete forms_.back();
    forms_.pop_back();
  }
}

}  // namespace
