// Master rows of a people view over SQLite with each person's courses as details: the expand
// button strip, the detail view laid out under the row's cells on the master's site, expanding and
// collapsing by mouse and keys, the detail tabs; checked on the screen's pixels.
#include "cx/grid/cxGridMasterRowViewInfo.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRows.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ExtCtrls.h"

// Checks master rows at three levels that have to agree: the record's expanded state, the row's
// layout and the pixels or site parents that result. SetUp shows the grid at once, with scroll
// bars and the group box off, so the tests start from laid-out rows and pump again after they
// change something directly. Details come from pattern_, whose clones are the detail views made
// for opened rows; the tests count them and look at whose site they stand on.
class CxGridMasterRowsTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    pattern_ = AddEducationDetail();
    // The details here fit their rows: no scroll bars take room from them.
    pattern_->OptionsView()->SetScrollBars(ssNone);
    grid_->SetBounds(0, 0, 360, 260);
    view_->OptionsView()->SetScrollBars(ssNone);
    view_->OptionsView()->SetGroupByBox(false);
    form_->Show();
    Pump();
  }

  TcxGridTableViewInfo* ViewInfo() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  TcxGridRowsViewInfo* Rows() { return ViewInfo()->RowsViewInfo(); }
  // Null when the row at this place is not laid out as a master row. The index counts from the top
  // row shown, so it matches Record's index while the view is not scrolled.
  TcxGridMasterDataRowViewInfo* MasterRow(int AIndex) {
    return dynamic_cast<TcxGridMasterDataRowViewInfo*>(Rows()->Items(AIndex));
  }
  TcxGridMasterDataRow* Record(int AIndex) {
    return static_cast<TcxGridMasterDataRow*>(view_->ViewData()->Records(AIndex));
  }
  // This name hides any At from outside the class: in these tests it reads a pixel of the master's
  // site and does not make a point.
  TColor At(int X, int Y) { return ScreenPixel(view_->Site(), X, Y); }
  // A system colour such as clWindow has to be resolved to its RGB value before it can equal a
  // screen pixel.
  static TColor Rgb(TColor AColor) { return ColorToRGB(AColor); }
  static POINT Centre(const RECT& R) { return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }
  // The button's place is looked up on each call, because opening or closing a row lays the rows
  // out again.
  void ClickExpandButton(int ARow) {
    const POINT p = Centre(MasterRow(ARow)->ExpandButtonBounds);
    Click(view_->Site(), p.x, p.y);
  }

  // The row must be open and its level must show tabs, as nothing here checks for a missing site
  // or tab list.
  POINT DetailTabCentre(int ARow, int ATab) {
    return Centre(MasterRow(ARow)->DetailsSite()->TabsViewInfo()->Items(ATab)->Bounds);
  }

  TcxGridDBTableView* pattern_ = nullptr;
};

TEST_F(CxGridMasterRowsTest, ACollapsedMasterRowShowsItsExpandButtonInAStripLeftOfTheCells) {
  TcxGridMasterDataRowViewInfo* row = MasterRow(0);
  ASSERT_NE(row, nullptr) << "a view with a detail level lays its rows out as master rows";
  const int indent = ViewInfo()->LevelIndent();
  const RECT strip = row->ExpandButtonCell()->Bounds;
  EXPECT_EQ(strip.left, row->Bounds.left);
  EXPECT_EQ(strip.right, row->Bounds.left + indent);
  EXPECT_EQ(row->GetCellsAreaLeft(), strip.right);
  EXPECT_EQ(row->Cells(0)->Bounds.left, strip.right) << "the first column's cell starts right of the strip";
  EXPECT_EQ(row->Height(), Rows()->DataRowHeight()) << "collapsed: no room for details";
  const RECT button = row->ExpandButtonBounds;
  EXPECT_EQ(button.left, strip.left + ViewInfo()->ExpandButtonIndent());
  EXPECT_LT(button.top, button.bottom);
  EXPECT_FALSE(row->DetailsSiteVisible());
  EXPECT_EQ(pattern_->CloneCount(), 0) << "nothing is made for a collapsed row";
  // The button's frame is drawn in the strip.
  int frame = 0;
  // Counts the pixels along the button's top edge that differ from the strip's corner, which
  // serves as the background sample; one is enough.
  for (int x = button.left; x < button.right; ++x) frame += At(x, button.top) != At(strip.left, strip.top);
  EXPECT_GT(frame, 0);
  EXPECT_TRUE(KeepCheckedScreen());
}

TEST_F(CxGridMasterRowsTest, AClickOnTheButtonShowsTheDetailViewUnderTheCellsAndASecondHidesIt) {
  // The collapsed height is kept to measure both later states against: open, the row is this plus
  // the details, for instance 20 + 60 = 80; closed, it must be exactly this again.
  const int dataHeight = MasterRow(0)->Height();
  ClickExpandButton(0);
  ASSERT_TRUE(Record(0)->Expanded());
  ASSERT_EQ(pattern_->CloneCount(), 1);
  auto* detail = static_cast<TcxGridDBTableView*>(pattern_->Clones(0));
  EXPECT_EQ(view_->Controller()->FocusedRecordIndex(), 0) << "the button's click does not focus another row";

  TcxGridMasterDataRowViewInfo* row = MasterRow(0);
  ASSERT_TRUE(row->DetailsSiteVisible());
  const RECT site = row->DetailsSite()->Bounds;
  const RECT strip = row->ExpandButtonCell()->Bounds;
  EXPECT_EQ(site.left, strip.right) << "the details stand right of the strip";
  EXPECT_EQ(site.top, row->Bounds.top + row->GetContentHeight());
  EXPECT_EQ(row->GetContentHeight(), dataHeight);
  EXPECT_EQ(row->Height(), dataHeight + (site.bottom - site.top));
  EXPECT_EQ(strip.bottom, site.bottom) << "the strip runs down beside the details";
  EXPECT_EQ(MasterRow(1)->Bounds.top, row->Bounds.bottom) << "the next row moves down under the details";

  // The detail's own site is a child of the master's, placed in the details' client area.
  TcxGridSite* detailSite = detail->Site();
  EXPECT_EQ(detailSite->Parent(), view_->Site());
  const RECT client = row->DetailsSite()->GetClientBounds();
  EXPECT_EQ(detailSite->Left(), client.left);
  EXPECT_EQ(detailSite->Top(), client.top);
  EXPECT_EQ(detail->ViewInfo()->Bounds.right - detail->ViewInfo()->Bounds.left, client.right - client.left);
  // Orlova's two courses and nothing more: the site is as high as the detail's rows need.
  EXPECT_EQ(detail->ViewData()->RecordCount(), 2);
  // The view's height equals the client area's, so the row reserves neither spare room nor too
  // little for the two records.
  EXPECT_EQ(detail->ViewInfo()->Bounds.bottom - detail->ViewInfo()->Bounds.top, client.bottom - client.top);
  auto* detailInfo = static_cast<TcxGridTableViewInfo*>(detail->ViewInfo());
  EXPECT_EQ(detailInfo->VisibleRecordCount(), 2);
  // On the screen: the detail's first data cell shows in the content colour at its place.
  const RECT cell = static_cast<TcxGridDataRowViewInfo*>(detailInfo->RowsViewInfo()->Items(1))->Cells(1)->Bounds;
  // The sample lies 3 pixels in from the right edge and 2 down from the top, inside the cell of
  // the detail's second row.
  EXPECT_EQ(ScreenPixel(detailSite, cell.right - 3, cell.top + 2), Rgb(clWindow));
  EXPECT_TRUE(KeepCheckedScreen("expanded"));

  ClickExpandButton(0);
  EXPECT_FALSE(Record(0)->Expanded());
  EXPECT_FALSE(MasterRow(0)->DetailsSiteVisible());
  EXPECT_EQ(MasterRow(0)->Height(), dataHeight);
  // The site pointer was taken while the row was open, so this line relies on the detail view
  // outliving the collapse: it loses its parent, not its life.
  EXPECT_NE(detailSite->Parent(), view_->Site()) << "a collapsed row leaves no detail on the master's site";
  EXPECT_TRUE(KeepCheckedScreen("collapsed"));
}

TEST_F(CxGridMasterRowsTest, KeysExpandAndCollapseTheFocusedMasterRow) {
  view_->Site()->SetFocus();
  Pump();
  ASSERT_EQ(view_->Controller()->FocusedRecordIndex(), 0);
  // The numpad keys act on the focused row, hence the focus on the site and the check that record
  // 0 has it.
  Key(VK_ADD);
  EXPECT_TRUE(Record(0)->Expanded());
  EXPECT_TRUE(MasterRow(0)->DetailsSiteVisible());
  EXPECT_FALSE(view_->Controller()->IsEditing()) << "the key's character opens no editor in the rebuilt row";
  Key(VK_SUBTRACT);
  EXPECT_FALSE(Record(0)->Expanded());
  EXPECT_FALSE(MasterRow(0)->DetailsSiteVisible());
  EXPECT_FALSE(view_->Controller()->IsEditing());
}

TEST_F(CxGridMasterRowsTest, DetailsTakeNoMoreThanTheRoomBelowTheRowAndTheLevelsMaximum) {
  Record(0)->SetExpanded(true);
  Pump();
  // The uncapped height is measured first, so that a maximum 10 pixels below it is sure to cut the
  // details.
  const int full = MasterRow(0)->DetailsSite()->Bounds.bottom - MasterRow(0)->DetailsSite()->Bounds.top;
  grid_->RootLevel()->Items(0)->SetMaxDetailHeight(full - 10);
  Pump();
  EXPECT_EQ(MasterRow(0)->DetailsSite()->Bounds.bottom - MasterRow(0)->DetailsSite()->Bounds.top, full - 10);

  // The maximum goes back to 0 before the grid shrinks to 90, so that the earlier cap is not what
  // keeps the row inside the rows area.
  grid_->RootLevel()->Items(0)->SetMaxDetailHeight(0);
  grid_->SetBounds(0, 0, 360, 90);
  Pump();
  const RECT rows = Rows()->ContentBounds;
  EXPECT_LE(MasterRow(0)->Bounds.bottom, rows.bottom) << "a row near the bottom keeps its details inside the rows";
}

TEST_F(CxGridMasterRowsTest, WithTwoDetailLevelsTheTabsSwitchTheDetailView) {
  TcxGridDBTableView* second = AddSecondDetail(pattern_);
  TcxGridLevel* masterLevel = grid_->RootLevel()->Items(0);
  Record(0)->SetExpanded(true);
  Pump();

  TcxGridDetailsSiteViewInfo* site = MasterRow(0)->DetailsSite();
  ASSERT_NE(site->TabsViewInfo(), nullptr);
  ASSERT_EQ(site->TabsViewInfo()->Count(), 2);
  const int active = Record(0)->ActiveDetailIndex();
  // The test does not assume which level opens first: with two levels 1 - active is the other
  // index, 0 giving 1 and 1 giving 0. The views array follows the order of the levels, so the same
  // index serves both.
  const int other = 1 - active;
  EXPECT_EQ(site->GetActiveLevel(), masterLevel->Items(active));
  TcxGridDBTableView* views[] = {pattern_, second};
  ASSERT_EQ(views[active]->CloneCount(), 1);
  EXPECT_EQ(views[active]->Clones(0)->Site()->Parent(), view_->Site());
  const RECT tab = site->TabsViewInfo()->Items(other)->Bounds;
  EXPECT_GE(tab.top, site->Bounds.top);
  // Less than top + 1 means the tab may touch the client area's top edge but not reach into it.
  EXPECT_LT(tab.bottom, site->GetClientBounds().top + 1) << "top tabs stand above the detail";
  const POINT p = Centre(tab);
  Click(view_->Site(), p.x, p.y);
  EXPECT_EQ(Record(0)->ActiveDetailIndex(), other);
  // The details site is fetched again, since the pointer from before the click may belong to a
  // replaced layout.
  EXPECT_EQ(MasterRow(0)->DetailsSite()->GetActiveLevel(), masterLevel->Items(other));
  ASSERT_EQ(views[other]->CloneCount(), 1);
  EXPECT_EQ(views[other]->Clones(0)->Site()->Parent(), view_->Site());
  // Both clones exist now, but the master's site holds just the active one.
  EXPECT_NE(views[active]->Clones(0)->Site()->Parent(), view_->Site()) << "the first detail gave its place up";
  EXPECT_TRUE(KeepCheckedScreen());
}

TEST_F(CxGridMasterRowsTest, MakingADetailRecordVisibleBringsItsMasterRowIntoView) {
  Record(0)->SetExpanded(true);
  Pump();
  ASSERT_EQ(pattern_->CloneCount(), 1);
  auto* detail = static_cast<TcxGridDBTableView*>(pattern_->Clones(0));
  // With 80 pixels of height and record 3 on top, the opened row 0 is scrolled out of view. The
  // detail was fetched before that and is still used.
  grid_->SetBounds(0, 0, 360, 80);
  view_->Controller()->SetTopRecordIndex(3);
  Pump();
  ASSERT_EQ(view_->Controller()->TopRecordIndex(), 3);
  // The request goes to the detail's controller, yet it is the master's top record that has to
  // change, from 3 back to 0.
  detail->Controller()->MakeRecordVisible(detail->ViewData()->Records(1));
  Pump();
  EXPECT_EQ(view_->Controller()->TopRecordIndex(), 0) << "the master row of the detail's record";
}

TEST_F(CxGridMasterRowsTest, ADraggedObjectRestingOverAMasterRowsTabOpensThatDetail) {
  AddSecondDetail(pattern_);
  Record(0)->SetExpanded(true);
  Record(1)->SetExpanded(true);
  Pump();
  ASSERT_TRUE(MasterRow(1) && MasterRow(1)->DetailsSiteVisible()) << "both details fit the grid";
  // Both rows start on tab 0, so tab 1 is the one whose opening can be seen.
  ASSERT_EQ(Record(0)->ActiveDetailIndex(), 0);
  ASSERT_EQ(Record(1)->ActiveDetailIndex(), 0);
  // The panel starts at x = 362, just right of the 360 wide grid, so the drag begins outside it.
  auto* source = Add<TPanel>(form_, 362, 10, 36, 60);
  source->SetDragMode(dmAutomatic);
  view_->Site()->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& Accept) { Accept = true; };
  Pump();
  Down(source, 10, 10);
  // Moving 10 pixels both ways with the button down starts the automatic drag.
  MoveTo(source, 20, 20);

  // The same tab of another row is another target: the wait starts again there.
  POINT p = DetailTabCentre(0, 1);
  MoveTo(view_->Site(), p.x, p.y);
  Advance(300);
  p = DetailTabCentre(1, 1);
  MoveTo(view_->Site(), p.x - 2, p.y);
  // By now 600 ms have passed over tabs but 300 over this one. A wait carried over from row 0
  // would have opened the detail, as the 550 ms reached below are enough.
  Advance(300);
  EXPECT_EQ(Record(0)->ActiveDetailIndex(), 0);
  EXPECT_EQ(Record(1)->ActiveDetailIndex(), 0);
  // Moving inside the tab keeps the wait.
  MoveTo(view_->Site(), p.x + 2, p.y);
  // 300 + 250 = 550 ms over the same tab opens it. Had the small move restarted the wait, 250
  // would have counted, and the 300 above were already too few.
  Advance(250);
  EXPECT_EQ(Record(1)->ActiveDetailIndex(), 1);
  EXPECT_EQ(Record(0)->ActiveDetailIndex(), 0);
  EXPECT_FALSE(grid_->Controller()->IsDragOpenPending());
  Up(view_->Site(), p.x + 2, p.y);
  Pump();
  EXPECT_EQ(MasterRow(1)->DetailsSite()->GetActiveLevel(), grid_->RootLevel()->Items(0)->Items(1));
  EXPECT_TRUE(KeepCheckedScreen());
}

TEST_F(CxGridMasterRowsTest, MasterRowTabDragOpenInfosAreEqualForTheSameRowAndLevelOnly) {
  AddSecondDetail(pattern_);
  TcxGridLevel* courses = grid_->RootLevel()->Items(0)->Items(0);
  TcxGridLevel* again = grid_->RootLevel()->Items(0)->Items(1);
  // The infos take the data record's index, not the row's place in the view; GridRow finds the row
  // again from it.
  const int first = Record(0)->RecordIndex();
  const int second = Record(1)->RecordIndex();
  TcxGridDragOpenInfoMasterDataRowTab info(again, view_, first);
  ASSERT_EQ(info.GridRow(), Record(0));
  TcxGridDragOpenInfoMasterDataRowTab same(again, view_, first);
  TcxGridDragOpenInfoMasterDataRowTab otherRow(again, view_, second);
  TcxGridDragOpenInfoMasterDataRowTab otherLevel(courses, view_, first);
  // Built on the same level as info, so it differs by its type alone: equality has to look at the
  // kind of target too.
  TcxGridDragOpenInfoTab topTab(again);
  struct Case {
    const char* name;
    TcxCustomGridDragOpenInfo* other;
    bool equal;
  };
  for (const Case& c : {Case{"same row and level", &same, true}, Case{"another row", &otherRow, false},
                        Case{"another level", &otherLevel, false}, Case{"a top-level tab", &topTab, false}})
    EXPECT_EQ(info.Equals(c.other), c.equal) << c.name;
}
