// A top level freed by the handler of the tab change that activated it, on a shown grid.
#include <string>
#include <vector>

#include "cx/grid/cxGridDetailsSite.h"
#include "cx/grid/tests/cxGridTestUtil.h"

namespace level_freed_from_tab {

// A grid on its own form with one top level per caption, tabs on top, in the fixed test font.
TcxGrid* MakeTabbedGrid(TForm* AForm, const std::vector<const char16_t*>& ACaptions) {
  auto* grid = new TcxGrid(AForm);
  grid->SetParent(AForm);
  grid->SetBounds(0, 0, 300, 200);
  grid->Font()->SetName(kFixedTestFontName);
  grid->Font()->SetHeight(-16);
  grid->RootLevelOptions()->SetDetailTabsPosition(dtpTop);
  for (const char16_t* caption : ACaptions) {
    TcxGridLevel* level = grid->RootLevel()->AddLevel();
    level->SetGridView(new TTestGridView(AForm));
    level->SetCaption(caption);
  }
  return grid;
}

TcxCustomGridDetailsSiteTabsViewInfo* Tabs(TcxGrid* AGrid) {
  return AGrid->ViewInfo()->DetailsSiteViewInfo()->TabsViewInfo();
}

}  // namespace level_freed_from_tab

class CxGridLevelFreedFromTabChangeTest : public CxGridTest {
 protected:
  TForm* ShownForm(int ALeft, const std::vector<const char16_t*>& ACaptions, TcxGrid** AGrid) {
    TForm* form = MakeForm(ALeft, 100, 400, 300);
    *AGrid = level_freed_from_tab::MakeTabbedGrid(form, ACaptions);
    form->Show();
    Pump();
    return form;
  }
};

// The handler of the change frees the level it was told of: the grid goes on with a level it has.
TEST_F(CxGridLevelFreedFromTabChangeTest, LevelFreedFromItsOwnTabChangeLeavesALivingActiveLevel) {
  TcxGrid* grid = nullptr;
  ShownForm(20, {u"One", u"Two", u"Three"}, &grid);
  TcxGridLevel* third = grid->RootLevel()->Items(2);
  int fired = 0;
  grid->OnActiveTabChanged = [&](TcxCustomGrid*, TcxGridLevel* ALevel) {
    ++fired;
    if (ALevel == third) delete ALevel;
  };
  const RECT tab = level_freed_from_tab::Tabs(grid)->Items(2)->Bounds;
  Click(grid, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  Pump();
  EXPECT_EQ(fired, 1);
  ASSERT_EQ(grid->RootLevel()->Count(), 2);
  EXPECT_TRUE(grid->ActiveLevel() == grid->RootLevel()->Items(0) || grid->ActiveLevel() == grid->RootLevel()->Items(1));
  EXPECT_EQ(level_freed_from_tab::Tabs(grid)->Count(), 2);
  // The grid still answers the mouse on what is left.
  const RECT first = level_freed_from_tab::Tabs(grid)->Items(0)->Bounds;
  Click(grid, (first.left + first.right) / 2, (first.top + first.bottom) / 2);
  EXPECT_EQ(grid->ActiveLevel(), grid->RootLevel()->Items(0));
}
