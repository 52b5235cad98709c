// The level tree as a form file and the grid see it: what the grid and each level report as their
// children, the height a level allows its details, and freeing a level with its subtree.
#include <string>
#include <vector>

#include "cx/grid/tests/cxGridTestUtil.h"

namespace {

// Builds small level trees and checks the links between grid, levels and views after levels are
// added, hidden, moved or freed. ChildrenOf gathers the names that GetChildren hands to its
// callback, in the order given and with form_ as the root, so the expected lists fix both
// membership and order. Other tests cover the limit on a detail's height and the style parameters
// of a tab, which are worked out on request from the event, the painter and the grid's font.
class CxGridLevelTreeTest : public CxGridTest {
 protected:
  std::vector<std::string> ChildrenOf(TComponent* AParent) {
    std::vector<std::string> names;
    AParent->GetChildren([&](TComponent* AChild) { names.push_back(StringToUtf8(AChild->Name())); }, form_);
    return names;
  }
};

TEST_F(CxGridLevelTreeTest, TheGridReportsItsOwnViewsThenTopLevelsAndEachLevelItsChildren) {
  auto* listed = new TTestGridView(form_);
  listed->SetName(u"Listed");
  grid_->AddChildComponent(listed);
  TcxGridLevel* top = nullptr;
  AddTopView(u"Unlisted", &top);
  top->SetName(u"Top1");
  TcxGridLevel* second = grid_->RootLevel()->AddLevel();
  second->SetName(u"Top2");
  TcxGridLevel* detail = top->AddLevel();
  detail->SetName(u"Detail1");
  // A level owned by another component is not streamed with this form.
  auto* stranger = new TcxGridLevel(nullptr);
  stranger->SetName(u"Stranger");
  top->AddChild(stranger);

  // Only Listed went through AddChildComponent; Unlisted reached the grid by way of its level and
  // is not counted.
  EXPECT_EQ(grid_->ViewCount(), 1);
  // A view given to a level without joining the grid's views takes the grid as its parent all the
  // same: a form file holds it there or nowhere.
  EXPECT_EQ(ChildrenOf(grid_), (std::vector<std::string>{"Listed", "Unlisted", "Top1", "Top2"}));
  EXPECT_EQ(ChildrenOf(top), std::vector<std::string>{"Detail1"});
  // A top level names the grid as its parent, not the root level, which has no owner and is not
  // among the grid's children.
  EXPECT_EQ(top->GetParentComponent(), grid_);
  EXPECT_EQ(detail->GetParentComponent(), top);
  EXPECT_EQ(grid_->RootLevel()->Owner(), nullptr);
  // The stranger has no owner to free it. Its parent must drop it when it goes, so the count falls
  // from 2 to 1.
  delete stranger;
  EXPECT_EQ(top->Count(), 1);
}

TEST_F(CxGridLevelTreeTest, ADetailHeightIsCutToTheLevelsMaximumOnlyWhenOneIsSet) {
  TcxGridLevel* level = grid_->RootLevel()->AddLevel();
  struct Case {
    int maxDetailHeight, height, expected;
  };
  // A maximum of 0 means no limit, and -5 is kept as 0, so 300 passes in both cases. With 120 set,
  // 300 is cut to 120, while 80 stays, as the limit does not stretch a lower height.
  for (const Case& c : {Case{0, 300, 300}, Case{120, 300, 120}, Case{120, 80, 80}, Case{-5, 300, 300}}) {
    SCOPED_TRACE(c.maxDetailHeight);
    level->SetMaxDetailHeight(c.maxDetailHeight);
    EXPECT_GE(level->MaxDetailHeight(), 0);
    int height = c.height;
    level->CheckHeight(height);
    EXPECT_EQ(height, c.expected);
  }
}

TEST_F(CxGridLevelTreeTest, FreeingTheActiveLevelFreesItsSubtreeAndActivatesTheNextVisibleLevel) {
  TcxGridLevel *l1 = nullptr, *l2 = nullptr, *l3 = nullptr;
  TTestGridView* v1 = AddTopView(u"V1", &l1);
  AddTopView(u"V2", &l2);
  TTestGridView* v3 = AddTopView(u"V3", &l3);
  // With the second level hidden, the choice after l1 is freed must skip it and reach l3.
  l2->SetVisible(false);
  TcxGridLevel* detail = l1->AddLevel();
  detail->SetName(u"DetailOfV1");
  ASSERT_EQ(grid_->ActiveLevel(), l1);

  delete l1;
  EXPECT_EQ(grid_->RootLevel()->Count(), 2);
  EXPECT_EQ(grid_->ActiveLevel(), l3);
  EXPECT_EQ(grid_->FocusedView(), v3);
  // The view outlives its level and only loses the link to it; without a level it cannot take the
  // focus.
  EXPECT_EQ(v1->Level(), nullptr);
  // The detail pointer is dangling by now, so the freed level is looked for by name.
  EXPECT_EQ(form_->FindComponent(u"DetailOfV1"), nullptr);
  EXPECT_FALSE(v1->CanFocus());
}

TEST_F(CxGridLevelTreeTest, AViewShownOnAnotherGridForgetsTheGridItCameFromWhenThatGridIsFreed) {
  TcxGridLevel* level = nullptr;
  TTestGridView* view = AddTopView(u"Wanderer", &level);
  ASSERT_EQ(view->GetParentComponent(), grid_);
  auto* otherGrid = new TcxGrid(form_);
  otherGrid->SetParent(form_);
  otherGrid->RootLevel()->AddLevel()->SetGridView(view);
  ASSERT_EQ(view->Grid(), otherGrid);

  delete grid_;
  grid_ = nullptr;
  // The parent component and the grid that shows the view are separate links: freeing the first
  // grid clears one and leaves the other on otherGrid.
  EXPECT_EQ(view->GetParentComponent(), nullptr);
  EXPECT_FALSE(view->HasParent());
  EXPECT_EQ(view->Grid(), otherGrid);
  delete view;
  EXPECT_EQ(otherGrid->RootLevel()->Items(0)->GridView(), nullptr);
}

TEST_F(CxGridLevelTreeTest, ATabTakesTheStyleTheEventGivesAndElseTheLookAndFeelsTabColours) {
  TcxGridLevel *l1 = nullptr, *l2 = nullptr;
  AddTopView(u"V1", &l1);
  AddTopView(u"V2", &l2);
  auto* style = new TcxStyle(form_);
  style->SetColor(clAqua);
  std::vector<TcxGridLevel*> asked;
  grid_->RootLevelStyles()->OnGetTabStyle = [&](TcxGridLevel* Sender, TcxGridLevel* ATabLevel, TcxStyle*& AStyle) {
    EXPECT_EQ(Sender, grid_->RootLevel());
    asked.push_back(ATabLevel);
    if (ATabLevel == l2) AStyle = style;
  };
  TcxLookAndFeelPainterClass painter = grid_->LookAndFeel()->Painter();

  TcxStyleParams params;
  grid_->RootLevelStyles()->GetTabParams(l2, params);
  EXPECT_EQ(params.Color, clAqua);
  // The style sets a colour only, so the text colour comes from the painter and the font from the
  // grid.
  EXPECT_EQ(params.TextColor, painter->GetDefaultTabTextColor());
  EXPECT_EQ(params.Font, grid_->Font());

  // The same params are passed again, so the call must replace the clAqua left from l2.
  grid_->RootLevelStyles()->GetTabParams(l1, params);
  EXPECT_EQ(params.Color, painter->GetDefaultTabColor());
  EXPECT_EQ(asked, (std::vector<TcxGridLevel*>{l2, l1}));
}

}  // namespace
