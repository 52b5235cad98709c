// Which top level is active and which view has the focus as levels are hidden, views are freed and
// the grid itself goes; the focused-view event names both views and never fires on the way out.
#include <stdexcept>
#include <utility>
#include <vector>

#include "cx/grid/tests/cxGridTestUtil.h"

namespace {

// A view whose losing of the focus can be made to fail.
class TFocusFollowsFailingView : public TTestGridView {
 public:
  using TTestGridView::TTestGridView;
  bool FailOnFocusLost = false;
  void FocusChanged(bool AFocused) override {
    if (!AFocused && FailOnFocusLost) throw std::runtime_error("focus lost failed");
    TTestGridView::FocusChanged(AFocused);
  }
};

class CxGridFocusFollowsLevelsTest : public CxGridTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    v1_ = AddTopView(u"V1", &l1_);
    v2_ = AddTopView(u"V2", &l2_);
    v3_ = AddTopView(u"V3", &l3_);
    grid_->OnFocusedViewChanged = [this](TcxCustomGrid*, TcxCustomGridView* APrev, TcxCustomGridView* ANew) {
      focusChanges_.emplace_back(APrev, ANew);
    };
  }

  using TFocusChange = std::pair<TcxCustomGridView*, TcxCustomGridView*>;
  TTestGridView *v1_ = nullptr, *v2_ = nullptr, *v3_ = nullptr;
  TcxGridLevel *l1_ = nullptr, *l2_ = nullptr, *l3_ = nullptr;
  std::vector<TFocusChange> focusChanges_;
};

TEST_F(CxGridFocusFollowsLevelsTest, HidingTheActiveTopLevelMovesToTheFirstVisibleOneAndHidingAllLeavesNone) {
  ASSERT_EQ(grid_->ActiveLevel(), l1_);
  ASSERT_EQ(grid_->FocusedView(), v1_);

  l1_->SetVisible(false);
  EXPECT_EQ(grid_->ActiveLevel(), l2_);
  EXPECT_EQ(grid_->ActiveView(), v2_);
  EXPECT_EQ(grid_->FocusedView(), v2_);
  ASSERT_EQ(focusChanges_.size(), 1u);
  EXPECT_EQ(focusChanges_[0], TFocusChange(v1_, v2_));
  EXPECT_FALSE(v1_->CanFocus());

  // Hiding a level that is not active leaves the active one alone.
  l3_->SetVisible(false);
  EXPECT_EQ(grid_->ActiveLevel(), l2_);
  EXPECT_EQ(grid_->FocusedView(), v2_);

  l2_->SetVisible(false);
  EXPECT_EQ(grid_->ActiveLevel(), nullptr);
  EXPECT_EQ(grid_->ActiveView(), nullptr);
  EXPECT_EQ(grid_->FocusedView(), nullptr);
  EXPECT_EQ(focusChanges_.back(), TFocusChange(v2_, nullptr));

  // Showing one again makes it active when none is.
  l3_->SetVisible(true);
  EXPECT_EQ(grid_->ActiveLevel(), l3_);
}

TEST_F(CxGridFocusFollowsLevelsTest, AViewOfAHiddenLevelOrADetailLevelTakesNeitherFocusNorTheTab) {
  l2_->SetVisible(false);
  focusChanges_.clear();
  v2_->SetFocused(true);
  grid_->SetFocusedView(v2_);
  EXPECT_EQ(grid_->FocusedView(), v1_);
  EXPECT_TRUE(focusChanges_.empty());

  TcxGridLevel* detail = l1_->AddLevel();
  detail->SetActive(true);
  EXPECT_EQ(grid_->ActiveLevel(), l1_);
  EXPECT_FALSE(detail->IsActive());
  EXPECT_EQ(detail->Owner(), form_);
  EXPECT_EQ(detail->Grid(), grid_);
}

TEST_F(CxGridFocusFollowsLevelsTest, FreeingTheFocusedViewFocusesTheFirstTopLevelsView) {
  l2_->SetActive(true);
  ASSERT_EQ(grid_->FocusedView(), v2_);
  focusChanges_.clear();

  delete v2_;
  EXPECT_EQ(l2_->GridView(), nullptr);
  EXPECT_EQ(grid_->FocusedView(), v1_);
  EXPECT_EQ(grid_->ActiveLevel(), l1_);
  ASSERT_FALSE(focusChanges_.empty());
  EXPECT_EQ(focusChanges_.front(), TFocusChange(v2_, v1_));
}

TEST_F(CxGridFocusFollowsLevelsTest, AFailingFocusLossKeepsThePreviousViewFocused) {
  auto* failing = new TFocusFollowsFailingView(form_);
  TcxGridLevel* level = grid_->RootLevel()->AddLevel();
  level->SetGridView(failing);
  level->SetActive(true);
  ASSERT_EQ(grid_->FocusedView(), failing);
  failing->FailOnFocusLost = true;
  focusChanges_.clear();

  EXPECT_THROW(grid_->SetFocusedView(v1_), std::runtime_error);
  EXPECT_EQ(grid_->FocusedView(), failing);
  EXPECT_TRUE(failing->IsFocused());
  EXPECT_FALSE(v1_->IsFocused());

  failing->FailOnFocusLost = false;
  grid_->SetFocusedView(v1_);
  EXPECT_EQ(grid_->FocusedView(), v1_);
}

TEST_F(CxGridFocusFollowsLevelsTest, FreeingTheGridRunsNoQueuedChangeAndReportsNoFocusChange) {
  grid_->BeginUpdate();
  v1_->LayoutChanged();
  v2_->SizeChanged(true);
  const int passes = v1_->LayoutPasses + v2_->LayoutPasses;
  focusChanges_.clear();
  layoutChanges_.clear();

  delete grid_;
  grid_ = nullptr;
  EXPECT_EQ(v1_->LayoutPasses + v2_->LayoutPasses, passes);
  EXPECT_TRUE(layoutChanges_.empty());
  EXPECT_TRUE(focusChanges_.empty());
  // The views it did not own outlive it, detached.
  EXPECT_EQ(v1_->Grid(), nullptr);
}

}  // namespace
