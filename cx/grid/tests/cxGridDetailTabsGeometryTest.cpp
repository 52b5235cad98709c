// The grid's root details site on a shown form: where its tabs stand on the left, what room the
// active view's site gets beside or under them, how hiding a level changes the tabs, and the grid's
// colour where no view is shown.
#include <algorithm>

#include "cx/grid/cxGridDetailsSite.h"
#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"

namespace {

class CxGridDetailTabsGeometryTest : public CxGridTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    grid_->Font()->SetName(kFixedTestFontName);
    // The tabs and sites measured here start at the grid's corner, inside no border.
    grid_->SetBorderStyle(cxcbsNone);
    grid_->Font()->SetHeight(-12);
  }
  // Three top levels with views, captioned so that their tabs differ in length.
  void AddThreeLevels() {
    const char16_t* names[] = {u"One", u"Second", u"Third"};
    const char16_t* captions[] = {u"One", u"Second", u"Third level"};
    TTestGridView** views[] = {&v1_, &v2_, &v3_};
    TcxGridLevel** levels[] = {&l1_, &l2_, &l3_};
    for (int i = 0; i < 3; ++i) {
      *views[i] = AddTopView(names[i], levels[i]);
      (*levels[i])->SetCaption(captions[i]);
    }
  }
  void ShowWithTabs(TcxGridDetailTabsPosition APosition) {
    grid_->RootLevelOptions()->SetDetailTabsPosition(APosition);
    form_->Show();
    Pump();
  }
  TcxCustomGridDetailsSiteViewInfo* Site() { return grid_->ViewInfo()->DetailsSiteViewInfo(); }
  TcxCustomGridDetailsSiteTabsViewInfo* Tabs() { return Site()->TabsViewInfo(); }
  static RECT BoundsOf(TControl* AControl) {
    return RECT{AControl->Left(), AControl->Top(), AControl->Left() + AControl->Width(),
                AControl->Top() + AControl->Height()};
  }

  TTestGridView *v1_ = nullptr, *v2_ = nullptr, *v3_ = nullptr;
  TcxGridLevel *l1_ = nullptr, *l2_ = nullptr, *l3_ = nullptr;
};

TEST_F(CxGridDetailTabsGeometryTest, LeftTabsStackWithTheActiveOneWiderAndTheViewBesideThem) {
  AddThreeLevels();
  ShowWithTabs(dtpLeft);
  EXPECT_TRUE(KeepCheckedWindow(grid_->Handle()));
  TcxCustomGridDetailsSiteTabsViewInfo* tabs = Tabs();
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->Count(), 3);
  int widest = 0;
  for (int i = 0; i < 3; ++i) widest = std::max(widest, tabs->Items(i)->CalculateWidth());
  EXPECT_EQ(tabs->Width(), widest + 5 + 3);
  EXPECT_EQ(tabs->Bounds.left, 0);
  EXPECT_EQ(tabs->Bounds.right, tabs->Width());

  const RECT active = tabs->Items(0)->Bounds;
  EXPECT_TRUE(tabs->Items(0)->IsActive());
  EXPECT_EQ(active.left, 2);
  EXPECT_EQ(active.right - active.left, tabs->Width() - 5);
  for (int i = 1; i < 3; ++i) {
    SCOPED_TRACE(i);
    const RECT r = tabs->Items(i)->Bounds;
    EXPECT_EQ(r.left, active.left + 3);
    EXPECT_EQ(r.right, active.right);
    EXPECT_EQ(r.top, tabs->Items(i - 1)->Bounds.bottom);
  }

  // The active view's site takes the rest of the grid.
  EXPECT_EQ(BoundsOf(v1_->Site()), (RECT{tabs->Width(), 0, 300, 200}));
}

TEST_F(CxGridDetailTabsGeometryTest, TheActiveViewsSiteGetsTheGridLessTheTabs) {
  AddThreeLevels();
  ShowWithTabs(dtpNone);
  EXPECT_EQ(Tabs(), nullptr);
  EXPECT_EQ(BoundsOf(v1_->Site()), (RECT{0, 0, 300, 200}));

  grid_->RootLevelOptions()->SetDetailTabsPosition(dtpTop);
  Pump();
  ASSERT_NE(Tabs(), nullptr);
  EXPECT_EQ(BoundsOf(v1_->Site()), (RECT{0, Tabs()->Height(), 300, 200}));

  // A frame around the root's children narrows the view on every side.
  grid_->RootLevelOptions()->SetDetailTabsPosition(dtpNone);
  grid_->RootLevelOptions()->SetDetailFrameWidth(4);
  Pump();
  EXPECT_EQ(BoundsOf(v1_->Site()), (RECT{4, 4, 296, 196}));
}

TEST_F(CxGridDetailTabsGeometryTest, HidingALevelDropsItsTabAndItsNeighboursRedrawTheirBorders) {
  AddThreeLevels();
  ShowWithTabs(dtpTop);
  ASSERT_EQ(Tabs()->Count(), 3);
  // The tab after the active one has no left border; the last, after an inactive one, has all four.
  EXPECT_EQ(Tabs()->Items(0)->Borders(), (TcxBorders{bLeft, bTop, bRight}));
  EXPECT_EQ(Tabs()->Items(1)->Borders(), (TcxBorders{bTop, bBottom, bRight}));
  EXPECT_EQ(Tabs()->Items(2)->Borders(), (TcxBorders{bLeft, bTop, bBottom, bRight}));

  l1_->SetVisible(false);
  Pump();
  ASSERT_EQ(Tabs()->Count(), 2);
  EXPECT_EQ(Tabs()->Items(0)->Level(), l2_);
  EXPECT_TRUE(Tabs()->Items(0)->IsActive());
  EXPECT_EQ(Tabs()->Items(0)->Borders(), (TcxBorders{bLeft, bTop, bRight}));
  // The last tab now follows the active one: it loses its left border.
  EXPECT_EQ(Tabs()->Items(1)->Level(), l3_);
  EXPECT_EQ(Tabs()->Items(1)->Borders(), (TcxBorders{bTop, bBottom, bRight}));
}

TEST_F(CxGridDetailTabsGeometryTest, AHitOnATabNamesItsLevelAndTheGridAndElsewhereTheViewAnswersInItsSite) {
  AddThreeLevels();
  ShowWithTabs(dtpLeft);
  const RECT second = Tabs()->Items(1)->Bounds;
  TcxCustomGridHitTest* hit = grid_->ViewInfo()->GetHitTest((second.left + second.right) / 2, (second.top + second.bottom) / 2);
  ASSERT_EQ(hit->HitTestCode(), htTab);
  auto* tabHit = static_cast<TcxGridDetailsSiteTabHitTest*>(hit);
  EXPECT_EQ(tabHit->Level, l2_);
  EXPECT_EQ(tabHit->Owner, grid_);
  EXPECT_EQ(tabHit->ViewInfo, Tabs()->Items(1));

  // Over the view the site's own hit test answers, for the point in the site's coordinates.
  const int siteLeft = v1_->Site()->Left();
  hit = grid_->ViewInfo()->GetHitTest(siteLeft + 30, 40);
  EXPECT_EQ(hit->HitTestCode(), htNone);
  EXPECT_EQ(hit->Pos, (POINT{30, 40}));
}

TEST_F(CxGridDetailTabsGeometryTest, TheRootFrameIsPaintedInItsColourAroundTheView) {
  AddThreeLevels();
  ShowWithTabs(dtpNone);
  grid_->RootLevelOptions()->SetDetailFrameWidth(3);
  grid_->RootLevelOptions()->SetDetailFrameColor(clRed);
  Pump();
  EXPECT_TRUE(KeepCheckedWindow(grid_->Handle()));
  // The outermost pixels are the grid's own border, drawn over the frame.
  for (const POINT& p : {POINT{1, 1}, POINT{2, 100}, POINT{150, 2}, POINT{297, 100}, POINT{150, 198}})
    EXPECT_EQ(ScreenPixel(grid_, p.x, p.y), clRed) << p.x << "," << p.y;
  EXPECT_NE(ScreenPixel(grid_, 3, 100), clRed);
  EXPECT_NE(ScreenPixel(grid_, 150, 196), clRed);
}

TEST_F(CxGridDetailTabsGeometryTest, TheTabRowBesideTheTabsTakesTheTabsBackgroundStyle) {
  AddThreeLevels();
  ShowWithTabs(dtpTop);
  auto* style = new TcxStyle(form_);
  style->SetColor(clAqua);
  grid_->RootLevelStyles()->SetTabsBackground(style);
  Pump();
  EXPECT_TRUE(KeepCheckedWindow(grid_->Handle()));
  const RECT last = Tabs()->Items(2)->Bounds;
  ASSERT_LT(last.right + 10, 300);
  EXPECT_EQ(ScreenPixel(grid_, last.right + 10, 3), clAqua);
  EXPECT_EQ(ScreenPixel(grid_, 290, 3), clAqua);
  TcxStyleParams params;
  grid_->RootLevelStyles()->GetViewParams(lsTabsBackground, nullptr, nullptr, params);
  EXPECT_EQ(params.Color, clAqua);
}

TEST_F(CxGridDetailTabsGeometryTest, ALevelWithoutAViewShowsTheGridsColour) {
  TcxGridLevel* empty = grid_->RootLevel()->AddLevel();
  ASSERT_EQ(grid_->ActiveLevel(), empty);
  form_->Show();
  Pump();
  grid_->SetColor(clLime);
  Pump();
  EXPECT_TRUE(KeepCheckedWindow(grid_->Handle()));
  for (const POINT& p : {POINT{1, 1}, POINT{150, 100}, POINT{298, 198}})
    EXPECT_EQ(ScreenPixel(grid_, p.x, p.y), clLime) << p.x << "," << p.y;
  EXPECT_EQ(Site()->GetActiveGridView(), nullptr);
}

}  // namespace
