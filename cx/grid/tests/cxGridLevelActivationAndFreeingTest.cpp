// A grid's levels as a program drives them on a shown form: which level is active and which view
// is focused as levels come, go and hide; views moved between levels; option clamping and storing;
// the frame colour on screen; levels and views freed in either order.
#include <gtest/gtest.h>

#include "cx/grid/tests/cxGridTestUtil.h"

namespace level_visibility {

class CxGridLevelVisibility : public CxGridTest {
 protected:
  void ShowGrid() {
    form_->Show();
    Pump();
  }
};

TEST_F(CxGridLevelVisibility, FirstVisibleTopLevelBecomesActiveAndFocused) {
  ShowGrid();
  EXPECT_EQ(grid_->ActiveLevel(), nullptr);
  TcxGridLevel* first = nullptr;
  TTestGridView* view1 = AddTopView(u"View1", &first);
  EXPECT_EQ(grid_->ActiveLevel(), first);
  EXPECT_TRUE(first->IsActive());
  EXPECT_EQ(grid_->FocusedView(), view1);
  TcxGridLevel* second = nullptr;
  AddTopView(u"View2", &second);
  EXPECT_EQ(grid_->ActiveLevel(), first) << "a later level does not take over";
  EXPECT_FALSE(second->IsVisibleInGrid());
  EXPECT_TRUE(first->IsVisibleInGrid());
  EXPECT_TRUE(grid_->RootLevel()->IsVisibleInGrid());
}

TEST_F(CxGridLevelVisibility, HidingTheActiveLevelActivatesTheFirstRemainingOne) {
  TcxGridLevel *l1 = nullptr, *l2 = nullptr, *l3 = nullptr;
  AddTopView(u"View1", &l1);
  TTestGridView* v2 = AddTopView(u"View2", &l2);
  TTestGridView* v3 = AddTopView(u"View3", &l3);
  ShowGrid();
  l2->SetActive(true);
  ASSERT_EQ(grid_->ActiveLevel(), l2);

  l1->SetVisible(false);
  EXPECT_EQ(grid_->ActiveLevel(), l2) << "hiding an inactive level leaves the active one";
  EXPECT_EQ(grid_->RootLevel()->VisibleCount(), 2);
  EXPECT_EQ(l2->VisibleIndex(), 0);
  EXPECT_EQ(l1->VisibleIndex(), -1);

  l2->SetVisible(false);
  EXPECT_EQ(grid_->ActiveLevel(), l3);
  EXPECT_EQ(grid_->FocusedView(), v3);
  EXPECT_TRUE(!v2->Site()->Parent() || v2->Site()->IsParked()) << "the hidden level's view no longer shows";

  l3->SetVisible(false);
  EXPECT_EQ(grid_->ActiveLevel(), nullptr);
  EXPECT_EQ(grid_->FocusedView(), nullptr);
  EXPECT_FALSE(grid_->RootLevel()->HasVisibleChildren());
  EXPECT_EQ(grid_->RootLevel()->FirstVisibleChild(), nullptr);

  // Shown again with no active level, the level takes the grid.
  l1->SetVisible(true);
  EXPECT_EQ(grid_->ActiveLevel(), l1);
  EXPECT_EQ(l1->VisibleIndex(), 0);
}

TEST_F(CxGridLevelVisibility, OnlyTopLevelsCanBeActivated) {
  TcxGridLevel* top = nullptr;
  AddTopView(u"View1", &top);
  TcxGridLevel* detail = top->AddLevel();
  ShowGrid();
  detail->SetActive(true);
  EXPECT_EQ(grid_->ActiveLevel(), top);
  EXPECT_FALSE(detail->IsActive());
  EXPECT_TRUE(detail->IsVisibleChain());
  top->SetVisible(false);
  EXPECT_FALSE(detail->IsVisibleChain());
  EXPECT_FALSE(detail->IsVisibleInGrid());
}

TEST_F(CxGridLevelVisibility, AViewAssignedToAnotherLevelMovesThere) {
  TcxGridLevel *l1 = nullptr, *l2 = nullptr;
  TTestGridView* view = AddTopView(u"View1", &l1);
  AddTopView(u"View2", &l2);
  ShowGrid();
  l2->SetGridView(view);
  EXPECT_EQ(l1->GridView(), nullptr);
  EXPECT_EQ(l2->GridView(), view);
  EXPECT_EQ(view->Level(), l2);
  // Its old level no longer holds it: freeing that level leaves the view alive and usable.
  delete l1;
  Pump();
  EXPECT_EQ(view->Level(), l2);
  EXPECT_EQ(grid_->ActiveLevel(), l2);
  EXPECT_EQ(grid_->FocusedView(), view);
}

TEST_F(CxGridLevelVisibility, LevelsAndViewsFreedInEitherOrder) {
  struct Case {
    const char* name;
    bool viewFirst;
  };
  for (const Case& c : {Case{"view first", true}, Case{"level first", false}}) {
    SCOPED_TRACE(c.name);
    TcxGridLevel* level = nullptr;
    TTestGridView* view = AddTopView(c.viewFirst ? u"ViewA" : u"ViewB", &level);
    TcxGridLevel* child = level->AddLevel();
    child->SetGridView(new TTestGridView(form_));
    ShowGrid();
    if (c.viewFirst) {
      delete view;
      EXPECT_EQ(level->GridView(), nullptr);
      EXPECT_EQ(child->DataRelation(), nullptr) << "a level under no view has no relation";
      delete level;
    } else {
      delete level;  // frees the child level too
      EXPECT_EQ(view->Level(), nullptr);
      delete view;
    }
    Pump();
    EXPECT_EQ(grid_->ActiveLevel(), nullptr);
    EXPECT_EQ(grid_->FocusedView(), nullptr);
    EXPECT_EQ(grid_->RootLevel()->Count(), 0);
  }
}

// The grid's root frees the levels under it; the views stay the form's.
TEST_F(CxGridLevelVisibility, GridFreedBeforeItsViews) {
  TcxGridLevel* level = nullptr;
  TTestGridView* view = AddTopView(u"View1", &level);
  auto* detail = new TTestGridView(form_);
  level->AddLevel()->SetGridView(detail);
  ShowGrid();
  delete grid_;
  grid_ = nullptr;
  EXPECT_EQ(view->Level(), nullptr);
  EXPECT_EQ(detail->Level(), nullptr);
  delete detail;
  delete view;
}

TEST_F(CxGridLevelVisibility, NegativeSizesAreStoredAsZero) {
  TcxGridLevel* level = nullptr;
  AddTopView(u"View1", &level);
  level->SetMaxDetailHeight(-5);
  EXPECT_EQ(level->MaxDetailHeight(), 0);
  level->Options()->SetDetailFrameWidth(-1);
  EXPECT_EQ(level->Options()->DetailFrameWidth(), 0);

  struct Case {
    int maxHeight, height, expected;
  };
  for (const Case& c : {Case{0, 300, 300}, Case{120, 300, 120}, Case{120, 80, 80}, Case{120, 120, 120}}) {
    level->SetMaxDetailHeight(c.maxHeight);
    int height = c.height;
    level->CheckHeight(height);
    EXPECT_EQ(height, c.expected) << c.maxHeight << " / " << c.height;
  }
}

TEST_F(CxGridLevelVisibility, FrameWidthIsStoredWhenItDiffersFromTheLevelsOwnDefault) {
  TcxGridLevel* level = nullptr;
  AddTopView(u"View1", &level);
  TcxGridLevelOptions* root = grid_->RootLevelOptions();
  EXPECT_EQ(root->DetailFrameWidth(), 0);
  EXPECT_EQ(root->DetailTabsPosition(), dtpNone);
  EXPECT_FALSE(root->IsDetailFrameWidthStored());
  EXPECT_EQ(level->Options()->DetailFrameWidth(), 1);
  EXPECT_FALSE(level->Options()->IsDetailFrameWidthStored());
  root->SetDetailFrameWidth(1);
  level->Options()->SetDetailFrameWidth(0);
  EXPECT_TRUE(root->IsDetailFrameWidthStored());
  EXPECT_TRUE(level->Options()->IsDetailFrameWidthStored());
  EXPECT_FALSE(level->Options()->IsDetailFrameColorStored());
  EXPECT_EQ(level->Options()->GetDetailFrameColor(), grid_->GetLookAndFeelPainter()->GetDefaultDetailFrameColor());
}

// The root's frame runs round the grid's client area; set on a shown grid it is drawn at once.
TEST_F(CxGridLevelVisibility, RootFrameSetOnShownGridIsDrawnInItsColour) {
  AddTopView(u"View1");
  grid_->SetBorderStyle(cxcbsNone);
  ShowGrid();
  const TColor background = ScreenPixel(grid_, 1, 100);
  grid_->RootLevelOptions()->SetDetailFrameWidth(3);
  Pump();
  const TColor frameDefault = grid_->GetLookAndFeelPainter()->GetDefaultDetailFrameColor();
  ASSERT_NE(ColorToRGB(frameDefault), ColorToRGB(clRed));
  for (POINT p : {POINT{0, 100}, POINT{2, 100}, POINT{150, 0}, POINT{299, 50}, POINT{150, 198}})
    EXPECT_EQ(ScreenPixel(grid_, p.x, p.y), ColorToRGB(frameDefault)) << p.x << "," << p.y;
  grid_->RootLevelOptions()->SetDetailFrameColor(clRed);
  Pump();
  for (POINT p : {POINT{0, 100}, POINT{2, 100}, POINT{150, 0}, POINT{299, 50}, POINT{150, 198}})
    EXPECT_EQ(ScreenPixel(grid_, p.x, p.y), ColorToRGB(clRed)) << p.x << "," << p.y;
  EXPECT_NE(ScreenPixel(grid_, 3, 100), ColorToRGB(clRed)) << "the frame is three pixels wide";
  grid_->RootLevelOptions()->SetDetailFrameWidth(0);
  Pump();
  EXPECT_EQ(ScreenPixel(grid_, 1, 100), background);
}

}  // namespace level_visibility
