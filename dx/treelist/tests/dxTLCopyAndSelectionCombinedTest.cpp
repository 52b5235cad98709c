// The clipboard text and the selection when the rows or columns have been rearranged: header rows
// across bands, hidden bands, sorted or collapsed rows, and the copy keys with and without an open
// editor.
#include <functional>
#include <string>
#include <vector>

#include "dx/treelist/tests/dxTLCellOwnersSupport.h"
#include "platform/classes/StringList.h"
#include "platform/forms/Clipboard.h"

using namespace dxtl_cell_owners;

namespace dxtl_copy_selection_combined {

std::string Joined(const std::vector<std::string>& Parts, const char* Separator) {
  std::string s;
  for (size_t i = 0; i < Parts.size(); ++i) s += (i ? Separator : "") + Parts[i];
  return s;
}

// A tree: P with children a, b, c (collapsed unless Expanded), then Q and R.
struct SmallTree {
  TdxTreeListNode *P, *a, *b, *c, *Q, *R;
};
SmallTree MakeSmallTree(TTestTreeList* tl, bool Expanded) {
  SmallTree t{};
  tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetCaption(u"Name");
  t.P = DxTreeListTest::AddText(tl, nullptr, "P");
  t.a = DxTreeListTest::AddText(tl, t.P, "a");
  t.b = DxTreeListTest::AddText(tl, t.P, "b");
  t.c = DxTreeListTest::AddText(tl, t.P, "c");
  t.Q = DxTreeListTest::AddText(tl, nullptr, "Q");
  t.R = DxTreeListTest::AddText(tl, nullptr, "R");
  if (Expanded) t.P->Expand(false);
  return t;
}

std::string SelectionTexts(TTestTreeList* tl) {
  std::vector<std::string> s;
  for (TdxTreeListNode* n : tl->Selection) s.push_back(DxTreeListTest::Text(n));
  return Joined(s, " ");
}

}  // namespace dxtl_copy_selection_combined

using namespace dxtl_copy_selection_combined;

// The header line and a row's line walk the columns as the header shows them: row by row, across
// the bands from left to right.
TEST_F(DxTreeListTest, CopiedTextFollowsTheShownColumnOrder) {
  struct Case {
    const char* name;
    std::function<void(TTestTreeList*)> change;
    std::vector<int> shown;     // absolute indexes in visible order
    std::vector<int> noCaption;  // of those, the ones without a header text
  } cases[] = {
      {"two header rows",
       [](TTestTreeList* tl) {
         tl->SetHeaderPanelRowCount(2);
         tl->GetColumn(1)->SetRowIndex(1);
         tl->GetColumn(3)->SetRowIndex(1);
       },
       {0, 2, 4, 1, 3},
       {}},
      {"band B hidden, c1 without caption",
       [](TTestTreeList* tl) {
         tl->Bands()->Items(1)->SetVisible(false);
         tl->GetColumn(1)->SetDisableCaption(true);
       },
       {0, 1, 4},
       {1}},
      {"band C moved first", [](TTestTreeList* tl) { tl->Bands()->Items(2)->SetIndex(0); }, {4, 0, 1, 2, 3}, {}},
      {"band A fixed right", [](TTestTreeList* tl) { tl->Bands()->Items(0)->SetFixed(bfRight); }, {2, 3, 4, 0, 1}, {}},
      {"c0 moved behind c1 by its list place", [](TTestTreeList* tl) { tl->GetColumn(0)->SetIndex(1); }, {0, 1, 2, 3, 4}, {}},
      {"c2 in band A", [](TTestTreeList* tl) { tl->GetColumn(2)->SetBandIndex(0); }, {0, 1, 2, 3, 4}, {}},
      {"every column hidden",
       [](TTestTreeList* tl) {
         for (int i = 0; i < 5; ++i) tl->GetColumn(i)->SetVisible(false);
       },
       {},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestTreeList* tl = MakeThreeBands();
    c.change(tl);
    FillCells(tl);
    Pump();
    std::vector<std::string> header, row;
    for (int col : c.shown) {
      bool blank = std::find(c.noCaption.begin(), c.noCaption.end(), col) != c.noCaption.end();
      header.push_back(blank ? "" : StringToUtf8(tl->GetColumn(col)->Caption()));
      row.push_back(StringToUtf8(OwnText(tl, col, 1)));
    }
    String h, r;
    tl->GetHeadersText(h);
    tl->GetNodeText(tl->GetItem(1), r);
    EXPECT_EQ(StringToUtf8(h), Joined(header, "\t") + "\r\n");
    EXPECT_EQ(StringToUtf8(r), Joined(row, "\t"));
    delete tl->Owner();
    forms_.pop_back();
  }
}

// Ctrl+C copies the selected rows in the order the tree shows them after a sort, not the order they
// were selected in; inside the open editor it copies the editor's text instead.
TEST_F(DxTreeListTest, CtrlCCopiesSortedSelectionOrTheEditorsText) {
  TTestTreeList* tl = MakeThreeBands();
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::MultiSelect);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoCopySelectedToClipboard);
  tl->StoresSelection = true;
  AddText(tl, nullptr, "four");
  FillCells(tl);
  SetFocus(tl->Handle());
  Pump();
  // Selected bottom-up: rows 3, 0, 2.
  for (int r : {3, 0, 2}) tl->GetItem(r)->SetSelected(true);
  // The rows sorted by their text, descending: 3 2 1 0.
  tl->SortValue = [](TdxTreeListNode* n, int, Variant& v) { v = n->GetString(0); };
  tl->SortNodes(-1, 0, true);
  Pump();
  ASSERT_EQ(Text(tl->GetItem(0)), StringToUtf8(OwnText(tl, 0, 3)));
  Clipboard()->SetAsText(u"untouched");
  Key('C', 2);
  std::string want = "c0\tc1\tc2\tc3\tc4\r\n\r\n";
  for (int r : {3, 2, 0}) {
    std::vector<std::string> cells;
    for (int c = 0; c < 5; ++c) cells.push_back(StringToUtf8(OwnText(tl, c, r)));
    want += Joined(cells, "\t") + "\r\n";
  }
  EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), want);

  // Ctrl+Insert copies the same rows, with or without the automatic copy.
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() & ~dxtlox::AutoCopySelectedToClipboard);
  Clipboard()->SetAsText(u"untouched");
  Key('C', 2);
  EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), "untouched");
  Key(VK_INSERT, 2);
  EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), want);

  // In the editor the keys belong to the text.
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoCopySelectedToClipboard);
  tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
  tl->SetFocusedNode(tl->GetItem(1), tl->GetVisibleColumnIndex(3), true);
  tl->ShowEditor();
  Pump();
  ASSERT_EQ(tl->State(), tsEditing);
  Key(VK_END);
  Key(VK_HOME, 1);
  Clipboard()->SetAsText(u"untouched");
  Key('C', 2);
  EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), StringToUtf8(tl->GetItem(1)->GetString(3)));
  EXPECT_EQ(tl->State(), tsEditing);
}

// A range walks the rows on screen: children of a collapsed node are left out, those of an expanded
// one are in; either way one selection-count change per range.
TEST_F(DxTreeListTest, RangeSelectionFollowsExpansion) {
  for (bool expanded : {false, true}) {
    SCOPED_TRACE(expanded ? "expanded" : "collapsed");
    TTestTreeList* tl = MakeTreeList();
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::MultiSelect | dxtlo::ExtMultiSelect);
    tl->StoresSelection = true;
    SmallTree t = MakeSmallTree(tl, expanded);
    Pump();
    int changes = 0;
    tl->OnSelectedCountChange = [&](TObject*) { ++changes; };
    tl->SelectRange(t.Q, t.P);
    EXPECT_EQ(SelectionTexts(tl), expanded ? "P a b c Q" : "P Q");
    EXPECT_EQ(changes, 1);
    // The range's rows copy in tree order, children after their parent.
    TStringList lines;
    tl->CopySelectedToStrings(&lines);
    ASSERT_EQ(lines.Count(), expanded ? 6 : 3);
    EXPECT_EQ(StringToUtf8(lines.Strings(lines.Count() - 1)), "Q");
    delete tl->Owner();
    forms_.pop_back();
  }
}

// Shift+Down from a parent into its first child: without extended multi-select the child is not
// added to a selection of roots; with it, it is. One count change per key.
TEST_F(DxTreeListTest, ShiftDownIntoAChildObeysExtendedMultiSelect) {
  for (bool ext : {false, true}) {
    SCOPED_TRACE(ext ? "extended" : "plain");
    TTestTreeList* tl = MakeTreeList();
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::MultiSelect | (ext ? dxtlo::ExtMultiSelect : 0));
    tl->StoresSelection = true;
    SmallTree t = MakeSmallTree(tl, true);
    SetFocus(tl->Handle());
    tl->SetFocusedNode(t.P, 0, true);
    Pump();
    tl->ClearSelection();
    t.P->SetSelected(true);
    int changes = 0;
    tl->OnSelectedCountChange = [&](TObject*) { ++changes; };
    Key(VK_DOWN, 1);
    EXPECT_EQ(tl->FocusedNode(), t.a);
    EXPECT_EQ(SelectionTexts(tl), ext ? "P a" : "P");
    EXPECT_EQ(changes, ext ? 1 : 0);
    delete tl->Owner();
    forms_.pop_back();
  }
}

// A range selected, then the rows sorted and the parent collapsed: the selection stays with its
// nodes, and a change of the option word replaces it by the focused node, with one count change.
TEST_F(DxTreeListTest, SelectionSurvivesSortingAndCollapsingUntilOptionsChange) {
  TTestTreeList* tl = MakeTreeList();
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::MultiSelect | dxtlo::ExtMultiSelect);
  tl->StoresSelection = true;
  SmallTree t = MakeSmallTree(tl, true);
  SetFocus(tl->Handle());
  tl->SetFocusedNode(t.b, 0, true);
  Pump();
  tl->SelectRange(t.b, t.Q);
  ASSERT_EQ(SelectionTexts(tl), "b c Q");
  tl->SortValue = [](TdxTreeListNode* n, int, Variant& v) { v = n->GetString(0); };
  tl->SortNodes(-1, 0, true);
  Pump();
  EXPECT_EQ(Rows(tl), "R Q P c b a");
  EXPECT_EQ(SelectionTexts(tl), "b c Q");
  TStringList lines;
  tl->CopySelectedToStrings(&lines);
  ASSERT_EQ(lines.Count(), 4);
  EXPECT_EQ(StringToUtf8(lines.Strings(1)), "Q");
  EXPECT_EQ(StringToUtf8(lines.Strings(2)), "c");
  EXPECT_EQ(StringToUtf8(lines.Strings(3)), "b");

  t.P->Collapse(false);
  Pump();
  EXPECT_EQ(Rows(tl), "R Q P");
  int changes = 0;
  tl->OnSelectedCountChange = [&](TObject*) { ++changes; };
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::Tabs);
  EXPECT_EQ(SelectionTexts(tl), Text(tl->FocusedNode()));
  EXPECT_EQ(changes, 1);
}

// A handler that fails in the middle of a range: the nodes before it stay selected, the failure
// goes no further and the count change is reported once.
TEST_F(DxTreeListTest, RangeSelectionSurvivesAFailingHandler) {
  TTestTreeList* tl = MakeTreeList();
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::MultiSelect | dxtlo::ExtMultiSelect);
  tl->StoresSelection = true;
  SmallTree t = MakeSmallTree(tl, true);
  Pump();
  tl->OnCanNodeSelected = [&](TObject*, TdxTreeListNode* n, bool&) {
    if (n == t.c) throw Exception("refused");
  };
  int changes = 0;
  tl->OnSelectedCountChange = [&](TObject*) { ++changes; };
  EXPECT_NO_THROW(tl->SelectRange(t.a, t.R));
  EXPECT_EQ(SelectionTexts(tl), "a b");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(tl->SelectionLockCount(), 0);
  // The anchor compares by the rows as they are now, after a sort.
  tl->OnCanNodeSelected = nullptr;
  tl->SetSelectionAnchor(t.Q);
  EXPECT_EQ(tl->CompareWithAnchor(t.R), 1);
  tl->SortValue = [](TdxTreeListNode* n, int, Variant& v) { v = n->GetString(0); };
  tl->SortNodes(0, 0, true);
  Pump();
  EXPECT_EQ(Rows(tl), "R Q P a b c");
  EXPECT_EQ(tl->CompareWithAnchor(t.R), -1);
  EXPECT_EQ(tl->CompareWithAnchor(t.a), 1);
  t.P->Collapse(false);
  EXPECT_EQ(tl->CompareWithAnchor(t.a), -1) << "a hidden row has no row index";
}

// Captions and cells in another script, with an emoji and a combining mark, reach the clipboard as
// they are.
TEST_F(DxTreeListTest, CopiedTextKeepsEveryCharacter) {
  TTestTreeList* tl = MakeTreeList();
  tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetCaption(u"Фамилия");
  tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetCaption(u"Заметка 📝");
  TdxTreeListNode* n = AddText(tl, nullptr, "Ёлкина");
  n->SetString(1, u"e\u0301 👩‍💻");
  SetFocus(tl->Handle());
  tl->SetFocusedNode(n, 0, true);
  Pump();
  Clipboard()->SetAsText(u"untouched");
  Key(VK_INSERT, 2);
  EXPECT_EQ(Clipboard()->AsText(), String(u"Фамилия\tЗаметка 📝\r\n\r\nЁлкина\te\u0301 👩‍💻\r\n"));
}
