// The grid's top-level tabs on a shown form: where the tabs of each layout stand, what a press on a
// tab does and fires, and tabs following levels hidden, renamed or left without a view.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cx/grid/cxGridDetailsSite.h"
#include "cx/grid/tests/cxGridTestUtil.h"

namespace tab_rows {

class CxGridTabRows : public CxGridTest {
 protected:
  void ShowWithTabs(TcxGridDetailTabsPosition APosition) {
    for (const char16_t* name : {u"One", u"Two", u"Three"}) {
      TcxGridLevel* level = nullptr;
      views_.push_back(AddTopView((String(u"View") + name).c_str(), &level));
      level->SetCaption(name);
      levels_.push_back(level);
    }
    grid_->SetBorderStyle(cxcbsNone);
    grid_->RootLevelOptions()->SetDetailTabsPosition(APosition);
    grid_->OnActiveTabChanged = [this](TcxCustomGrid*, TcxGridLevel* ALevel) { tabChanges_.push_back(ALevel); };
    form_->Show();
    Pump();
  }
  TcxGridTopDetailsSiteViewInfo* SiteInfo() { return grid_->ViewInfo()->DetailsSiteViewInfo(); }
  TcxCustomGridDetailsSiteTabsViewInfo* Tabs() { return SiteInfo()->TabsViewInfo(); }
  RECT TabBounds(int AIndex) { return Tabs()->Items(AIndex)->Bounds; }
  POINT TabCentre(int AIndex) {
    const RECT r = TabBounds(AIndex);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  std::vector<TTestGridView*> views_;
  std::vector<TcxGridLevel*> levels_;
  std::vector<TcxGridLevel*> tabChanges_;
};

TEST_F(CxGridTabRows, TopTabsStandInOneRowWithTheActiveOneRaised) {
  ShowWithTabs(dtpTop);
  ASSERT_NE(Tabs(), nullptr);
  ASSERT_EQ(Tabs()->Count(), 3);
  int highest = 0;
  for (int i = 0; i < 3; ++i) highest = std::max(highest, Tabs()->Items(i)->CalculateHeight());
  EXPECT_EQ(Tabs()->Height(), highest + 5 + 2);
  const RECT active = TabBounds(0), second = TabBounds(1), third = TabBounds(2);
  EXPECT_EQ(active.top, 2);
  EXPECT_EQ(second.top, active.top + 2) << "inactive tabs sit 2 pixels lower";
  EXPECT_EQ(second.bottom, active.bottom);
  EXPECT_EQ(second.left, active.right);
  EXPECT_EQ(third.left, second.right);
  EXPECT_LT(active.left, 2) << "the active first tab reaches over its border";
  // The active view's site fills the rest of the grid under the tabs.
  const RECT site = views_[0]->Site()->BoundsRect();
  EXPECT_EQ(site.top, Tabs()->Height());
  EXPECT_EQ(site.left, 0);
  EXPECT_EQ(site.right, grid_->ClientWidth());
  EXPECT_EQ(site.bottom, grid_->ClientHeight());
}

TEST_F(CxGridTabRows, LeftTabsStackWithInactiveOnesNarrower) {
  ShowWithTabs(dtpLeft);
  ASSERT_NE(Tabs(), nullptr);
  const RECT active = TabBounds(0), second = TabBounds(1);
  EXPECT_EQ(second.left - active.left, 3);
  EXPECT_EQ(second.right, active.right);
  EXPECT_EQ(second.top, active.bottom);
  EXPECT_EQ(views_[0]->Site()->Left(), Tabs()->Width());
  EXPECT_EQ(views_[0]->Site()->Top(), 0);
}

TEST_F(CxGridTabRows, NoTabsLeaveTheWholeGridToTheView) {
  ShowWithTabs(dtpNone);
  EXPECT_EQ(Tabs(), nullptr);
  const RECT site = views_[0]->Site()->BoundsRect();
  EXPECT_EQ(site.left, 0);
  EXPECT_EQ(site.top, 0);
  EXPECT_EQ(site.right, grid_->ClientWidth());
  EXPECT_EQ(site.bottom, grid_->ClientHeight());
}

TEST_F(CxGridTabRows, PressingATabActivatesItsLevelBeforeTheRelease) {
  ShowWithTabs(dtpTop);
  const POINT p = TabCentre(2);
  MoveTo(grid_, p.x, p.y);
  Down(grid_, p.x, p.y);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[2]);
  EXPECT_EQ(tabChanges_, std::vector<TcxGridLevel*>{levels_[2]});
  Up(grid_, p.x, p.y);
  EXPECT_EQ(tabChanges_.size(), 1u);
  EXPECT_EQ(grid_->FocusedView(), views_[2]);
  EXPECT_TRUE(views_[2]->Site()->Parent() == grid_ && !views_[2]->Site()->IsParked());
  // The hit test names the tab and the grid as its owner.
  auto* hit = dynamic_cast<TcxGridDetailsSiteTabHitTest*>(SiteInfo()->GetHitTest(TabCentre(1)));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->HitTestCode(), htTab);
  EXPECT_EQ(hit->Level, levels_[1]);
  EXPECT_EQ(hit->Owner, grid_);
}

TEST_F(CxGridTabRows, ClickOnTheActiveTabChangesNothing) {
  ShowWithTabs(dtpTop);
  const std::vector<TColor> before = ScreenPixels(grid_, grid_->ClientRect());
  const POINT p = TabCentre(0);
  Click(grid_, p.x, p.y);
  EXPECT_TRUE(tabChanges_.empty());
  EXPECT_EQ(grid_->ActiveLevel(), levels_[0]);
  MoveTo(grid_, 250, 150);
  EXPECT_EQ(PixelDifference(before, ScreenPixels(grid_, grid_->ClientRect()), grid_->ClientWidth()), "none");
}

TEST_F(CxGridTabRows, HiddenLevelLosesItsTabAndRenamedOneRedraws) {
  ShowWithTabs(dtpTop);
  const int secondWidth = TabBounds(1).right - TabBounds(1).left;
  levels_[1]->SetVisible(false);
  Pump();
  ASSERT_EQ(Tabs()->Count(), 2);
  EXPECT_EQ(Tabs()->Items(1)->Level(), levels_[2]);
  EXPECT_EQ(TabBounds(1).left, TabBounds(0).right);

  const std::vector<TColor> before = ScreenPixels(grid_, grid_->ClientRect());
  levels_[2]->SetCaption(u"A much longer caption");
  Pump();
  EXPECT_GT(TabBounds(1).right - TabBounds(1).left, secondWidth);
  EXPECT_NE(PixelDifference(before, ScreenPixels(grid_, grid_->ClientRect()), grid_->ClientWidth()), "none");
}

TEST_F(CxGridTabRows, ALevelWithoutAViewShowsTheGridsColour) {
  ShowWithTabs(dtpTop);
  levels_[1]->SetGridView(nullptr);
  levels_[1]->SetActive(true);
  Pump();
  grid_->SetColor(clLime);
  Pump();
  const int y = Tabs()->Height() + 20;
  EXPECT_EQ(ScreenPixel(grid_, 50, y), ColorToRGB(clLime));
  EXPECT_EQ(ScreenPixel(grid_, grid_->ClientWidth() - 2, grid_->ClientHeight() - 2), ColorToRGB(clLime));
}

// A level without a caption still has a tab to press, as high as the captioned ones.
TEST_F(CxGridTabRows, UncaptionedLevelKeepsAFullTab) {
  struct Case {
    TcxGridDetailTabsPosition position;
    const char* name;
  };
  for (const Case& c : {Case{dtpLeft, "left"}, Case{dtpTop, "top"}}) {
    SCOPED_TRACE(c.name);
    grid_->RootLevelOptions()->SetDetailTabsPosition(c.position);
    if (levels_.empty()) ShowWithTabs(c.position);
    Pump();
    const RECT named = TabBounds(2);
    levels_[2]->SetCaption(u"");
    Pump();
    const RECT empty = TabBounds(2);
    EXPECT_EQ(empty.bottom - empty.top, named.bottom - named.top);
    EXPECT_GE(empty.right - empty.left, 14);
    const POINT p = TabCentre(2);
    Click(grid_, p.x, p.y);
    EXPECT_EQ(grid_->ActiveLevel(), levels_[2]);
    levels_[0]->SetActive(true);
    levels_[2]->SetCaption(u"Three");
    Pump();
  }
}

// Tab styles given while the tabs are shown: the row's background and one tab chosen by the event.
TEST_F(CxGridTabRows, TabStylesSetOnShownTabsAreDrawn) {
  ShowWithTabs(dtpTop);
  auto* repository = new TcxStyleRepository(form_);
  auto* background = static_cast<TcxStyle*>(repository->CreateStyle(TcxStyle::StaticClass()));
  background->SetColor(clLime);
  auto* picked = static_cast<TcxStyle*>(repository->CreateStyle(TcxStyle::StaticClass()));
  picked->SetColor(clAqua);
  const RECT row = Tabs()->Bounds;
  const POINT free{grid_->ClientWidth() - 5, row.top + 3};
  ASSERT_GT(free.x, TabBounds(2).right);
  grid_->RootLevelStyles()->SetTabsBackground(background);
  Pump();
  EXPECT_EQ(ScreenPixel(grid_, free.x, free.y), ColorToRGB(clLime));

  std::vector<TcxGridLevel*> asked;
  grid_->RootLevelStyles()->OnGetTabStyle = [&](TcxGridLevel* Sender, TcxGridLevel* ATabLevel, TcxStyle*& AStyle) {
    EXPECT_EQ(Sender, grid_->RootLevel());
    asked.push_back(ATabLevel);
    if (ATabLevel == levels_[1]) AStyle = picked;
  };
  grid_->RequestLayout();
  Pump();
  auto contentPixel = [&](int AIndex) {
    const RECT content = Tabs()->Items(AIndex)->ContentBounds();
    return ScreenPixel(grid_, content.right - 3, (content.top + content.bottom) / 2);
  };
  EXPECT_EQ(contentPixel(1), ColorToRGB(clAqua));
  EXPECT_NE(contentPixel(2), ColorToRGB(clAqua));
  EXPECT_NE(std::find(asked.begin(), asked.end(), levels_[2]), asked.end()) << "every tab asks";
  grid_->RootLevelStyles()->OnGetTabStyle = nullptr;
}

}  // namespace tab_rows
