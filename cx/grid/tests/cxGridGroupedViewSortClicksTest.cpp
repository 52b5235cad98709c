// Header clicks that sort a grouped view, with and without a filter set before or after them: a
// grouping cell in the group-by box toggles its group order and keeps the other sorting; a plain
// click on a header sorts by it alone but leaves the grouping columns' orders as they were.
#include <gtest/gtest.h>

#include "cx/grid/tests/cxGridShownTable.h"

namespace {

// Clicks header positions in a shown table and reads back the sort orders and the rows as one line
// of text. SetUp groups five people by city and sorts them by surname, both ascending, and the
// tests go on from there. Only Oslo has more than one person, so the order inside its brackets
// shows the surname sorting, while the order of the cities shows the group sorting.
class CxGridGroupedViewSortClicksTest : public CxShownTableTest {
 protected:
  void SetUp() override {
    CxShownTableTest::SetUp();
    ShowTable(2, {{u"Oslo", u"Orlova"}, {u"Tver", u"Belov"}, {u"Oslo", u"Abramov"}, {u"Omsk", u"Zotov"},
                  {u"Oslo", u"Kim"}}, 500, 320);
    city_ = view_->Columns(0);
    surname_ = view_->Columns(1);
    city_->SetGroupIndex(0);
    surname_->SetSortOrder(soAscending);
    Pump();
  }

  // The groups with their records, every group expanded: "Omsk[Zotov] Oslo[Abramov,Kim]".
  std::string Shown() {
    TcxCustomDataController* data = view_->DataController();
    // Expanding a group adds rows below it, so going from the last row up keeps the indexes still
    // to be visited valid.
    for (int row = data->GetRowCount() - 1; row >= 0; --row)
      if (data->GetRowInfo(row).Level == 0) data->Groups()->ChangeExpanding(row, true, true);
    std::string text;
    for (int row = 0; row < data->GetRowCount(); ++row) {
      const TcxRowInfo info = data->GetRowInfo(row);
      String cell;
      data->GetDisplayText(info.RecordIndex, info.Level == 0 ? 0 : 1, cell);
      // A group row closes the bracket of the group before it and opens its own. The call to
      // back() needs text that is not empty, which holds as long as the first row is a group row.
      if (info.Level == 0)
        text += (text.empty() ? "" : "] ") + StringToUtf8(cell) + "[";
      else
        text += (text.back() == '[' ? "" : ",") + StringToUtf8(cell);
    }
    return text.empty() ? text : text + "]";
  }
  void ClickGroupingCell() {
    Pump();
    Click(view_->Site(), CellMiddle(ViewInfo()->GroupByBoxViewInfo()->Items(0)->Bounds).x,
          CellMiddle(ViewInfo()->GroupByBoxViewInfo()->Items(0)->Bounds).y);
  }
  void ClickSurnameHeader() {
    Pump();
    // The header cell is found by visible index, which can differ from the column's own index when
    // a column is hidden.
    const RECT r = Header(ViewInfo()->HeaderViewInfo()->VisibleIndexOf(surname_))->Bounds;
    Click(view_->Site(), CellMiddle(r).x, CellMiddle(r).y);
  }
  void FilterOutKim() {
    TcxDataFilterCriteria* filter = view_->DataController()->Filter();
    // The item and the activation are made inside one update. Nothing is cleared here, so a caller
    // removes an earlier filter first.
    filter->BeginUpdate();
    filter->Root()->AddItem(surname_, foNotEqual, Variant(String(u"Kim")), u"Kim");
    filter->SetActive(true);
    filter->EndUpdate();
    Pump();
  }
  static POINT CellMiddle(const RECT& R) { return {(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }

  TcxGridColumn* city_ = nullptr;
  TcxGridColumn* surname_ = nullptr;
};

TEST_F(CxGridGroupedViewSortClicksTest, GroupingCellTogglesTheGroupsAndKeepsTheRecordsOrder) {
  ASSERT_EQ(Shown(), "Omsk[Zotov] Oslo[Abramov,Kim,Orlova] Tver[Belov]");
  ClickGroupingCell();
  EXPECT_EQ(city_->SortOrder(), soDescending);
  EXPECT_EQ(surname_->SortOrder(), soAscending);
  EXPECT_EQ(Shown(), "Tver[Belov] Oslo[Abramov,Kim,Orlova] Omsk[Zotov]");

  ClickSurnameHeader();
  EXPECT_EQ(city_->SortOrder(), soDescending) << "a plain click keeps the grouping column's order";
  EXPECT_EQ(surname_->SortOrder(), soDescending);
  EXPECT_EQ(Shown(), "Tver[Belov] Oslo[Orlova,Kim,Abramov] Omsk[Zotov]");
}

TEST_F(CxGridGroupedViewSortClicksTest, FilterBeforeOrAfterTheClicksShowsTheSameRows) {
  const std::string expected = "Tver[Belov] Oslo[Orlova,Abramov] Omsk[Zotov]";
  FilterOutKim();
  ClickGroupingCell();
  ClickSurnameHeader();
  EXPECT_EQ(Shown(), expected) << "filter first";

  view_->DataController()->Filter()->Clear();
  // The clicks toggle, so both orders must be ascending again; from the descending state of the
  // first round they would not reach the expected text.
  city_->SetSortOrder(soAscending);
  surname_->SetSortOrder(soAscending);
  Pump();
  ClickGroupingCell();
  ClickSurnameHeader();
  FilterOutKim();
  EXPECT_EQ(Shown(), expected) << "filter last";
}

TEST_F(CxGridGroupedViewSortClicksTest, ShiftClickAddsAndCtrlClickLeavesTheGroupingAlone) {
  const RECT r = Header(ViewInfo()->HeaderViewInfo()->VisibleIndexOf(surname_))->Bounds;
  // Surname leaves the sorting first, so that the Shift click has a column to add.
  surname_->SetSortOrder(soNone);
  Pump();
  SimulateKeyDown(VK_SHIFT);
  Click(view_->Site(), CellMiddle(r).x, CellMiddle(r).y);
  SimulateKeyUp(VK_SHIFT);
  Pump();
  EXPECT_EQ(surname_->SortOrder(), soAscending);
  EXPECT_EQ(city_->SortOrder(), soAscending);
  EXPECT_EQ(Shown(), "Omsk[Zotov] Oslo[Abramov,Kim,Orlova] Tver[Belov]");

  SimulateKeyDown(VK_CONTROL);
  Click(view_->Site(), CellMiddle(r).x, CellMiddle(r).y);
  SimulateKeyUp(VK_CONTROL);
  Pump();
  EXPECT_EQ(surname_->SortOrder(), soNone);
  EXPECT_EQ(city_->GroupIndex(), 0) << "removing a column from the sorting keeps the grouping";
  // These 12 characters are the whole Omsk group; with surname unsorted, the order inside Oslo is
  // left unchecked.
  EXPECT_EQ(Shown().substr(0, 12), "Omsk[Zotov] ");
}

}  // namespace
