// The rules of dragging headers with the mouse on the laid-out view: the grouping order follows
// where a header is dropped in the group-by box, a header dragged off the header is hidden only
// when hiding is allowed, and sizing keeps what it should.
#include <functional>
#include <vector>

#include "cx/grid/cxGridTableHeaderDrag.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/Forms.h"

using CxGridHeaderMovingRulesTest = CxGridHeaderMouseTest;

// Starts by grouping CITY, so the box already holds one cell when the steps below run. The steps
// build on each other: the second needs the two cells that the first leaves in the box.
TEST_F(CxGridHeaderMovingRulesTest, TheGroupingOrderFollowsWhereTheHeaderIsDroppedInTheBox) {
  const RECT box = GroupByBoxBounds();
  const RECT city = HeaderBounds(u"CITY");
  DragAndDrop(POINT{city.left + 10, MiddleY(city)}, POINT{box.left + 40, MiddleY(box)});
  ASSERT_EQ(Column(u"CITY")->GroupIndex(), 0);
  // Looks the cell up anew on each call, because every drop lays the box out again and bounds kept
  // from before would point at the old places.
  auto boxCell = [&](int AIndex) { return ViewInfo()->GroupByBoxViewInfo()->Items(AIndex)->Bounds; };
  struct Step {
    const char* what;
    std::function<void()> drag;
    // The group indexes expected once the step's drop is done.
    int surname, city;
  };
  for (const Step& s :
       {Step{"SURNAME before the first grouping cell",
             [&] {
               const RECT surname = HeaderBounds(u"SURNAME");
               // Three pixels inside the left edge of cell 0, which is CITY, counts as before it:
               // SURNAME gets 0 and CITY moves to 1.
               DragAndDrop(POINT{surname.left + 10, MiddleY(surname)}, POINT{boxCell(0).left + 3, MiddleY(boxCell(0))});
             },
             0, 1},
        Step{"SURNAME's cell after CITY's",
             [&] {
               // By now cell 0 is SURNAME and cell 1 is CITY, so a drop 30 pixels past the right
               // edge of cell 1 puts SURNAME last and the indexes swap to 1 and 0.
               const RECT last = boxCell(1);
               DragAndDrop(POINT{boxCell(0).left + 10, MiddleY(boxCell(0))}, POINT{last.right + 30, MiddleY(last)});
             },
             1, 0}}) {
    s.drag();
    EXPECT_EQ(Column(u"SURNAME")->GroupIndex(), s.surname) << s.what;
    EXPECT_EQ(Column(u"CITY")->GroupIndex(), s.city) << s.what;
    // Lime is the colour of the drop arrows, so a single such pixel would mean an arrow outlived
    // its drag.
    EXPECT_EQ(LimePixels(), 0) << s.what;
  }
  EXPECT_TRUE(KeepCheckedScreen());
}

TEST_F(CxGridHeaderMovingRulesTest, AHeaderDraggedOffTheHeaderIsHiddenOnlyWhenHidingIsAllowed) {
  struct Case {
    const char* what;
    bool hiding;
    bool onlyVisible;
    // The cursor expected while the header is held over the drop point, before the release.
    TCursor cursor;
    bool hidden;
  };
  for (const Case& c : {Case{"hiding off", false, false, crGridNoDrop, false},
                        Case{"hiding on", true, false, crGridRemove, true},
                        Case{"the only visible column", true, true, crGridNoDrop, false}}) {
    view_->BeginUpdate();
    view_->OptionsCustomize()->SetColumnHiding(c.hiding);
    for (const char16_t* field : {u"ID", u"CITY"}) Column(field)->SetVisible(!c.onlyVisible);
    // The "hiding on" case leaves SURNAME hidden, so it is shown again here; its header has to
    // exist before its bounds are read below.
    Column(u"SURNAME")->SetVisible(true);
    view_->EndUpdate();
    Pump();
    const RECT surname = HeaderBounds(u"SURNAME");
    const RECT client = ViewInfo()->GetClientBounds();
    // Near the bottom of the client area, away from both the header and the group-by box.
    const POINT off{client.left + 50, client.bottom - 10};
    DragTo(POINT{surname.left + 10, MiddleY(surname)}, off);
    // State and cursor are read with the button still down, since DragTo does not release it.
    EXPECT_EQ(view_->Site()->DragAndDropState(), dndDragging) << c.what;
    EXPECT_EQ(Screen->Cursor(), c.cursor) << c.what;
    Up(view_->Site(), off.x, off.y);
    Pump();
    EXPECT_EQ(Column(u"SURNAME")->Visible(), !c.hidden) << c.what;
    EXPECT_EQ(LimePixels(), 0) << c.what;
  }
}

TEST_F(CxGridHeaderMovingRulesTest, ASizingDragEndingWhereItBeganChangesNothing) {
  int sized = 0;
  view_->OnColumnSizeChanged = [&](TcxGridTableView*, TcxGridColumn*) { ++sized; };
  const RECT surname = HeaderBounds(u"SURNAME");
  const int width = Column(u"SURNAME")->Width();
  const std::vector<TColor> before = SitePixels(view_);
  // The press is one pixel inside the right edge, where a drag sizes instead of moving. The
  // pointer travels 31 pixels out, in offsets of 7, 15, 23 and 31.
  DragTo(POINT{surname.right - 1, MiddleY(surname)}, POINT{surname.right + 30, MiddleY(surname)});
  // MoveInSteps and not a second DragTo, which would press the button again. The release then
  // falls on the press point, a net change of zero.
  MoveInSteps(POINT{surname.right + 30, MiddleY(surname)}, POINT{surname.right - 1, MiddleY(surname)});
  Up(view_->Site(), surname.right - 1, MiddleY(surname));
  Pump();
  EXPECT_EQ(Column(u"SURNAME")->Width(), width);
  EXPECT_EQ(SitePixels(view_), before) << "no line is left and nothing moved";
  EXPECT_EQ(sized, 0);
  EXPECT_EQ(view_->Controller()->SizingColumn(), nullptr);
}

// Under automatic widths the column being sized and those left of it keep their widths while the
// drag runs and after it; the columns right of it share what is left.
TEST_F(CxGridHeaderMovingRulesTest, UnderAutoWidthASizingDragMovesOnlyTheColumnsRightOfTheSizedOne) {
  std::vector<TcxGridColumn*> sized;
  view_->OnColumnSizeChanged = [&](TcxGridTableView* Sender, TcxGridColumn* AColumn) {
    EXPECT_EQ(Sender, view_);
    sized.push_back(AColumn);
  };
  view_->OptionsView()->SetColumnAutoWidth(true);
  Pump();
  // Measured only after automatic widths are on and laid out, as they replace the widths set by
  // the fixture.
  const RECT id = HeaderBounds(u"ID");
  const RECT surname = HeaderBounds(u"SURNAME");
  const RECT city = HeaderBounds(u"CITY");
  const POINT edge{surname.right - 1, MiddleY(surname)};
  DragTo(edge, POINT{edge.x + 20, edge.y});
  EXPECT_EQ(view_->Controller()->SizingColumn(), Column(u"SURNAME")) << "named while the drag runs";
  Up(view_->Site(), edge.x + 20, edge.y);
  Pump();
  EXPECT_EQ(view_->Controller()->SizingColumn(), nullptr) << "forgotten after the drop";
  EXPECT_EQ(HeaderBounds(u"ID").left, id.left);
  EXPECT_EQ(HeaderBounds(u"ID").right, id.right) << "the column left of the sized one keeps its width";
  // SURNAME's right edge follows the mouse by 20 pixels; CITY gives up those 20 on its left while
  // its right edge stays.
  EXPECT_EQ(HeaderBounds(u"SURNAME").right, surname.right + 20);
  EXPECT_EQ(HeaderBounds(u"CITY").right, city.right) << "the columns still fill the width";
  // One event for the whole drag, naming the sized column; CITY, narrowed as a result, raises
  // none.
  EXPECT_EQ(sized, std::vector<TcxGridColumn*>{Column(u"SURNAME")});
  EXPECT_TRUE(KeepCheckedScreen());
}

// Grouping reorders the rows; the focused person's row is scrolled back into sight.
TEST_F(CxGridHeaderMovingRulesTest, GroupingByDraggingKeepsTheFocusedRowInSight) {
  // Keeps the width but lowers the height to 130, so that fewer rows fit than there are records.
  grid_->SetBounds(0, 0, 360, 130);
  Pump();
  people_->Last();
  // Comes after the move to the last record, scrolling the top back so that the focused row falls
  // below the visible ones.
  view_->Controller()->SetTopRecordIndex(0);
  Pump();
  const int focused = view_->Controller()->FocusedRecordIndex();
  // With the top at 0 the rows in sight are 0 to count - 1, so an index of count or more is out of
  // sight.
  ASSERT_GE(focused, ViewInfo()->VisibleRecordCount()) << "the fixture starts with the focused row out of sight";
  const RECT city = HeaderBounds(u"CITY");
  const RECT box = GroupByBoxBounds();
  DragAndDrop(POINT{city.left + 10, MiddleY(city)}, POINT{box.left + 40, MiddleY(box)});
  ASSERT_EQ(Column(u"CITY")->GroupIndex(), 0);
  // Both indexes are read again, because grouping renumbers the rows and the earlier value no
  // longer applies.
  const int top = view_->Controller()->TopRecordIndex();
  const int row = view_->Controller()->FocusedRecordIndex();
  EXPECT_GE(row, top);
  // The end is exclusive: with a top of 2 and 3 visible rows, for example, rows 2 to 4 pass and
  // row 5 fails.
  EXPECT_LT(row, top + ViewInfo()->VisibleRecordCount());
}
