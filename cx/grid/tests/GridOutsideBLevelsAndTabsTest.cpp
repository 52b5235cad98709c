// Levels and the grid's top tabs as a user and a calling program meet them: activation as levels
// come and go, options clamped and stored, tabs laid out, clicked and redrawn after a change.
#include "cx/grid/cxGridDetailsSite.h"
#include "cx/grid/tests/cxGridTestUtil.h"

namespace {

// Level i and its view share index i in levels_ and views_, so a test can check activation and
// focus as a pair. Tab changes reported by the grid gather in tabChanges_ in the order they occur.
class GridOutsideBLevels : public CxGridTest {
 protected:
  // Three top levels "One", "Two", "Three" with views, tabs on top, shown.
  void ShowThreeTabs(TcxGridDetailTabsPosition APosition = dtpTop) {
    const char16_t* names[] = {u"One", u"Two", u"Three"};
    for (int i = 0; i < 3; ++i) {
      views_[i] = AddTopView(names[i], &levels_[i]);
      levels_[i]->SetCaption(names[i]);
    }
    // Set before the form is shown, so the first layout already has the tabs in place. Tests that
    // switch tabs on later pass dtpNone.
    grid_->RootLevelOptions()->SetDetailTabsPosition(APosition);
    grid_->OnActiveTabChanged = [this](TcxCustomGrid*, TcxGridLevel* L) { tabChanges_.push_back(L); };
    form_->Show();
    Pump();
  }
  // Null while the position is dtpNone. It is looked up on each call because a change of position
  // adds or removes the tabs' view info, so the result should not be kept across one.
  TcxCustomGridDetailsSiteTabsViewInfo* Tabs() {
    return grid_->ViewInfo()->DetailsSiteViewInfo()->TabsViewInfo();
  }
  // The index counts the tabs laid out, not the levels: with "One" and "Two" hidden, tab 0 belongs
  // to levels_[2].
  RECT TabBounds(int AIndex) { return Tabs()->Items(AIndex)->Bounds; }
  std::vector<TColor> TabPixels(int AIndex) { return ScreenPixels(grid_, TabBounds(AIndex)); }

  TTestGridView* views_[3] = {};
  TcxGridLevel* levels_[3] = {};
  std::vector<TcxGridLevel*> tabChanges_;
};

TEST_F(GridOutsideBLevels, HidingActiveLevelsMovesActivationAndFocus) {
  ShowThreeTabs();
  EXPECT_EQ(grid_->ActiveLevel(), levels_[0]);
  EXPECT_EQ(grid_->FocusedView(), views_[0]);

  // Activation passes to the next visible level and focus goes with it, before any messages are
  // pumped.
  levels_[0]->SetVisible(false);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[1]);
  EXPECT_EQ(grid_->FocusedView(), views_[1]);
  levels_[2]->SetVisible(false);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[1]) << "hiding an inactive level keeps the active one";
  // No visible level remains, so active level, active view and focused view become null together.
  levels_[1]->SetVisible(false);
  EXPECT_EQ(grid_->ActiveLevel(), nullptr);
  EXPECT_EQ(grid_->ActiveView(), nullptr);
  EXPECT_EQ(grid_->FocusedView(), nullptr);
  Pump();

  // With nothing active, the first level shown again becomes active without a SetActive call.
  levels_[2]->SetVisible(true);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[2]);
  EXPECT_EQ(grid_->FocusedView(), views_[2]);
  Pump();
  ASSERT_NE(Tabs(), nullptr);
  ASSERT_EQ(Tabs()->Count(), 1);
  EXPECT_EQ(Tabs()->Items(0)->Level(), levels_[2]);
}

TEST_F(GridOutsideBLevels, FocusingViewOfHiddenLevelDoesNothing) {
  ShowThreeTabs();
  levels_[2]->SetVisible(false);
  // Focusing a view normally brings its level forward; a hidden level cannot be activated, so both
  // focus and active level stay as they were.
  grid_->SetFocusedView(views_[2]);
  EXPECT_EQ(grid_->FocusedView(), views_[0]);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[0]);
}

TEST_F(GridOutsideBLevels, ViewAssignedToSecondLevelLeavesTheFirst) {
  ShowThreeTabs();
  // A view belongs to one level at a time. Taking views_[0] empties levels_[0] and also pushes out
  // views_[1], which lives on without a level.
  levels_[1]->SetGridView(views_[0]);
  EXPECT_EQ(levels_[0]->GridView(), nullptr);
  EXPECT_EQ(levels_[1]->GridView(), views_[0]);
  EXPECT_EQ(views_[0]->Level(), levels_[1]);
  EXPECT_EQ(views_[1]->Level(), nullptr);
  // The level left without a view is still the active tab; it shows no view.
  EXPECT_EQ(grid_->ActiveView(), levels_[0]->GridView());
  Pump();
}

TEST_F(GridOutsideBLevels, OptionsClampAndStoreByLevelKind) {
  TcxGridLevel* top = nullptr;
  AddTopView(u"V", &top);
  // Negative heights, widths and waiting times are raised to 0.
  top->SetMaxDetailHeight(-5);
  EXPECT_EQ(top->MaxDetailHeight(), 0);
  top->Options()->SetDetailFrameWidth(-3);
  EXPECT_EQ(top->Options()->DetailFrameWidth(), 0);
  grid_->SetDragOpeningWaitTime(-5);
  EXPECT_EQ(grid_->DragOpeningWaitTime(), 0);

  // A width is stored only when it differs from its default, which is 0 for the root options and 1
  // for a level's own. Hence 0 is stored for a level but not for the root, and 1 the other way
  // round.
  struct Case {
    bool root;
    int width;
    bool stored;
  } cases[] = {{true, 0, false}, {true, 1, true}, {false, 1, false}, {false, 0, true}, {false, 3, true}};
  for (const Case& c : cases) {
    TcxGridLevelOptions* options = c.root ? grid_->RootLevelOptions() : top->Options();
    options->SetDetailFrameWidth(c.width);
    EXPECT_EQ(options->IsDetailFrameWidthStored(), c.stored) << "root " << c.root << " width " << c.width;
  }

  // A maximum of 0 means no limit, so 300 stays 300. A maximum of 120 cuts 300 to 120 but leaves
  // 80 alone: it never stretches a smaller detail.
  struct HeightCase {
    int max, height, result;
  } heights[] = {{0, 300, 300}, {120, 300, 120}, {120, 80, 80}, {120, 120, 120}};
  for (const HeightCase& h : heights) {
    top->SetMaxDetailHeight(h.max);
    // CheckHeight changes its argument in place, so it gets a copy and the table keeps the input
    // for the failure message.
    int height = h.height;
    top->CheckHeight(height);
    EXPECT_EQ(height, h.result) << "max " << h.max << " height " << h.height;
  }
}

TEST_F(GridOutsideBLevels, TopTabsRowAndInactiveTabsStandLower) {
  ShowThreeTabs(dtpTop);
  ASSERT_NE(Tabs(), nullptr);
  ASSERT_EQ(Tabs()->Count(), 3);
  int highest = 0;
  for (int i = 0; i < 3; ++i) highest = std::max(highest, Tabs()->Items(i)->CalculateHeight());
  // The tallest tab sets the row for all of them: a height of 20 gives a row of 27.
  EXPECT_EQ(Tabs()->Height(), highest + 5 + 2);
  // Tab 0 is the active one; the others begin 2 pixels further down.
  EXPECT_EQ(TabBounds(1).top, TabBounds(0).top + 2);
  EXPECT_EQ(TabBounds(2).top, TabBounds(0).top + 2);
  EXPECT_EQ(TabBounds(1).left, TabBounds(0).right) << "tabs follow each other";
  // The active view lies under the tab row.
  RECT client = grid_->ViewInfo()->DetailsSiteViewInfo()->GetClientBounds();
  EXPECT_EQ(client.top, Tabs()->Bounds.top + Tabs()->Height());
}

TEST_F(GridOutsideBLevels, LeftTabsInactiveAreNarrowerAndFurtherRight) {
  ShowThreeTabs(dtpLeft);
  ASSERT_NE(Tabs(), nullptr);
  ASSERT_EQ(Tabs()->Count(), 3);
  // Active and inactive tabs share their right edge, so starting 3 pixels further right makes an
  // inactive tab 3 pixels narrower. The tabs stack downwards here.
  EXPECT_EQ(TabBounds(1).left, TabBounds(0).left + 3);
  EXPECT_EQ(TabBounds(1).right, TabBounds(0).right);
  EXPECT_EQ(TabBounds(1).top, TabBounds(0).bottom);
}

TEST_F(GridOutsideBLevels, PressingTabActivatesAtOnceAndActiveTabFiresNothing) {
  ShowThreeTabs();
  // Taken before the press, since a tab's edges move when it becomes active; its centre still hits
  // it for the later click.
  const RECT second = TabBounds(1);
  const int x = (second.left + second.right) / 2, y = (second.top + second.bottom) / 2;
  Down(grid_, x, y);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[1]) << "no wait for the button's release";
  EXPECT_EQ(grid_->FocusedView(), views_[1]);
  Up(grid_, x, y);
  // Press and release together report one change, not two.
  ASSERT_EQ(tabChanges_.size(), 1u);
  EXPECT_EQ(tabChanges_[0], levels_[1]);

  Click(grid_, x, y);
  EXPECT_EQ(tabChanges_.size(), 1u) << "the active tab's click changes nothing";
  EXPECT_EQ(grid_->ActiveLevel(), levels_[1]);

  // Code that switches levels does not count as a tab change.
  levels_[2]->SetActive(true);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[2]);
  EXPECT_EQ(tabChanges_.size(), 1u);
}

TEST_F(GridOutsideBLevels, CaptionSetAfterShowRedrawsItsTab) {
  ShowThreeTabs();
  // The longer caption is checked twice: a wider tab shows the layout was redone, changed pixels
  // show the row was repainted.
  const int widthBefore = TabBounds(1).right - TabBounds(1).left;
  // The same rectangle is read before and after, so the two pixel lists match in size even though
  // the tabs inside it have moved.
  const RECT row = Tabs()->Bounds;
  const std::vector<TColor> before = ScreenPixels(grid_, row);
  levels_[1]->SetCaption(u"Twenty-two");
  Pump();
  EXPECT_GT(TabBounds(1).right - TabBounds(1).left, widthBefore);
  EXPECT_NE(PixelDifference(ScreenPixels(grid_, row), before, row.right - row.left), "none")
      << "the screen shows the new caption";
}

TEST_F(GridOutsideBLevels, TabStyleSetAfterShowRecoloursTabs) {
  ShowThreeTabs();
  auto* repository = new TcxStyleRepository(form_);
  auto* style = static_cast<TcxStyle*>(repository->CreateStyle(TcxStyle::StaticClass()));
  style->SetColor(clRed);
  const RECT inactive = TabBounds(2);
  // A spot near the left edge and a little below the middle, where the tab shows its background.
  const int x = inactive.left + 4, y = (inactive.top + inactive.bottom) / 2 + 3;
  // Makes sure the pixel is not red to begin with; otherwise the check after SetTab would prove
  // nothing.
  EXPECT_NE(ScreenPixel(grid_, x, y), clRed);
  grid_->RootLevelStyles()->SetTab(style);
  Pump();
  EXPECT_EQ(ScreenPixel(grid_, x, y), clRed) << "a tab's background takes the tab style";

  // The style changed while in use repaints again; freed, the tab returns to its default.
  style->SetColor(clLime);
  Pump();
  EXPECT_EQ(ScreenPixel(grid_, x, y), clLime);
  // Freeing the style empties the slot by itself; no SetTab(nullptr) is needed.
  delete style;
  Pump();
  EXPECT_EQ(grid_->RootLevelStyles()->Tab(), nullptr);
  EXPECT_NE(ScreenPixel(grid_, x, y), clLime);

  // A per-tab style from the event wins over the slot.
  auto* blue = static_cast<TcxStyle*>(repository->CreateStyle(TcxStyle::StaticClass()));
  auto* plain = static_cast<TcxStyle*>(repository->CreateStyle(TcxStyle::StaticClass()));
  blue->SetColor(clBlue);
  grid_->RootLevelStyles()->OnGetTabStyle = [&](TcxGridLevel*, TcxGridLevel* ATab, TcxStyle*& AStyle) {
    // For the other tabs AStyle is left as it came in.
    if (ATab == levels_[2]) AStyle = blue;
  };
  // The slot is already null after the delete above. Setting it and clearing it again changes the
  // styles, so the tabs redraw with the event in place.
  grid_->RootLevelStyles()->SetTab(plain);
  grid_->RootLevelStyles()->SetTab(nullptr);
  Pump();
  EXPECT_EQ(ScreenPixel(grid_, x, y), clBlue);
}

TEST_F(GridOutsideBLevels, TabsPositionSetAfterShowShowsAndRemovesTabs) {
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
  // The top returns to its exact earlier value, so no space of the removed row is left behind.
  EXPECT_EQ(views_[0]->Site()->BoundsRect().top, siteBefore.top);
}

TEST_F(GridOutsideBLevels, FreeingLevelsAndViewsInEitherOrder) {
  ShowThreeTabs();
  delete levels_[0];  // the level goes first, its view stays
  EXPECT_EQ(views_[0]->Level(), nullptr);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[1]);
  delete views_[1];  // the view goes first, its level stays
  EXPECT_EQ(levels_[1]->GridView(), nullptr);
  // The freed pointer is only compared here, not followed.
  EXPECT_NE(grid_->FocusedView(), views_[1]);
  Pump();
  levels_[2]->SetActive(true);
  EXPECT_EQ(grid_->FocusedView(), views_[2]);
  // This view lost its level at the start, so here a view that is on no level is freed.
  delete views_[0];
  Pump();
}

}  // namespace
