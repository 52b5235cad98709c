// A grid's levels on a shown form: only top levels take the grid, and levels, their views and the
// grid freed in either order leave no level, view or relation dangling.
#include <gtest/gtest.h>

#include "cx/grid/tests/cxGridTestUtil.h"

namespace level_activation_and_freeing {

class CxGridLevelActivationAndFreeing : public CxGridTest {
 protected:
  void ShowGrid() {
    form_->Show();
    Pump();
  }
};

TEST_F(CxGridLevelActivationAndFreeing, OnlyTopLevelsCanBeActivated) {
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

TEST_F(CxGridLevelActivationAndFreeing, LevelsAndViewsFreedInEitherOrder) {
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
TEST_F(CxGridLevelActivationAndFreeing, GridFreedBeforeItsViews) {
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

}  // namespace level_activation_and_freeing
