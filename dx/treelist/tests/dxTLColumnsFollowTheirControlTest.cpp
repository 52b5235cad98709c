// What a column takes from its tree list while it has no value of its own (font, colour) follows
// the control when the control changes on screen; and a column's cell values follow the column
// into every node, children and nodes kept out of the tree included, when it moves or goes.
#include <algorithm>
#include <memory>
#include <string>

#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace dxtl_columns_follow {

// The height of the tallest run of Colour pixels in a column of x positions of the rectangle:
// with the fixed-metrics font it grows with the font's height.
int InkHeight(TCustomdxTreeList* tl, const RECT& r, COLORREF Colour) {
  int best = 0;
  for (int x = r.left; x < r.right; ++x) {
    int run = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      run = DxTreeListTest::Pixel(tl, x, y) == Colour ? run + 1 : 0;
      best = std::max(best, run);
    }
  }
  return best;
}

std::string Strings(TdxTreeListNode* n, int Count) {
  std::string s;
  for (int c = 0; c < Count; ++c) s += (c ? "," : "") + StringToUtf8(n->GetString(c));
  return s;
}

}  // namespace dxtl_columns_follow

using namespace dxtl_columns_follow;

// The control's font and colour changed on the shown control: columns without their own take the
// new ones on screen, a column with its own keeps it.
TEST_F(DxTreeListTest, ColumnsWithoutTheirOwnFontAndColourFollowTheShownControl) {
  TTestTreeList* tl = MakeTreeList(400, 300);
  tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
  auto* plain = tl->CreateColumn(TdxTreeListColumn::StaticClass());
  auto* own = tl->CreateColumn(TdxTreeListColumn::StaticClass());
  auto ownFont = std::make_unique<TFont>();
  ownFont->Assign(tl->Font());
  ownFont->SetSize(9);
  own->SetFont(ownFont.get());
  own->SetColor(clYellow);
  for (const char* t : {"aaaa", "bbbb", "cccc"}) {
    TdxTreeListNode* n = AddText(tl, nullptr, t);
    n->SetString(1, u"xxxx");
  }
  tl->SetFocusedNode(tl->GetItem(0), 0, true);
  Pump();
  RECT a, b;
  tl->GetCellRect(tl->GetItem(2), 0, a);
  tl->GetCellRect(tl->GetItem(2), 1, b);
  const COLORREF ink = ColorToRGB(clWindowText);
  const int plainHeight = InkHeight(tl, a, ink), ownHeight = InkHeight(tl, b, ink);
  ASSERT_GT(plainHeight, 0);
  ASSERT_GT(ownHeight, plainHeight);  // 9 points against the control's 8

  tl->Font()->SetSize(18);
  tl->SetColor(clAqua);
  Pump();
  EXPECT_EQ(plain->Font()->Size(), 18);
  EXPECT_EQ(own->Font()->Size(), 9);
  EXPECT_EQ(plain->Color(), clAqua);
  EXPECT_EQ(own->Color(), clYellow);
  tl->GetCellRect(tl->GetItem(2), 0, a);
  tl->GetCellRect(tl->GetItem(2), 1, b);
  EXPECT_GT(InkHeight(tl, a, ink), ownHeight);
  EXPECT_EQ(InkHeight(tl, b, ink), ownHeight);
  EXPECT_EQ(Pixel(tl, a.right - 3, a.bottom - 3), static_cast<COLORREF>(ColorToRGB(clAqua)));
  EXPECT_EQ(Pixel(tl, b.right - 3, b.bottom - 3), static_cast<COLORREF>(ColorToRGB(clYellow)));
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

// Moving and freeing columns moves and drops their values in every node: roots, children (also of
// a collapsed parent) and nodes kept outside the tree.
TEST_F(DxTreeListTest, ColumnValuesMoveInEveryNodeWithTheirColumn) {
  TTestTreeList* tl = MakeTreeList();
  for (int c = 0; c < 3; ++c) tl->CreateColumn(TdxTreeListColumn::StaticClass());
  TdxTreeListNode* root = AddText(tl, nullptr, "r");
  TdxTreeListNode* child = AddText(tl, root, "c");
  TdxTreeListNode* grandchild = AddText(tl, child, "g");
  TdxTreeListNode* pending = tl->CreateNode();
  tl->PendingNodes().push_back(pending);
  for (TdxTreeListNode* n : {root, child, grandchild, pending})
    for (int c = 0; c < 3; ++c) n->SetString(c, Utf8ToString(std::string(1, "abc"[c])));
  root->Collapse(false);

  tl->GetColumn(0)->SetIndex(2);
  for (TdxTreeListNode* n : {root, child, grandchild, pending}) EXPECT_EQ(Strings(n, 3), "b,c,a");
  tl->GetColumn(2)->SetIndex(0);
  for (TdxTreeListNode* n : {root, child, grandchild, pending}) EXPECT_EQ(Strings(n, 3), "a,b,c");
  delete tl->GetColumn(1);
  for (TdxTreeListNode* n : {root, child, grandchild, pending}) EXPECT_EQ(Strings(n, 3), "a,c,");
  ASSERT_EQ(tl->GetColumnCount(), 2);
  String text;
  tl->GetNodeText(grandchild, text);
  EXPECT_EQ(StringToUtf8(text), "a\tc");
}

// Assigning a column's settings over a sorted column: its sort mark and the control's sorted
// columns agree afterwards, whichever of the two was sorted.
TEST_F(DxTreeListTest, AssignOverASortedColumnKeepsTheSortListRight) {
  TTestTreeList* tl = MakeTreeList();
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::MultiSort);
  auto* first = tl->CreateColumn(TdxTreeListColumn::StaticClass());
  auto* target = tl->CreateColumn(TdxTreeListColumn::StaticClass());
  auto* unsorted = tl->CreateColumn(TdxTreeListColumn::StaticClass());
  auto* sorted = tl->CreateColumn(TdxTreeListColumn::StaticClass());
  first->SetSorted(csUp);
  target->SetSorted(csDown);
  ASSERT_EQ(tl->GetSortedColumnCount(), 2);

  target->Assign(unsorted);
  EXPECT_EQ(target->Sorted(), csNone);
  ASSERT_EQ(tl->GetSortedColumnCount(), 1);
  EXPECT_EQ(tl->GetSortedColumn(0), first);
  EXPECT_EQ(target->GetSortedOrder(), -1);

  sorted->SetSorted(csDown);
  target->Assign(sorted);
  EXPECT_EQ(target->Sorted(), csDown);
  EXPECT_EQ(tl->GetSortedColumnCount(), 3);
  EXPECT_EQ(target->GetSortedOrder(), 2);
}
