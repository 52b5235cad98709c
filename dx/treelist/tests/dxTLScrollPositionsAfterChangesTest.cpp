// The two scroll positions and the scroll bars after the rows or bands under them changed: rows
// deleted or collapsed below a scrolled list, bands narrowed, the bars switched on while a cell is
// edited.
#include <functional>
#include <string>

#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/win/ScrollBars.h"

namespace dxtl_scroll_positions {

SCROLLINFO Bar(TCustomdxTreeList* tl, int Which) {
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  FlatSB_GetScrollInfo(tl->Handle(), Which, &si);
  return si;
}

// Rows "r0".."r<Count-1>" in one 200 pixel column.
TTestTreeList* FillRows(TTestTreeList* tl, int Count) {
  tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(200);
  for (int r = 0; r < Count; ++r) DxTreeListTest::AddText(tl, nullptr, ("r" + std::to_string(r)).c_str());
  DxTreeListTest::Pump();
  return tl;
}

// The last row ends inside the rows area, less than a row above its bottom.
::testing::AssertionResult LastRowAtTheBottom(TCustomdxTreeList* tl) {
  RECT rows, last;
  tl->GetRowsRect(rows);
  tl->GetNodeRect(tl->GetAbsoluteNode(tl->GetAbsoluteCount() - 1), last);
  if (last.bottom <= rows.bottom && rows.bottom - last.bottom < last.bottom - last.top)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "last row " << last.top << ".." << last.bottom << " in rows "
                                       << rows.top << ".." << rows.bottom;
}

bool FocusIsIn(TCustomdxTreeList* tl) {
  for (HWND w = GetFocus(); w; w = GetParent(w))
    if (w == tl->Handle()) return true;
  return false;
}

}  // namespace dxtl_scroll_positions

using namespace dxtl_scroll_positions;

// Scrolled to the end, then rows are deleted below: the top row comes back so the last row stays at
// the bottom, and the bar tells the new range.
TEST_F(DxTreeListTest, RowsDeletedBelowAScrolledListPullTheTopBack) {
  TTestTreeList* tl = MakeTreeList(300, 200);
  tl->SetScrollBars(ssVertical);
  FillRows(tl, 20);
  TdxTreeListNode* parent = tl->GetItem(19);
  for (int r = 0; r < 30; ++r) AddText(tl, parent, ("c" + std::to_string(r)).c_str());
  parent->Expand(false);
  Pump();
  tl->SetTopIndex(1000);
  Pump();
  ASSERT_GT(tl->GetTopIndex(), 20);
  ASSERT_TRUE(LastRowAtTheBottom(tl));
  tl->BeginUpdate();
  while (parent->GetCount() > 0) delete parent->GetItem(0);
  tl->EndUpdate();
  Pump();
  EXPECT_EQ(tl->GetAbsoluteCount(), 20);
  EXPECT_EQ(tl->GetTopIndex(), 20 - tl->FullVisibleRowCount());
  EXPECT_TRUE(LastRowAtTheBottom(tl));
  SCROLLINFO v = Bar(tl, SB_VERT);
  EXPECT_EQ(v.nPos, tl->GetTopIndex());
  EXPECT_EQ(v.nMax, 19);
  EXPECT_EQ(static_cast<int>(v.nPage), tl->FullVisibleRowCount());
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

// The horizontal bar tells the scrollable part of the bands, with a fixed band outside it.
TEST_F(DxTreeListTest, HorizontalBarCountsOnlyTheScrollableBands) {
  TTestTreeList* tl = MakeThreeBands(300, 200);
  tl->SetScrollBars(ssHorizontal);
  Pump();
  tl->SetLeftCoord(100);
  Pump();
  SCROLLINFO h = Bar(tl, SB_HORZ);
  RECT area;
  tl->GetScrollableAreaRect(area);
  EXPECT_EQ(h.nMax, 450 - 1);
  EXPECT_EQ(static_cast<int>(h.nPage), area.right - area.left);
  EXPECT_EQ(h.nPos, 100);
  tl->Bands()->Items(2)->SetFixed(bfRight);
  Pump();
  h = Bar(tl, SB_HORZ);
  tl->GetScrollableAreaRect(area);
  EXPECT_EQ(area.right - area.left, 300 - 150);
  EXPECT_EQ(h.nMax, 300 - 1);
  EXPECT_EQ(static_cast<int>(h.nPage), 150);
  EXPECT_EQ(h.nPos, tl->LeftCoord());
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

// Window styles set while a cell is edited recreate the window: the cell keeps what was typed, the
// focus stays in the tree list and the keys go on working.
TEST_F(DxTreeListTest, WindowStyleChangedWhileEditing) {
  struct Case {
    const char* name;
    std::function<void(TTestTreeList*)> change;
  } cases[] = {
      {"scroll bars", [](TTestTreeList* tl) { tl->SetScrollBars(ssBoth); }},
      {"border", [](TTestTreeList* tl) { tl->SetBorderStyle(bsSingle); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestTreeList* tl = MakeTreeList(300, 200);
    tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
    FillRows(tl, 30);
    SetFocus(tl->Handle());
    tl->SetFocusedNode(tl->GetItem(1), 0, true);
    tl->ShowEditor();
    Pump();
    ASSERT_EQ(tl->State(), tsEditing);
    Key(VK_END);
    Type(u"zz");
    c.change(tl);
    Pump();
    EXPECT_EQ(StringToUtf8(tl->GetItem(1)->GetString(0)), "r1zz");
    EXPECT_TRUE(FocusIsIn(tl));
    Key(VK_DOWN);
    EXPECT_EQ(tl->FocusedNode(), tl->GetItem(2));
    EXPECT_TRUE(ScreenIsRepainted(tl));
    delete tl->Owner();
    forms_.pop_back();
  }
}
