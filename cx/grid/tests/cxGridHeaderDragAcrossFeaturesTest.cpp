// Header drags combined with the view's other features: grouping by a header dropped into the
// group-by box while filtered or sorted (in each order), moving and sizing while grouped, and drags
// cut short by Esc, a lost capture or the view freed from the drag's own event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST_F(CxGridHeaderDragAcrossFeaturesTest, HeaderDragCutShortChangesNothingAndLeavesNoArrows) {
  int posChanges = 0, sizeChanges = 0;
  view_->OnColumnPosChanged = [&](TcxGridTableView*, TcxGridColumn*) { ++posChanges; };
  view_->OnColumnSizeChanged = [&](TcxGridTableView*, TcxGridColumn*) { ++sizeChanges; };
  const std::vector<TColor> before = SitePixels(view_);
  const int width = view_->Site()->ClientWidth();

  struct Cut {
    const char* name;
    bool sizing;
    bool byEsc;
  };
  for (const Cut cut : {Cut{"moving, Esc", false, true}, Cut{"moving, capture lost", false, false},
                        Cut{"sizing, Esc", true, true}, Cut{"sizing, capture lost", true, false}}) {
    SCOPED_TRACE(cut.name);
    const RECT surname = HeaderBounds(u"SURNAME");
    if (cut.sizing) {
      const POINT edge{surname.right - 2, MiddleY(surname)};
      DragTo(edge, POINT{edge.x + 40, edge.y + 40});
    } else {
      DragTo(HeaderMiddle(u"SURNAME"), GroupByBoxMiddle());
      EXPECT_GT(LimePixels(), 0);
    }
    if (cut.byEsc)
      Key(VK_ESCAPE);
    else
      ReleaseCapture();
    Pump();
    const POINT end = GroupByBoxMiddle();
    MoveTo(view_->Site(), end.x + 5, end.y);
    Up(view_->Site(), end.x + 5, end.y);
    Pump();

    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Column(u"SURNAME")->GroupIndex(), -1);
    EXPECT_TRUE(Column(u"SURNAME")->Visible());
    EXPECT_EQ(Column(u"SURNAME")->Width(), 100);
    EXPECT_EQ(posChanges, 0);
    EXPECT_EQ(sizeChanges, 0);
    view_->Site()->Invalidate();
    view_->Site()->Update();
    EXPECT_EQ(PixelDifference(before, SitePixels(view_), width), "none");
  }
}

TEST_F(CxGridHeaderDragAcrossFeaturesTest, ViewFreedFromItsOwnMovingEventLeavesNoCapture) {
  view_->OnColumnPosChanged = [this](TcxGridTableView*, TcxGridColumn*) {
    // Nothing of the handler (its captures included) is touched after the delete.
    TcxGridDBTableView* view = view_;
    view_ = nullptr;
    delete view;
  };
  TWinControl* site = view_->Site();
  const POINT to = GroupByBoxMiddle();
  DragTo(HeaderMiddle(u"SURNAME"), to);
  Up(site, to.x, to.y);
  Pump();
  EXPECT_EQ(view_, nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  // The grid goes on taking input.
  Click(grid_, 10, 10);
  Key(VK_DOWN);
}

TEST_F(CxGridHeaderDragAcrossFeaturesTest, ViewFreedFromItsOwnSizingEventLeavesNoCapture) {
  view_->OnColumnSizeChanged = [this](TcxGridTableView*, TcxGridColumn*) {
    // Nothing of the handler (its captures included) is touched after the delete.
    TcxGridDBTableView* view = view_;
    view_ = nullptr;
    delete view;
  };
  TWinControl* site = view_->Site();
  const RECT surname = HeaderBounds(u"SURNAME");
  const POINT edge{surname.right - 2, MiddleY(surname)};
  DragTo(edge, POINT{edge.x + 20, edge.y});
  Up(site, edge.x + 20, edge.y);
  Pump();
  EXPECT_EQ(view_, nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  Click(grid_, 10, 10);
  Key(VK_DOWN);
}

}  // namespace
