// A list scrolled to its end, then its rows fewer (a branch collapsed) or its window taller: the
// rows must still fill the last page, and the scroll bar must show the top row the rows area shows.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

#include "platform/win/ScrollBars.h"

namespace last_page_full {

class LastPageStaysFullTest : public DxTreeListTest {
 public:
  // Roots r0..r11; r10 holds five expanded children; scrolled to the end with Ctrl+End.
  TTestTreeList* MakeScrolledToEnd() {
    auto* tl = MakeTreeList(240, 160);
    tl->SetScrollBars(ssVertical);
    tl->SetShowIndicator(false);
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(150);
    for (int i = 0; i < 12; ++i) {
      TdxTreeListNode* n = AddText(tl, nullptr, ("r" + std::to_string(i)).c_str());
      if (i == 10) {
        for (int c = 0; c < 5; ++c) AddText(tl, n, ("c" + std::to_string(c)).c_str());
        n->Expand(false);
        branch = n;
      }
    }
    tl->SetFocus();
    Pump();
    Key(VK_END, 2);
    return tl;
  }
  static void ExpectLastPageFullAndBarAgrees(TTestTreeList* tl) {
    const int full = tl->FullVisibleRowCount();
    EXPECT_EQ(tl->GetTopIndex(), std::max(0, tl->GetAbsoluteCount() - full)) << Rows(tl);
    EXPECT_EQ(GetScrollPos(tl->Handle(), SB_VERT), tl->GetTopIndex());
  }
  TdxTreeListNode* branch = nullptr;
};

TEST_F(LastPageStaysFullTest, LeftKeyOnTheBranchPullsTheTopRowBack) {
  auto* tl = MakeScrolledToEnd();
  ASSERT_GT(tl->GetTopIndex(), 0);
  ASSERT_LE(tl->GetTopIndex(), branch->GetAbsoluteIndex());
  while (tl->FocusedNode() != branch) Key(VK_UP);
  Key(VK_LEFT);
  ASSERT_FALSE(branch->Expanded());
  ExpectLastPageFullAndBarAgrees(tl);
}

TEST_F(LastPageStaysFullTest, CollapseFromCodePullsTheTopRowBack) {
  auto* tl = MakeScrolledToEnd();
  ASSERT_GT(tl->GetTopIndex(), 0);
  branch->Collapse(false);
  Pump();
  ExpectLastPageFullAndBarAgrees(tl);
}

TEST_F(LastPageStaysFullTest, AWindowMadeTallerPullsTheTopRowBack) {
  auto* tl = MakeScrolledToEnd();
  ASSERT_GT(tl->GetTopIndex(), 0);
  tl->SetBounds(0, 0, 240, 250);
  Pump();
  ExpectLastPageFullAndBarAgrees(tl);
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

TEST_F(LastPageStaysFullTest, CollapsingRepaintsTheRowsThatMoved) {
  auto* tl = MakeScrolledToEnd();
  branch->Collapse(false);
  Pump();
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

}  // namespace last_page_full
