// Incremental search over rows that were sorted after the tree list was shown.
#include "dxTreeListTestSupport.h"

namespace search_after_sort {

// These tests add rows in one order, sort them into another and then drive the list with typed
// keys, so a search or arrow key that still walked the insertion order would land on a different
// row. Each builds its list with MakeSearchList, sorts by the first column's text through
// SortValue, sets the focus and then checks the focused row.
class SearchAfterSortTest : public DxTreeListTest {
 public:
  TTestTreeList* MakeSearchList(std::initializer_list<const char*> Texts) {
    auto* tl = MakeTreeList(300, 200);
    tl->SetDefaultLayout(false);
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoSearch);
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(200);
    for (const char* t : Texts) AddText(tl, nullptr, t);
    tl->SetFocus();
    Pump();
    return tl;
  }
  static std::string Search(TCustomdxTreeList* tl) { return StringToUtf8(tl->SearchText()); }
};

TEST_F(SearchAfterSortTest, SearchAndArrowKeysFollowTheSortedOrder) {
  auto* tl = MakeSearchList({"Bcd", "Abd", "Abc"});
  tl->SortValue = [](TdxTreeListNode* n, int, Variant& v) { v = n->GetString(0); };
  // SortValue is assigned first because the sort takes its keys from it; false gives ascending
  // order, as the next check shows.
  tl->SortNodes(-1, 0, false);
  Pump();
  ASSERT_EQ(Rows(tl), "Abc Abd Bcd");
  // Absolute indexes follow the sorted rows, so index 2 is Bcd, although it was added first.
  tl->SetFocusedNode(tl->GetAbsoluteNode(2), 0, true);
  Pump();

  Type(u"a");  // from Bcd forward, wrapping to the first row
  EXPECT_EQ(Text(tl->FocusedNode()), "Abc");
  Type(u"b");
  EXPECT_EQ(Text(tl->FocusedNode()), "Abc");
  // Modifier 2 is Ctrl and steps to the next match; modifier 1 below is Shift and steps back.
  // Neither changes the search text.
  Key(VK_RETURN, 2);
  EXPECT_EQ(Text(tl->FocusedNode()), "Abd");
  Key(VK_RETURN, 1);
  EXPECT_EQ(Text(tl->FocusedNode()), "Abc");
  EXPECT_EQ(Search(tl), "ab");
  // The focused row is drawn where the sorted order puts it: the top row.
  RECT focused, first;
  tl->GetNodeRect(tl->FocusedNode(), focused);
  tl->GetNodeRect(tl->GetAbsoluteNode(0), first);
  EXPECT_EQ(focused.top, first.top);
  Key(VK_ESCAPE);
  // Abc was added last, so Down can reach Abd only by the sorted order.
  Key(VK_DOWN);
  EXPECT_EQ(Text(tl->FocusedNode()), "Abd");
}

TEST_F(SearchAfterSortTest, SearchIntoACollapsedBranchExpandsItAndTheRowKeysFollow) {
  auto* tl = MakeSearchList({"Root", "Other"});
  TdxTreeListNode* root = tl->GetItem(0);
  AddText(tl, root, "Leaf one");
  AddText(tl, root, "Match");
  AddText(tl, root, "Leaf two");
  tl->SortValue = [](TdxTreeListNode* n, int, Variant& v) { v = n->GetString(0); };
  tl->SortNodes(-1, 0, true);  // Root { Match, Leaf two, Leaf one }, Other
  tl->SetFocusedNode(tl->GetItem(1), 0, true);
  Pump();
  // The leaves are absent because Root is still collapsed.
  ASSERT_EQ(Rows(tl), "Root Other");

  Type(u"ma");
  EXPECT_EQ(Text(tl->FocusedNode()), "Match");
  EXPECT_TRUE(root->Expanded());
  EXPECT_EQ(Rows(tl), "Root Match Leaf two Leaf one Other");
  RECT r;
  tl->GetNodeRect(tl->FocusedNode(), r);
  EXPECT_GE(r.top, 0) << "the found row is on screen";
  Key(VK_ESCAPE);
  Key(VK_DOWN);
  EXPECT_EQ(Text(tl->FocusedNode()), "Leaf two");
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

TEST_F(SearchAfterSortTest, ASearchStepReplacesAShiftSelectionOfSortedRowsWithTheFoundRow) {
  auto* tl = MakeSearchList({"delta", "alpha", "charlie", "bravo"});
  tl->StoresSelection = true;
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::MultiSelect);
  tl->SortValue = [](TdxTreeListNode* n, int, Variant& v) { v = n->GetString(0); };
  tl->SortNodes(-1, 0, false);
  tl->SetFocusedNode(tl->GetAbsoluteNode(0), 0, true);
  Pump();
  // Modifier 1 is Shift: two steps down from alpha select alpha, bravo and charlie.
  Key(VK_DOWN, 1);
  Key(VK_DOWN, 1);
  ASSERT_EQ(tl->GetSelectedCount(), 3);
  EXPECT_EQ(Text(tl->FocusedNode()), "charlie");

  // Only delta starts with this letter, and it lies outside the selected range.
  Type(u"d");
  EXPECT_EQ(Text(tl->FocusedNode()), "delta");
  ASSERT_EQ(tl->GetSelectedCount(), 1);
  EXPECT_EQ(tl->GetSelectedNode(0), tl->FocusedNode());
  // (The test's selection store repaints nothing, so the pixels are not compared here.)
}

}  // namespace search_after_sort
