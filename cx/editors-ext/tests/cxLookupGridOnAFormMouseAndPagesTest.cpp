// A lookup grid standing on a form (not a drop-down list): Page Up and Page Down page through the
// rows, a press on a row ends in a close-up that accepts only when released on a row, a press held
// below the rows scrolls until the capture is lost or the grid freed, and the focused row's focus
// rectangle follows the grid's focus.
#include <gtest/gtest.h>

#include <vector>

#include "cx/editors-ext/cxLookupDBGrid.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace cx_lookup_grid_on_a_form_test {

class LookupGridOnAForm : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 400, 300);
    other_ = Add<TEdit>(form_, 310, 10, 80, 22);
    grid_ = Add<TcxLookupDBGrid>(form_, 0, 0, 300, 120);  // a header and four whole rows
    BindToCategories(grid_, tables_.categorySource);
    grid_->OnCloseUp = [this](TObject*, bool AAccept) { closes_.push_back(AAccept); };
    form_->Show();
    Pump();
    grid_->SetFocus();
    Pump();
  }
  TcxLookupGridViewInfo* Layout() { return grid_->ViewInfo(); }
  int RowY(int AVisibleRow) {
    const RECT& rows = Layout()->RowArea;
    const int step = (Layout()->FullRowArea.bottom - rows.top) / Layout()->WholeRowCount;
    return rows.top + AVisibleRow * step + step / 2;
  }

  TLookupGridTables tables_;
  TForm* form_ = nullptr;
  TEdit* other_ = nullptr;
  TcxLookupDBGrid* grid_ = nullptr;
  std::vector<bool> closes_;
};

TEST_F(LookupGridOnAForm, PageKeysFocusTheLastOrTopVisibleRowThenScrollByAPage) {
  const int whole = Layout()->WholeRowCount;
  ASSERT_GE(whole, 3);
  grid_->DataController()->ChangeFocusedRowIndex(0);
  Pump();
  Key(VK_NEXT);
  EXPECT_EQ(grid_->FocusedRowIndex(), whole - 1) << "first the last whole row shown";
  EXPECT_EQ(grid_->TopRowIndex(), 0);
  Key(VK_NEXT);
  EXPECT_EQ(grid_->TopRowIndex(), whole - 1) << "then a page: the focused row becomes the top one";
  EXPECT_EQ(grid_->FocusedRowIndex(), 2 * whole - 2);
  Key(VK_PRIOR);
  EXPECT_EQ(grid_->FocusedRowIndex(), whole - 1) << "Page Up focuses the top row";
  Key(VK_PRIOR);
  EXPECT_EQ(grid_->TopRowIndex(), 0);
  EXPECT_EQ(grid_->FocusedRowIndex(), 0);
  Key(VK_PRIOR);
  EXPECT_EQ(grid_->FocusedRowIndex(), 0) << "row 0 is the end";
  Key(VK_UP);
  EXPECT_EQ(grid_->FocusedRowIndex(), 0);
  Key(VK_END, 2);  // Ctrl
  Key(VK_DOWN);
  Key(VK_NEXT);
  EXPECT_EQ(grid_->FocusedRowIndex(), 11) << "the last row is the end";
  EXPECT_TRUE(closes_.empty()) << "moving closes nothing";
}

TEST_F(LookupGridOnAForm, APressEndsInACloseUpAcceptingOnlyARowReleasedOn) {
  Click(grid_, 20, RowY(2));
  EXPECT_EQ(grid_->FocusedRowIndex(), 2);
  EXPECT_EQ(closes_, std::vector<bool>{true});
  Down(grid_, 20, RowY(1));
  Up(grid_, 20, Layout()->RowArea.top - 5);  // released on the header
  Pump();
  EXPECT_EQ(closes_, (std::vector<bool>{true, false}));
  Click(grid_, 20, Layout()->RowArea.top - 5);
  EXPECT_EQ(closes_.size(), 2u) << "a press on the header is no press on the rows";
}

TEST_F(LookupGridOnAForm, APressHeldBelowTheRowsScrollsUntilTheCaptureIsLost) {
  Down(grid_, 20, RowY(0));
  MoveTo(grid_, 20, Layout()->RowArea.bottom + 20);
  Advance(120);
  const int scrolled = grid_->FocusedRowIndex();
  EXPECT_GT(scrolled, 1) << "each 50 ms tick moves on";
  ReleaseCapture();
  Pump();
  Advance(200);
  EXPECT_EQ(grid_->FocusedRowIndex(), scrolled) << "no tick once the capture is gone";
  EXPECT_EQ(grid_->AutoScrollDirection(), 0);
  Up(grid_, 20, Layout()->RowArea.bottom + 20);
  Pump();
}

TEST_F(LookupGridOnAForm, AGridFreedWhileAHeldPressScrollsLeavesTheMouseFree) {
  Down(grid_, 20, RowY(0));
  MoveTo(grid_, 20, Layout()->RowArea.bottom + 20);
  Advance(60);
  ASSERT_NE(grid_->AutoScrollDirection(), 0);
  delete grid_;
  grid_ = nullptr;
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
  Advance(200);  // no tick reaches the freed grid
  Up(form_, 20, 200);
  Pump();
  EXPECT_TRUE(closes_.empty());
}

TEST_F(LookupGridOnAForm, TheFocusRectangleShowsOnlyWhileTheGridHasTheFocusOrIsAPopupList) {
  grid_->DataController()->ChangeFocusedRowIndex(1);
  Pump();
  // The dots of the rectangle's top edge: changes of colour along the edge (a plain edge changes
  // only where a cell ends).
  auto dots = [this] {
    const RECT row = Layout()->Rows[1]->ContentBounds;
    const std::vector<TColor> edge = ScreenPixels(grid_, RECT{row.left, row.top, row.right, row.top + 1});
    int count = 0;
    for (size_t i = 1; i < edge.size(); ++i) count += edge[i] != edge[i - 1] ? 1 : 0;
    return count;
  };
  EXPECT_GT(dots(), 20);
  other_->SetFocus();
  Pump();
  EXPECT_LT(dots(), 5) << "no focus rectangle without the focus";
  grid_->SetPopupMode(true);
  Pump();
  EXPECT_GT(dots(), 20) << "a popup list shows it without the focus";
}

}  // namespace cx_lookup_grid_on_a_form_test
