// The grid's top tabs changed on a shown grid: a tab style set, changed and freed, a per-tab style,
// and tabs switched on and off.
#include "cx/grid/cxGridDetailsSite.h"
#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/forms/ExtCtrls.h"

namespace {

class GridLevels : public CxGridTest {
 protected:
  // Three top levels "One", "Two", "Three" with views, tabs on top, shown.
  void ShowThreeTabs(TcxGridDetailTabsPosition APosition = dtpTop) {
    const char16_t* names[] = {u"One", u"Two", u"Three"};
    for (int i = 0; i < 3; ++i) {
      views_[i] = AddTopView(names[i], &levels_[i]);
      levels_[i]->SetCaption(names[i]);
    }
    grid_->RootLevelOptions()->SetDetailTabsPosition(APosition);
    grid_->OnActiveTabChanged = [this](TcxCustomGrid*, TcxGridLevel* L) { tabChanges_.push_back(L); };
    form_->Show();
    Pump();
  }
  TcxCustomGridDetailsSiteTabsViewInfo* Tabs() {
    return grid_->ViewInfo()->DetailsSiteViewInfo()->TabsViewInfo();
  }
  RECT TabBounds(int AIndex) { return Tabs()->Items(AIndex)->Bounds; }

  TTestGridView* views_[3] = {};
  TcxGridLevel* levels_[3] = {};
  std::vector<TcxGridLevel*> tabChanges_;
};

TEST_F(GridLevels, TabStyleSetAfterShowRecoloursTabs) {
  ShowThreeTabs();
  auto* repository = new TcxStyleRepository(form_);
  auto* style = static_cast<TcxStyle*>(repository->CreateStyle(TcxStyle::StaticClass()));
  style->SetColor(clRed);
  const RECT inactive = TabBounds(2);
  const int x = inactive.left + 4, y = (inactive.top + inactive.bottom) / 2 + 3;
  EXPECT_NE(ScreenPixel(grid_, x, y), clRed);
  grid_->RootLevelStyles()->SetTab(style);
  Pump();
  EXPECT_EQ(ScreenPixel(grid_, x, y), clRed) << "a tab's background takes the tab style";

  // The style changed while in use repaints again; freed, the tab returns to its default.
  style->SetColor(clLime);
  Pump();
  EXPECT_EQ(ScreenPixel(grid_, x, y), clLime);
  delete style;
  Pump();
  EXPECT_EQ(grid_->RootLevelStyles()->Tab(), nullptr);
  EXPECT_NE(ScreenPixel(grid_, x, y), clLime);

  // A per-tab style from the event wins over the slot.
  auto* blue = static_cast<TcxStyle*>(repository->CreateStyle(TcxStyle::StaticClass()));
  auto* plain = static_cast<TcxStyle*>(repository->CreateStyle(TcxStyle::StaticClass()));
  blue->SetColor(clBlue);
  grid_->RootLevelStyles()->OnGetTabStyle = [&](TcxGridLevel*, TcxGridLevel* ATab, TcxStyle*& AStyle) {
    if (ATab == levels_[2]) AStyle = blue;
  };
  grid_->RootLevelStyles()->SetTab(plain);
  grid_->RootLevelStyles()->SetTab(nullptr);
  Pump();
  EXPECT_EQ(ScreenPixel(grid_, x, y), clBlue);
}

TEST_F(GridLevels, TabsPositionSetAfterShowShowsAndRemovesTabs) {
  ShowThreeTabs(dtpNone);
  EXPECT_EQ(Tabs(), nullptr);
  const RECT siteBefore = views_[0]->Site()->BoundsRect();
  grid_->RootLevelOptions()->SetDetailTabsPosition(dtpTop);
  Pump();
  ASSERT_NE(Tabs(), nullptr);
  EXPECT_EQ(Tabs()->Count(), 3);
  EXPECT_GT(views_[0]->Site()->BoundsRect().top, siteBefore.top) << "the view makes room for the tabs";
  grid_->RootLevelOptions()->SetDetailTabsPosition(dtpNone);
  Pump();
  EXPECT_EQ(Tabs(), nullptr);
  EXPECT_EQ(views_[0]->Site()->BoundsRect().top, siteBefore.top);
}

TEST_F(GridLevels, LookAndFeelAndSizeSetAfterShowRedrawTabsAndView) {
  ShowThreeTabs();
  const RECT row = Tabs()->Bounds;
  const int rowWidth = row.right - row.left;
  for (TcxLookAndFeelKind kind : {lfFlat, lfStandard, lfUltraFlat}) {
    grid_->LookAndFeel()->SetNativeStyle(false);
    grid_->LookAndFeel()->SetKind(kind);
    Pump();
    const std::vector<TColor> before = ScreenPixels(grid_, Tabs()->Bounds);
    // Every kind draws its tab borders its own way; the shown grid follows a change at once.
    const TcxLookAndFeelKind next = kind == lfUltraFlat ? lfFlat : static_cast<TcxLookAndFeelKind>(kind + 1);
    grid_->LookAndFeel()->SetKind(next);
    Pump();
    EXPECT_NE(PixelDifference(ScreenPixels(grid_, Tabs()->Bounds), before, rowWidth), "none")
        << "from kind " << static_cast<int>(kind);
  }

  const RECT clientBefore = grid_->ViewInfo()->DetailsSiteViewInfo()->GetClientBounds();
  grid_->SetBounds(0, 0, grid_->Width() + 60, grid_->Height() + 40);
  Pump();
  const RECT client = grid_->ViewInfo()->DetailsSiteViewInfo()->GetClientBounds();
  EXPECT_EQ(client.right - clientBefore.right, 60);
  EXPECT_EQ(client.bottom - clientBefore.bottom, 40);
  const RECT site = views_[0]->Site()->BoundsRect();
  EXPECT_EQ(site.right - site.left, client.right - client.left) << "the view's site follows the grid";
  EXPECT_EQ(site.bottom - site.top, client.bottom - client.top);
}

TEST_F(GridLevels, DragWaitOverATabHiddenMeanwhileOpensNothing) {
  ShowThreeTabs();
  auto* source = Add<TPanel>(form_, 320, 10, 60, 60);
  source->SetDragMode(dmAutomatic);
  Pump();
  const RECT second = TabBounds(1);
  const int x = (second.left + second.right) / 2, y = (second.top + second.bottom) / 2;

  // Switched off, resting over a tab opens nothing.
  grid_->SetDragOpening(false);
  Down(source, 10, 10);
  MoveTo(source, 20, 20);
  MoveTo(grid_, x, y);
  Advance(800);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[0]);
  // Switched on while the drag goes on: the next move over the tab starts the wait.
  grid_->SetDragOpening(true);
  MoveTo(grid_, x + 1, y);
  Advance(200);
  // The program hides that level while the wait runs: the hidden level never becomes active.
  levels_[1]->SetVisible(false);
  Advance(800);
  EXPECT_NE(grid_->ActiveLevel(), levels_[1]);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[0]);
  EXPECT_EQ(grid_->FocusedView(), views_[0]);
  MoveTo(source, 30, 30);
  Up(source, 30, 30);
  Advance(600);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[0]);
  EXPECT_FALSE(grid_->Controller()->IsDragOpenPending());
}

}  // namespace
