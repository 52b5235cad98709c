// The rows area of a shown table view: how many rows it shows whole and in part, how grid lines
// and separators change the row heights, where the parts stand around the rows, the cell borders
// by grid-line mode and the heights a drop-down list asks for.
#include <gtest/gtest.h>

#include <string>

#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableIndicatorViewInfo.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

// Measures the rows area of a live grid: each test sets up people and view options, lets Pump
// bring the layout up to date and compares rectangles and counts read from the layout with sums of
// row heights. Layout(), Rows() and Records() fetch their objects from the view on every call, so
// a test can use them again after a relayout. ShowPlainRows has to run before anything is
// measured, and an option change has to be followed by Pump before the next reading. Expected
// values build on DataRowHeight() and similar readings, not on fixed pixel heights, so the tests
// do not depend on the font's size.
class CxGridRowsAreaLayoutTest : public CxGridDBTableViewTest {
 protected:
  // Twenty people: the fixture's five and Person06 .. Person20.
  void AddPeople() {
    // The inserts go through the connection, not the dataset, so the dataset is closed first and
    // reopened to read the new rows. Ids 6 to 20 add fifteen people to the fixture's five. The
    // number is not padded: id 6 is stored as Person6.
    people_->Close();
    for (int id = 6; id <= 20; ++id)
      connection_->DbConnection().ExecuteScript(Utf8ToString("INSERT INTO PEOPLE VALUES (" +
                                                             std::to_string(id) + ", 'Person" +
                                                             std::to_string(id) + "', 'Kazan');"));
    people_->Open();
  }
  TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  TcxGridRowsViewInfo* Rows() { return Layout()->RowsViewInfo(); }
  int ContentHeight() { return Rows()->ContentBounds.bottom - Rows()->ContentBounds.top; }
  // Makes the rows area exactly AHeight pixels high by resizing the grid.
  void SetRowsAreaHeight(int AHeight) {
    // Changes the grid by the difference between the wanted and the present height, which works
    // because the parts around the rows keep theirs. With a grid of 300 and a rows area of 270,
    // asking for 200 gives a grid of 230. Pending option changes must be pumped before the call,
    // or the present height is out of date.
    grid_->SetHeight(grid_->Height() + AHeight - ContentHeight());
    Pump();
    // A failed ASSERT leaves this helper but not the calling test, which goes on with the wrong
    // height.
    ASSERT_EQ(ContentHeight(), AHeight);
  }
  TcxCustomGridTableViewData* Records() {
    return static_cast<TcxCustomGridTableViewData*>(view_->ViewData());
  }
  int RowTop(int AIndex) { return Rows()->Items(AIndex)->Bounds.top; }
  // The distance between two row tops, so it includes whatever stands under the cells, such as a
  // separator or a group footer. Row AIndex + 1 must be laid out too, so this cannot measure the
  // last row; tests that need that one use its Bounds.
  int RowHeight(int AIndex) { return RowTop(AIndex + 1) - RowTop(AIndex); }
};

}  // namespace

// Twenty records are more than the largest area here can hold, so the counts are limited by the
// height and not by the data.
TEST_F(CxGridRowsAreaLayoutTest, WholeRowsCountAsVisibleAndAPartlyShownOneOnlyAsLaidOut) {
  AddPeople();
  ShowPlainRows(40, 120, 80, 260, 300);
  const int h = Rows()->DataRowHeight();
  ASSERT_GT(h, 0);

  struct Case {
    const char* name;
    int areaHeight;
    int visible;
    int laidOut;
  };
  // With h = 20 the areas are 210, 200 and 10 pixels high. 210 holds ten whole rows and lays out
  // an eleventh that is cut; 200 leaves no rest, so nothing is laid out beyond the tenth; in 10
  // the first row does not fit, yet it still counts as visible.
  for (const Case& c : {Case{"ten and a half rows", 10 * h + h / 2, 10, 11},
                        Case{"exactly ten rows", 10 * h, 10, 10}, Case{"less than one row", h / 2, 1, 1}}) {
    SCOPED_TRACE(c.name);
    SetRowsAreaHeight(c.areaHeight);
    EXPECT_EQ(Rows()->VisibleCount(), c.visible);
    EXPECT_EQ(Layout()->VisibleRecordCount(), c.visible);
    EXPECT_EQ(Rows()->RowCount(), c.laidOut);
    // Stops one row early because RowHeight reads the top of the following row. In the case with a
    // single row the loop does not run.
    for (int i = 0; i + 1 < c.laidOut; ++i) EXPECT_EQ(RowHeight(i), h) << "row " << i;
  }

  // No rows at all.
  SetRowsAreaHeight(5 * h);
  // Deleted behind the open dataset's back, so the view learns of it through the close and reopen.
  // The minimum of one visible row seen above does not apply without records: both counts fall to
  // 0.
  connection_->DbConnection().ExecuteScript(u"DELETE FROM PEOPLE;");
  people_->Close();
  people_->Open();
  Pump();
  EXPECT_EQ(Records()->RecordCount(), 0);
  EXPECT_EQ(Rows()->VisibleCount(), 0);
  EXPECT_EQ(Rows()->RowCount(), 0);
}

TEST_F(CxGridRowsAreaLayoutTest, HorizontalGridLinesAndSeparatorsMakeRowsTaller) {
  ShowPlainRows(40, 120, 80, 260, 300);
  Column(u"CITY")->SetGroupIndex(0);
  Records()->Expand(true);
  Pump();
  // Rows in display order: Omsk, Zotov, Oslo, Orlova, Abramov, Kim, Tver, Belov.
  ASSERT_GE(Rows()->RowCount(), 4);
  // The loop below compares row 0 with GroupRowHeight() and row 1 with DataRowHeight(), so the
  // first must be a group row and the second a data row.
  ASSERT_TRUE(Records()->Records(0)->IsParent());
  ASSERT_TRUE(Records()->Records(1)->HasCells());

  struct Case {
    TcxGridLines lines;
    int extra;
  };
  // Heights are collected first and compared afterwards, because the reference is glNone at index
  // 2, measured after the two modes that are held against it. If a data row is 19 high there,
  // glBoth and glHorizontal must give 20 and glVertical 19.
  int dataHeight[4] = {}, groupHeight[4] = {};
  const Case cases[] = {{glBoth, 1}, {glHorizontal, 1}, {glNone, 0}, {glVertical, 0}};
  for (int i = 0; i < 4; ++i) {
    view_->OptionsView()->SetGridLines(cases[i].lines);
    Pump();
    dataHeight[i] = Rows()->DataRowHeight();
    groupHeight[i] = Rows()->GroupRowHeight();
    EXPECT_EQ(RowHeight(0), groupHeight[i]) << "group row, lines " << static_cast<int>(cases[i].lines);
    EXPECT_EQ(RowHeight(1), dataHeight[i]) << "data row, lines " << static_cast<int>(cases[i].lines);
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(dataHeight[i], dataHeight[2] + cases[i].extra) << "lines " << static_cast<int>(cases[i].lines);
    EXPECT_EQ(groupHeight[i], groupHeight[2] + cases[i].extra)
        << "lines " << static_cast<int>(cases[i].lines);
  }

  // A separator band adds its width to every row; the last row of a group runs it under the
  // group's indent, the others start it at their content.
  view_->OptionsView()->SetGridLines(glBoth);
  view_->OptionsView()->SetRowSeparatorWidth(2);
  Pump();
  const int h = Rows()->DataRowHeight();
  // DataRowHeight() leaves the separator out, so the distance to the next row is two pixels more
  // than h.
  EXPECT_EQ(RowHeight(1), h + 2) << "Zotov, the only one in Omsk";
  auto* zotov = static_cast<TcxCustomGridRowViewInfo*>(Rows()->Items(1));
  auto* orlova = static_cast<TcxCustomGridRowViewInfo*>(Rows()->Items(3));
  // Zotov is alone in Omsk and so ends the group, while Orlova is followed by Abramov and Kim. The
  // two rows therefore stand for the two separator shapes compared below.
  ASSERT_TRUE(zotov->GridRecord()->IsLast() || zotov->GridRecord()->IsParentRecordLast(0));
  ASSERT_FALSE(orlova->GridRecord()->IsParentRecordLast(0));
  const RECT lastSeparator = zotov->GetSeparatorBounds();
  const RECT innerSeparator = orlova->GetSeparatorBounds();
  EXPECT_EQ(lastSeparator.bottom - lastSeparator.top, 2);
  EXPECT_EQ(lastSeparator.bottom, zotov->Bounds.bottom);
  EXPECT_EQ(innerSeparator.left, orlova->GetContentLeft());
  // With one grouping level the separator of the closing row starts exactly one LevelIndent() left
  // of the row's content.
  EXPECT_EQ(lastSeparator.left, zotov->GetContentLeft() - Layout()->LevelIndent());
}

TEST_F(CxGridRowsAreaLayoutTest, OnlyTheLastRowClosesVerticalGridLinesAndOnlyWithoutASeparator) {
  ShowPlainRows(40, 120, 80, 260, 300);
  view_->OptionsView()->SetGridLines(glVertical);
  Pump();
  const int last = Records()->RecordCount() - 1;
  // All five records must be laid out, otherwise Items(last) would not be the row of the last
  // record.
  ASSERT_EQ(Rows()->RowCount(), last + 1);
  // Looks the row up at each use, so the checks after the second Pump read the current layout.
  auto row = [&](int i) { return static_cast<TcxCustomGridRowViewInfo*>(Rows()->Items(i)); };
  EXPECT_FALSE(row(0)->HasLastHorzGridLine());
  EXPECT_TRUE(row(last)->HasLastHorzGridLine());
  const int h = Rows()->DataRowHeight();
  // In glVertical h contains no horizontal line, so the closing line adds one pixel to this row.
  EXPECT_EQ(row(last)->Bounds.bottom - row(last)->Bounds.top, h + 1);
  const RECT line = row(last)->GetLastHorzGridLineBounds();
  EXPECT_EQ(line.bottom, row(last)->Bounds.bottom);
  EXPECT_EQ(line.bottom - line.top, 1);

  view_->OptionsView()->SetRowSeparatorWidth(3);
  Pump();
  EXPECT_FALSE(row(last)->HasLastHorzGridLine());
  // The separator replaces the closing line instead of adding to it: h + 3, not h + 4.
  EXPECT_EQ(row(last)->Bounds.bottom - row(last)->Bounds.top, h + 3);
}

TEST_F(CxGridRowsAreaLayoutTest, CellBordersFollowTheGridLineMode) {
  ShowPlainRows(40, 120, 80, 260, 300);
  const TcxBorders right{bRight}, bottom{bBottom}, both{bRight, bBottom}, none{};
  struct Case {
    TcxGridLines lines;
    TcxBorders inner, rightmost;
  };
  // glHorizontal is the one mode where the two columns differ: the rightmost cell also gets a
  // right border, which closes the row at its end.
  for (const Case& c : {Case{glBoth, both, both}, Case{glNone, none, none}, Case{glVertical, right, right},
                        Case{glHorizontal, bottom, both}}) {
    view_->OptionsView()->SetGridLines(c.lines);
    Pump();
    // Both values of the second argument must give the same borders in all four modes.
    for (bool isBottom : {false, true}) {
      EXPECT_EQ(Layout()->GetCellBorders(false, isBottom), c.inner) << static_cast<int>(c.lines);
      EXPECT_EQ(Layout()->GetCellBorders(true, isBottom), c.rightmost) << static_cast<int>(c.lines);
    }
    // The cells laid out agree: ID is an inner column, CITY the rightmost.
    auto* row = static_cast<TcxGridDataRowViewInfo*>(Rows()->Items(0));
    EXPECT_EQ(row->Cells(0)->GetBorders(), c.inner) << static_cast<int>(c.lines);
    EXPECT_EQ(row->Cells(2)->GetBorders(), c.rightmost) << static_cast<int>(c.lines);
  }
}

TEST_F(CxGridRowsAreaLayoutTest, PartsStackAroundTheRowsAndTheFilterBarClosesUpWithoutAFooter) {
  ShowPlainRows(40, 120, 80, 260, 300);
  view_->OptionsView()->SetGroupByBox(true);
  view_->OptionsView()->SetFooter(true);
  // No filter is set in this test, so the bar has to be forced to show.
  view_->Filtering()->SetVisible(fvAlways);
  Pump();
  const RECT box = Layout()->GroupByBoxViewInfo()->Bounds, header = Layout()->HeaderViewInfo()->Bounds,
             footer = Layout()->FooterViewInfo()->Bounds, filter = Layout()->FilterViewInfo()->Bounds;
  const RECT rows = Layout()->GetClientBounds();
  ASSERT_GT(box.bottom, box.top);
  ASSERT_GT(footer.bottom, footer.top);
  ASSERT_GT(filter.bottom, filter.top);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(header.top, box.bottom);
  EXPECT_EQ(rows.top, header.bottom);
  EXPECT_EQ(footer.top, rows.bottom);
  EXPECT_EQ(filter.top, footer.bottom);
  EXPECT_EQ(filter.bottom, Layout()->Bounds.bottom);
  // The top parts start at 0, so their total height equals the header's bottom edge.
  EXPECT_EQ(Layout()->PartsTopHeight(), header.bottom);
  EXPECT_EQ(Layout()->PartsBottomHeight(), filter.bottom - footer.top);

  view_->OptionsView()->SetFooter(false);
  Pump();
  const RECT filterAlone = Layout()->FilterViewInfo()->Bounds;
  EXPECT_EQ(filterAlone.top, Layout()->GetClientBounds().bottom);
  EXPECT_EQ(filterAlone.bottom, Layout()->Bounds.bottom);
}

TEST_F(CxGridRowsAreaLayoutTest, ADropDownListAsksForWholeRowsBetweenOneAndItsRecords) {
  ShowPlainRows(40, 120, 80, 260, 300);
  const int h = Rows()->DataRowHeight();
  // The height of everything except the data rows; each expected popup height is this plus a whole
  // number of rows.
  const int rest = Layout()->GetNonRecordsAreaHeight(true);
  ASSERT_EQ(Records()->RecordCount(), 5);
  EXPECT_EQ(Layout()->GetNearestPopupHeight(1, false), rest + h) << "always room for one row";
  // With h = 20 and rest = 18 the request is 68; two rows need 58 and three need 78, so the answer
  // rounds down to 58.
  EXPECT_EQ(Layout()->GetNearestPopupHeight(rest + 2 * h + h / 2, false), rest + 2 * h) << "whole rows only";
  EXPECT_EQ(Layout()->GetNearestPopupHeight(10000, false), rest + 5 * h);
  // The second argument allows one row more than the five records.
  EXPECT_EQ(Layout()->GetNearestPopupHeight(10000, true), rest + 6 * h);
  EXPECT_EQ(Layout()->GetPopupHeightForRows(3), rest + 3 * h);

  view_->OptionsView()->SetFooter(true);
  Pump();
  EXPECT_EQ(Layout()->GetNonRecordsAreaHeight(false), Layout()->PartsTopHeight() +
                                                          Layout()->FooterViewInfo()->Bounds.bottom -
                                                          Layout()->FooterViewInfo()->Bounds.top);
}

TEST_F(CxGridRowsAreaLayoutTest, ACollapsedGroupShowsItsFooterOnlyWhenFootersAreAlwaysVisible) {
  ShowPlainRows(40, 120, 80, 260, 300);
  Column(u"CITY")->SetGroupIndex(0);
  Pump();
  // Omsk, Oslo and Tver, all collapsed, so row 0 is a closed group and row 1 exists for
  // RowHeight(0) to measure against.
  ASSERT_EQ(Records()->RecordCount(), 3);
  const int collapsed = RowHeight(0);
  auto* omsk = static_cast<TcxCustomGridRowViewInfo*>(Rows()->Items(0));
  EXPECT_FALSE(omsk->HasFooter(0));

  view_->OptionsView()->SetGroupFooters(gfVisibleWhenExpanded);
  Pump();
  // Fetched again after each Pump, so the check does not rely on the earlier row object outliving
  // the relayout.
  omsk = static_cast<TcxCustomGridRowViewInfo*>(Rows()->Items(0));
  EXPECT_FALSE(omsk->HasFooter(0)) << "collapsed";
  EXPECT_EQ(RowHeight(0), collapsed);

  view_->OptionsView()->SetGroupFooters(gfAlwaysVisible);
  Pump();
  omsk = static_cast<TcxCustomGridRowViewInfo*>(Rows()->Items(0));
  EXPECT_TRUE(omsk->HasFooter(0));
  EXPECT_GT(RowHeight(0), collapsed) << "the footer stands under the collapsed group row";
  // Without a separator, the footer accounts for the whole difference between the row and its
  // content.
  EXPECT_EQ(omsk->GetBottomPartHeight(), RowHeight(0) - omsk->GetContentHeight());

  // Expanded, the footer moves to the group's last data row.
  Records()->Records(0)->SetExpanded(true);
  Pump();
  omsk = static_cast<TcxCustomGridRowViewInfo*>(Rows()->Items(0));
  auto* zotov = static_cast<TcxCustomGridRowViewInfo*>(Rows()->Items(1));
  EXPECT_FALSE(omsk->HasFooter(0));
  EXPECT_EQ(RowHeight(0), collapsed);
  // Zotov is Omsk's sole person and therefore carries the footer once the group is open.
  EXPECT_TRUE(zotov->HasFooter(1)) << "with always-visible footers the data row's level counts one down";
}

TEST_F(CxGridRowsAreaLayoutTest, TheNewItemRowsCellsSpanTheGroupIndentThatDataRowsLeaveOut) {
  ShowPlainRows(40, 120, 80, 300, 300);
  Column(u"CITY")->SetGroupIndex(0);
  view_->OptionsView()->SetNewItemRow(true);
  view_->OptionsView()->SetNewItemRowSeparatorWidth(5);
  Records()->Expand(true);
  Pump();
  TcxGridNewItemRowViewInfo* newRow = Rows()->NewItemRow();
  ASSERT_NE(newRow, nullptr);
  // The new-item row is not among Items(): index 0 is the Omsk group row and index 1 its first
  // person.
  auto* zotov = static_cast<TcxGridDataRowViewInfo*>(Rows()->Items(1));
  ASSERT_EQ(zotov->Level(), 1);
  const int indent = Layout()->LevelIndent();
  // ID is the first visible column: its header cell starts at the rows' left, with the group indent.
  EXPECT_EQ(newRow->Cells(0)->Bounds.left, Rows()->Bounds.left);
  EXPECT_EQ(zotov->Cells(0)->Bounds.left, Rows()->Bounds.left + indent);
  // The right edges agree although the left ones do not, so the new-item cell is wider by the
  // indent and the columns after it line up.
  EXPECT_EQ(newRow->Cells(0)->Bounds.right, zotov->Cells(0)->Bounds.right);
  EXPECT_EQ(newRow->Cells(1)->Bounds.left, zotov->Cells(1)->Bounds.left);

  EXPECT_EQ(newRow->Bounds.bottom - newRow->Bounds.top, Rows()->DataRowHeight() + 5);
  EXPECT_EQ(Rows()->ContentBounds.top, newRow->Bounds.bottom) << "the rows start under the new-item row";
  const RECT band = newRow->GetNewItemRowSeparatorBounds();
  EXPECT_EQ(band.bottom, newRow->Bounds.bottom);
  EXPECT_EQ(band.bottom - band.top, 5);
  // With a data row height of 20 and the separator of 5, the row is 25 high, the band covers its
  // last 5 pixels and the cells end 19 pixels down.
  EXPECT_EQ(newRow->GetCellsAreaBounds().bottom, band.top - 1)
      << "the cells end above their bottom grid line";
}
