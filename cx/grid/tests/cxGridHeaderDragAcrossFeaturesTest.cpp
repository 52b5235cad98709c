// Header drags combined with the view's other features: grouping by a header dropped into the
// group-by box while filtered or sorted (in each order), and moving and sizing while grouped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"
#include "platform/win/Focus.h"

namespace {

class CxGridHeaderDragAcrossFeaturesTest : public CxGridHeaderMouseTest {
 protected:
  // Surnames of the data rows in shown order, and the number of group rows between them.
  std::vector<std::string> DataSurnames() {
    std::vector<std::string> names;
    for (const std::string& row : ShownRows())
      if (row.empty() || row.front() != '[') names.push_back(row);
    return names;
  }
  int GroupRowCount() {
    int count = 0;
    for (const std::string& row : ShownRows()) count += !row.empty() && row.front() == '[';
    return count;
  }
  void FilterCity(const char16_t* ACity, TcxFilterOperatorKind AKind = foEqual) {
    TcxDataFilterCriteria* filter = view_->DataController()->Filter();
    filter->BeginUpdate();
    filter->Clear();
    filter->Root()->AddItem(Column(u"CITY"), AKind, Variant(String(ACity)), ACity);
    filter->SetActive(true);
    filter->EndUpdate();
    Pump();
  }
  POINT HeaderMiddle(const char16_t* AField) {
    const RECT r = HeaderBounds(AField);
    return POINT{(r.left + r.right) / 2, MiddleY(r)};
  }
  POINT GroupByBoxMiddle() {
    const RECT r = GroupByBoxBounds();
    return POINT{(r.left + r.right) / 2, MiddleY(r)};
  }
  // A point of the site below every row, clear of the header's and the group-by box's zones.
  POINT EmptySpace() { return POINT{view_->Site()->ClientWidth() / 2, view_->Site()->ClientHeight() - 6}; }
};

TEST_F(CxGridHeaderDragAcrossFeaturesTest, GroupingByDropWhileFilteredKeepsTheFilterAndHidesTheColumn) {
  int posChanges = 0;
  view_->OnColumnPosChanged = [&](TcxGridTableView*, TcxGridColumn* AColumn) {
    ++posChanges;
    EXPECT_EQ(AColumn, Column(u"SURNAME"));
  };
  FilterCity(u"Oslo");
  ASSERT_EQ(DataSurnames(), (std::vector<std::string>{"Orlova", "Abramov", "Kim"}));

  DragAndDrop(HeaderMiddle(u"SURNAME"), GroupByBoxMiddle());

  EXPECT_EQ(Column(u"SURNAME")->GroupIndex(), 0);
  EXPECT_FALSE(Column(u"SURNAME")->Visible());
  EXPECT_TRUE(view_->DataController()->Filter()->Active());
  EXPECT_EQ(DataSurnames(), (std::vector<std::string>{"Abramov", "Kim", "Orlova"}));
  EXPECT_EQ(GroupRowCount(), 3);
  EXPECT_EQ(posChanges, 1);
  EXPECT_EQ(LimePixels(), 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CxGridHeaderDragAcrossFeaturesTest, FilterAppliedAfterGroupingByDropLeavesOnlyMatchingGroups) {
  DragAndDrop(HeaderMiddle(u"CITY"), GroupByBoxMiddle());
  ASSERT_EQ(Column(u"CITY")->GroupIndex(), 0);
  ASSERT_EQ(GroupRowCount(), 3);

  FilterCity(u"Tver", foNotEqual);

  EXPECT_EQ(GroupRowCount(), 2);
  EXPECT_EQ(DataSurnames(), (std::vector<std::string>{"Zotov", "Orlova", "Abramov", "Kim"}));
  // Ungrouping by dragging the grouping cell off the box shows the column again under the filter.
  const RECT cell = ViewInfo()->GroupByBoxViewInfo()->Items(0)->Bounds;
  DragAndDrop(POINT{(cell.left + cell.right) / 2, MiddleY(cell)}, EmptySpace());
  EXPECT_EQ(Column(u"CITY")->GroupIndex(), -1);
  EXPECT_TRUE(Column(u"CITY")->Visible());
  EXPECT_EQ(DataSurnames(), (std::vector<std::string>{"Orlova", "Abramov", "Zotov", "Kim"}));
}

TEST_F(CxGridHeaderDragAcrossFeaturesTest, SortByHeaderClickSurvivesGroupingAndUngroupingByDrag) {
  Click(view_->Site(), HeaderMiddle(u"SURNAME").x, HeaderMiddle(u"SURNAME").y);
  ASSERT_EQ(Column(u"SURNAME")->SortOrder(), soAscending);

  DragAndDrop(HeaderMiddle(u"CITY"), GroupByBoxMiddle());
  ASSERT_EQ(Column(u"CITY")->GroupIndex(), 0);
  EXPECT_EQ(Column(u"SURNAME")->SortOrder(), soAscending);
  // Omsk, Oslo, Tver; the Oslo people by surname.
  EXPECT_EQ(DataSurnames(), (std::vector<std::string>{"Zotov", "Abramov", "Kim", "Orlova", "Belov"}));

  // A click on the grouping cell toggles the group order and leaves the surname sorting alone.
  const RECT cell = ViewInfo()->GroupByBoxViewInfo()->Items(0)->Bounds;
  Click(view_->Site(), (cell.left + cell.right) / 2, MiddleY(cell));
  EXPECT_EQ(Column(u"CITY")->SortOrder(), soDescending);
  EXPECT_EQ(Column(u"SURNAME")->SortOrder(), soAscending);
  EXPECT_EQ(DataSurnames(), (std::vector<std::string>{"Belov", "Abramov", "Kim", "Orlova", "Zotov"}));

  const RECT again = ViewInfo()->GroupByBoxViewInfo()->Items(0)->Bounds;
  DragAndDrop(POINT{(again.left + again.right) / 2, MiddleY(again)}, EmptySpace());
  EXPECT_EQ(Column(u"CITY")->GroupIndex(), -1);
  EXPECT_EQ(DataSurnames(), (std::vector<std::string>{"Abramov", "Belov", "Kim", "Orlova", "Zotov"}));
}

TEST_F(CxGridHeaderDragAcrossFeaturesTest, MovingAndSizingWhileGroupedKeepTheGroupingAndTheIndent) {
  DragAndDrop(HeaderMiddle(u"CITY"), GroupByBoxMiddle());
  ASSERT_EQ(Column(u"CITY")->GroupIndex(), 0);
  ASSERT_FALSE(Column(u"CITY")->Visible());
  int sizeChanges = 0;
  view_->OnColumnSizeChanged = [&](TcxGridTableView*, TcxGridColumn* AColumn) {
    ++sizeChanges;
    EXPECT_EQ(AColumn, Column(u"SURNAME"));
  };

  // SURNAME before ID: the first header carries the group indent.
  const RECT id = HeaderBounds(u"ID");
  DragAndDrop(HeaderMiddle(u"SURNAME"), POINT{id.left + 3, MiddleY(id)});
  EXPECT_EQ(Column(u"SURNAME")->VisibleIndex(), 0);
  EXPECT_EQ(Column(u"CITY")->GroupIndex(), 0);
  EXPECT_EQ(GroupRowCount(), 3);

  const int indent = HeaderCell(u"SURNAME")->Container()->GroupIndent(Column(u"SURNAME"));
  EXPECT_GT(indent, 0);
  const RECT surname = HeaderBounds(u"SURNAME");
  const POINT edge{surname.right - 2, MiddleY(surname)};
  DragAndDrop(edge, POINT{edge.x + 30, edge.y});
  EXPECT_EQ(Column(u"SURNAME")->Width(), 130);
  const RECT sized = HeaderBounds(u"SURNAME");
  EXPECT_EQ(sized.right - sized.left, indent + 130);
  EXPECT_EQ(sizeChanges, 1);
  EXPECT_EQ(Column(u"CITY")->GroupIndex(), 0);
}

// The header scrolled sideways: the drop place, the sizing edge and the grouping all follow the
// shown positions.
TEST_F(CxGridHeaderDragAcrossFeaturesTest, DragsOnAScrolledHeaderFollowTheShownPositions) {
  Column(u"ID")->SetWidth(120);
  Column(u"SURNAME")->SetWidth(120);
  Column(u"CITY")->SetWidth(120);
  grid_->SetWidth(200);
  Pump();
  auto* controller = static_cast<TcxGridTableController*>(view_->Controller());
  controller->SetLeftPos(100);
  Pump();
  ASSERT_EQ(controller->LeftPos(), 100);
  const RECT surname = HeaderBounds(u"SURNAME");
  ASSERT_EQ(surname.left, HeaderBounds(u"ID").right);
  ASSERT_LT(surname.left, 40);

  // CITY dropped just left of SURNAME's shown left edge goes between ID and SURNAME.
  const RECT city = HeaderBounds(u"CITY");
  DragAndDrop(POINT{city.left + 20, MiddleY(city)}, POINT{surname.left + 3, MiddleY(surname)});
  EXPECT_EQ(Column(u"CITY")->VisibleIndex(), 1);
  EXPECT_EQ(Column(u"SURNAME")->VisibleIndex(), 2);

  // The edge of the shown CITY header sizes CITY by the drag.
  const RECT shownCity = HeaderBounds(u"CITY");
  ASSERT_GT(shownCity.right, 0);
  ASSERT_LT(shownCity.right, view_->Site()->ClientWidth());
  DragAndDrop(POINT{shownCity.right - 1, MiddleY(shownCity)}, POINT{shownCity.right - 31, MiddleY(shownCity)});
  EXPECT_EQ(Column(u"CITY")->Width(), 90);
  EXPECT_EQ(Column(u"ID")->Width(), 120);
  EXPECT_EQ(Column(u"SURNAME")->Width(), 120);

  // A scrolled header dropped into the box groups by its column.
  const RECT shownSurname = HeaderBounds(u"SURNAME");
  const int x = std::max(shownSurname.left, 0) + 10;
  DragAndDrop(POINT{x, MiddleY(shownSurname)}, GroupByBoxMiddle());
  EXPECT_EQ(Column(u"SURNAME")->GroupIndex(), 0);
  EXPECT_FALSE(Column(u"SURNAME")->Visible());
  // The narrower header is scrolled no further than its right end.
  EXPECT_GE(HeaderBounds(u"CITY").right, ViewInfo()->GetClientBounds().right);
  EXPECT_GE(controller->LeftPos(), 0);
}

// Under automatic widths a width dragged past what fits stops where the columns on the right keep
// their minimum widths, and the last column's edge gives its change to the columns on its left.
TEST_F(CxGridHeaderDragAcrossFeaturesTest, AutoWidthSizingStopsAtTheRoomLeftAndTheLastColumnSharesWithTheLeft) {
  view_->OptionsView()->SetColumnAutoWidth(true);
  Pump();
  const RECT client = ViewInfo()->GetClientBounds();
  auto total = [&] { return HeaderBounds(u"CITY").right - HeaderBounds(u"ID").left; };
  ASSERT_EQ(total(), client.right - client.left);

  // SURNAME dragged far right: ID keeps its width, CITY shrinks to its minimum width.
  const RECT id = HeaderBounds(u"ID");
  const RECT surname = HeaderBounds(u"SURNAME");
  DragAndDrop(POINT{surname.right - 1, MiddleY(surname)}, POINT{client.right + 200, MiddleY(surname)});
  const RECT city = HeaderBounds(u"CITY");
  EXPECT_EQ(HeaderBounds(u"ID").right, id.right);
  EXPECT_EQ(city.right - city.left, Column(u"CITY")->MinWidth());
  EXPECT_EQ(total(), client.right - client.left);

  // The last column's edge dragged 30 pixels left: it is 30 narrower and the others fill the room.
  const RECT last = HeaderBounds(u"CITY");
  DragAndDrop(POINT{last.right - 1, MiddleY(last)}, POINT{last.right - 1 - 30, MiddleY(last)});
  const RECT lastAfter = HeaderBounds(u"CITY");
  EXPECT_EQ(lastAfter.right - lastAfter.left, Column(u"CITY")->MinWidth()) << "never below its minimum";
  EXPECT_EQ(total(), client.right - client.left);

  // Widened instead, by 30: the columns on its left give the room.
  const RECT again = HeaderBounds(u"CITY");
  const int idWidth = HeaderBounds(u"ID").right - HeaderBounds(u"ID").left;
  const int surnameWidth = HeaderBounds(u"SURNAME").right - HeaderBounds(u"SURNAME").left;
  DragAndDrop(POINT{again.right - 1, MiddleY(again)}, POINT{again.right + 29, MiddleY(again)});
  const RECT widened = HeaderBounds(u"CITY");
  EXPECT_EQ(total(), client.right - client.left);
  EXPECT_EQ(widened.right - widened.left, (again.right - again.left) + 30);
  const int idNow = HeaderBounds(u"ID").right - HeaderBounds(u"ID").left;
  const int surnameNow = HeaderBounds(u"SURNAME").right - HeaderBounds(u"SURNAME").left;
  EXPECT_EQ(idNow + surnameNow, idWidth + surnameWidth - 30);
}

// Held near the left edge the header scrolls back; Esc in the middle of that stops the scrolling
// with the drag.
TEST_F(CxGridHeaderDragAcrossFeaturesTest, AHeaderHeldNearTheLeftEdgeScrollsBackUntilEsc) {
  Column(u"ID")->SetWidth(120);
  Column(u"SURNAME")->SetWidth(120);
  Column(u"CITY")->SetWidth(120);
  grid_->SetWidth(200);
  Pump();
  auto* controller = static_cast<TcxGridTableController*>(view_->Controller());
  controller->SetLeftPos(150);
  Pump();
  ASSERT_EQ(controller->LeftPos(), 150);
  const RECT client = ViewInfo()->GetClientBounds();
  const RECT city = HeaderBounds(u"CITY");
  DragTo(POINT{std::max<int>(city.left, client.left) + 30, MiddleY(city)}, POINT{client.left + 5, MiddleY(city)});
  Advance(110, 5);
  EXPECT_EQ(controller->LeftPos(), 120) << "three ticks of ten pixels";
  Key(VK_ESCAPE);
  Advance(200, 5);
  EXPECT_EQ(controller->LeftPos(), 120);
  EXPECT_EQ(LimePixels(), 0);
  EXPECT_EQ(Column(u"CITY")->VisibleIndex(), 2);
  Up(view_->Site(), client.left + 5, MiddleY(city));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Column(u"CITY")->VisibleIndex(), 2);
}

}  // namespace
