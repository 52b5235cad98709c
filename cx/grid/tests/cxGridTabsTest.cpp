// The grid's top-level tabs on a form: geometry, clicks and drag opening, on the screen's pixels.
#include <functional>
#include <utility>

#include "cx/grid/cxGridDetailsSite.h"
#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ExtCtrls.h"

class CxGridTabsTest : public CxGridTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    grid_->Font()->SetName(kFixedTestFontName);
    // The tabs and sites measured here start at the grid's corner, inside no border.
    grid_->SetBorderStyle(cxcbsNone);
    grid_->Font()->SetHeight(-16);
    const char16_t* captions[] = {u"One", u"Two", u"Three"};
    const char16_t* names[] = {u"View1", u"View2", u"View3"};
    for (int i = 0; i < 3; ++i) {
      views_[i] = AddTopView(names[i], &levels_[i]);
      levels_[i]->SetCaption(captions[i]);
    }
    grid_->OnActiveTabChanged = [this](TcxCustomGrid*, TcxGridLevel* ALevel) { tabChanges_.push_back(ALevel); };
    grid_->RootLevelOptions()->SetDetailTabsPosition(dtpTop);
    form_->Show();
    Pump();
  }

  TcxCustomGridDetailsSiteTabsViewInfo* Tabs() { return grid_->ViewInfo()->DetailsSiteViewInfo()->TabsViewInfo(); }
  RECT TabBounds(int AIndex) { return Tabs()->Items(AIndex)->Bounds; }
  POINT TabCenter(int AIndex) {
    const RECT r = TabBounds(AIndex);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The active tab's top border runs along the row 2 pixels under the tab row's top.
  bool LooksActive(int AIndex) {
    const RECT r = TabBounds(AIndex);
    const int x = (r.left + r.right) / 2;
    return ScreenPixel(grid_, x, Tabs()->Bounds.top + 2) != ScreenPixel(grid_, x, Tabs()->Bounds.top + 1);
  }

  TTestGridView* views_[3] = {};
  TcxGridLevel* levels_[3] = {};
  std::vector<TcxGridLevel*> tabChanges_;
};

TEST_F(CxGridTabsTest, TopTabsStandInARowWithTheActiveOneRaised) {
  ASSERT_NE(Tabs(), nullptr);
  ASSERT_EQ(Tabs()->Count(), 3);
  const int border = grid_->LookAndFeel()->Painter()->GetTabBorderSize(false);
  const int tabHeight = 16 + 4 + 2 * border;
  EXPECT_EQ(Tabs()->Height(), tabHeight + 5 + 2) << "highest tab + 5 + the active tab's offset";
  EXPECT_EQ(TabBounds(0).top, 2);
  EXPECT_EQ(TabBounds(1).top, 4) << "inactive tabs sit 2 pixels lower";
  EXPECT_EQ(TabBounds(2).top, 4);
  EXPECT_EQ(TabBounds(1).left, TabBounds(0).right);
  EXPECT_EQ(TabBounds(2).right - TabBounds(2).left, 8 * 5 + 4 + 10 + 2 * border)
      << "text + 4 + 10, the left and right borders of an inactive tab without active neighbours";
  // The view's site fills the rest below the tabs.
  const RECT site = views_[0]->Site()->BoundsRect();
  EXPECT_EQ(site.top, Tabs()->Height());
  EXPECT_TRUE(LooksActive(0));
  EXPECT_FALSE(LooksActive(1));
  EXPECT_TRUE(KeepCheckedScreen());
}

TEST_F(CxGridTabsTest, AClickOnATabActivatesItsLevelAndReportsOnlyRealChanges) {
  const POINT second = TabCenter(1);
  Click(grid_, second.x, second.y);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[1]);
  EXPECT_EQ(grid_->FocusedView(), views_[1]);
  EXPECT_EQ(tabChanges_, (std::vector<TcxGridLevel*>{levels_[1]}));
  EXPECT_TRUE(views_[1]->IsVisibleInGrid());
  EXPECT_FALSE(views_[0]->IsVisibleInGrid());
  EXPECT_TRUE(LooksActive(1));
  EXPECT_FALSE(LooksActive(0));
  EXPECT_TRUE(KeepCheckedScreen("second"));

  const POINT again = TabCenter(1);
  Click(grid_, again.x, again.y);
  EXPECT_EQ(tabChanges_.size(), 1u) << "a click on the active tab changes nothing";
}

TEST_F(CxGridTabsTest, ADraggedObjectRestingOverATabOpensItAfterTheWaitTime) {
  auto* source = Add<TPanel>(form_, 320, 10, 60, 60);
  source->SetDragMode(dmAutomatic);
  source->OnDragOver = nullptr;
  Pump();
  Down(source, 10, 10);
  MoveTo(source, 20, 20);

  // Passing over two tabs faster than the wait opens neither.
  POINT p = TabCenter(1);
  MoveTo(grid_, p.x, p.y);
  Advance(300);
  p = TabCenter(2);
  MoveTo(grid_, p.x - 2, p.y);
  Advance(300);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[0]);
  // Resting long enough over the same tab (moving inside it keeps the wait) opens it once.
  MoveTo(grid_, p.x + 2, p.y);
  Advance(250);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[2]);
  EXPECT_FALSE(grid_->Controller()->IsDragOpenPending());
  EXPECT_FALSE(grid_->Controller()->IsDragOpenTimerRunning());
  Advance(600);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[2]);

  // Leaving the tabs stops the wait.
  p = TabCenter(1);
  MoveTo(grid_, p.x, p.y);
  Advance(200);
  MoveTo(source, 30, 30);
  Advance(600);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[2]);
  Up(source, 30, 30);
  EXPECT_TRUE(LooksActive(2));
  EXPECT_TRUE(KeepCheckedScreen());
}

// A drag that ends over a tab before the wait is up, by Esc or by a release there, opens nothing
// afterwards; the grid freed while the wait runs leaves no wait behind.
TEST_F(CxGridTabsTest, ADragEndedOverATabBeforeTheWaitOpensNothingLater) {
  auto* source = Add<TPanel>(form_, 320, 10, 60, 60);
  source->SetDragMode(dmAutomatic);
  Pump();
  const POINT tab = TabCenter(1);
  const std::pair<const char*, std::function<void()>> ends[] = {
      {"escape", [] { Key(VK_ESCAPE); }},
      {"released over the tab", [this, tab] { Up(grid_, tab.x, tab.y); }},
  };
  for (const auto& [name, end] : ends) {
    SCOPED_TRACE(name);
    Down(source, 10, 10);
    MoveTo(source, 20, 20);
    MoveTo(grid_, tab.x, tab.y);
    Advance(300);
    ASSERT_TRUE(grid_->Controller()->IsDragOpenPending());
    end();
    Pump();
    Advance(600);
    EXPECT_EQ(grid_->ActiveLevel(), levels_[0]);
    EXPECT_FALSE(grid_->Controller()->IsDragOpenPending());
    EXPECT_FALSE(grid_->Controller()->IsDragOpenTimerRunning());
    Up(grid_, tab.x, tab.y);
    Pump();
  }

  Down(source, 10, 10);
  MoveTo(source, 20, 20);
  MoveTo(grid_, tab.x, tab.y);
  Advance(300);
  ASSERT_TRUE(grid_->Controller()->IsDragOpenPending());
  delete grid_;
  grid_ = nullptr;
  Pump();
  Advance(600);
  Up(source, 20, 20);
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
}

// The active level's view or the active level itself freed while the grid shows them: the tabs that
// are left still draw and switch, a level left without a view showing the grid's colour.
TEST_F(CxGridTabsTest, FreeingTheActiveViewOrLevelLeavesTheOtherTabsWorking) {
  grid_->SetColor(clAqua);
  delete views_[0];
  views_[0] = nullptr;
  Pump();
  ASSERT_EQ(Tabs()->Count(), 3) << "the level keeps its tab";
  EXPECT_EQ(grid_->ActiveLevel(), levels_[1]) << "the focus went to the next view, and its tab with it";
  EXPECT_TRUE(LooksActive(1));
  const int below = Tabs()->Height() + 20;
  EXPECT_NE(ScreenPixel(grid_, 150, below), ColorToRGB(clAqua)) << "the second view covers the client area";
  Click(grid_, TabCenter(0).x, TabCenter(0).y);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[0]);
  EXPECT_EQ(tabChanges_, (std::vector<TcxGridLevel*>{levels_[0]}));
  EXPECT_EQ(ScreenPixel(grid_, 150, below), ColorToRGB(clAqua)) << "no view: the grid's colour";

  Click(grid_, TabCenter(2).x, TabCenter(2).y);
  ASSERT_EQ(grid_->ActiveLevel(), levels_[2]);
  delete levels_[2];
  levels_[2] = nullptr;
  Pump();
  ASSERT_EQ(Tabs()->Count(), 2);
  ASSERT_NE(grid_->ActiveLevel(), nullptr);
  Click(grid_, TabCenter(1).x, TabCenter(1).y);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[1]);
  EXPECT_EQ(grid_->FocusedView(), views_[1]);
  EXPECT_TRUE(LooksActive(1));
}
