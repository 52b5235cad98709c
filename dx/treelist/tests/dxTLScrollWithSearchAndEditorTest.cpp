// Scrolling combined with the incremental search and with an open editor: a match far below in a
// collapsed branch is expanded and scrolled into view; the wheel moves an open editor with its cell.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class DxTLScrollWithSearchAndEditorTest : public DxTreeListTest {
 protected:
  // Forty rows "rNN" in a 200-pixel list, the last a collapsed parent of "target".
  TTestTreeList* MakeLong() {
    auto* tl = MakeTreeList(300, 200);
    tl->CreateColumn(TdxTreeListColumn::StaticClass());
    for (int i = 0; i < 40; ++i) AddText(tl, nullptr, ("r" + std::to_string(100 + i)).c_str());
    AddText(tl, tl->GetLastNode(), "target");
    tl->SetFocus();
    tl->SetFocusedAbsoluteIndex(0);
    Pump();
    return tl;
  }
  static bool OnScreen(TCustomdxTreeList* tl, TdxTreeListNode* n) {
    int row = tl->GetAbsoluteIndex(n), top = tl->GetTopIndex();
    return row >= top && row < top + tl->FullVisibleRowCount();
  }
};

TEST_F(DxTLScrollWithSearchAndEditorTest, AMatchInACollapsedBranchBelowIsExpandedAndScrolledIntoView) {
  auto* tl = MakeLong();
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoSearch);
  Type(u"targ");
  ASSERT_EQ(Text(tl->FocusedNode()), "target");
  EXPECT_TRUE(tl->FocusedNode()->IsVisible());
  EXPECT_TRUE(OnScreen(tl, tl->FocusedNode()));
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

TEST_F(DxTLScrollWithSearchAndEditorTest, TheWheelCarriesAnOpenEditorWithItsCellOrClosesIt) {
  auto* tl = MakeLong();
  tl->SetOptionFlags((tl->OptionFlags() & ~dxtlo::RowSelect) | dxtlo::Editing);
  tl->SetFocusedAbsoluteIndex(3);
  Pump();
  Key(VK_F2);
  ASSERT_EQ(tl->State(), tsEditing);
  Key(VK_END);
  Type(u"Z");
  TdxTreeListNode* edited = tl->FocusedNode();
  RECT cell;
  tl->GetCellRect(edited, 0, cell);
  SimulateWheel(-120, ToScreen(tl, 50, (cell.top + cell.bottom) / 2));
  Pump();
  if (tl->State() == tsEditing) {
    // Still open: over its own cell, wherever that went.
    RECT now{}, editor{};
    tl->GetEditorRect(edited, 0, now);
    GetWindowRect(tl->InplaceEditor()->Handle(), &editor);
    POINT topLeft{editor.left, editor.top};
    ScreenToClient(tl->Handle(), &topLeft);
    if (now.left != -1) {
      EXPECT_EQ(topLeft.y, now.top);
    } else {
      EXPECT_FALSE(IsWindowVisible(tl->InplaceEditor()->Handle()));
    }
    Key(VK_RETURN);
  }
  EXPECT_EQ(Text(edited), "r103Z");
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

}  // namespace
