// A lookup grid on a form, worked by the mouse: a press on the rows dragged below them scrolls on
// the 50 ms timer until released or until the capture is lost; releasing over a row or outside the
// rows closes up with or without acceptance; header clicks sort with Ctrl and Shift; the popup
// heights snap to whole rows; Enter without a focused row closes up without acceptance.

#include <gtest/gtest.h>

#include <vector>

#include "cx/editors-ext/cxLookupDBGrid.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/data/DB.h"
#include "platform/data/MemoryDataSet.h"

namespace {

// Puts a lookup grid over thirty in-memory rows on a shown form and drives it with simulated mouse
// and key input. The point helpers turn the current layout into screen coordinates, and Pump lets
// pending messages reach the grid before a test looks at its state. OnCloseUp appends its accept
// flag to closeUps_, so that list tells both how many close-ups came and how each ended. The timer
// tests move the test clock with Advance, which makes the scroll ticks repeatable.
class LookupGridPressDragAndHeaders : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 400, 300);
    people_ = new TMemoryDataSet(form_);
    people_->AddFieldDef(u"ID", ftInteger);
    people_->AddFieldDef(u"NAME", ftWideString, 20);
    people_->AddFieldDef(u"CITY", ftWideString, 20);
    // Names run against the IDs, from Name99 for ID 1 down to Name70 for ID 30, while odd IDs get
    // Omsk and even ones Oslo.
    for (int i = 1; i <= 30; ++i)
      people_->AddRow({i, Variant(String(u"Name") + IntToStr(100 - i)), Variant(String(i % 2 ? u"Omsk" : u"Oslo"))});
    people_->Open();
    auto* source = new TDataSource(form_);
    source->SetDataSet(people_);
    grid_ = Add<TcxLookupDBGrid>(form_, 10, 10, 300, 160);
    grid_->SetDataSource(source);
    grid_->SetColumnsByFieldNames(u"NAME;CITY");
    grid_->OnCloseUp = [this](TObject*, bool AAccept) { closeUps_.push_back(AAccept); };
    form_->Show();
    Pump();
    // The tests press and release on laid-out rows 0 to 2, so at least three whole rows must fit.
    ASSERT_GT(grid_->ViewInfo()->WholeRowCount, 2);
  }
  // The index counts laid-out rows from the top one shown, so it equals the data row just while
  // the grid is unscrolled.
  POINT RowPoint(int ALaidOutRow) {
    const RECT r = grid_->ViewInfo()->Rows.at(ALaidOutRow)->Bounds;
    return grid_->ClientToScreen(POINT{40, (r.top + r.bottom) / 2});
  }
  POINT Below() { return grid_->ClientToScreen(POINT{40, grid_->ClientHeight() + 20}); }
  POINT HeaderPoint(int AColumn) {
    const RECT r = grid_->ViewInfo()->Columns.at(AColumn)->Bounds;
    return grid_->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  void ClickHeader(int AColumn, UINT AModifiers = 0) {
    // Clicks on the same header come a second apart on the test clock, so a repeat is a new click
    // and not a double click.
    clock_->Advance(1000);
    // Bit 1 of AModifiers holds Shift and bit 2 holds Ctrl; the keys go down before the click and
    // up after it.
    for (UINT vk : {VK_SHIFT, VK_CONTROL})
      if (AModifiers & (vk == VK_SHIFT ? 1 : 2)) SimulateKeyDown(vk);
    SimulateClick(TSimButton::Left, HeaderPoint(AColumn));
    for (UINT vk : {VK_SHIFT, VK_CONTROL})
      if (AModifiers & (vk == VK_SHIFT ? 1 : 2)) SimulateKeyUp(vk);
    Pump();
  }
  TcxDataSortOrder Order(int AColumn) { return grid_->Columns()->Items(AColumn)->SortOrder(); }

  TForm* form_ = nullptr;
  TMemoryDataSet* people_ = nullptr;
  TcxLookupDBGrid* grid_ = nullptr;
  std::vector<bool> closeUps_;
};

TEST_F(LookupGridPressDragAndHeaders, DragBelowScrollsByTimerTicksUntilReleased) {
  SimulateMouseMove(RowPoint(1));
  SimulateMouseDown(TSimButton::Left, RowPoint(1));
  Pump();
  ASSERT_EQ(grid_->FocusedRowIndex(), 1);
  SimulateMouseMove(Below());
  Pump();
  // Direction 2 is scrolling down and 0 is no scrolling.
  ASSERT_EQ(grid_->AutoScrollDirection(), 2);

  Advance(40);
  EXPECT_EQ(grid_->TopRowIndex(), 0) << "no tick before 50 ms";
  Advance(110);  // two more ticks at the least
  const int top = grid_->TopRowIndex();
  EXPECT_GT(top, 0);
  EXPECT_GT(grid_->FocusedRowIndex(), grid_->ViewInfo()->WholeRowCount);

  // The release falls outside the rows, so it stops the timer and closes up without acceptance.
  // The 200 ms that follow would hold four ticks if the timer still ran.
  SimulateMouseUp(TSimButton::Left, Below());
  Pump();
  EXPECT_EQ(grid_->AutoScrollDirection(), 0);
  EXPECT_EQ(closeUps_, std::vector<bool>{false});
  Advance(200);
  EXPECT_EQ(grid_->TopRowIndex(), top);
}

TEST_F(LookupGridPressDragAndHeaders, LostCaptureStopsTheScrollAndTheCloseUp) {
  SimulateMouseMove(RowPoint(1));
  SimulateMouseDown(TSimButton::Left, RowPoint(1));
  Pump();
  SimulateMouseMove(Below());
  Pump();
  ASSERT_EQ(grid_->AutoScrollDirection(), 2);

  // Losing the capture ends the press itself, so the button release further down belongs to no
  // press and reports no close-up.
  ReleaseCapture();
  Pump();
  EXPECT_EQ(grid_->AutoScrollDirection(), 0);
  EXPECT_FALSE(grid_->IsPressedOnRows());
  const int top = grid_->TopRowIndex();
  Advance(200);
  EXPECT_EQ(grid_->TopRowIndex(), top);
  SimulateMouseUp(TSimButton::Left, Below());
  Pump();
  EXPECT_TRUE(closeUps_.empty());
}

TEST_F(LookupGridPressDragAndHeaders, ReleaseOverARowAccepts) {
  SimulateMouseMove(RowPoint(0));
  SimulateMouseDown(TSimButton::Left, RowPoint(0));
  Pump();
  // The row under the pointer at release counts, not the one pressed: pressed on 0, released on 2,
  // row 2 is focused and accepted.
  SimulateMouseMove(RowPoint(2));
  Pump();
  SimulateMouseUp(TSimButton::Left, RowPoint(2));
  Pump();
  EXPECT_EQ(grid_->FocusedRowIndex(), 2);
  EXPECT_EQ(closeUps_, std::vector<bool>{true});
}

TEST_F(LookupGridPressDragAndHeaders, HeaderClicksSort) {
  ClickHeader(0);
  EXPECT_EQ(Order(0), soAscending);
  ClickHeader(0);
  EXPECT_EQ(Order(0), soDescending);
  ClickHeader(1, 1);  // Shift: a second sort column
  EXPECT_EQ(Order(0), soDescending);
  EXPECT_EQ(Order(1), soAscending);
  ClickHeader(0, 2);  // Ctrl: off
  EXPECT_EQ(Order(0), soNone);
  EXPECT_EQ(Order(1), soAscending);
  ClickHeader(0);  // plain: the others cleared
  EXPECT_EQ(Order(0), soAscending);
  EXPECT_EQ(Order(1), soNone);
  // Sorting can be refused by one column or by the whole grid. In the second case column 0 stays
  // ascending, where a working click would have turned it to descending.
  grid_->Columns()->Items(1)->SetSorting(false);
  ClickHeader(1);
  EXPECT_EQ(Order(1), soNone);
  grid_->Options()->SetColumnSorting(false);
  ClickHeader(0);
  EXPECT_EQ(Order(0), soAscending);
  EXPECT_TRUE(closeUps_.empty());
}

TEST_F(LookupGridPressDragAndHeaders, PopupHeightsSnapToWholeRows) {
  const int header = grid_->ViewInfo()->HeaderBand.bottom - grid_->ViewInfo()->HeaderBand.top;
  const int step = grid_->ViewInfo()->RowStep();
  ASSERT_GT(step, 0);
  EXPECT_EQ(grid_->GetPopupHeightForRows(4), header + 4 * step);
  EXPECT_EQ(grid_->GetNearestPopupHeight(0), header + step);
  // One pixel short of a fourth row still gives three, as the height is rounded down. The lower
  // limit is one row and the upper limit is the thirty rows of data.
  EXPECT_EQ(grid_->GetNearestPopupHeight(header + 3 * step + step - 1), header + 3 * step);
  EXPECT_EQ(grid_->GetNearestPopupHeight(100000), header + 30 * step);
  people_->ClearRows();
  people_->Close();
  people_->Open();
  Pump();
  // An empty dataset still gets the height of one row.
  EXPECT_EQ(grid_->GetNearestPopupHeight(100000), header + step);
}

TEST_F(LookupGridPressDragAndHeaders, EnterClosesUpAcceptingOnlyAFocusedRow) {
  // Whatever the click itself reported is dropped, so the list holds just what Enter adds.
  Click(grid_, 40, grid_->ClientHeight() - 2);
  closeUps_.clear();
  Key(VK_RETURN);
  EXPECT_EQ(closeUps_, std::vector<bool>{true});
  people_->ClearRows();
  people_->Close();
  people_->Open();
  Pump();
  closeUps_.clear();
  Key(VK_RETURN);
  EXPECT_EQ(closeUps_, std::vector<bool>{false});
}

}  // namespace
