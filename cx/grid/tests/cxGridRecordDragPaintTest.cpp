// Records of a laid-out people view over SQLite as a drag target: the record under a dragged object
// paints as selected until the drag ends; checked on the screen's pixels.
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableRows.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ExtCtrls.h"

// Drags a panel over the grid's rows with simulated mouse input and compares the controller's
// highlighted record with the colour on the screen. The fixture lays out the view and supplies the
// helpers that turn a row and field into a point to move to or a pixel to read. Each drag runs in
// the same order: a press on the panel, a move within it to start the drag, moves over the view's
// site, and a release that ends it.
class CxGridRecordDragPaintTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    form_->SetBounds(100, 100, 560, 300);
    view_->OptionsView()->SetScrollBars(ssNone);
    view_->OptionsView()->SetGroupByBox(false);
    // With scrolling on, holding the object at an edge row could move other records under it, and
    // row numbers would no longer name the same records.
    view_->OptionsBehavior()->SetDragScrolling(false);
    Column(u"NOSUCH")->SetVisible(false);
    for (const char16_t* field : {u"ID", u"SURNAME", u"CITY"}) Column(field)->SetWidth(100);
    panel_ = Add<TPanel>(form_, 420, 10, 80, 80);
    // Panel and site accept whatever is dragged, so a refusal cannot be the reason for a missing
    // highlight.
    panel_->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& Accept) { Accept = true; };
    view_->Site()->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& Accept) { Accept = true; };
    ShowLaidOut(400, 240);
  }

  TcxGridTableController* Controller() { return view_->Controller(); }
  // AIndex counts the laid-out rows, not the records of the data set.
  TcxCustomGridRecordViewInfo* Row(int AIndex) {
    return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->RowsViewInfo()->Items(AIndex);
  }
  // In the site's coordinates, ready for MoveTo: a cell from 100 to 200 across gives x = 150.
  POINT CellCentre(int ARow, const char16_t* AField) {
    const RECT r = Row(ARow)->GetBoundsForItem(Column(AField));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // A point of the city cell's background, right of its text.
  TColor CityBackground(int ARow) {
    // Six pixels in from the right edge, at mid-height; a city name long enough to reach that far
    // would spoil the colour read.
    const RECT r = Row(ARow)->GetBoundsForItem(Column(u"CITY"));
    return ScreenPixel(view_->Site(), r.right - 6, (r.top + r.bottom) / 2);
  }

  TPanel* panel_ = nullptr;
};

TEST_F(CxGridRecordDragPaintTest, TheRecordUnderADraggedObjectPaintsSelectedUntilTheDragEnds) {
  panel_->SetDragMode(dmAutomatic);
  // Focus stays on row 0, away from rows 1 to 3, whose colours are sampled, so a highlight there
  // can only come from the drag.
  Controller()->FocusRecord(0);
  Pump();
  ASSERT_EQ(CityBackground(3), ColorToRGB(clWindow));
  Down(panel_, 10, 10);
  MoveTo(panel_, 20, 20);
  const POINT over = CellCentre(3, u"SURNAME");
  MoveTo(view_->Site(), over.x, over.y);
  ASSERT_NE(Controller()->DragHighlightedRecord(), nullptr);
  EXPECT_EQ(CityBackground(3), ColorToRGB(clHighlight)) << "highlighted in the active selection colour";
  // The neighbouring row shows that one record is painted, not a range.
  EXPECT_EQ(CityBackground(2), ColorToRGB(clWindow));
  EXPECT_TRUE(KeepCheckedScreen("over row 3"));

  const POINT next = CellCentre(1, u"SURNAME");
  MoveTo(view_->Site(), next.x, next.y);
  EXPECT_EQ(CityBackground(1), ColorToRGB(clHighlight)) << "the highlight follows the object";
  EXPECT_EQ(CityBackground(3), ColorToRGB(clWindow)) << "and leaves the record it was over";

  Up(view_->Site(), next.x, next.y);
  EXPECT_EQ(Controller()->DragHighlightedRecord(), nullptr);
  EXPECT_EQ(CityBackground(1), ColorToRGB(clWindow)) << "the drop leaves no highlight";
  EXPECT_EQ(Controller()->FocusedRecordIndex(), 0) << "highlighting alone focuses nothing";

  // The same drag to row 3 that gave a highlight above, now with the option off.
  view_->OptionsBehavior()->SetDragHighlighting(false);
  Down(panel_, 10, 10);
  MoveTo(panel_, 20, 20);
  MoveTo(view_->Site(), over.x, over.y);
  EXPECT_EQ(CityBackground(3), ColorToRGB(clWindow)) << "without DragHighlighting";
  Up(view_->Site(), over.x, over.y);
}

// Data that changes under a drag may put another record in the highlighted one's row: the highlight
// goes until the object moves again.
TEST_F(CxGridRecordDragPaintTest, AChangeOfTheDataTakesTheHighlightAway) {
  panel_->SetDragMode(dmAutomatic);
  Down(panel_, 10, 10);
  MoveTo(panel_, 20, 20);
  const POINT over = CellCentre(3, u"SURNAME");
  MoveTo(view_->Site(), over.x, over.y);
  ASSERT_NE(Controller()->DragHighlightedRecord(), nullptr);
  // The mouse does not move between the two checks, so the refresh alone must clear the highlight.
  people_->Refresh();
  Pump();
  EXPECT_EQ(Controller()->DragHighlightedRecord(), nullptr);
  EXPECT_EQ(CityBackground(3), ColorToRGB(clWindow));
  // Ends the drag, which is still running although its highlight has gone.
  Up(view_->Site(), over.x, over.y);
}
