// Group panel and group row settings changed on a shown grid, keys given while a cell editor is
// open, and group box drags cut short: what the user sees and what stays in the dataset.
#include "StaffGridTestSupport.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"
#include "dx/dbgrid/dxDBGridSummaryGroups.h"
#include "platform/classes/StringList.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/Colors.h"
#include "platform/win/Focus.h"

namespace {

// Starts a test with an ungrouped grid over four staff records in two departments, DEPT as column
// 0 and SAL as column 1. Tests group by setting a column's group index, where -1 takes the
// grouping away again.
class ShownGroupingTest : public StaffGridTest {
 protected:
  void SetUp() override {
    OpenStaff(kStaffTwoDepartments);
    NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
      // Without the confirmation, a Delete key that got past the cell editor would show as a
      // changed StaffCount instead of stopping at a question.
      g->SetOptionsDB(g->OptionsDB() - TdxDBGridOptionsDB{edgoConfirmDelete});
      g->SetOptionsCustomize(g->OptionsCustomize() + TdxDBGridOptionsCustomize{edgoNotHideColumn});
    });
  }
  // Pumps first so that pending painting reaches the screen before it is read. The pixels come row
  // by row, so in a client area 400 wide the point (2, 2) is element 802; X and Y must lie inside
  // the client area.
  COLORREF PixelAt(int X, int Y) {
    Pump();
    return ReadClientPixels(grid->Handle())[Y * grid->ClientWidth() + X];
  }
  // The screen point in the middle of the group box of Level.
  POINT BoxCentre(int Level) {
    // The rectangle is in client coordinates: callers put the result through ClientToScreen before
    // simulating the mouse, or hand it to DragIn as it is.
    RECT box = grid->GetGroupBoxRect(Level);
    return POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  }
};

TEST_F(ShownGroupingTest, GroupPanelColoursRepaintTheShownPanel) {
  struct Case {
    const char* name;
    bool grouped;
    bool fontColour;
  };
  // The two panel cases differ in grouping, because a panel with a box on it and an empty one have
  // different things to draw.
  for (const Case& c : {Case{"hint colour", false, true}, Case{"panel, empty", false, false},
                        Case{"panel, grouped", true, false}}) {
    SCOPED_TRACE(c.name);
    grid->Columns(0)->SetGroupIndex(c.grouped ? 0 : -1);
    grid->SetShowGroupPanel(true);
    // Both colours are set back on each pass, so that the change below is a real one. The second
    // case leaves the panel lime; without this the third would set lime over lime and prove
    // nothing about repainting.
    grid->SetGroupPanelColor(clBtnShadow);
    grid->SetGroupPanelFontColor(clBtnFace);
    Pump();
    if (c.fontColour)
      grid->SetGroupPanelFontColor(clRed);
    else
      grid->SetGroupPanelColor(clLime);
    EXPECT_TRUE(ScreenIsCurrent(grid));
    // Only the panel colour can be checked at a fixed point; where the pixels of the hint text
    // fall depends on the font. The point (2, 2) lies close enough to the corner to show
    // background even when a group box is there.
    if (!c.fontColour) {
      EXPECT_EQ(PixelAt(2, 2), ColorToColorRef(clLime));
    }
  }
}

// Reads the text of the same group row before and after the change, so the separator must take
// effect without regrouping or reloading.
TEST_F(ShownGroupingTest, SummarySeparatorChangeRewritesTheShownGroupRows) {
  TdxDBGridSummaryGroup* group = grid->SummaryGroups()->Add();
  group->SetName(u"Totals");
  // No column is tied to this summary group by name; being the default one is what brings its
  // items into the DEPT group rows.
  group->SetDefaultGroup(true);
  // Two items are needed, since a separator appears only between neighbours.
  for (TdxSummaryType kind : {cstSum, cstMax}) {
    TdxDBGridSummaryItem* item = group->SummaryItems()->Add();
    item->SetSummaryField(u"SAL");
    item->SetSummaryType(kind);
  }
  grid->Columns(0)->SetGroupIndex(0);
  Pump();
  const String before = grid->GetGroupRowText(GridNode(grid->GetItem(0)));
  // Each item's text stands in brackets, so the separator is found between a closing and an
  // opening one: first "), (", later ") / (". Stopping here keeps a missing second item from being
  // mistaken for a separator that did not change.
  ASSERT_NE(before.find(u"), ("), String::npos) << StringToUtf8(before);

  grid->SetSummarySeparator(u" / ");
  EXPECT_NE(grid->GetGroupRowText(GridNode(grid->GetItem(0))).find(u") / ("), String::npos);
  EXPECT_TRUE(ScreenIsCurrent(grid));
}

TEST_F(ShownGroupingTest, DeleteKeysWithTheCellEditorOpenStayInTheEditor) {
  // The same steps run for the bare key and for the key with a modifier, as either might be taken
  // as a command to delete the record.
  for (UINT modifiers : {0u, 2u}) {
    SCOPED_TRACE(modifiers);
    grid->SetFocus();
    // The second record has key 2, which is checked after the key press: neither the record nor
    // the focus may go.
    grid->GetItem(1)->SetFocused(true);
    grid->SetFocusedColumn(0);
    Pump();
    grid->ShowEditor();
    Pump();
    // Without an open editor the key would go to the grid itself and the test would be about
    // something else.
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    SimulateKeyPress(VK_DELETE, modifiers);
    Pump();
    EXPECT_EQ(StaffCount(), 4);
    EXPECT_EQ(FocusedNodeKey(grid), 2);
    // Leaves the edit, so that the next pass can focus the row and open the editor afresh.
    SimulateKeyPress(VK_ESCAPE);
    SimulateKeyPress(VK_ESCAPE);
    Pump();
  }
}

// Ends a drag midway in two ways and then still releases the button over the rows, as a user
// would. That late release must not count as a drop.
TEST_F(ShownGroupingTest, GroupBoxDragCutShortKeepsTheGrouping) {
  enum class Cut { Escape, LostCapture };
  for (Cut cut : {Cut::Escape, Cut::LostCapture}) {
    SCOPED_TRACE(static_cast<int>(cut));
    grid->SetShowGroupPanel(true);
    grid->Columns(0)->SetGroupIndex(0);
    Pump();
    grid->SetFocus();
    const POINT from = BoxCentre(0);
    // The target is near the bottom of the grid, well away from the panel, so a drop carried out
    // by mistake could not look like a box put back in its place.
    const POINT to{from.x + 40, grid->ClientHeight() - 40};
    SimulateMouseMove(grid->ClientToScreen(from));
    SimulateMouseDown(TSimButton::Left, grid->ClientToScreen(from));
    Pump();
    // Moves in quarters of the way, pumping between them so that the grid sees a path and not one
    // jump. From y 20 to y 260 the stops are 80, 140, 200 and 260, the last being exactly the
    // target.
    for (int step = 1; step <= 4; ++step) {
      SimulateMouseMove(grid->ClientToScreen(
          POINT{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4}));
      Pump();
    }
    // Proves that a drag is under way; otherwise the checks below would pass without anything
    // having been cut short.
    ASSERT_NE(grid->State(), tsNormal);
    if (cut == Cut::Escape)
      SimulateKeyPress(VK_ESCAPE);
    else
      ReleaseCapture();
    Pump();
    // Also leaves the simulated button up for the move below and for the next pass.
    SimulateMouseUp(TSimButton::Left, grid->ClientToScreen(to));
    Pump();

    EXPECT_EQ(grid->State(), tsNormal);
    EXPECT_EQ(grid->PressedGroupColumn(), nullptr);
    EXPECT_EQ(grid->GroupCount(), 1);
    EXPECT_EQ(grid->Columns(0)->GroupIndex(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(ScreenIsCurrent(grid));
    // A later move with the button up starts nothing.
    SimulateMouseMove(grid->ClientToScreen(from));
    Pump();
    EXPECT_EQ(grid->State(), tsNormal);
    // Ungroups so that the next pass groups and drags from the same start.
    grid->Columns(0)->SetGroupIndex(-1);
    Pump();
  }
}

}  // namespace

namespace {

// Group rows of column kinds that show their own texts for values: the texts changed on the shown
// grid are the texts its group rows show.
class KindGroupRowsTest : public StaffGridTest {
 protected:
  // Only the records are opened here; the grid waits for NewKindGrid, because each test needs a
  // column of another class.
  void SetUp() override { OpenStaff(kStaffTwoDepartments); }
  // Root counts the top-level nodes, which are the department groups: 0 is A and 1 is B.
  String GroupText(int Root) { return grid->GetGroupRowText(GridNode(grid->GetItem(Root))); }
  // Builds a grid whose DEPT column is of class Kind and grouped, and returns that column. Setup
  // gets it by its base type, so it may cast down only to the class passed as Kind.
  TdxDBTreeListColumn* NewKindGrid(TClass Kind, const std::function<void(TdxDBTreeListColumn*)>& Setup) {
    TdxDBTreeListColumn* column = nullptr;
    NewStaffGrid({u"SAL"}, [&](TdxDBGrid* g) {
      column = g->CreateColumnEx(Kind, g);
      column->SetFieldName(u"DEPT");
      // The kind's own settings come before the grouping, so the first group rows are already made
      // with them.
      Setup(column);
      column->SetGroupIndex(0);
    });
    return column;
  }
};

TEST_F(KindGroupRowsTest, ImageDescriptionsChangedOnTheShownGridRewriteTheGroupRows) {
  auto* image =
      static_cast<TdxDBGridImageColumn*>(NewKindGrid(TdxDBGridImageColumn::StaticClass(), [](auto* c) {
        auto* kind = static_cast<TdxDBGridImageColumn*>(c);
        kind->Values()->SetText(u"A\nB\n");
        kind->Descriptions()->SetText(u"Alpha\nBeta\n");
      }));
  EXPECT_NE(GroupText(0).find(u": Alpha"), String::npos) << StringToUtf8(GroupText(0));
  EXPECT_NE(GroupText(1).find(u": Beta"), String::npos) << StringToUtf8(GroupText(1));

  // The list belongs to the test and is deleted before the group rows are read, so the new texts
  // must hold without it.
  auto* descriptions = new TStringList();
  descriptions->SetText(u"First\nSecond\n");
  image->SetDescriptions(descriptions);
  delete descriptions;
  EXPECT_NE(GroupText(0).find(u": First"), String::npos) << StringToUtf8(GroupText(0));
  EXPECT_TRUE(ScreenIsCurrent(grid));
}

TEST_F(KindGroupRowsTest, CheckDisplayTextsSetOnTheShownGridRewriteTheGroupRows) {
  auto* check =
      static_cast<TdxDBGridCheckColumn*>(NewKindGrid(TdxDBGridCheckColumn::StaticClass(), [](auto* c) {
        auto* kind = static_cast<TdxDBGridCheckColumn*>(c);
        kind->SetValueChecked(u"A");
        kind->SetValueUnchecked(u"B");
      }));
  // With no display texts set, the group row shows the stored value itself; this is the state the
  // two setters below have to change.
  EXPECT_NE(GroupText(0).find(u": A"), String::npos) << StringToUtf8(GroupText(0));
  check->SetDisplayChecked(u"Yes");
  check->SetDisplayUnChecked(u"No");
  EXPECT_NE(GroupText(0).find(u": Yes"), String::npos) << StringToUtf8(GroupText(0));
  EXPECT_NE(GroupText(1).find(u": No"), String::npos) << StringToUtf8(GroupText(1));
  EXPECT_TRUE(ScreenIsCurrent(grid));
}

}  // namespace

namespace {

// The user's gesture on the group panel or a header fires an event whose handler frees the grid
// (a form closing itself): nothing of the grid is touched afterwards and no capture stays behind.
class FreedFromGroupEventTest : public StaffGridTest {
 protected:
  void SetUp() override {
    OpenStaff(kStaffTwoDepartments);
    NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) { g->SetShowGroupPanel(true); });
  }
  // Once: the grid's own destruction may report again.
  void FreeGrid() {
    // The member is emptied before the delete starts, so a handler called again from the
    // destructor finds null and does not delete twice. The null also tells the test loop to build
    // a new grid.
    if (grid) delete std::exchange(grid, nullptr);
  }
};

TEST_F(FreedFromGroupEventTest, HandlersThatFreeTheGridEndTheGestureCleanly) {
  enum class Gesture { HeaderDroppedOnPanel, GroupBoxClicked, HeaderClicked, RecordDoubleClicked };
  for (Gesture gesture : {Gesture::HeaderDroppedOnPanel, Gesture::GroupBoxClicked, Gesture::HeaderClicked,
                          Gesture::RecordDoubleClicked}) {
    SCOPED_TRACE(static_cast<int>(gesture));
    // The first pass uses the grid from SetUp; later ones need a new one because the handler freed
    // the last.
    if (!grid) NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) { g->SetShowGroupPanel(true); });
    // Fetched ahead of the gesture, since the owner cannot be asked for once the grid is gone.
    TWinControl* form = static_cast<TWinControl*>(grid->Owner());
    int fired = 0;
    auto free = [&] {
      ++fired;
      FreeGrid();
    };
    switch (gesture) {
      case Gesture::HeaderDroppedOnPanel: {
        grid->OnEndDragGroupColumn = [&](TObject*, TdxDBTreeListColumn*, int, bool&) { free(); };
        const POINT header = HeaderPointOf(grid, 0);
        DragIn(grid, header, POINT{30, grid->GetGroupPanelRect().top + 10});
        break;
      }
      case Gesture::GroupBoxClicked: {
        // A box has to exist before it can be clicked, and this grid starts without groups.
        grid->Columns(1)->SetGroupIndex(0);
        Pump();
        grid->OnColumnSorting = [&](TObject*, TdxTreeListColumn*, bool&) { free(); };
        RECT box = grid->GetGroupBoxRect(0);
        ClickAt(grid->ClientToScreen(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2}));
        break;
      }
      case Gesture::HeaderClicked:
        grid->OnColumnClick = [&](TObject*, TdxTreeListColumn*) { free(); };
        ClickAt(grid->ClientToScreen(HeaderPointOf(grid, 1)));
        break;
      case Gesture::RecordDoubleClicked: {
        grid->OnDblClick = [&](TObject*) { free(); };
        RECT r{};
        grid->GetNodeRect(grid->GetAbsoluteNode(1), r);
        // Turned into screen coordinates before the first click, so the second needs nothing from
        // the grid.
        const POINT at = grid->ClientToScreen(POINT{60, (r.top + r.bottom) / 2});
        SimulateClick(TSimButton::Left, at);
        SimulateClick(TSimButton::Left, at);
        break;
      }
    }
    Pump();
    // Exactly one call: zero would mean the gesture never reached the event, two that it was
    // reported again during or after the destruction.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(grid, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    // The form goes on working: a click on it reaches no freed control.
    ClickAt(form->ClientToScreen(POINT{200, 200}));
    SimulateMouseMove(form->ClientToScreen(POINT{210, 210}));
    Pump();
  }
}

}  // namespace

namespace {

TEST_F(ShownGroupingTest, GroupPanelShownWhileACellIsEditedClosesTheEditorKeepingTheText) {
  grid->Columns(0)->SetSummaryFooterType(cstCount);
  grid->SetShowSummaryFooter(true);
  grid->SetFocus();
  grid->GetItem(0)->SetFocused(true);
  grid->SetFocusedColumn(0);
  Pump();
  SimulateKeyPress(VK_RETURN);
  // Makes the typed letter replace the whole cell text, which is why the field is later expected
  // to be "Z" and not the old value with a letter added.
  SimulateKeyPress('A', 2);
  SimulateText(u"Z");
  Pump();
  ASSERT_EQ(grid->State(), tsEditing);

  // Showing the panel takes room at the top and moves the cells down, so an editor left open would
  // no longer stand over its cell.
  grid->SetShowGroupPanel(true);
  Pump();
  EXPECT_NE(grid->State(), tsEditing);
  // The editor object may be kept for reuse; it is enough that it is not visible.
  EXPECT_TRUE(!grid->InplaceEditor() || !grid->InplaceEditor()->IsVisible());
  EXPECT_EQ(staff->FieldByName(u"DEPT")->AsString(), u"Z");
  EXPECT_GT(grid->GetGroupPanelRect().bottom, 0);
  EXPECT_TRUE(ScreenIsCurrent(grid));

  grid->SetShowGroupPanel(false);
  Pump();
  EXPECT_TRUE(ScreenIsCurrent(grid));
}

}  // namespace

namespace {

TEST_F(ShownGroupingTest, GroupBoxDraggedPastTheLastBoxTakesTheLastLevel) {
  grid->SetShowGroupPanel(true);
  grid->Columns(0)->SetGroupIndex(0);
  grid->Columns(1)->SetGroupIndex(1);
  Pump();
  // Starts at a number that is neither a level nor the -1 of an ungrouped column, so an event that
  // never came cannot pass for a result.
  int reported = -2;
  grid->OnEndDragGroupColumn = [&](TObject*, TdxDBTreeListColumn* Column, int Index, bool&) {
    if (Column == grid->Columns(0)) reported = Index;
  };
  const RECT last = grid->GetGroupBoxRect(1);
  // With levels DEPT 0 and SAL 1, the box of DEPT is dropped 60 pixels right of the last one.
  // Taking it out leaves one box, so the end is level 1, not 2, and the order becomes SAL, DEPT.
  DragIn(grid, BoxCentre(0), POINT{last.right + 60, (last.top + last.bottom) / 2});
  Pump();
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(grid->GetGroupColumn(0), grid->Columns(1));
  EXPECT_EQ(grid->GetGroupColumn(1), grid->Columns(0));
  EXPECT_EQ(grid->Columns(0)->GroupIndex(), 1);
  EXPECT_EQ(grid->Columns(1)->GroupIndex(), 0);
  // SAL groups first now: four groups of one department each.
  EXPECT_EQ(grid->GetCount(), 4);
  EXPECT_EQ(grid->State(), tsNormal);
  EXPECT_TRUE(ScreenIsCurrent(grid));
}

}  // namespace

namespace {

TEST_F(ShownGroupingTest, SummarySettingsChangedOnTheShownGridRepaintWhatTheyShow) {
  grid->Filter()->SetActive(true);
  grid->Columns(1)->SetSummaryFooterType(cstSum);
  grid->SetShowSummaryFooter(true);
  grid->Columns(0)->SetSummaryType(cstSum);
  grid->Columns(0)->SetSummaryField(u"SAL");
  grid->Columns(0)->SetGroupIndex(0);
  Pump();
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  TdxDBTreeListColumn* dept = grid->Columns(0);
  TdxDBTreeListColumn* sal = grid->Columns(1);
  // The changes add up in this order on one grid. Hiding the footer comes last because the footer
  // steps need it shown.
  for (const Change& c : {Change{"footer format", [&] { sal->SetSummaryFooterFormat(u"total #"); }},
                          Change{"footer kind", [&] { sal->SetSummaryFooterType(cstMax); }},
                          Change{"group format", [&] { dept->SetSummaryFormat(u"sum #"); }},
                          Change{"group kind", [&] { dept->SetSummaryType(cstCount); }},
                          Change{"filter button", [&] { sal->SetDisableFilter(true); }},
                          Change{"footer hidden", [&] { grid->SetShowSummaryFooter(false); }}}) {
    SCOPED_TRACE(c.name);
    // Checked before each change as well, so stale pixels found afterwards belong to the change
    // just named.
    ASSERT_TRUE(ScreenIsCurrent(grid));
    c.apply();
    EXPECT_TRUE(ScreenIsCurrent(grid));
  }
}

}  // namespace
