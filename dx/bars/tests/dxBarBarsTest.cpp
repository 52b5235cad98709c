/*
 * Checks the rules a bar manager and its bars keep between them: unique captions and names, a
 * single main menu bar, corrected positions, permission to dock, frame sizes and copying by
 * Assign. Each test builds its bars through the manager's collection, changes them through setters
 * and reads the result back from the bar or the manager. Several rules reach past the bar being
 * set, so a setter on one bar can change what another bar or the manager answers. Events are
 * recorded in local vectors, which show how often a change was reported as well as its value.
 */
#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "platform/win/Metrics.h"

namespace {

class DxBarBarsTest : public DxBarTest {
 protected:
  // The caption goes in through the setter, so the uniqueness and naming rules apply here as well.
  // A caption already taken would leave the new bar without it.
  TdxBar* AddBar(const String& Caption) {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(Caption);
    return bar;
  }
};

TEST_F(DxBarBarsTest, CaptionsAreUniqueAndNameUnnamedBars) {
  TdxBar* standard = AddBar(u"Standard");
  EXPECT_EQ(standard->BarName(), u"Standard");
  TdxBar* other = AddBar(u"Other");
  // A caption in use by another bar is refused silently: nothing is thrown and the old caption
  // stays.
  other->SetCaption(u"Standard");
  EXPECT_EQ(other->Caption(), u"Other");

  // A bar already named like the new caption makes the name take the first free number.
  TdxBar* renamed = AddBar(u"X");
  renamed->SetBarName(u"Format");
  TdxBar* format1 = AddBar(u"Y");
  format1->SetBarName(u"Format1");
  // Format and Format1 are both taken as names, so the search ends at Format2. The caption Format
  // is still free, because only names were set on the other two bars, and it is accepted
  // unchanged.
  TdxBar* fresh = manager->Bars()->Add();
  fresh->SetCaption(u"Format");
  EXPECT_EQ(fresh->Caption(), u"Format");
  EXPECT_EQ(fresh->BarName(), u"Format2");
  EXPECT_EQ(manager->BarByName(u"Format2"), fresh);
  EXPECT_EQ(manager->BarByCaption(u"Other"), other);
}

TEST_F(DxBarBarsTest, OneMainMenuBarWhichAlwaysWraps) {
  TdxBar* first = AddBar(u"Menu");
  TdxBar* second = AddBar(u"Menu 2");
  first->SetIsMainMenu(true);
  EXPECT_EQ(manager->MainMenuBar(), first);
  EXPECT_TRUE(first->WholeRow());
  EXPECT_TRUE(first->MultiLine());
  // A main menu bar ignores the request to stop wrapping.
  first->SetMultiLine(false);
  EXPECT_TRUE(first->MultiLine());
  EXPECT_FALSE(first->CanBeListed());
  // Handing the role to another bar also takes MultiLine and WholeRow away from the bar that had
  // it.
  second->SetIsMainMenu(true);
  EXPECT_EQ(manager->MainMenuBar(), second);
  EXPECT_FALSE(first->IsMainMenu());
  EXPECT_FALSE(first->MultiLine());
  EXPECT_FALSE(first->WholeRow());
  // The manager must drop its pointer when the main menu bar is freed, or MainMenuBar would return
  // a dangling one.
  delete second;
  EXPECT_EQ(manager->MainMenuBar(), nullptr);
}

TEST_F(DxBarBarsTest, PositionsAreCorrectedAndDockingIsAskedOfBarAndManager) {
  TdxBar* bar = AddBar(u"Tools");
  bar->SetDockedLeft(-5);
  bar->SetRow(-1);
  // Only docked positions and rows are raised to 0; a floating bar may have a negative coordinate.
  bar->SetFloatLeft(-40);
  EXPECT_EQ(bar->DockedLeft(), 0);
  EXPECT_EQ(bar->Row(), 0);
  EXPECT_EQ(bar->FloatLeft(), -40);

  // The bar forbids the left side and the manager the right one. Either refusal is enough, so both
  // sides are closed although each object names just one.
  bar->SetNotDocking(TdxBarDockingStyles{dsLeft});
  manager->SetNotDocking(TdxBarDockingStyles{dsRight});
  EXPECT_FALSE(manager->CanDock(bar, dsLeft));
  EXPECT_FALSE(manager->CanDock(bar, dsRight));
  EXPECT_TRUE(manager->CanDock(bar, dsTop));
  // The handler receives the decision in can and narrows it; combining with the old value keeps an
  // earlier refusal in force.
  manager->OnDocking = [](TObject*, TdxBarDockingStyle style, bool& can) { can = can && style != dsTop; };
  EXPECT_FALSE(manager->CanDock(bar, dsTop));
  EXPECT_TRUE(manager->CanDock(bar, dsBottom));
}

TEST_F(DxBarBarsTest, DockingStyleChangesShowEveryLinkAndAreReported) {
  TdxBar* bar = AddBar(u"Tools");
  std::vector<TdxBarDockingStyle> reported;
  manager->OnBarDockingStyleChange = [&](TObject*, TdxBar* b) { reported.push_back(b->DockingStyle()); };
  bar->ItemLinks()->SetRecentItemCount(1);
  bar->SetDockingStyle(dsLeft);
  // Repeating the current style must not be reported, so three calls leave two entries.
  bar->SetDockingStyle(dsLeft);
  bar->SetDockingStyle(dsNone);
  EXPECT_EQ(reported, (std::vector<TdxBarDockingStyle>{dsLeft, dsNone}));
  // Changing the docking style undid the recent item count of 1 set above; -1 is the value without
  // a limit.
  EXPECT_EQ(bar->ItemLinks()->RecentItemCount(), -1);
}

TEST_F(DxBarBarsTest, FrameSizesFollowSideBorderAndStyle) {
  TdxBar* bar = AddBar(u"Tools");
  // The expected sizes are built from the metrics of the running system, so the test holds for any
  // frame width.
  int frameX = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
  // With a frame of 4 pixels a floating bar gets 2 * 4 + 8 = 16 here, and 8 once the flat style
  // below drops the extra part.
  EXPECT_EQ(bar->GetFloatBorderWidth(dsNone), 2 * frameX + 8);
  EXPECT_EQ(bar->GetFloatBorderHeight(dsNone), 2 * frameY + GetSystemMetrics(SM_CYSMCAPTION) + 3);
  // The grip lies along the bar's direction: it adds to the width of a bar docked at the top and
  // to the height of one docked at a side.
  EXPECT_EQ(bar->GetFloatBorderWidth(dsTop), manager->GripSize() + 4);
  EXPECT_EQ(bar->GetFloatBorderHeight(dsTop), 4);
  EXPECT_EQ(bar->GetFloatBorderWidth(dsLeft), 4);
  EXPECT_EQ(bar->GetFloatBorderHeight(dsRight), manager->GripSize() + 4);
  manager->SetStyle(bmsFlat);
  EXPECT_EQ(bar->GetFloatBorderWidth(dsNone), 2 * frameX);
  bar->SetBorderStyle(bbsNone);
  // Without a border and docked at the bottom the bar counts as a status bar and keeps 2 pixels of
  // height; the same bar at the top has 0.
  bar->SetDockingStyle(dsBottom);
  EXPECT_TRUE(bar->IsStatusBar());
  EXPECT_EQ(bar->GetFloatBorderHeight(dsBottom), 2);
  bar->SetDockingStyle(dsTop);
  EXPECT_EQ(bar->GetFloatBorderHeight(dsTop), 0);
}

TEST_F(DxBarBarsTest, AssignCopiesTheBarAndItsLinks) {
  TdxBar* source = AddBar(u"Source");
  source->ItemLinks()->Add()->SetItem(MakeItem(u"A"));
  source->SetDockingStyle(dsRight);
  source->SetFloatTop(70);
  source->SetVisible(true);
  TdxBar* copy = AddBar(u"Copy");
  std::vector<bool> visibility;
  // Connected after the source was shown, so the one entry expected below comes from the copy.
  manager->OnBarVisibleChange = [&](TObject*, TdxBar* b) { visibility.push_back(b->Visible()); };
  copy->Assign(source);
  EXPECT_EQ(copy->Caption(), u"Copy");  // the caption belongs to the source already
  EXPECT_EQ(copy->DockingStyle(), dsRight);
  EXPECT_EQ(copy->FloatTop(), 70);
  ASSERT_EQ(copy->ItemLinks()->Count(), 1);
  // The links are new but the item is shared: both bars show the same item object.
  EXPECT_EQ(copy->ItemLinks()->Items(0)->Item(), source->ItemLinks()->Items(0)->Item());
  EXPECT_EQ(visibility, (std::vector<bool>{true}));
}

// A source in a dock control the form placed puts the copy there; a source at a side of the form
// takes the copy out of it.
TEST_F(DxBarBarsTest, AssignPutsTheCopyWhereTheSourceIsDocked) {
  auto* dock = new TdxBarDockControl(form.get());
  dock->SetParent(form.get());
  // The left alignment is what makes a bar placed in this control report dsLeft.
  dock->SetDockAlign(dalLeft);
  dock->SetBarManager(manager);
  TdxBar* source = AddBar(u"Source");
  source->SetDockControl(dock);
  TdxBar* copy = AddBar(u"Copy");
  copy->Assign(source);
  EXPECT_EQ(copy->DockControl(), dock);
  EXPECT_EQ(copy->DockedDockControl(), dock);
  EXPECT_EQ(copy->DockingStyle(), dsLeft);

  // This source also has the style dsLeft, so the style cannot tell the two cases apart. Only
  // DockControl shows that the copy has left the placed control.
  TdxBar* atTheSide = AddBar(u"Side");
  atTheSide->SetDockingStyle(dsLeft);
  copy->Assign(atTheSide);
  EXPECT_EQ(copy->DockControl(), nullptr);
  EXPECT_EQ(copy->DockingStyle(), dsLeft);
}

}  // namespace
