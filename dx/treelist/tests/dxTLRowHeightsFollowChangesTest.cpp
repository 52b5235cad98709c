// Row heights kept per node while the shown tree changes: a child added under a level with row
// footers, and tall rows moved by a sort.
#include "dxTreeListTestSupport.h"

namespace row_heights_follow {

class RowHeightsFollowTest : public DxTreeListTest {
 public:
  // Turns off the default layout and the indicator, leaving one column of 200 pixels, so heights
  // depend only on the texts and footers each test sets up.
  TTestTreeList* MakeOneColumn() {
    auto* tl = MakeTreeList(300, 260);
    tl->SetDefaultLayout(false);
    tl->SetShowIndicator(false);
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(200);
    return tl;
  }
  // Reads the height from the laid-out rectangle, not from a stored value, so a test pumps
  // messages after a change before it measures.
  static int Height(TCustomdxTreeList* tl, TdxTreeListNode* n) {
    RECT r;
    tl->GetNodeRect(n, r);
    return r.bottom - r.top;
  }
  static RECT NodeRect(TCustomdxTreeList* tl, TdxTreeListNode* n) {
    RECT r;
    tl->GetNodeRect(n, r);
    return r;
  }
};

TEST_F(RowHeightsFollowTest, ChildAddedAfterShowTakesTheRowFooterFromThePreviousLastChild) {
  auto* tl = MakeOneColumn();
  tl->RowFooterLevels = true;
  tl->SetShowRowFooter(true);
  TdxTreeListNode* a = AddText(tl, nullptr, "A");
  AddText(tl, a, "A1");
  TdxTreeListNode* a2 = AddText(tl, a, "A2");
  TdxTreeListNode* b = AddText(tl, nullptr, "B");
  a->Expand(false);
  Pump();
  // A is not the last child of any level, so its height is that of a row without footers.
  const int plain = Height(tl, a);
  ASSERT_GT(Height(tl, a2), plain);  // A2 closes A's level: its footer lies under it

  // Added with no update bracket while the list is shown, so heights already kept for A2 and B's
  // position have to be corrected: A2 loses the footer and A3 takes it.
  TdxTreeListNode* a3 = AddText(tl, a, "A3");
  Pump();
  EXPECT_EQ(Rows(tl), "A A1 A2 A3 B");
  EXPECT_EQ(tl->GetAbsoluteIndex(b), 4);
  EXPECT_EQ(Height(tl, a2), plain);
  EXPECT_GT(Height(tl, a3), plain);
  // Each row must start where the one above ends; a height changed without moving the rows below
  // would leave a gap or an overlap.
  EXPECT_EQ(NodeRect(tl, a3).top, NodeRect(tl, a2).bottom);
  EXPECT_EQ(NodeRect(tl, b).top, NodeRect(tl, a3).bottom);
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

TEST_F(RowHeightsFollowTest, LastChildOfNestedLastChildrenCarriesAFooterPerClosedLevel) {
  auto* tl = MakeOneColumn();
  tl->RowFooterLevels = true;
  tl->SetShowRowFooter(true);
  tl->BeginUpdate();
  TdxTreeListNode* a = AddText(tl, nullptr, "A");
  TdxTreeListNode* a1 = AddText(tl, a, "A1");
  AddText(tl, a1, "A1a");
  TdxTreeListNode* a1b = AddText(tl, a1, "A1b");
  TdxTreeListNode* b = AddText(tl, nullptr, "B");
  TdxTreeListNode* b1 = AddText(tl, b, "B1");
  a->Expand(true);
  b->Expand(false);
  tl->EndUpdate();
  Pump();
  // A1b is the last child of A1, and A1 the last child of A, so the row closes two levels. Footer
  // 0 belongs to the inner level 1 and footer 1 to the outer level 0; an index past the count
  // answers 0.
  EXPECT_EQ(tl->GetRowFooterCount(a1b), 2);
  EXPECT_EQ(tl->GetRowFooterLevel(a1b, 0), 1);
  EXPECT_EQ(tl->GetRowFooterLevel(a1b, 1), 0);
  EXPECT_EQ(tl->GetRowFooterLevel(a1b, 2), 0);
  // Seen from level 1, one footer lies further out, that of level 0. A carries no footers and gets
  // -1.
  EXPECT_EQ(tl->CountOuterRowFooters(a1b, 1), 1);
  EXPECT_EQ(tl->CountOuterRowFooters(a, 0), -1);
  const int plain = Height(tl, a);
  const int oneFooter = Height(tl, b1);
  EXPECT_EQ(tl->GetRowFooterCount(b1), 1);
  // B is the last root, yet closing the root level gives no footer.
  EXPECT_EQ(tl->GetRowFooterCount(b), 0);
  // B1 closes one level and A1b two, so the height A1b has beyond a plain row must be exactly
  // twice what B1 has.
  EXPECT_EQ(Height(tl, a1b) - plain, 2 * (oneFooter - plain));
  EXPECT_EQ(NodeRect(tl, b).top, NodeRect(tl, a1b).bottom);
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

TEST_F(RowHeightsFollowTest, TallRowKeepsItsHeightWhereASortMovesIt) {
  auto* tl = MakeOneColumn();
  tl->SetMaxRowLineCount(5);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::RowAutoHeight);
  // Texts set on a shown node are not measured again (only stored): the rows come in a bracket.
  tl->BeginUpdate();
  for (const char* t : {"b", "c", "a\nsecond\nthird"}) AddText(tl, nullptr, t);
  tl->EndUpdate();
  Pump();
  TdxTreeListNode* tall = tl->GetAbsoluteNode(2);
  const int plain = Height(tl, tl->GetAbsoluteNode(0));
  const int tallHeight = Height(tl, tall);
  ASSERT_GT(tallHeight, plain);

  // Sorting by the text brings "a...", added last at index 2, to the top.
  tl->SortValue = [](TdxTreeListNode* n, int, Variant& v) { v = n->GetString(0); };
  tl->SortNodes(-1, 0, false);
  Pump();
  ASSERT_EQ(tl->GetAbsoluteNode(0), tall);
  // The height has to travel with the node: index 0 held a plain row before the sort, so a height
  // kept by position would be wrong here.
  EXPECT_EQ(Height(tl, tall), tallHeight);
  EXPECT_EQ(Height(tl, tl->GetAbsoluteNode(1)), plain);
  EXPECT_EQ(NodeRect(tl, tl->GetAbsoluteNode(1)).top, NodeRect(tl, tall).bottom);
  EXPECT_EQ(NodeRect(tl, tl->GetAbsoluteNode(2)).top, NodeRect(tl, tall).bottom + plain);
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

TEST_F(RowHeightsFollowTest, PageDownOverRowsOfMixedHeightsStopsAtTheLastFullyVisibleRow) {
  auto* tl = MakeOneColumn();
  tl->SetMaxRowLineCount(5);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::RowAutoHeight);
  tl->BeginUpdate();
  // Rows 1, 4, 7 and so on have three lines, so a page cannot be worked out as the area divided by
  // one row height.
  for (int i = 0; i < 30; ++i) AddText(tl, nullptr, i % 3 == 1 ? "tall\nrow\nhere" : "plain");
  tl->EndUpdate();
  tl->SetFocus();
  Pump();
  const RECT area = DrawInfo(tl).Areas.Rows;
  int lastFull = -1;
  // Walks down from the top until a row no longer fits whole, which gives the row the first page
  // down must reach.
  for (int i = 0; i < tl->GetAbsoluteCount(); ++i) {
    const RECT r = NodeRect(tl, tl->GetAbsoluteNode(i));
    if (r.top < 0 || r.bottom > area.bottom) break;
    lastFull = i;
  }
  // Rows 0 to 4 at least must fit, so the page holds two tall rows, 1 and 4.
  ASSERT_GT(lastFull, 3);
  ASSERT_GT(Height(tl, tl->GetAbsoluteNode(1)), Height(tl, tl->GetAbsoluteNode(0)));
  tl->SetFocusedAbsoluteIndex(1);
  Pump();
  // The focus is still above the last whole row, so this press only moves it there and the top row
  // stays.
  Key(VK_NEXT);
  EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), lastFull);
  EXPECT_EQ(tl->TopVisibleNode(), tl->GetAbsoluteNode(0));
  // From the last whole row, further presses have to scroll. Each must advance and leave the
  // focused row entirely inside the rows area.
  for (int press = 0; press < 3; ++press) {
    const int before = tl->GetFocusedAbsoluteIndex();
    Key(VK_NEXT);
    EXPECT_GT(tl->GetFocusedAbsoluteIndex(), before);
    const RECT r = NodeRect(tl, tl->FocusedNode());
    EXPECT_GE(r.top, area.top) << "press " << press;
    EXPECT_LE(r.bottom, area.bottom) << "press " << press;
  }
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

TEST_F(RowHeightsFollowTest, NarrowingAColumnWithTheMouseGrowsTheRowsWhoseTextNowWraps) {
  auto* tl = MakeOneColumn();
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::ColumnSizing);
  tl->SetMaxRowLineCount(5);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::RowAutoHeight);
  tl->BeginUpdate();
  TdxTreeListNode* wraps = AddText(tl, nullptr, "words that wrap");
  TdxTreeListNode* after = AddText(tl, nullptr, "x");
  tl->EndUpdate();
  Pump();
  // At 200 pixels the text still fits on one line, so both rows start equally high and later
  // growth can only come from wrapping.
  const int before = Height(tl, wraps);
  ASSERT_EQ(before, Height(tl, after));

  const RECT h = DrawInfo(tl).FindHeader(0)->Rect;
  const POINT edge = ToScreen(tl, h.right - 1, (h.top + h.bottom) / 2);
  SimulateMouseDown(TSimButton::Left, edge);
  Pump();
  // Four steps of 30 pixels drag the edge 120 to the left, which takes the column from 200 to
  // about 80, below the 100 checked after the release.
  for (int i = 1; i <= 4; ++i) {
    SimulateMouseMove({edge.x - 30 * i, edge.y});
    Pump();
  }
  SimulateMouseUp(TSimButton::Left, {edge.x - 120, edge.y});
  Pump();
  ASSERT_LT(tl->GetColumn(0)->Width(), 100);
  EXPECT_GT(Height(tl, wraps), before);
  // Only the wrapping row may grow; the row with "x" keeps its height and just moves down.
  EXPECT_EQ(Height(tl, after), before);
  EXPECT_EQ(NodeRect(tl, after).top, NodeRect(tl, wraps).bottom);
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

}  // namespace row_heights_follow
